/*
 * Lists and totals one vehicle's contracts and expenses over a period, and prints the comparison.
 * Each of the three boxes is a BoxListing built once by the constructor. All of them hold a
 * reference to the object's chosen_, so choose() changes what every box lists without rebuilding
 * them. Source says where a box's table keeps the vehicle, date, amount and key, and chosenRows
 * turns the choice into the filter that rows, totals and printed all share. Amounts are summed in
 * centimes; balance reads the boxes' totals, and printed sets them beside the detailed rows.
 */
#include "fleet/expense_comparison.h"

#include "customers/agency.h"
#include "reports/tabulation.h"
#include "store/formats.h"
#include "store/money.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

namespace fleet {

namespace {

using store::Shown;
using Box = ExpenseComparison::Box;

// How a box reads its table: the vehicle's column, the date that places a row in the period, the amount.
struct Source {
    QString table;
    QString vehicle;
    QString date;
    QString amount;
    QString key;
    bool amountInDinars; // whole dinars in an INTEGER column; otherwise dinars and centimes in a REAL one
};

// Only the expense table holds whole dinars; the two contract sources differ only in their table
// name.
Source sourceOf(Box box) {
    switch (box) {
    case Box::CompanyContracts:
        return {u"contrat_soc"_s, u"mate"_s, u"jou_deb"_s, u"Tot_loc"_s, u"cod_cont"_s, false};
    case Box::IndividualContracts:
        return {u"CONTRAT_CLI"_s, u"mate"_s, u"jou_deb"_s, u"Tot_loc"_s, u"cod_cont"_s, false};
    case Box::Expenses:
        break;
    }
    return {u"Voiture_consomation"_s, u"cod_mat"_s, u"dat_con"_s, u"pri_con"_s, u"rowid"_s, true};
}

// The rows of the chosen vehicle whose date lies in the period, both days included; none before a vehicle
// is chosen.
store::Filter chosenRows(const Source& source, const ExpenseComparison::Chosen& chosen) {
    // 1 = 0 matches no row, so an unchosen vehicle lists nothing and totals zero rows.
    if (chosen.mate.isEmpty())
        return {u"1 = 0"_s, {}, {}};
    // The column is named with the t. alias that every query here gives its table.
    const store::Filter vehicle{u"t.%1 = ?"_s.arg(source.vehicle), {chosen.mate}, {u"t."_s + source.vehicle}};
    return store::both(vehicle, store::periodOf(u"t."_s + source.date, chosen.from, chosen.to));
}

// The sum of the amount column in centimes, added exactly: a REAL amount is rounded to its centimes row by
// row before the sum.
QString centimesSum(const Source& source) {
    // An expense of 300 dinars adds 30000. A contract Tot_loc of 1234.5 becomes 123450 before
    // summing, so fractions of a centime never pile up across rows.
    return source.amountInDinars ? u"coalesce(sum(t.%1), 0) * 100"_s.arg(source.amount)
                                 : u"coalesce(sum(round(t.%1 * 100)), 0)"_s.arg(source.amount);
}

class BoxListing : public store::Listing {
public:
    BoxListing(const store::Base& base, const ExpenseComparison::Chosen& chosen, Box box)
        : base_(base), chosen_(chosen), box_(box), source_(sourceOf(box)) {}

    QList<store::Column> columns() const override {
        const auto column = [](const QString& field, const char* caption, Shown shown = Shown::Text) {
            // The SQL expression is the field under the t. alias, so the caller's filter and the
            // select list name it the same way.
            return store::Column{field, caption, shown, u"t."_s + field};
        };
        QList<store::Column> columns;
        switch (box_) {
        case Box::CompanyContracts:
            columns = {
                column(u"Tot_loc"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Montant"), Shown::Money),
                column(u"jou_deb"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Date contrat"),
                       Shown::Date),
                column(u"cod_soc"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "N° entreprise"))};
            break;
        case Box::IndividualContracts:
            columns = {
                column(u"Tot_loc"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Montant"), Shown::Money),
                column(u"jou_deb"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Date contrat"),
                       Shown::Date),
                column(u"cod_cli"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "N° client"))};
            break;
        case Box::Expenses:
            columns = {
                column(u"pri_con"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Montant"), Shown::Dinars),
                column(u"dat_con"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Date"), Shown::Date),
                column(u"typ_con"_s, QT_TRANSLATE_NOOP("fleet::ExpenseComparison", "Type"))};
            break;
        }
        // The captions are marked with QT_TRANSLATE_NOOP, so the context is attached here for them
        // to be translated.
        return store::withContext(columns, "fleet::ExpenseComparison");
    }

    QString keyField() const override { return source_.key; }

    QSqlQuery rows(const store::Filter& filter) const override {
        // The key comes first under its own name so the grid can find each row even when the key
        // is not a shown column, as rowid is for expenses.
        QStringList fields{u"t.%1 AS %1"_s.arg(source_.key)};
        for (const store::Column& column : columns())
            fields << u"%1 AS %2"_s.arg(column.sql(), column.field);
        // The choice is combined with the grid's filter, so a search never reaches beyond the
        // chosen vehicle and period.
        const store::Filter kept = store::both(chosenRows(source_, chosen_), filter);
        // Ordered by date, then by key, so rows on the same day keep a steady order.
        return store::runBound(
            base_,
            u"SELECT %1 FROM %2 t WHERE %3 ORDER BY t.%4, t.%5"_s.arg(
                fields.join(QLatin1String(", ")), source_.table, kept.where, source_.date, source_.key),
            kept.values, true);
    }

    store::Totals totals(const store::Filter& filter) const override {
        const store::Filter kept = store::both(chosenRows(source_, chosen_), filter);
        // The sum comes back as a double; llround takes it to the nearest whole centime instead of
        // truncating a value such as 29999.999 to 29999.
        QSqlQuery query = store::runBound(
            base_,
            u"SELECT count(*), %1 FROM %2 t WHERE %3"_s.arg(centimesSum(source_), source_.table, kept.where),
            kept.values);
        store::Totals totals;
        // On a failed query the totals keep their defaults and no sum is recorded.
        if (query.next()) {
            totals.count = query.value(0).toInt();
            totals.sums.insert(source_.amount, std::llround(query.value(1).toDouble()));
        }
        return totals;
    }

private:
    const store::Base& base_;
    const ExpenseComparison::Chosen& chosen_;
    Box box_;
    Source source_;
};

QString printedDay(const QDate& day) {
    return store::formats::date(QDateTime(day, QTime(0, 0)), u"yyyy.MM.DD"_s);
}

QString paper(qint64 centimes) {
    return store::money::onPaper(centimes, store::money::centimes);
}

} // namespace

ExpenseComparison::ExpenseComparison(const store::Base& base) : base_(base) {
    // boxes_ is indexed by the enum's value, 0 to 2; base_ and chosen_ are declared before it, so
    // they exist when the listings take references to them.
    for (Box box : {Box::CompanyContracts, Box::IndividualContracts, Box::Expenses})
        boxes_[size_t(box)] = std::make_unique<BoxListing>(base_, chosen_, box);
}

ExpenseComparison::~ExpenseComparison() = default;

void ExpenseComparison::choose(const QString& mate, const QDate& from, const QDate& to) {
    // Trimmed so that a registration typed with spaces still matches mate.
    chosen_ = {mate.trimmed(), from, to};
}

const store::Listing& ExpenseComparison::box(Box box) const {
    return *boxes_[size_t(box)];
}

VehicleBalance ExpenseComparison::balance() const {
    const auto totalsOf = [this](Box box) {
        // An empty filter: the totals cover everything the choice selects, not what the grid is
        // searching.
        return this->box(box).totals({});
    };
    const store::Totals individual = totalsOf(Box::IndividualContracts);
    const store::Totals company = totalsOf(Box::CompanyContracts);
    const store::Totals expenses = totalsOf(Box::Expenses);
    VehicleBalance balance;
    balance.individualRevenue = individual.sums.value(u"Tot_loc"_s);
    balance.individualContracts = individual.count;
    balance.companyRevenue = company.sums.value(u"Tot_loc"_s);
    balance.companyContracts = company.count;
    balance.expenses = expenses.sums.value(u"pri_con"_s);
    balance.expenseCount = expenses.count;
    return balance;
}

std::optional<reports::Report> ExpenseComparison::printed(const QDate& printedOn, QString* problem) const {
    const VehicleBalance totals = balance();
    // isEmpty counts rows, not amounts, so a period with only zero-amount contracts is still
    // printed.
    if (totals.isEmpty()) {
        if (problem)
            *problem = nothingToPrint();
        return std::nullopt;
    }
    const QString from = store::formats::showDate(chosen_.from);
    const QString to = store::formats::showDate(chosen_.to);
    QSqlQuery vehicle = store::runBound(base_, u"SELECT mode FROM vehicule WHERE mate = ?"_s, {chosen_.mate});
    // The vehicle's label, empty when the registration is not in vehicule.
    const QString label = vehicle.next() ? vehicle.value(0).toString() : QString();

    reports::Report report;
    report.templateName = u"liste_consomation"_s;
    // The contracts counted, every column of theirs with their customer's name.
    const QList<store::Column> contractColumns{
        {u"jou_deb"_s, nullptr, Shown::Date},  {u"jou_fin"_s, nullptr, Shown::Date},
        {u"dat_con"_s, nullptr, Shown::Date},  {u"mon_loc"_s, nullptr, Shown::Money},
        {u"Tot_loc"_s, nullptr, Shown::Money}, {u"mont_rota"_s, nullptr, Shown::Dinars},
    };
    // Each contract kind: its box, the dataset name the template reads, and the join that brings
    // its customer's name.
    const struct {
        Box box;
        QString dataset;
        QString customer;
    } contracts[] = {
        {Box::IndividualContracts, u"cli1"_s, u"client k ON k.cod_cli = t.cod_cli"_s},
        {Box::CompanyContracts, u"soc"_s, u"Societe k ON k.cod_soc = t.cod_soc"_s},
    };
    for (const auto& kind : contracts) {
        const Source source = sourceOf(kind.box);
        // The same filter as the boxes, so the printed rows are the ones balance counted.
        const store::Filter kept = chosenRows(source, chosen_);
        const QString name = kind.box == Box::IndividualContracts ? u"k.nom AS nom, k.prenom AS prenom"_s
                                                                  : u"k.nom_soc AS nom_soc"_s;
        // A LEFT JOIN, so a contract whose customer row is gone still prints, with an empty name.
        QSqlQuery query = store::runBound(
            base_,
            u"SELECT t.*, %1 FROM %2 t LEFT JOIN %3 WHERE %4 ORDER BY t.jou_deb, t.cod_cont"_s.arg(
                name, source.table, kind.customer, kept.where),
            kept.values);
        // Tot_loc is totalled for the dataset's totals row.
        reports::tabulate(query, contractColumns, {{u"Tot_loc"_s}, {}}).addTo(report, kind.dataset);
    }

    const Source expenses = sourceOf(Box::Expenses);
    const store::Filter kept = chosenRows(expenses, chosen_);
    QSqlQuery query = store::runBound(
        base_,
        u"SELECT t.* FROM Voiture_consomation t WHERE %1 ORDER BY t.dat_con, t.rowid"_s.arg(kept.where),
        kept.values);
    reports::Tabulation spent = reports::tabulate(
        query, {{u"dat_con"_s, nullptr, Shown::Date}, {u"pri_con"_s, nullptr, Shown::Dinars}},
        {{u"pri_con"_s}, {}});
    // The period and the vehicle label are repeated on every expense row for the template to read.
    for (reports::Report::Row& row : spent.rows) {
        row.insert(u"da_d"_s, from);
        row.insert(u"da_f"_s, to);
        row.insert(u"nom_voi"_s, label);
    }
    spent.addTo(report, u"Conso1"_s);

    // bilan is a single row holding balance's sums, each turned from centimes into printed form by
    // paper.
    report.datasets.insert(u"bilan"_s, {{{u"mate"_s, chosen_.mate},
                                         {u"mode"_s, label},
                                         {u"da_d"_s, from},
                                         {u"da_f"_s, to},
                                         {u"date"_s, printedDay(printedOn)},
                                         {u"particuliers"_s, paper(totals.individualRevenue)},
                                         {u"entreprises"_s, paper(totals.companyRevenue)},
                                         {u"revenus"_s, paper(totals.revenue())},
                                         {u"consommations"_s, paper(totals.expenses)},
                                         {u"difference"_s, paper(totals.difference())}}});
    // The agency's letterhead comes from its own dataset builder.
    report.datasets.insert(u"Agence"_s, customers::agencyDataset(base_.database()));
    return report;
}

QString ExpenseComparison::nothingToPrint() {
    return tr("Il n'ya pas de consommation de cette voiture");
}

} // namespace fleet
