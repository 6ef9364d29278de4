/*
 * Reads the statistics screen's figures from the base and never writes. figures() runs one
 * statement made of scalar subqueries and reads its columns by position, so the order in
 * figuresSql and the reads in figures() must match. mileage() reads one vehicle's row.
 * lastTwelveMonths() runs one grouped statement per source and adds each month's sum, once in
 * centimes, into the slot given by that month's distance from the first month.
 */
#include "accounts/statistics.h"

#include "store/money.h"
#include "store/table.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace accounts {

using namespace Qt::StringLiterals;

namespace {

// Every figure in one statement. A count of the numbered rows is the count of every row less the unnumbered
// ones: SQLite counts a table without reading it, and finds the unnumbered at the start of the number's
// index. Contract totals are REAL dinars: each rounded to the centime before it is added, as the contract
// lists add them; expenses are whole dinars.
QString numbered(const QString& table, const QString& number) {
    // `table` fills both %1 slots. With 10 clients, 2 of them without cod_cli, the result is 8.
    return u"(SELECT count(*) FROM %1) - (SELECT count(*) FROM %1 WHERE %2 IS NULL)"_s.arg(table, number);
}

// Columns in order: clients, individual contracts, individual cash, companies, company contracts,
// company cash, active vehicles, all vehicles, expenses. Each Tot_loc is rounded to centimes
// before the sum: 100.5 dinars count as 10050.
const QString figuresSql =
    u"SELECT %1, %2, (SELECT coalesce(sum(round(Tot_loc * 100)), 0) FROM CONTRAT_CLI), %3, %4,"
    " (SELECT coalesce(sum(round(Tot_loc * 100)), 0) FROM contrat_soc),"
    " (SELECT count(mate) FROM vehicule WHERE choix = 1), %5,"
    " (SELECT coalesce(sum(pri_con), 0) FROM Voiture_consomation)"_s.arg(
        numbered(u"client"_s, u"cod_cli"_s), numbered(u"CONTRAT_CLI"_s, u"cod_cont"_s),
        numbered(u"Societe"_s, u"cod_soc"_s), numbered(u"contrat_soc"_s, u"cod_cont"_s),
        numbered(u"vehicule"_s, u"mate"_s));

std::optional<qint64> mileageOf(const QVariant& stored) {
    if (stored.isNull())
        return std::nullopt;
    // Rounded to the nearest whole number: 1234.6 gives 1235.
    return std::llround(stored.toDouble());
}

} // namespace

std::optional<Figures> Statistics::figures(QString* problem) const {
    QSqlQuery query = store::runBound(base_, figuresSql, {});
    // A SELECT without FROM gives exactly one row, so no row means the statement failed.
    if (!query.next()) {
        if (problem)
            *problem = tr("Les statistiques n'ont pas pu être calculées : %1")
                           .arg(store::explain(query.lastError()));
        return std::nullopt;
    }
    Figures figures;
    figures.clients = query.value(0).toInt();
    figures.individualContracts = query.value(1).toInt();
    figures.individualCash = std::llround(query.value(2).toDouble());
    figures.companies = query.value(3).toInt();
    figures.companyContracts = query.value(4).toInt();
    figures.companyCash = std::llround(query.value(5).toDouble());
    figures.activeVehicles = query.value(6).toInt();
    figures.allVehicles = query.value(7).toInt();
    // Expenses are whole dinars: 150 becomes 15000 centimes.
    figures.expenses =
        store::money::rescaled(query.value(8).toLongLong(), store::money::dinars, store::money::centimes);
    return figures;
}

std::optional<VehicleMileage> Statistics::mileage(const QString& mate) const {
    QSqlQuery query = store::runBound(
        base_, u"SELECT c_kelo_act, c_pro_kelo, z_pro_kelo FROM vehicule WHERE mate = ?"_s, {mate});
    if (!query.next())
        return std::nullopt;
    const std::optional<qint64> current = mileageOf(query.value(0));
    // Both changes are measured from the same current mileage.
    return VehicleMileage{{current, mileageOf(query.value(1))}, {current, mileageOf(query.value(2))}};
}

std::optional<QList<Month>> Statistics::lastTwelveMonths(const QDate& today, QString* problem) const {
    // The slots run from the month eleven before today's month up to today's month, twelve in all;
    // for a day in March, the first slot is April of the year before.
    const QDate last(today.year(), today.month(), 1);
    const QDate first = last.addMonths(-11);
    QList<Month> months;
    for (QDate month = first; month <= last; month = month.addMonths(1))
        months.append(Month{month});
    // ISO text from the first day of the first month to the last day of today's month, compared
    // with BETWEEN.
    const QVariantList period{first.toString(Qt::ISODate),
                              last.addMonths(1).addDays(-1).toString(Qt::ISODate)};

    // Each source's sums by month, in centimes, read from a range of its date index.
    const struct {
        QString sql;
        int scale; // of the sums the statement gives
        // Points to the Month member that this source's sums go into.
        qint64 Month::*into;
    } sources[] = {
        {u"SELECT substr(dat_con, 1, 7), sum(round(Tot_loc * 100)) FROM CONTRAT_CLI "
         "WHERE dat_con BETWEEN ? AND ? GROUP BY 1"_s,
         store::money::centimes, &Month::individualRevenue},
        {u"SELECT substr(dat_con, 1, 7), sum(round(Tot_loc * 100)) FROM contrat_soc "
         "WHERE dat_con BETWEEN ? AND ? GROUP BY 1"_s,
         store::money::centimes, &Month::companyRevenue},
        {u"SELECT substr(dat_con, 1, 7), sum(pri_con) FROM Voiture_consomation "
         "WHERE dat_con BETWEEN ? AND ? GROUP BY 1"_s,
         store::money::dinars, &Month::expenses},
        {u"SELECT substr(DAT_charg, 1, 7), sum(MONTANT) FROM Charge WHERE DAT_charg BETWEEN ? AND ? GROUP BY 1"_s,
         store::money::tenThousandths, &Month::charges},
    };
    for (const auto& source : sources) {
        QSqlQuery query = store::runBound(base_, source.sql, period);
        if (!query.isActive()) {
            if (problem)
                *problem = tr("Les statistiques n'ont pas pu être calculées : %1")
                               .arg(store::explain(query.lastError()));
            return std::nullopt;
        }
        while (query.next()) {
            // substr gives "yyyy-MM"; a null or malformed date gives an invalid month, so its
            // index is -1 and the row is skipped.
            const QDate month = QDate::fromString(query.value(0).toString() + u"-01"_s, Qt::ISODate);
            // With April as the first month, June of the same year gives index 2, and March of the
            // next year gives 11.
            const qsizetype index = first.isValid() && month.isValid()
                                        ? (month.year() - first.year()) * 12 + month.month() - first.month()
                                        : -1;
            if (index < 0 || index >= months.size())
                continue;
            // The sum is rounded to a whole number in the source's scale, then moved to centimes,
            // as Charge's ten-thousandths are.
            months[index].*source.into += store::money::rescaled(std::llround(query.value(1).toDouble()),
                                                                 source.scale, store::money::centimes);
        }
    }
    return months;
}

} // namespace accounts
