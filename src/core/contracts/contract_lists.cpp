/*
 * Builds the printed contract lists of a period. A filter on the contract date, and on one vehicle
 * when one is asked for, runs one query per contract kind, each joining the contract to its
 * customer and its vehicle. Every row becomes a template row while its rental and late amounts are
 * summed. The two lists, their totals, a heading dataset, the chosen vehicle and the agency then
 * fill one report. templateName(), templateLanguage() and periodProblem() serve the dialog that
 * asks for the lists; printed() itself turns an invalid day into an empty list rather than an
 * error.
 */
#include "contracts/contract_lists.h"

#include "contracts/contracts.h"
#include "customers/agency.h"
#include "customers/clients.h"
#include "customers/companies.h"
#include "fleet/vehicles.h"
#include "store/column.h"
#include "store/formats.h"
#include "store/listing.h"
#include "store/money.h"
#include "store/schema.h"
#include "store/table.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace contracts {

namespace {

// What differs between the two lists.
struct Shape {
    // Which of the two lists this is, passed to contractTable() for the descriptions of the
    // contract's fields.
    Kind kind;
    // The contract table, read under the alias c.
    QString table;
    // The customer table, joined under the alias k on customerColumn, a column both tables have
    // under that name.
    QString customerTable;
    QString customerColumn;
    // The dataset the list's rows go under; its totals go under the same name with "_totaux"
    // appended.
    QString dataset;
};

const Shape individual{Kind::Individual, u"CONTRAT_CLI"_s, u"client"_s, u"cod_cli"_s, u"CONTRAT"_s};
const Shape company{Kind::Company, u"contrat_soc"_s, u"Societe"_s, u"cod_soc"_s, u"contra_soc"_s};

// How a column of a described table prints: as its field reads, dates and amounts formatted, whole numbers
// (mont_rota among them) as stored; the rest as it is.
store::Shown shownFor(const store::TableDescription& description, const QString& column) {
    // A column the description does not know prints as text, as do the kinds not listed below.
    const store::Field* field = description.field(column);
    if (!field)
        return store::Shown::Text;
    switch (field->kind) {
    case store::FieldKind::Date:
        return store::Shown::Date;
    case store::FieldKind::Money:
        return store::Shown::Money;
    case store::FieldKind::Dinars:
        return store::Shown::Dinars;
    case store::FieldKind::TenThousandths:
        return store::Shown::TenThousandths;
    case store::FieldKind::Whole:
        return store::Shown::Whole;
    default:
        return store::Shown::Text;
    }
}

// A list's columns, in the query's order: the contract's, then its customer's and its vehicle's but for
// those the contract already gives (the customer's number, the registration) and the photo, which no list
// prints and which would weigh on every line.
struct ListColumns {
    QStringList selected;         // "c.cod_cont AS cod_cont"
    QList<store::Column> printed; // how each prints
};

ListColumns listColumns(const Shape& shape, const store::TableDescription& customer) {
    ListColumns columns;
    // A column name is taken once, by the first table that has it. The contract's columns come
    // first, so its cod_cli or mate wins over the customer's or the vehicle's, and each template
    // field name maps to one value.
    QSet<QString> taken;
    const auto add = [&](const QString& alias, const QString& table, const store::TableDescription& fields) {
        for (const store::schema::Column& column : store::schema::columns(table)) {
            if (column.type == QLatin1String("BLOB") || taken.contains(column.name))
                continue;
            taken.insert(column.name);
            // Each column is selected under its bare name, e.g. "k.nom AS nom", so the row's field
            // names are the ones the template reads.
            columns.selected << u"%1.%2 AS %2"_s.arg(alias, column.name);
            columns.printed << store::Column{column.name, nullptr, shownFor(fields, column.name)};
        }
    };
    add(u"c"_s, shape.table, contractTable(shape.kind));
    add(u"k"_s, shape.customerTable, customer);
    add(u"v"_s, u"vehicule"_s, fleet::vehicleTable());
    return columns;
}

// One list: its rows as the template reads them and its sums.
struct Listed {
    reports::Report::Dataset rows;
    qint64 rental = 0; // Tot_loc, centimes
    qint64 late = 0;   // mont_rota, whole dinars
    // The late sum is rescaled from whole dinars to centimes before it is added: 150,000 centimes
    // of rental and 200 dinars late give 170,000 centimes.
    qint64 total() const {
        return rental + store::money::rescaled(late, store::money::dinars, store::money::centimes);
    }
};

QString paper(qint64 units, int scale) {
    return store::money::onPaper(units, scale);
}

QString printedDay(const QDate& day) {
    return store::formats::date(QDateTime(day, QTime(0, 0)), u"yyyy.MM.DD"_s);
}

} // namespace

std::optional<reports::Report> ContractLists::printed(const QDate& from, const QDate& to, const QString& mate,
                                                      const QDate& printedOn, QString* problem) const {
    // Blanks around the typed registration would otherwise match no contract and still pick the
    // one-vehicle template.
    const QString vehicle = mate.trimmed();
    const QString da1 = store::formats::showDate(from);
    const QString dat2 = store::formats::showDate(to);
    // An invalid day would leave that end open: a list is always of a whole period.
    store::Filter kept = store::periodOf(u"c.dat_con"_s, from, to);
    if (!from.isValid() || !to.isValid())
        kept = {u"0 = 1"_s, {}, {}};
    // The vehicle condition is ANDed with the period; its value is bound, not spliced, and
    // "c.mate" is named as what it reads.
    if (!vehicle.isEmpty())
        kept = store::both({u"c.mate = ?"_s, {vehicle}, {u"c.mate"_s}}, kept);

    // Shared by both lists: the first read failure is kept, and a later one does not overwrite it.
    QString failure;
    const auto list = [&](const Shape& shape, const store::TableDescription& customer) {
        const ListColumns columns = listColumns(shape, customer);
        // Inner joins, so a contract whose customer or vehicle row is gone drops out. The order by
        // date, then number, fixes each row's num.
        QSqlQuery query = store::runBound(
            base_,
            u"SELECT %1 FROM %2 c JOIN %3 k ON k.%4 = c.%4 JOIN vehicule v ON v.mate = c.mate WHERE %5 "
            u"ORDER BY c.dat_con, c.cod_cont"_s.arg(columns.selected.join(QLatin1String(", ")), shape.table,
                                                    shape.customerTable, shape.customerColumn, kept.where),
            kept.values);
        // A row's fields in the map's own order, each put at the end of a std::map that then becomes the row
        // (QMap's hinted insert walks the map): a year's lists make millions of them. The three a list adds
        // are numbered after the query's columns.
        const int numbered = int(columns.printed.size());
        // Each pair is a field name and where its value comes from: an index into the query's
        // columns, or numbered, numbered + 1 and numbered + 2 for num, da1 and dat2. With 40
        // columns, num is 40 and dat2 is 42.
        QList<std::pair<QString, int>> fields;
        for (int i = 0; i < numbered; ++i)
            fields.append({columns.printed.at(i).field, i});
        fields << std::pair{u"num"_s, numbered} << std::pair{u"da1"_s, numbered + 1}
               << std::pair{u"dat2"_s, numbered + 2};
        // Sorting by name puts the fields in std::map's own key order, which the hint at end()
        // relies on.
        std::sort(fields.begin(), fields.end());
        // Positions in the select list; they are also the query's column indexes, since selected
        // and printed are built in step.
        const qsizetype rental = columns.selected.indexOf(u"c.Tot_loc AS Tot_loc"_s);
        const qsizetype late = columns.selected.indexOf(u"c.mont_rota AS mont_rota"_s);
        Listed listed;
        while (query.next()) {
            std::map<QString, QVariant> row;
            for (const auto& [field, i] : std::as_const(fields)) {
                QVariant value;
                // num is the row's place in this list, counted from 1 and zero-padded to three
                // digits: the first row reads "001", the 1000th "1000".
                if (i == numbered)
                    value = u"%1"_s.arg(listed.rows.size() + 1, 3, 10, QLatin1Char('0'));
                else if (i > numbered)
                    value = i == numbered + 1 ? da1 : dat2;
                else if (const store::Column& column = columns.printed.at(i);
                         column.shown == store::Shown::Text)
                    value = query.value(i);
                else
                    value = column.onPaper(query.value(i));
                row.emplace_hint(row.end(), field, std::move(value));
            }
            // Tot_loc is read as a number of dinars and rounded to the nearest centime: 1500.5
            // becomes 150,050.
            listed.rental += std::llround(query.value(int(rental)).toDouble() * 100.0);
            // mont_rota is summed as stored, in whole dinars.
            listed.late += query.value(int(late)).toLongLong();
            listed.rows << reports::Report::Row(std::move(row));
        }
        // A list cut short by a failed read must not print as if it were whole.
        if (query.lastError().isValid() && failure.isEmpty())
            failure = store::explain(query.lastError());
        return listed;
    };
    // Both lists are read before the failure is checked, so a failure in either one discards the
    // whole report.
    const Listed individuals = list(individual, customers::Clients(base_).description());
    const Listed companies = list(company, customers::Companies(base_).description());
    if (!failure.isEmpty()) {
        // problem may be null; the reason is then dropped.
        if (problem)
            *problem = tr("La liste des contrats n'a pas pu être lue : %1").arg(failure);
        return std::nullopt;
    }

    reports::Report report;
    // A chosen vehicle picks the one-vehicle template.
    report.templateName = templateName(!vehicle.isEmpty());
    // nombre is the list's row count; each of the two sums prints in its own scale.
    const auto totals = [](const Listed& listed) {
        return reports::Report::Row{{u"nombre"_s, listed.rows.size()},
                                    {u"Tot_loc"_s, paper(listed.rental, store::money::centimes)},
                                    {u"mont_rota"_s, paper(listed.late, store::money::dinars)}};
    };
    report.datasets.insert(individual.dataset, individuals.rows);
    report.datasets.insert(individual.dataset + u"_totaux"_s, {totals(individuals)});
    report.datasets.insert(company.dataset, companies.rows);
    report.datasets.insert(company.dataset + u"_totaux"_s, {totals(companies)});
    // normale and societe are each list's rental plus late, in centimes.
    report.datasets.insert(u"liste"_s, {{{u"da1"_s, da1},
                                         {u"dat2"_s, dat2},
                                         {u"date"_s, printedDay(printedOn)},
                                         {u"normale"_s, paper(individuals.total(), store::money::centimes)},
                                         {u"societe"_s, paper(companies.total(), store::money::centimes)}}});
    // Stays without a row for the whole fleet, or when no vehicle has that registration.
    reports::Report::Dataset chosen;
    if (!vehicle.isEmpty()) {
        QSqlQuery query = store::runBound(base_, u"SELECT * FROM vehicule WHERE mate = ?"_s, {vehicle});
        if (query.next())
            chosen << store::fieldsOf(query);
    }
    report.datasets.insert(u"vehicule"_s, chosen);
    report.datasets.insert(u"Agence"_s, customers::agencyDataset(base_.database()));
    return report;
}

QString ContractLists::templateName(bool oneVehicle) {
    return oneVehicle ? u"liste_contra_veichule"_s : u"liste_contra_general"_s;
}

// Only Arabic can fall back. A template missing from the Arabic folder but present in the French
// one is read in French; one missing from both keeps "AR". Any other code is returned as given.
QString ContractLists::templateLanguage(const store::Workspace& workspace, const QString& languageCode,
                                        const QString& templateName) {
    if (languageCode != QLatin1String("AR"))
        return languageCode;
    const QString fileName = templateName + u".html"_s;
    if (!QFileInfo::exists(workspace.arabicReports() + u'/' + fileName) &&
        QFileInfo::exists(workspace.frenchReports() + u'/' + fileName))
        return u"FR"_s;
    return languageCode;
}

QString ContractLists::periodProblem(const QDate& from, const QDate& to, bool vehicleChosen) {
    // An invalid day at either end is checked first: with a vehicle chosen the dialog asks for
    // dates, without one it says there is nothing to search. Equal days pass as a one-day period.
    if (!from.isValid() || !to.isValid())
        return vehicleChosen ? chooseDates() : nothingToSearch();
    if (from > to)
        return startAfterEnd();
    return {};
}

QString ContractLists::nothingToSearch() {
    return tr("Aucan de donnee de rechercher ");
}

QString ContractLists::chooseDates() {
    return tr("Choixz date rechercher ");
}

QString ContractLists::messageTitle() {
    return tr(" Message errore");
}

QString ContractLists::startAfterEnd() {
    return tr("La date « Du » est postérieure à la date « Au ».");
}

} // namespace contracts
