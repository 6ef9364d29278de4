/*
 * Backs the contract search grid for one kind of contract. Fixed column lists give what the grid
 * and the detail panel show, and the queries join each contract to its customer and its vehicle.
 * readsOf() tells which tables a filter touches. fromFirst() uses that to start a query from the
 * customers or vehicles the filter keeps, while from() joins everything with left joins. count(),
 * page(), standing() and position() choose between those forms by estimated cost; rows() and
 * page() select fields(), so each row they return carries the grid's columns. detail() merges the
 * stored contract with its customer, vehicle and driver for the panel.
 */
#include "contracts/contract_search.h"

#include "customers/drivers.h"
#include "store/dialect.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace contracts {

namespace {

using store::Shown;

// Tags each list below with the same context its QT_TRANSLATE_NOOP labels are marked with, so
// labels and translations share one context.
QList<store::Column> inContext(QList<store::Column> columns) {
    return store::withContext(std::move(columns), "contracts::ContractSearch");
}

// clang-format off
const QList<store::Column> individualColumns = inContext({
    {u"cod_cont"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° contrat"),     Shown::Text,  u"c.cod_cont"_s},
    {u"mate"_s,     QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° véhicule"),    Shown::Text,  u"v.mate"_s},
    {u"mode"_s,     QT_TRANSLATE_NOOP("contracts::ContractSearch", "Véhicule"),       Shown::Text,  u"v.mode"_s},
    {u"dat_con"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date contrat"),   Shown::Date,  u"c.dat_con"_s},
    {u"cod_cli"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° client"),      Shown::Text,  u"k.cod_cli"_s},
    {u"nom"_s,      QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nom"),            Shown::Text,  u"k.nom"_s},
    {u"prenom"_s,   QT_TRANSLATE_NOOP("contracts::ContractSearch", "Prénom"),         Shown::Text,  u"k.prenom"_s},
    {u"lie_deb"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Lieu de départ"), Shown::Text,  u"c.lie_deb"_s},
    {u"joure"_s,    QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nbr de Jour"),    Shown::Whole, u"c.joure"_s},
});
// The company grid shows the company and the rental days where the individual grid shows the
// client and the contract date. Each entry's last value is its SQL expression, qualified by the
// alias c, k or v that the queries use.
const QList<store::Column> companyColumns = inContext({
    {u"cod_cont"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Contrat"),          Shown::Text,  u"c.cod_cont"_s},
    {u"mate"_s,     QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Vehicule"),         Shown::Text,  u"v.mate"_s},
    {u"mode"_s,     QT_TRANSLATE_NOOP("contracts::ContractSearch", "Véhicule"),            Shown::Text,  u"v.mode"_s},
    {u"cod_soc"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Entreprise"),       Shown::Text,  u"c.cod_soc"_s},
    {u"nom_soc"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Entreprise"),          Shown::Text,  u"k.nom_soc"_s},
    {u"jou_fin"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date fin location"),   Shown::Date,  u"c.jou_fin"_s},
    {u"jou_deb"_s,  QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date début location"), Shown::Date,  u"c.jou_deb"_s},
    {u"joure"_s,    QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nbr de jour"),         Shown::Whole, u"c.joure"_s},
});

// The detail panel: the contract's, the customer's, the vehicle's and the driver's fields by the names
// detail() gives them.
const QList<store::Column> individualDetails = inContext({
    {u"cod_cont"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° contrat")},
    {u"dat_con"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date contrat"), Shown::Date},
    {QString(), QT_TRANSLATE_NOOP("contracts::ContractSearch", "Information Client")},
    {u"cod_cli"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° Client")},
    {u"nom"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nom")},
    {u"prenom"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Prénom")},
    {u"mate"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° véhicule")},
    {u"mode"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Libellé vehicule")},
    {u"mon_loc"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Montant Location"), Shown::Money},
    {u"Tot_loc"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Montant Location"), Shown::Money},
    {u"jou_deb"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Jour départ"), Shown::Date},
    {u"heu_deb"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Heure départ")},
    {u"lie_deb"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Lieu départ")},
    {u"jou_fin"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Jour d'arrivée"), Shown::Date},
    {u"heu_fin"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Heure d'arrivée")},
    {u"lie_fin"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Lieu d'arrivée")},
    {QString(), QT_TRANSLATE_NOOP("contracts::ContractSearch", "Information Chauffeur")},
    {u"nom_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nom")},
    {u"pre_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Prénom")},
    {u"adr"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Adresse")},
    {u"num_per_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° permis conduire")},
    {u"dat_per_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date delivré par"), Shown::Date},
    {u"Tot_loc"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Montant total"), Shown::Money},
});
// Unlike the individual panel, whose entries without a field carry only a label between groups,
// this list has no such entries.
const QList<store::Column> companyDetails = inContext({
    {u"cod_cont"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° contrat")},
    {u"dat_con"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date contrat"), Shown::Date},
    {u"mate"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° vehicule")},
    {u"mode"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Libelle vehicule")},
    {u"cod_soc"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° entreprise")},
    {u"nom_soc"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Entreprise")},
    {u"lie_deb"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Lieu de départ")},
    {u"jou_deb"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date départ"), Shown::Date},
    {u"heu_deb"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Heure départ")},
    {u"lie_fin"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "lieu d'arrivée")},
    {u"jou_fin"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Jour d'arrivée"), Shown::Date},
    {u"heu_fin"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Heure d'arrivée")},
    {u"nom_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Nom Chauffeur")},
    {u"pre_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Prénom chauffeur")},
    {u"adr"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Adresse")},
    {u"num_per_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "N° permis conduire")},
    {u"dat_per_che"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Date de sortie"), Shown::Date},
    {u"Tot_loc"_s, QT_TRANSLATE_NOOP("contracts::ContractSearch", "Montant Total"), Shown::Money},
});
// clang-format on

const QList<store::Column>& gridOf(Kind kind) {
    // Shared by columns() and fields(), so the grid's columns and the select list cannot diverge.
    return kind == Kind::Individual ? individualColumns : companyColumns;
}

} // namespace

ContractSearch::ContractSearch(store::Base& base, Kind kind) : base_(base), kind_(kind) {}

QList<store::Column> ContractSearch::columns() const {
    return gridOf(kind_);
}

QList<store::Column> ContractSearch::detailLines() const {
    return kind_ == Kind::Individual ? individualDetails : companyDetails;
}

QString ContractSearch::contractTable() const {
    return kind_ == Kind::Individual ? QStringLiteral("CONTRAT_CLI") : QStringLiteral("contrat_soc");
}

// The customer table with its alias and ON clause, ready to follow a JOIN keyword; used by from(),
// and by fromFirst() when it starts from the vehicles.
QString ContractSearch::customerJoin() const {
    return kind_ == Kind::Individual ? QStringLiteral("client k ON k.cod_cli = c.cod_cli")
                                     : QStringLiteral("Societe k ON k.cod_soc = c.cod_soc");
}

// Left joins: a contract whose customer or vehicle row is gone still lists, with those columns
// null.
QString ContractSearch::from() const {
    return QStringLiteral(" FROM %1 c LEFT JOIN %2 LEFT JOIN vehicule v ON v.mate = c.mate")
        .arg(contractTable(), customerJoin());
}

ContractSearch::Reads ContractSearch::readsOf(const store::Filter& filter) const {
    Reads reads;
    // No condition gives the default Reads: no table is joined for the filter's sake.
    if (filter.isEmpty())
        return reads;
    // A condition written by hand may read anything: it gets every table, as the grid joins them.
    const Reads unknown{false, false, false};
    // A filter that names none of its reads is treated as written by hand.
    if (filter.reads.isEmpty())
        return unknown;
    // Each read expression must be qualified by c., k. or v.; any other prefix makes the whole
    // filter unknown. For example, {"k.nom", "c.dat_con"} marks the customer as read and the
    // vehicle as not.
    for (const QString& expression : filter.reads) {
        reads.customer |= expression.startsWith(QLatin1String("k."));
        reads.vehicle |= expression.startsWith(QLatin1String("v."));
        if (!expression.startsWith(QLatin1String("c.")) && !expression.startsWith(QLatin1String("k.")) &&
            !expression.startsWith(QLatin1String("v.")))
            return unknown;
    }
    return reads;
}

QString ContractSearch::fromFirst(Reads reads, bool everyColumn) const {
    // From the customers or the vehicles that the search keeps, the few rows it reads once each, to their
    // contracts through an index: the cost follows the matches, not the contracts. A condition on the
    // customer or the vehicle keeps only contracts that have one, as the joins below do.
    if (!reads.known)
        return from();
    const QString table = contractTable();
    const QString vehicle = QStringLiteral("vehicule v ON v.mate = c.mate");
    // The engine's own spelling of a join kept in the written order, so the customers or vehicles
    // the filter keeps are read first.
    const QString join = store::dialect::joinInOrder(base_.engine());
    if (reads.customer) {
        const QString customer =
            kind_ == Kind::Individual ? QStringLiteral("client k") : QStringLiteral("Societe k");
        const QString on = kind_ == Kind::Individual ? QStringLiteral("c.cod_cli = k.cod_cli")
                                                     : QStringLiteral("c.cod_soc = k.cod_soc");
        // For individuals with only the customer read: " FROM client k<join>CONTRAT_CLI c ON
        // c.cod_cli = k.cod_cli".
        QString sql = QStringLiteral(" FROM %1%2%3 c ON %4").arg(customer, join, table, on);
        // The vehicle is joined through the ordered join when the filter reads it. Otherwise it is
        // joined only when every column is needed, by a left join, so no contract is lost.
        if (reads.vehicle)
            sql += join + vehicle;
        else if (everyColumn)
            sql += QStringLiteral(" LEFT JOIN ") + vehicle;
        return sql;
    }
    if (reads.vehicle) {
        // Starting from the vehicles, the customer is left-joined only when every column is
        // needed.
        return QStringLiteral(" FROM vehicule v%1%2 c ON c.mate = v.mate%3")
            .arg(join, table, everyColumn ? QStringLiteral(" LEFT JOIN ") + customerJoin() : QString());
    }
    // With every column needed and nothing beyond the contract read, from() already gives every
    // join.
    if (everyColumn)
        return from();
    // Nothing read but the contract: no join at all.
    return QStringLiteral(" FROM %1 c").arg(table);
}

// The grid's expressions, each under its field name, then kelo_arr, which the grid does not show
// but each row read here carries.
QString ContractSearch::fields() const {
    QStringList fields;
    for (const store::Column& column : gridOf(kind_))
        fields << QStringLiteral("%1 AS %2").arg(column.sql(), column.field);
    fields << QStringLiteral("c.kelo_arr AS kelo_arr");
    return QStringLiteral("SELECT ") + fields.join(QLatin1String(", "));
}

// Always by contract number, so one filter gives the same order in rows(), page() and position().
QString ContractSearch::ordered(const QString& from, const store::Filter& filter, bool descending) const {
    QString sql = fields() + from;
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    return sql + (descending ? QStringLiteral(" ORDER BY c.cod_cont DESC")
                             : QStringLiteral(" ORDER BY c.cod_cont"));
}

// Every match at once, read through the full left-joined from().
QSqlQuery ContractSearch::rows(const store::Filter& filter) const {
    return store::runBound(base_, ordered(from(), filter, false), filter.values, true);
}

QSqlQuery ContractSearch::page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                               const store::Anchor& anchor) const {
    // Walking the contracts by number reads about (distance + limit) × contracts / matches of them, each
    // with its customer, the distance counted from the nearer end of the list or from the anchor (the
    // focused contract, whose place is known). Sorting the numbers of the matches, read from their
    // customers or vehicles through an index, costs about the matches: few matches (a full name typed) are
    // read that way, the numbers of the page first, then their rows.
    const int start = fromEnd ? count - (offset + limit) : offset; // the page's first row, in list order
    // Rows of the page before the anchor, and from it on; how far the page lies from it.
    const int before = anchor.isValid() ? qBound(0, anchor.row - start, limit) : 0;
    // With count 1000, offset 100 and limit 50 taken from the end, start is 850. An anchor at row
    // 870 gives before 20, fromOn 30 and distance 0, so nearAnchor holds.
    const int fromOn = limit - before;
    // When the whole page lies before the anchor, this is the number of rows between the page's
    // end and the anchor. Otherwise it is the number between the anchor and the page's start,
    // which is 0 when the page holds the anchor.
    const int distance = !anchor.isValid() ? offset
                         : before == limit ? anchor.row - (start + limit)
                                           : qMax(0, start - anchor.row);
    // The anchor is used only when it is nearer than the walk by offset.
    const bool nearAnchor = anchor.isValid() && distance < offset;
    const QString order =
        fromEnd ? QStringLiteral(" ORDER BY c.cod_cont DESC") : QStringLiteral(" ORDER BY c.cod_cont");
    if (const Reads reads = readsOf(filter); reads.customer || reads.vehicle) {
        // max(rowid) estimates the number of contracts without counting them.
        QSqlQuery last =
            store::runBound(base_, QStringLiteral("SELECT max(rowid) FROM %1").arg(contractTable()), {});
        const qint64 contracts = last.next() ? last.value(0).toLongLong() : 0;
        // The numbers-first form is taken when the squared match count stays within twice the rows
        // walked times the contracts. For example, 40 matches, limit 50, offset 0 and 10,000
        // contracts give 1,600 ≤ 1,000,000.
        if (qint64(count) * count <= 2 * qint64(qMin(distance, offset) + limit) * contracts) {
            // The inner query picks the page's numbers through fromFirst(). The outer one reads
            // their full rows through from() and sorts them again, since IN keeps no order.
            const QString numbers = QStringLiteral("SELECT c.cod_cont") + fromFirst(reads, false) +
                                    QStringLiteral(" WHERE ") + filter.where + order +
                                    QStringLiteral(" LIMIT ? OFFSET ?");
            return store::runBound(base_,
                                   fields() + from() + QStringLiteral(" WHERE c.cod_cont IN (") + numbers +
                                       QLatin1Char(')') + order,
                                   filter.values + QVariantList{limit, offset});
        }
    }
    if (nearAnchor) {
        // Back from the anchor and from it on, each walked by number, then in the order asked.
        const QString where =
            filter.isEmpty() ? QString() : QStringLiteral(" AND (") + filter.where + QLatin1Char(')');
        const QString sql =
            QStringLiteral(
                "SELECT * FROM (%1%2 WHERE c.cod_cont < ?%3 ORDER BY c.cod_cont DESC LIMIT ? OFFSET ?) "
                "before_anchor UNION ALL SELECT * FROM (%1%2 WHERE c.cod_cont >= ?%3 ORDER BY c.cod_cont "
                "LIMIT ? OFFSET ?) from_anchor ORDER BY cod_cont%4")
                .arg(fields(), from(), where, fromEnd ? QStringLiteral(" DESC") : QString());
        // skippedBefore counts the rows between the page's end and the anchor, skipped going back;
        // skippedAfter counts the rows from the anchor up to the page's start, skipped going
        // forward. Both are 0 in the example above.
        const int skippedBefore = qMax(0, anchor.row - (start + limit));
        const int skippedAfter = qMax(0, start - anchor.row);
        // The bound values follow the placeholders: the anchor key, the filter's values, then the
        // row count and offset of the part before the anchor, then the same again for the part
        // from it on.
        return store::runBound(base_, sql,
                               QVariantList{anchor.key} + filter.values +
                                   QVariantList{before, skippedBefore} + QVariantList{anchor.key} +
                                   filter.values + QVariantList{fromOn, skippedAfter});
    }
    // Far from the anchor, or without one: a plain walk by number with LIMIT and OFFSET.
    return store::runBound(base_, ordered(from(), filter, fromEnd) + QStringLiteral(" LIMIT ? OFFSET ?"),
                           filter.values + QVariantList{limit, offset});
}

int ContractSearch::count(const store::Filter& filter) const {
    // Joins only the tables the filter reads, so an unfiltered count, or one on contract fields
    // alone, reads the contract table only.
    QString sql = QStringLiteral("SELECT count(*)") + fromFirst(readsOf(filter), false);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    QSqlQuery query = store::runBound(base_, sql, filter.values);
    // No row read gives 0.
    return query.next() ? query.value(0).toInt() : 0;
}

store::Standing ContractSearch::standing(const QVariant& number, const store::Filter& filter) const {
    const Reads reads = readsOf(filter);
    // Without a number, or with a filter on the contract alone, Listing's own standing is used.
    if (number.isNull() || !number.isValid() || !(reads.customer || reads.vehicle))
        return Listing::standing(number, filter);
    // Read from the customers or vehicles, the matches cost one reading: count them, and those before the
    // contract, in it.
    QString sql = QStringLiteral("SELECT count(*), count(CASE WHEN c.cod_cont < ? THEN 1 END), "
                                 "count(CASE WHEN c.cod_cont = ? THEN 1 END)") +
                  fromFirst(reads, false) + QStringLiteral(" WHERE ") + filter.where;
    // The number is bound twice, once per CASE, before the filter's values.
    QSqlQuery query = store::runBound(base_, sql, QVariantList{number, number} + filter.values);
    if (!query.next())
        return {};
    // Gives the match count, and as the contract's place the count of matches before it, or -1
    // when the contract is not among the matches.
    return {{query.value(0).toInt(), {}}, query.value(2).toInt() > 0 ? query.value(1).toInt() : -1};
}

std::optional<int> ContractSearch::position(const QVariant& number, const store::Filter& filter,
                                            int count) const {
    // Puts the comparison with the contract number before the filter, whose condition is bracketed
    // so an OR inside it stays inside.
    const auto where = [&](const char* comparison) {
        QString condition = QStringLiteral(" WHERE c.cod_cont %1 ?").arg(QLatin1String(comparison));
        if (!filter.isEmpty())
            condition += QStringLiteral(" AND (") + filter.where + QLatin1Char(')');
        return condition;
    };
    // The number is bound first, before the filter's values, as where() places its placeholder
    // first.
    const QVariantList values = QVariantList{number} + filter.values;
    // A contract that does not exist, or that the filter does not keep, has no place: -1.
    if (!store::runBound(base_, QStringLiteral("SELECT 1") + from() + where("="), values).next())
        return -1;
    // The rows before it and the rows after it, counted in turn through the indexes, each count stopping at
    // a bound that grows: the cost follows the nearer end of the list, so that the first and the newest
    // contracts (the ones most looked at) are found at once.
    const QString first = fromFirst(readsOf(filter), false);
    // The inner LIMIT stops the count at bound; a failed read gives -1.
    const auto counted = [&](const char* comparison, int bound) {
        QSqlQuery query = store::runBound(base_,
                                          QStringLiteral("SELECT count(*) FROM (SELECT 1") + first +
                                              where(comparison) + QStringLiteral(" LIMIT ?) counted"),
                                          values + QVariantList{bound});
        return query.next() ? query.value(0).toInt() : -1;
    };
    // The bounds are 256, 8,192, 262,144 and so on. Once a bound passes count, the last pass
    // counts up to count + 1, so the count before is exact. For example, with count 1000 and the
    // contract at 990, the 256 counted before reach the bound, 9 are found after, and 1000 - 1 - 9
    // gives 990.
    for (qint64 bound = 256;; bound *= 32) {
        const bool last = bound > count;
        const int before = counted("<", last ? count + 1 : int(bound));
        // Fewer rows before than the bound means the count is exact, and it is the place. A failed
        // count returns -1.
        if (before < 0 || before < bound || last)
            return before;
        const int after = counted(">", int(bound));
        // qMax keeps the place at 0 or more should count be smaller than the rows after.
        if (after >= 0 && after < bound)
            return qMax(0, count - 1 - after);
    }
}

store::Record ContractSearch::detail(const QString& number) const {
    const Contracts contracts(base_, kind_);
    // As stored: a total is the one billed, never price × days worked out again.
    const std::optional<store::Record> stored =
        number.isEmpty() ? std::nullopt : store::Table(base_, contracts::contractTable(kind_)).load(number);
    if (!stored)
        return {};
    ContractDraft contract;
    contract.kind = kind_;
    // Filling the draft gives the customer, vehicle and driver keys that the reads below use.
    applyContractRecord(contract, *stored);
    // The contract's own values last: a customer's or vehicle's field of the same name is the same value.
    store::Record detail = contracts.customerOf(contract.customer);
    // Only mate and mode are taken from the vehicle.
    const QVariantMap vehicle =
        contracts.vehicleOf(contract.vehicle, {QStringLiteral("mate"), QStringLiteral("mode")});
    detail.insert(vehicle);
    // The driver is read only when the contract names one; when none is found, the panel's driver
    // fields stay absent.
    if (!contract.driver.isEmpty()) {
        if (const std::optional<store::Record> driver = customers::Drivers(base_).load(contract.driver))
            detail.insert(*driver);
    }
    detail.insert(*stored);
    return detail;
}

} // namespace contracts
