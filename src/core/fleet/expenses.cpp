/*
 * Describes the Voiture_consomation table and serves three uses of it: checking and writing
 * expenses, printing them grouped by vehicle, and feeding the paged grid. Expenses::check gathers
 * every problem with a record, and add and update call it before writing through rows_. remove
 * asks the staff rights first. listed() reads the expenses joined to their vehicles, tabulates
 * them by vehicle, then rebuilds each line with its number and printed dates. ExpenseList builds
 * every query on the same expense-to-vehicle LEFT JOIN. position and totals use fromFor() and
 * leave the join out when the filter reads only the expense.
 */
#include "fleet/expenses.h"

#include "staff/rights.h"

#include "customers/agency.h"
#include "reports/tabulation.h"
#include "store/dialect.h"
#include "store/formats.h"
#include "store/schema.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace fleet {

namespace {

using store::Shown;

// The fields an expense cannot do without.
const QStringList requiredFields{u"cod_mat"_s, u"dat_con"_s, u"pri_con"_s};

// A value counts as blank when it is invalid, null, or text that is empty after trimming. For
// example "  " is blank, but 0 is not.
bool isBlank(const QVariant& value) {
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

// Every expense with its vehicle's label; an expense whose vehicle left the register is still listed.
const QString expensesWithVehicle =
    u" FROM Voiture_consomation e LEFT JOIN vehicule v ON v.mate = e.cod_mat"_s;

// The vehicle is joined only for a filter that reads it (or one written by hand, which may read anything).
QString fromFor(const store::Filter& filter) {
    // An empty filter reads no column, so the vehicle table is never needed.
    if (filter.isEmpty())
        return u" FROM Voiture_consomation e"_s;
    // A filter with no listed reads was written by hand and may name any column, so the join is
    // kept. Otherwise one read without the "e." prefix is enough: reads {"e.dat_con", "v.mode"}
    // join, and {"e.dat_con"} does not.
    const bool readsVehicle = filter.reads.isEmpty() ||
                              std::any_of(filter.reads.cbegin(), filter.reads.cend(), [](const QString& r) {
                                  return !r.startsWith(QLatin1String("e."));
                              });
    return readsVehicle ? expensesWithVehicle : u" FROM Voiture_consomation e"_s;
}

// The grid's columns, read from the expense itself (`qualified`: through the list's alias e).
QList<store::Column> gridColumns(bool qualified) {
    // clang-format off
    QList<store::Column> columns{
        {u"cod_mat"_s, QT_TRANSLATE_NOOP("fleet::Expenses", "N° véhicule")},
        {u"typ_con"_s, QT_TRANSLATE_NOOP("fleet::Expenses", "Type de consommation")},
        {u"dat_con"_s, QT_TRANSLATE_NOOP("fleet::Expenses", "Date consommation"),       Shown::Date},
        {u"pri_con"_s, QT_TRANSLATE_NOOP("fleet::Expenses", "Montant de consommation"), Shown::Dinars},
    };
    // clang-format on
    for (store::Column& column : columns) {
        // Qualified columns read "e.cod_mat" and so on, so they still name the expense's own
        // columns when the list query joins vehicule.
        if (qualified)
            column.expression = u"e."_s + column.field;
    }
    return store::withContext(columns, "fleet::Expenses");
}

// Turns a stored ISO date into the text the printed lines and heading show, as a midnight
// date-time.
QString paperDate(const QVariant& iso) {
    const QDate day = store::formats::fromIso(iso.toString());
    return store::formats::date(QDateTime(day, QTime(0, 0)), u"yyyy.MM.DD"_s);
}

} // namespace

const store::TableDescription& expenseTable() {
    // A function-local static is built once, on the first call. Every later call returns the same
    // description.
    static const store::TableDescription table = [] {
        store::TableDescription d;
        d.table = u"Voiture_consomation"_s;
        // rows_ loads, updates and removes expenses by this rowid.
        d.key = u"rowid"_s;
        d.context = "fleet::Expenses";
        using store::FieldKind;
        d.fields = {
            {.column = u"cod_mat"_s,
             .label = QT_TRANSLATE_NOOP("fleet::Expenses", "Libellé véhicule"),
             .kind = FieldKind::Text},
            {.column = u"typ_con"_s,
             .label = QT_TRANSLATE_NOOP("fleet::Expenses", "Type de consommation"),
             .kind = FieldKind::Text},
            {.column = u"dat_con"_s,
             .label = QT_TRANSLATE_NOOP("fleet::Expenses", "Date de consommation"),
             .kind = FieldKind::Date},
            {.column = u"pri_con"_s,
             .label = QT_TRANSLATE_NOOP("fleet::Expenses", "Valeur de consommation"),
             .kind = FieldKind::Dinars},
            {.column = u"obs_con"_s,
             .label = QT_TRANSLATE_NOOP("fleet::Expenses", "Observation"),
             .kind = FieldKind::Text},
        };
        // Unqualified here, unlike ExpenseList::columns(): these columns carry no "e." expression.
        d.grid = gridColumns(false);
        return d;
    }();
    return table;
}

// Each field is checked on its own. A required field that is blank gets one message. Any other
// value is converted by d.stored(), which reports values that do not fit, and dinars are refused
// below zero. Unknown columns and the vehicle's presence in the register are checked last, and
// every problem found is added to the result.
store::Problem Expenses::check(const store::Record& expense, const QVariant& key) const {
    const store::TableDescription& d = expenseTable();
    store::Problem problems;
    for (const store::Field& field : d.fields) {
        const QVariant value = expense.value(field.column);
        // continue keeps a blank required field to the single "obligatoire" message, with no
        // second one from converting the blank value.
        if (requiredFields.contains(field.column) && isBlank(value)) {
            problems.add({field.column, tr("« %1 » est obligatoire.").arg(d.label(field))});
            continue;
        }
        store::Problem wrong;
        const QVariant stored = d.stored(field, value, &wrong);
        // The sign is checked only after the conversion succeeded. An amount of -5 is refused and
        // 0 is accepted.
        if (!wrong && field.kind == store::FieldKind::Dinars && stored.toLongLong() < 0)
            wrong = {field.column, tr("« %1 » ne peut pas être négatif.").arg(d.label(field))};
        problems.add(wrong);
    }
    // A column that is no field of the panel.
    problems.add(d.check(expense));

    // A blank vehicle has already been reported as required, so the register is searched only for
    // a non-blank one.
    const QString mate = expense.value(u"cod_mat"_s).toString().trimmed();
    if (!mate.isEmpty()) {
        // An expense already stored keeps its vehicle even once it has left the register.
        const std::optional<store::Record> stored = key.isNull() ? std::nullopt : load(key);
        // The comparison ignores case: a stored "ab12" and an entered "AB12" count as the same
        // vehicle, and the register is not searched.
        const bool kept =
            stored && stored->value(u"cod_mat"_s).toString().compare(mate, Qt::CaseInsensitive) == 0;
        // Any returned row means the registration exists.
        if (!kept && !store::runBound(base_, u"SELECT 1 FROM vehicule WHERE mate = ?"_s, {mate}).next())
            problems.add({u"cod_mat"_s, tr("Le véhicule %1 n'est pas dans le parc.").arg(mate)});
    }
    return problems;
}

// check() runs with a null key, so the vehicle must be in the register. The insert and the reading
// of the new rowid happen in one transaction.
store::Problem Expenses::add(const store::Record& expense, QVariant* key) {
    if (store::Problem problems = check(expense))
        return problems;
    // The rowid is removed so that a value given by the caller never becomes the new row's key.
    store::Record row = expense;
    row.remove(u"rowid"_s);
    store::Transaction write(base_);
    // If no transaction can be opened, nothing is written and the transaction's error is returned.
    if (!write.isActive())
        return store::Problem::of(write.error());
    if (const store::Problem problem = rows_.insert(write, row))
        return problem;
    // Without AUTOINCREMENT, a new row takes the greatest rowid, read inside the same write.
    QSqlQuery last = store::runBound(base_, u"SELECT max(rowid) FROM Voiture_consomation"_s, {});
    // If the query gives no row, the key passed back is a null QVariant.
    const QVariant added = last.next() ? last.value(0) : QVariant();
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    // key is written only after a successful commit. On any failure the caller's key keeps its old
    // value.
    if (key)
        *key = added;
    return {};
}

// Passing key lets an expense keep a vehicle that has since left the register. The rowid is
// removed so the update cannot move the row to another key.
store::Problem Expenses::update(const QVariant& key, const store::Record& expense) {
    if (store::Problem problems = check(expense, key))
        return problems;
    store::Record row = expense;
    row.remove(u"rowid"_s);
    return rows_.update(row, key);
}

// Without the DeleteExpense right nothing is deleted, and the refusal comes back as the problem.
store::Problem Expenses::remove(const QVariant& key) {
    if (!staff::Rights::allow(base_, staff::Action::DeleteExpense))
        return store::Problem::of(staff::Rights::refusal(staff::Action::DeleteExpense));
    return rows_.remove(key);
}

std::optional<store::Record> Expenses::load(const QVariant& key) const {
    return rows_.load(key);
}

// A vehicle with no label comes back with an empty mode rather than a null one.
QList<VehicleChoice> vehicleChoices(const store::Base& base) {
    QSqlQuery query =
        store::runBound(base, u"SELECT mate, coalesce(mode, '') FROM vehicule ORDER BY mode, mate"_s, {});
    QList<VehicleChoice> choices;
    while (query.next())
        choices.append({query.value(0).toString(), query.value(1).toString()});
    return choices;
}

QList<VehicleChoice> Expenses::vehicles() const {
    return vehicleChoices(base_);
}

// The query returns every non-photo vehicle column, then the expense columns. Rows are sorted by
// vehicle, date and rowid, and the filter covers the period and, when given, one vehicle. Once
// tabulated, each group's lines are rewritten in place and the flat rows are rebuilt from them.
reports::Report Expenses::listed(const QString& templateName, const QString& mate, const QDate& from,
                                 const QDate& to, const QDate& printedOn) const {
    // Every column of the vehicle but its photo, which no list prints and which would weigh on every line.
    QStringList columns;
    // The vehicle's columns are read from the schema when the list is built, so a column added to
    // vehicule is printed without changing this code.
    for (const store::schema::Column& column : store::schema::columns(u"vehicule"_s)) {
        if (column.type != QLatin1String("BLOB"))
            columns << u"v."_s + column.name;
    }
    // The expense's columns come after the vehicle's. An expense without a vehicle still has its
    // cod_mat from here.
    columns << u"e.cod_mat"_s << u"e.typ_con"_s << u"e.dat_con"_s << u"e.obs_con"_s << u"e.pri_con"_s;
    store::Filter filter = store::periodOf(u"e.dat_con"_s, from, to);
    // An empty mate lists every vehicle. Otherwise an equality on e.cod_mat is added, and it
    // declares that it reads only the expense.
    if (!mate.isEmpty())
        filter = store::both(filter, {u"e.cod_mat = ?"_s, {mate}, {u"e.cod_mat"_s}});
    QSqlQuery query = store::runBound(base_,
                                      u"SELECT "_s + columns.join(QLatin1String(", ")) + expensesWithVehicle +
                                          filter.whereClause() + u" ORDER BY e.cod_mat, e.dat_con, e.rowid"_s,
                                      filter.values);
    // Only pri_con is described, as dinars, and it is given no label.
    const QList<store::Column> described{{u"pri_con"_s, nullptr, Shown::Dinars}};
    // pri_con is the summed column and cod_mat is the column lines are grouped by.
    reports::Tabulation list = reports::tabulate(query, described, {{u"pri_con"_s}, u"cod_mat"_s});

    // Each vehicle's lines are numbered from 1, as its heading names it.
    const QString da1 = store::formats::showDate(from);
    const QString da2 = store::formats::showDate(to);
    // The flat rows are rebuilt from the groups below, so they carry the same numbers and dates as
    // the group lines, in group order.
    list.rows.clear();
    for (reports::Report::Row& group : list.groups) {
        QVariantList lines = group.value(u"lignes"_s).toList();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVariantMap line = lines.at(i).toMap();
            // The number restarts at each vehicle and is padded to three digits: i = 0 gives "001"
            // and i = 11 gives "012". A thousandth line prints "1000".
            line.insert(u"num"_s, u"%1"_s.arg(i + 1, 3, 10, QLatin1Char('0')));
            line.insert(u"dat_con"_s, paperDate(line.value(u"dat_con"_s)));
            // mate is null when the LEFT JOIN found no vehicle. The line then shows the
            // registration the expense itself holds.
            if (line.value(u"mate"_s).isNull())
                line.insert(u"mate"_s, line.value(u"cod_mat"_s));
            line.insert(u"da1"_s, da1);
            line.insert(u"da2"_s, da2);
            // line is a copy, so it must be written back into the group's lines.
            lines[i] = line;
            list.rows << line;
        }
        // The heading takes mate and mode from the group's first line. An empty group gives an
        // empty map, so both become invalid values.
        const QVariantMap first = lines.value(0).toMap();
        group.insert(u"mate"_s, first.value(u"mate"_s));
        group.insert(u"mode"_s, first.value(u"mode"_s));
        group.insert(u"lignes"_s, lines);
    }

    reports::Report report;
    report.templateName = templateName;
    // The tabulated list is added under the "Reparation" name, together with its group and total
    // datasets.
    list.addTo(report, u"Reparation"_s);
    report.datasets.insert(
        u"periode"_s,
        {{{u"da1"_s, da1},
          {u"da2"_s, da2},
          {u"date"_s, store::formats::date(QDateTime(printedOn, QTime(0, 0)), u"yyyy.MM.DD"_s)}}});
    report.datasets.insert(u"Agance"_s, customers::agencyDataset(base_.database()));
    return report;
}

// An empty mate means every vehicle's expenses.
reports::Report Expenses::printedList(const QDate& from, const QDate& to, const QDate& printedOn) const {
    return listed(u"liste_cons"_s, QString(), from, to, printedOn);
}

std::optional<reports::Report> Expenses::printedVehicleList(const QString& mate, const QDate& from,
                                                            const QDate& to, const QDate& printedOn,
                                                            QString* problem) const {
    // A blank mate prints nothing. The message is written only when problem is given. Otherwise
    // the trimmed registration is used.
    if (mate.trimmed().isEmpty()) {
        if (problem)
            *problem = noVehicleChosen();
        return std::nullopt;
    }
    return listed(u"liste_cons_veicule"_s, mate.trimmed(), from, to, printedOn);
}

// Each text is looked up through tr() under the fleet::Expenses context.
QString Expenses::saveQuestion() {
    return tr("Voulez vous enregsitre des données");
}

QString Expenses::anotherQuestion() {
    return tr("Vooulez vous ajouter autre consomation");
}

QString Expenses::deleteQuestion() {
    return tr("Vooulez vous supprimer consomation");
}

QString Expenses::nothingToChange() {
    return tr("Aucun enregistrement pour le changement");
}

QString Expenses::nothingToDelete() {
    return tr("Pas de enregistrement pour la suppression");
}

QString Expenses::nothingInPeriod() {
    return tr("Pas de consommable cette date");
}

QString Expenses::noVehicleChosen() {
    return tr("choix en véhicule");
}

// Qualified, because every list query joins vehicule.
QList<store::Column> ExpenseList::columns() const {
    return gridColumns(true);
}

namespace {

// Each column is aliased to its bare name, so rows read cod_mat, dat_con and the rest without the
// "e." prefix. mode is null for an expense whose vehicle is gone.
const QString listFields =
    u"SELECT e.rowid AS rowid, e.cod_mat AS cod_mat, e.typ_con AS typ_con, e.dat_con AS "
    u"dat_con, e.pri_con AS pri_con, e.obs_con AS obs_con, v.mode AS mode"_s;

} // namespace

// rowid comes after the date so that expenses of the same day keep a fixed order.
QSqlQuery ExpenseList::rows(const store::Filter& filter) const {
    return store::runBound(base_,
                           listFields + expensesWithVehicle + filter.whereClause() + u" ORDER BY "_s +
                               store::dialect::orderBy(base_.engine(), u"e.dat_con"_s) + u", e.rowid"_s,
                           filter.values, true);
}

// By date in the order of the index on dat_con (which holds the rowid too): a page is a walk of the index
// from the nearer end.
QSqlQuery ExpenseList::page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                            const store::Anchor& anchor) const {
    Q_UNUSED(count);
    Q_UNUSED(anchor);
    // fromEnd reverses both sort keys, so ties stay in mirrored order. limit and offset are
    // appended after the filter's values to match the order of the placeholders. For example,
    // offset 0 and limit 50 read from the end give the last 50 rows, latest first.
    return store::runBound(
        base_,
        listFields + expensesWithVehicle + filter.whereClause() +
            u" ORDER BY %1, e.rowid%2"_s.arg(store::dialect::orderBy(base_.engine(), u"e.dat_con"_s, fromEnd),
                                             fromEnd ? u" DESC"_s : QString()) +
            u" LIMIT ? OFFSET ?"_s,
        filter.values + QVariantList{limit, offset});
}

std::optional<int> ExpenseList::position(const QVariant& key, const store::Filter& filter, int count) const {
    // Uses the same FROM that totals() uses, so the position is counted over the same rows.
    const QString from = fromFor(filter);
    // The filter's conditions follow "e.rowid = ?", so its values are bound after the key.
    QSqlQuery self =
        store::runBound(base_, u"SELECT e.dat_con"_s + from + u" WHERE e.rowid = ?"_s + filter.andClause(),
                        QVariantList{key} + filter.values);
    // An expense that is missing or that the filter excludes gives -1.
    if (!self.next())
        return -1;
    // An expense without a date (from an old base) comes first, as the list orders it.
    return store::positionByDate(base_, from, u"e.dat_con"_s, u"e.rowid"_s, self.value(0), key, filter,
                                 count);
}

// coalesce makes an empty selection sum to 0 rather than null.
store::Totals ExpenseList::totals(const store::Filter& filter) const {
    QSqlQuery query = store::runBound(
        base_, u"SELECT count(*), coalesce(sum(e.pri_con), 0)"_s + fromFor(filter) + filter.whereClause(),
        filter.values);
    store::Totals totals;
    if (query.next()) {
        totals.count = query.value(0).toInt();
        // The sum of whole dinars is scaled by 100: a total of 250 is reported as 25000.
        totals.sums.insert(u"pri_con"_s, query.value(1).toLongLong() * 100);
    }
    return totals;
}

// The period is set on the aliased column so it fits every list query.
store::Filter ExpenseList::period(const QDate& from, const QDate& to) const {
    return store::periodOf(u"e.dat_con"_s, from, to);
}

QList<std::pair<QVariant, store::Totals>> ExpenseList::groupTotals(const store::Filter& filter,
                                                                   const QString& field) const {
    const QList<store::Column> shown = columns();
    const store::Column* column = store::columnNamed(shown, field);
    // A field that is not one of the grid's columns gives no groups.
    if (!column)
        return {};
    // The vehicle is joined whatever the filter: a column may read it.
    QSqlQuery query = store::runBound(
        base_,
        u"SELECT %1, count(*), coalesce(sum(e.pri_con), 0)"_s.arg(column->sql()) + expensesWithVehicle +
            filter.whereClause() + u" GROUP BY %1 ORDER BY %1"_s.arg(column->sql()),
        filter.values);
    QList<std::pair<QVariant, store::Totals>> groups;
    while (query.next())
        groups.append({query.value(0), store::Totals{query.value(1).toInt(),
                                                     {{u"pri_con"_s, query.value(2).toLongLong() * 100}}}});
    return groups;
}

} // namespace fleet
