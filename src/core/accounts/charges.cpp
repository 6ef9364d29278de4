/*
 * Stores and lists the agency's charges and the user's list of charge types. Charges checks a
 * record field by field against chargeTable(), then writes it through rows_; a new charge gets its
 * number inside the same write transaction. Charge types go through a store::Table on Tbale_charg
 * that is built for each call. printedList() turns a grouped tabulation into the liste_DECHARGE
 * report. ChargeList feeds the grid: it reads pages from either end ordered by DAT_charg then
 * rowid, and sums MONTANT into centimes for the footer; it shares gridColumns() and listFields.
 */
#include "accounts/charges.h"

#include "customers/agency.h"
#include "reports/tabulation.h"
#include "store/dialect.h"
#include "store/formats.h"
#include "store/money.h"

#include <QDateTime>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace accounts {

namespace {

using store::Shown;

// The fields a charge cannot do without.
const QStringList requiredFields{u"DAT_charg"_s, u"CHARGE"_s, u"MONTANT"_s};

// Invalid, null, or only blanks once read as text: "  " is blank, but the number 0 is not, since
// it reads as "0".
bool isBlank(const QVariant& value) {
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

// The number with four digits at least, as shownNumber() writes it: a fifth digit is never cut.
QString numberShown(const QString& number) {
    // Takes a column expression, not a value, and gives SQL text; it is used both in the grid
    // column and in listFields, so both pad the same way.
    return store::dialect::zeroPadded(number, 4);
}

// The grid's columns.
QList<store::Column> gridColumns() {
    // clang-format off
    QList<store::Column> columns{
        {u"numero"_s,    QT_TRANSLATE_NOOP("accounts::Charges", "Numero Charger"), Shown::Text,
         numberShown(u"NUM_CHA"_s)},
        {u"CHARGE"_s,    QT_TRANSLATE_NOOP("accounts::Charges", "Nom Charger")},
        {u"OBS"_s,       QT_TRANSLATE_NOOP("accounts::Charges", "Observation")},
        {u"DAT_charg"_s, QT_TRANSLATE_NOOP("accounts::Charges", "Date de Charge"), Shown::Date},
    };
    // clang-format on
    return store::withContext(columns, "accounts::Charges");
}

// Text that is not an ISO day, a null included, prints as an empty string; any other day is
// formatted at midnight with `pattern`.
QString paperDate(const QVariant& iso, const QString& pattern) {
    const QDate day = store::formats::fromIso(iso.toString());
    return day.isValid() ? store::formats::date(QDateTime(day, QTime(0, 0)), pattern) : QString();
}

} // namespace

// Built once, on the first call. check() walks `fields` in this order, so its problems come in
// this order too.
const store::TableDescription& chargeTable() {
    static const store::TableDescription table = [] {
        store::TableDescription d;
        d.table = u"Charge"_s;
        d.key = u"NUM_CHA"_s;
        d.context = "accounts::Charges";
        using store::FieldKind;
        d.fields = {
            {.column = u"DAT_charg"_s,
             .label = QT_TRANSLATE_NOOP("accounts::Charges", "Date de Charge"),
             .kind = FieldKind::Date},
            {.column = u"CHARGE"_s,
             .label = QT_TRANSLATE_NOOP("accounts::Charges", "Nom de Charger"),
             .kind = FieldKind::Text},
            {.column = u"MONTANT"_s,
             .label = QT_TRANSLATE_NOOP("accounts::Charges", "Monant"),
             .kind = FieldKind::TenThousandths},
            {.column = u"OBS"_s,
             .label = QT_TRANSLATE_NOOP("accounts::Charges", "Observation"),
             .kind = FieldKind::Text},
        };
        // The same columns ChargeList::columns() gives, so the entry's description and the grid
        // agree.
        d.grid = gridColumns();
        return d;
    }();
    return table;
}

const store::TableDescription& chargeTypeTable() {
    static const store::TableDescription table = [] {
        store::TableDescription d;
        d.table = u"Tbale_charg"_s;
        // Tbale_charg has no key column, so every update and delete here addresses a type by its
        // rowid.
        d.key = u"rowid"_s;
        d.context = "accounts::Charges";
        d.fields = {{.column = u"charge"_s,
                     .label = QT_TRANSLATE_NOOP("accounts::Charges", "Charger"),
                     .kind = store::FieldKind::Text}};
        d.grid = {{u"charge"_s, QT_TRANSLATE_NOOP("accounts::Charges", "Charger ")}};
        return d;
    }();
    return table;
}

// max() over an empty table is NULL, which reads as 0, so the first charge gets 1; with numbers 1,
// 2 and 5 stored, the next is 6. A failed query also gives 1.
qint64 Charges::nextNumber() const {
    QSqlQuery query = store::runBound(base_, u"SELECT max(NUM_CHA) AS qq FROM Charge"_s, {});
    return (query.next() ? query.value(0).toLongLong() : 0) + 1;
}

QString Charges::shownNumber(qint64 number) {
    // Zero-padded to a width of four: 7 gives "0007", and 12345 keeps all five digits.
    return u"%1"_s.arg(number, 4, 10, QLatin1Char('0'));
}

// A required field that is blank gets only the "obligatoire" message and is not converted. The
// negative-amount test runs only when the conversion raised no problem, so one field never reports
// two problems. NUM_CHA is not among the fields, so callers must take it out first or d.check()
// refuses it.
store::Problem Charges::check(const store::Record& charge) const {
    const store::TableDescription& d = chargeTable();
    store::Problem problems;
    for (const store::Field& field : d.fields) {
        const QVariant value = charge.value(field.column);
        if (requiredFields.contains(field.column) && isBlank(value)) {
            problems.add({field.column, tr("« %1 » est obligatoire.").arg(d.label(field))});
            continue;
        }
        store::Problem wrong;
        const QVariant stored = d.stored(field, value, &wrong);
        if (!wrong && field.kind == store::FieldKind::TenThousandths && stored.toLongLong() < 0)
            wrong = {field.column, tr("« %1 » ne peut pas être négatif.").arg(d.label(field))};
        problems.add(wrong);
    }
    // A column that is no field of the entry.
    problems.add(d.check(charge));
    return problems;
}

// NUM_CHA is dropped from the copy, so a number given by the caller can never choose the key.
store::Problem Charges::add(const store::Record& charge, qint64* number) {
    store::Record row = charge;
    row.remove(u"NUM_CHA"_s);
    if (store::Problem problems = check(row))
        return problems;
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // Read inside the write: no other number can be given between the reading and the storing.
    const qint64 next = nextNumber();
    row.insert(u"NUM_CHA"_s, next);
    // An insert problem returns before commit(), so nothing is committed.
    if (const store::Problem problem = rows_.insert(write, row))
        return problem;
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    // `number` is written only after a successful commit, so a caller never sees a number that was
    // not stored.
    if (number)
        *number = next;
    return {};
}

// A blank key means no row is selected, so the user gets the nothingToChange() message. NUM_CHA is
// removed from the record so an update cannot renumber the charge.
store::Problem Charges::update(const QVariant& number, const store::Record& charge) {
    if (isBlank(number))
        return store::Problem::of(nothingToChange());
    store::Record row = charge;
    row.remove(u"NUM_CHA"_s);
    if (store::Problem problems = check(row))
        return problems;
    return rows_.update(row, number);
}

// A blank key gives nothingToDelete() without touching the table.
store::Problem Charges::remove(const QVariant& number) {
    if (isBlank(number))
        return store::Problem::of(nothingToDelete());
    return rows_.remove(number);
}

// A blank key returns nothing without querying the base.
std::optional<store::Record> Charges::load(const QVariant& number) const {
    if (isBlank(number))
        return std::nullopt;
    return rows_.load(number);
}

// The rowid breaks ties, so two names the column sees as equal keep the order they were added in.
QList<ChargeType> Charges::types() const {
    QSqlQuery query =
        store::runBound(base_, u"SELECT rowid, charge FROM Tbale_charg ORDER BY charge, rowid"_s, {});
    QList<ChargeType> types;
    while (query.next())
        types.append({query.value(0).toLongLong(), query.value(1).toString()});
    return types;
}

// Callers trim first, so a name made only of blanks arrives here empty. `key` is the rowid to
// leave out of the duplicate search: renameType passes the type's own key, and addType passes -1
// so that every stored type is compared.
store::Problem Charges::checkType(const QString& name, qint64 key) const {
    const store::TableDescription& d = chargeTypeTable();
    const store::Field& field = d.fields.first();
    if (name.isEmpty())
        return {field.column, tr("« %1 » est obligatoire.").arg(d.label(field))};
    store::Problem wrong;
    // Called only to validate the name against its column; the converted value is not used.
    d.stored(field, name, &wrong);
    if (wrong)
        return wrong;
    // The column compares without regard to case, as the drop-down would show two such names as one.
    if (store::runBound(base_, u"SELECT 1 FROM Tbale_charg WHERE charge = ? AND rowid <> ?"_s, {name, key})
            .next())
        return {field.column, tr("Le type de charge « %1 » est déjà dans la liste.").arg(name)};
    return {};
}

// Checked and stored without the blanks around it, so " Loyer " and "Loyer" count as the same
// name.
store::Problem Charges::addType(const QString& name, qint64* key) {
    const QString trimmed = name.trimmed();
    if (store::Problem problem = checkType(trimmed, -1))
        return problem;
    store::Table types(base_, chargeTypeTable());
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    if (const store::Problem problem = types.insert(write, {{u"charge"_s, trimmed}}))
        return problem;
    // Without AUTOINCREMENT, a new row takes the greatest rowid, read inside the same write.
    QSqlQuery last = store::runBound(base_, u"SELECT max(rowid) FROM Tbale_charg"_s, {});
    // If max(rowid) cannot be read, the key becomes -1; it reaches the caller only after the
    // commit succeeds.
    const qint64 added = last.next() ? last.value(0).toLongLong() : -1;
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    if (key)
        *key = added;
    return {};
}

// Passing the type's own key lets it keep its name or change only its case without matching itself
// as a duplicate.
store::Problem Charges::renameType(qint64 key, const QString& name) {
    const QString trimmed = name.trimmed();
    if (store::Problem problem = checkType(trimmed, key))
        return problem;
    store::Table types(base_, chargeTypeTable());
    return types.update({{u"charge"_s, trimmed}}, key);
}

// Deletes by rowid without looking at Charge; charges keep the name they were given.
store::Problem Charges::removeType(qint64 key) {
    store::Table types(base_, chargeTypeTable());
    return types.remove(key);
}

// Rows are sorted by CHARGE first, so each type's charges come together, as the grouping by CHARGE
// passed to tabulate() needs. MONTANT is described as ten-thousandths for the tabulation.
reports::Report Charges::printedList(const QDate& from, const QDate& to, const QDate& printedOn) const {
    const store::Filter filter = store::periodOf(u"DAT_charg"_s, from, to);
    QSqlQuery query = store::runBound(base_,
                                      u"SELECT NUM_CHA, CHARGE, DAT_charg, MONTANT, OBS FROM Charge"_s +
                                          filter.whereClause() + u" ORDER BY CHARGE, DAT_charg, NUM_CHA"_s,
                                      filter.values);
    const QList<store::Column> described{{u"MONTANT"_s, nullptr, Shown::TenThousandths}};
    reports::Tabulation list = reports::tabulate(query, described, {{u"MONTANT"_s}, u"CHARGE"_s});

    // Each line is numbered by its place in the whole list, not within its type.
    const auto printed = [](QVariantMap line) {
        // "n" padded to three digits: 7 gives "007", and 1234 keeps all four.
        line.insert(u"num"_s, u"%1"_s.arg(line.value(u"n"_s).toInt(), 3, 10, QLatin1Char('0')));
        line.insert(u"DAT_charg"_s, paperDate(line.value(u"DAT_charg"_s), u"dd.MM.yyyy"_s));
        const QVariant number = line.value(u"NUM_CHA"_s);
        // A null number prints empty; 12 prints as "0012".
        line.insert(u"NUM_CHA"_s, number.isNull() ? QString() : shownNumber(number.toLongLong()));
        return line;
    };
    for (reports::Report::Row& row : list.rows)
        row = printed(row);
    for (reports::Report::Row& group : list.groups) {
        // toList() returns a copy, so the formatted lines must be inserted back into the group.
        QVariantList lines = group.value(u"lignes"_s).toList();
        for (QVariant& line : lines)
            line = printed(line.toMap());
        group.insert(u"lignes"_s, lines);
        // The template reads the type's name as CHARGE, so it is copied from the tabulation's
        // "groupe".
        group.insert(u"CHARGE"_s, group.value(u"groupe"_s));
    }

    reports::Report report;
    report.templateName = u"liste_DECHARGE"_s;
    list.addTo(report, u"dCharge"_s);
    // An open end of the period prints as an empty string.
    report.datasets.insert(
        u"MemData1"_s,
        {{{u"DAT1"_s, from.isValid() ? store::formats::showDate(from) : QString()},
          {u"DAT2"_s, to.isValid() ? store::formats::showDate(to) : QString()},
          {u"date"_s, store::formats::date(QDateTime(printedOn, QTime(0, 0)), u"yyyy.MM.dd"_s)}}});
    report.datasets.insert(u"Agence"_s, customers::agencyDataset(base_.database()));
    return report;
}

QString Charges::deleteQuestion() {
    return tr("Voulez vous supprimer de charge");
}

QString Charges::nothingToChange() {
    return tr("Aucune charge n'est choisie : choisissez dans la liste la charge à modifier.");
}

QString Charges::nothingToDelete() {
    return tr("Aucune charge n'est choisie : choisissez dans la liste la charge à supprimer.");
}

QString Charges::incompletePeriod() {
    return tr(
        "Saisissez deux dates valides « Du » et « Au » pour filtrer les charges. La liste n'a pas changé.");
}

QString Charges::reversedPeriod() {
    return tr("La date « Du » est après la date « Au ». La liste n'a pas changé.");
}

QString Charges::deleteTypeQuestion(const QString& name) {
    return tr("Voulez vous supprimer le type de charge « %1 » ?").arg(name);
}

QList<store::Column> ChargeList::columns() const {
    return gridColumns();
}

QString ChargeList::keyField() const {
    return u"NUM_CHA"_s;
}

namespace {

// numero is the padded number worked out in SQL; NUM_CHA and MONTANT are read too, for the key and
// the footer.
const QString listFields = u"SELECT NUM_CHA, "_s + numberShown(u"NUM_CHA"_s) +
                           u" AS numero, CHARGE, OBS, DAT_charg, MONTANT FROM Charge"_s;

} // namespace

QSqlQuery ChargeList::rows(const store::Filter& filter) const {
    return store::runBound(base_,
                           listFields + filter.whereClause() + u" ORDER BY "_s +
                               store::dialect::orderBy(base_.engine(), u"DAT_charg"_s) + u", rowid"_s,
                           filter.values, true);
}

// By date in the order of the index on DAT_charg (which holds the rowid too): a page is a walk of the index
// from the nearer end.
QSqlQuery ChargeList::page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                           const store::Anchor& anchor) const {
    // The page is reached by LIMIT and OFFSET alone. With fromEnd both sort keys turn descending,
    // so offset 0 with limit 50 gives the 50 latest charges, newest first.
    Q_UNUSED(count);
    Q_UNUSED(anchor);
    // The values follow the order of the placeholders: the filter's, then the limit, then the
    // offset.
    return store::runBound(
        base_,
        listFields + filter.whereClause() +
            u" ORDER BY %1, rowid%2"_s.arg(store::dialect::orderBy(base_.engine(), u"DAT_charg"_s, fromEnd),
                                           fromEnd ? u" DESC"_s : QString()) +
            u" LIMIT ? OFFSET ?"_s,
        filter.values + QVariantList{limit, offset});
}

std::optional<int> ChargeList::position(const QVariant& key, const store::Filter& filter, int count) const {
    QSqlQuery self = store::runBound(
        base_, u"SELECT DAT_charg, rowid FROM Charge WHERE NUM_CHA = ?"_s + filter.andClause(),
        QVariantList{key} + filter.values);
    // A key that is unknown, or that the filter excludes, gives -1 rather than no value.
    if (!self.next())
        return -1;
    // A charge without a date (from an old base) comes first, as the list orders it.
    return store::positionByDate(base_, u" FROM Charge"_s, u"DAT_charg"_s, u"rowid"_s, self.value(0),
                                 self.value(1), filter, count);
}

store::Totals ChargeList::totals(const store::Filter& filter) const {
    // coalesce makes the sum 0 when no row matches. A failed query leaves a count of 0 and no
    // MONTANT sum.
    QSqlQuery query = store::runBound(
        base_, u"SELECT count(*), coalesce(sum(MONTANT), 0) FROM Charge"_s + filter.whereClause(),
        filter.values);
    store::Totals totals;
    if (query.next()) {
        totals.count = query.value(0).toInt();
        // MONTANT is stored in ten-thousandths and the footer shows centimes: 250000
        // ten-thousandths (25 dinars) become 2500 centimes.
        totals.sums.insert(u"MONTANT"_s,
                           store::money::rescaled(query.value(1).toLongLong(), store::money::tenThousandths,
                                                  store::money::centimes));
    }
    return totals;
}

store::Filter ChargeList::period(const QDate& from, const QDate& to) const {
    return store::periodOf(u"DAT_charg"_s, from, to);
}

} // namespace accounts
