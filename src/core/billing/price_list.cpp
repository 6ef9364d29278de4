/*
 * Shows and edits the rates and remark of the active fleet. PriceList reads vehicule for the list,
 * checks what is typed through typedRate and check, writes through a store::Table bound to
 * rateTable, and builds the printed Tarif report. PriceListModel wraps the rows PriceList reads
 * and lays typed_ over them, cell by cell, so raw, rowAt and data all show what was typed.
 * unsaved_ marks the vehicles whose typing is not yet stored. write hands a vehicle's typed record
 * to PriceList::write, and a model reset drops whatever is no longer unsaved.
 */
#include "billing/price_list.h"

#include "customers/agency.h"
#include "store/formats.h"
#include "store/money.h"
#include "store/schema.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace billing {

using namespace Qt::StringLiterals;
using store::Shown;

namespace {

// The same context as Q_DECLARE_TR_FUNCTIONS(billing::PriceList), so the labels below and the
// class's tr() calls share one set of translations.
constexpr const char* context = "billing::PriceList";
// The rate columns are 32-bit integers in the schema.
constexpr qint64 largestRate = std::numeric_limits<qint32>::max();

// Built once on first call; the order JOU, SEM, MOI, ANS is the order printed() adds the
// lower-case copies in.
const QStringList& rateFields() {
    static const QStringList fields{u"JOU"_s, u"SEM"_s, u"MOI"_s, u"ANS"_s};
    return fields;
}

// The active fleet, as every statement of the list reads it: from the index on (choix, mate).
const QString activeFleet = u" FROM vehicule WHERE choix = 1"_s;

// A value of the vehicle as the printed list shows it: dates dd/MM/yyyy, whole mileages without decimals,
// rates #,##0.00.
QVariant printedValue(const QString& column, const QVariant& value) {
    // A null value prints as an empty string whatever its column, before any rate formatting.
    if (value.isNull())
        return QString();
    // Rates are formatted as money from their integer value, whatever type the driver returned.
    if (PriceList::isRate(column))
        return store::money::onPaper(value.toLongLong(), store::money::dinars);
    // A string is turned into a shown date only when it has the yyyy-MM-dd shape and parses to a
    // real day; any other string, including one of that shape that is not a real day, is printed
    // as read.
    if (value.typeId() == QMetaType::QString) {
        static const QRegularExpression iso(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
        const QString text = value.toString();
        if (iso.match(text).hasMatch()) {
            const QDate date = store::formats::fromIso(text);
            if (date.isValid())
                return store::formats::showDate(date);
        }
        return value;
    }
    // A whole double such as 12500.0 prints as "12500", while 12500.5 stays a double; the 1e15
    // bound keeps the number well inside the range where a double holds every integer exactly, so
    // the cast to qint64 is exact.
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
    }
    return value;
}

} // namespace

// Built once; it lists only the four rates and OBS, so a write through this description can reach
// no other column of vehicule.
const store::TableDescription& rateTable() {
    static const store::TableDescription table = [] {
        using store::FieldKind;
        store::TableDescription d;
        d.table = u"vehicule"_s;
        d.key = u"mate"_s;
        d.context = context;
        d.fields = {
            {.column = u"JOU"_s,
             .label = QT_TRANSLATE_NOOP("billing::PriceList", "Jour 24h"),
             .kind = FieldKind::Dinars},
            {.column = u"SEM"_s,
             .label = QT_TRANSLATE_NOOP("billing::PriceList", "Semaine"),
             .kind = FieldKind::Dinars},
            {.column = u"MOI"_s,
             .label = QT_TRANSLATE_NOOP("billing::PriceList", "Mois"),
             .kind = FieldKind::Dinars},
            {.column = u"ANS"_s,
             .label = QT_TRANSLATE_NOOP("billing::PriceList", "Année"),
             .kind = FieldKind::Dinars},
            {.column = u"OBS"_s,
             .label = QT_TRANSLATE_NOOP("billing::PriceList", "Observation"),
             .kind = FieldKind::Text},
        };
        return d;
    }();
    return table;
}

// Built once; withContext attaches the translation context to labels that QT_TRANSLATE_NOOP only
// marked for extraction.
QList<store::Column> PriceList::columns() const {
    static const QList<store::Column> columns = store::withContext(
        {
            {u"mate"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Immatricule")},
            {u"mode"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Libellé vehicule")},
            {u"JOU"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Jour 24h"), Shown::Dinars},
            {u"SEM"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Semaine"), Shown::Dinars},
            {u"MOI"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Mois"), Shown::Dinars},
            {u"ANS"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Année"), Shown::Dinars},
            {u"OBS"_s, QT_TRANSLATE_NOOP("billing::PriceList", "Observation")},
        },
        context);
    return columns;
}

QString PriceList::keyField() const {
    return u"mate"_s;
}

// The ORDER BY mate must match the counting in position(), or a found row would land on the wrong
// index.
QSqlQuery PriceList::rows(const store::Filter& filter) const {
    // Only the columns shown: the photo, further in the row, is never read.
    return store::runBound(base_,
                           u"SELECT mate, mode, JOU, SEM, MOI, ANS, OBS"_s + activeFleet +
                               filter.andClause() + u" ORDER BY mate"_s,
                           filter.values, true);
}

// Only a count, with no sums; a query that yields no row counts as 0 vehicles.
store::Totals PriceList::totals(const store::Filter& filter) const {
    QSqlQuery query =
        store::runBound(base_, u"SELECT count(*)"_s + activeFleet + filter.andClause(), filter.values);
    return {query.next() ? query.value(0).toInt() : 0, {}};
}

// The subquery counts the filtered active vehicles ordered before the key. The outer SELECT yields
// a row only when the key itself is active and passes the filter, otherwise -1 is returned. With
// active A, B and C, key C gives 2. The values are bound in the order of the placeholders: key,
// filter, key, filter.
std::optional<int> PriceList::position(const QVariant& key, const store::Filter& filter, int count) const {
    Q_UNUSED(count);
    // Counted on the index, as the list is ordered: the vehicles before it in registration order.
    QSqlQuery query =
        store::runBound(base_,
                        u"SELECT (SELECT count(*)"_s + activeFleet + u" AND mate < ?"_s + filter.andClause() +
                            u")"_s + activeFleet + u" AND mate = ?"_s + filter.andClause(),
                        QVariantList{key} + filter.values + QVariantList{key} + filter.values);
    return query.next() ? query.value(0).toInt() : -1;
}

bool PriceList::isEditable(const QString& field) {
    return isRate(field) || field == u"OBS"_s;
}

bool PriceList::isRate(const QString& field) {
    return rateFields().contains(field);
}

// A field that is not in rateTable gives no Field, so the result is null with no problem. For a
// known rate, d.stored converts the text and reports what it cannot read; only a converted,
// non-null value is then held to 0..2147483647 dinars, so "-5" is refused as negative.
QVariant PriceList::typedRate(const QString& field, const QVariant& typed, store::Problem* problem) {
    const store::TableDescription& d = rateTable();
    const store::Field* rate = d.field(field);
    store::Problem wrong;
    const QVariant value = rate ? d.stored(*rate, typed, &wrong) : QVariant();
    if (!wrong && rate && !value.isNull()) {
        const qint64 dinars = value.toLongLong();
        if (dinars < 0)
            wrong = {field, tr("« %1 » ne peut pas être négatif.").arg(d.label(*rate))};
        else if (dinars > largestRate)
            wrong = {field,
                     tr("« %1 » : %2 au plus.")
                         .arg(d.label(*rate), store::money::onScreen(largestRate, store::money::dinars))};
    }
    if (problem)
        *problem = wrong;
    // The problem is written out even when empty, which clears whatever the caller's variable
    // held.
    return wrong || value.isNull() ? QVariant() : QVariant(value.toLongLong());
}

// The table's own check covers every field present; each rate is then run again through typedRate,
// which adds the sign and range rules the generic check does not apply. Keys that are not rates
// are skipped in that second pass.
store::Problem PriceList::check(const store::Record& rates) const {
    store::Problem problems = rateTable().check(rates);
    for (auto it = rates.begin(); it != rates.end(); ++it) {
        if (!isRate(it.key()))
            continue;
        store::Problem wrong;
        typedRate(it.key(), it.value(), &wrong);
        problems.add(wrong);
    }
    return problems;
}

store::Problem PriceList::write(const QString& mate, const store::Record& rates) {
    // Checking first means a refused value never reaches the table's update.
    if (store::Problem problem = check(rates))
        return problem;
    // The table's generic write: one transaction, which tells every open screen that vehicule changed.
    return rows_.update(rates, mate);
}

// The columns come from the schema rather than a fixed list, leaving out any BLOB column such as
// the photo.
reports::Report PriceList::printed() const {
    QStringList names;
    for (const store::schema::Column& column : store::schema::columns(u"vehicule"_s)) {
        if (column.type != u"BLOB"_s)
            names << column.name;
    }
    QSqlQuery query =
        store::runBound(base_, u"SELECT "_s + names.join(u", "_s) + activeFleet + u" ORDER BY mate"_s, {});
    reports::Report::Dataset vehicles;
    // A column that has no usable name gives an empty entry, which is skipped below so indexes
    // still line up with query.value(i).
    const QStringList fields = store::fieldNames(query.record(), query.lastQuery(), query.driver());
    while (query.next()) {
        reports::Report::Row row;
        for (int i = 0; i < fields.size(); ++i) {
            if (!fields.at(i).isEmpty())
                row.insert(fields.at(i), printedValue(fields.at(i), query.value(i)));
        }
        // The names the price list's layout reads them by.
        for (const QString& rate : rateFields())
            row.insert(rate.toLower(), row.value(rate));
        row.insert(u"obs"_s, row.value(u"OBS"_s));
        row.insert(u"tYPE"_s, row.value(u"type"_s));
        vehicles << row;
    }
    reports::Report report;
    report.templateName = u"Tarif"_s;
    report.datasets.insert(u"Tarif"_s, vehicles);
    report.datasets.insert(u"Agence"_s, customers::agencyDataset(base_.database()));
    return report;
}

PriceListModel::PriceListModel(PriceList& prices, QObject* parent)
    : store::ColumnsModel(prices.columns(), parent), prices_(prices) {
    // Rows read again show what is stored: only what is still to be stored is kept over them.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // Keeps the entries of unsaved vehicles and erases the rest: a vehicle written since the
        // last read already shows its stored values from the fresh rows.
        for (auto it = typed_.begin(); it != typed_.end();)
            it = unsaved_.contains(it.key()) ? std::next(it) : typed_.erase(it);
    });
}

// Read from the underlying rows, not typed_: the registration cannot be edited, so it is always
// the stored one.
QString PriceListModel::mateAt(int row) const {
    return store::ColumnsModel::raw(row, prices_.keyField()).toString();
}

QVariant PriceListModel::raw(int row, const QString& field) const {
    // The emptiness test skips the key lookup on the usual path where nothing has been typed.
    if (!typed_.isEmpty()) {
        const auto found = typed_.constFind(mateAt(row));
        // The override is per field: a row with only SEM typed still shows its stored JOU.
        if (found != typed_.cend() && found->contains(field))
            return found->value(field);
    }
    return store::ColumnsModel::raw(row, field);
}

// Every typed field of the row's vehicle replaces the stored one in the map.
QVariantMap PriceListModel::rowAt(int row) const {
    QVariantMap values = store::ColumnsModel::rowAt(row);
    const store::Record typed = typed_.value(mateAt(row));
    for (auto it = typed.begin(); it != typed.end(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

QVariant PriceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns().size())
        return {};
    const store::Column& column = columns().at(index.column());
    if (role == Qt::EditRole) {
        // Rates are typed as whole dinars, without separators or decimals.
        const QVariant value = raw(index.row(), column.field);
        if (value.isNull())
            return QString();
        // The edit text of a rate is the plain integer, 4500 rather than the display's formatting,
        // so typedRate reads back what the editor started with.
        return PriceList::isRate(column.field) ? QString::number(value.toLongLong()) : value.toString();
    }
    // Only the columns isEditable refuses are greyed; every other role falls through to the base
    // model.
    if (role == Qt::ForegroundRole && !PriceList::isEditable(column.field))
        return QColor(Qt::darkGray); // read only
    return store::ColumnsModel::data(index, role);
}

Qt::ItemFlags PriceListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = store::ColumnsModel::flags(index);
    if (index.isValid() && index.column() < columns().size() &&
        PriceList::isEditable(columns().at(index.column()).field))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PriceListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString field = columns().at(index.column()).field;
    const QString mate = mateAt(index.row());
    if (mate.isEmpty())
        return false;
    QVariant typed;
    if (PriceList::isRate(field)) {
        store::Problem problem;
        typed = PriceList::typedRate(field, value, &problem);
        if (problem) {
            emit refused(problem.message);
            return false;
        }
    } else {
        const QString text = value.toString();
        // Blank or spaces-only text becomes a null string value; any other text is kept as typed,
        // spaces included.
        typed = text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
    }
    const QVariant shown = raw(index.row(), field);
    // Compared with what the cell shows now, typed or stored: typing "4500" over a stored 4500, or
    // clearing an empty remark, changes nothing and does not mark the row unsaved.
    const bool same = typed.isNull() ? shown.isNull() || shown.toString().isEmpty()
                                     : !shown.isNull() && shown.toString() == typed.toString();
    if (same)
        return true;
    // Only the edited cell is signalled; the row becomes unsaved until write succeeds or revert is
    // called.
    typed_[mate].insert(field, typed);
    unsaved_.insert(mate);
    emit dataChanged(index, index);
    return true;
}

store::Problem PriceListModel::write(const QString& mate) {
    if (!unsaved_.contains(mate))
        return {};
    // The whole typed record of the vehicle goes to PriceList::write, which checks it again; on
    // failure both typed_ and unsaved_ stay as they were.
    if (store::Problem problem = prices_.write(mate, typed_.value(mate)))
        return problem;
    // Shown as typed until the rows are read again, now that it is what the base holds.
    unsaved_.remove(mate);
    return {};
}

void PriceListModel::revert(const QString& mate) {
    // QMap::remove returns how many entries it erased, so a vehicle with nothing typed is left
    // alone with no signal.
    if (!typed_.remove(mate))
        return;
    unsaved_.remove(mate);
    // The whole grid is signalled because the vehicle's row is not looked up here.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

} // namespace billing
