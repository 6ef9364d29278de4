/*
 * Turns each fleet alert into one SQL condition and reuses it for both the board's counts and the
 * alert lists. condition, tableOf and todayFor give the WHERE clause, its table and the values for
 * its '?' marks; count, counts and list run them through store::runBound. AlertListing adapts list
 * to the grid, and outOn and photoOf read what the screen shows of a single vehicle.
 */
#include "fleet/alerts.h"

#include "store/dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace fleet {

namespace {

// The condition of each alert on vehicule; "?" is today, for the periods.
QString condition(Alert alert, store::Engine engine) {
    switch (alert) {
    case Alert::Out:
        return QStringLiteral("despo = 0");
    case Alert::Available:
        return QStringLiteral("despo = 1");
    case Alert::Chain:
        // c_pro_kelo - c_kelo_act is the distance left: with a margin of 1000, 500 left is due,
        // and so is -200 (a change passed); a margin of 0 turns the alert off.
        return QStringLiteral("ale_che > 0 AND c_pro_kelo - c_kelo_act <= ale_che");
    case Alert::Oil:
        return QStringLiteral("Ale_vid > 0 AND z_pro_kelo - c_kelo_act <= Ale_vid");
    case Alert::Insurance:
        // daysFromTo writes the engine's own day difference from today to the period's end; 10
        // days left with alr_as 15 is due, and a past end gives a negative count, still at most
        // any margin of zero or more.
        return QStringLiteral("da_fi_as IS NOT NULL AND %1 <= alr_as")
            .arg(store::dialect::daysFromTo(engine, QStringLiteral("?"), QStringLiteral("da_fi_as")));
    case Alert::Inspection:
        return QStringLiteral("da_fi_sc IS NOT NULL AND %1 <= alr_sc")
            .arg(store::dialect::daysFromTo(engine, QStringLiteral("?"), QStringLiteral("da_fi_sc")));
    case Alert::Departures:
        // A booking is back after it leaves, so those leaving today are among those back after today:
        // reservation_dat_fin serves, from today's end on, without reading the bookings already over.
        return QStringLiteral("dat_fin > ? AND dat_res = ?");
    }
    // Reached only for a value outside the enum, where it gives a condition no row meets.
    return QStringLiteral("0");
}

QString tableOf(Alert alert) {
    return alert == Alert::Departures ? QStringLiteral("reservation") : QStringLiteral("vehicule");
}

// The values must match the '?' marks of condition in number and order: two for departures, one
// for insurance and inspection, none for the rest. Each is bound as yyyy-MM-dd.
QVariantList todayFor(Alert alert, const QDate& today) {
    const QString day = today.toString(Qt::ISODate);
    if (alert == Alert::Departures)
        return {day, day};
    if (alert == Alert::Insurance || alert == Alert::Inspection)
        return {day};
    return {};
}

QString countOf(Alert alert, store::Engine engine) {
    return QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tableOf(alert), condition(alert, engine));
}

} // namespace

int Alerts::count(Alert alert, const QDate& today) const {
    QSqlQuery query = store::runBound(base_, countOf(alert, base_.engine()), todayFor(alert, today));
    // -1 tells a failed query apart from a count of 0.
    return query.next() ? query.value(0).toInt() : -1;
}

std::optional<AlertCounts> Alerts::counts(const QDate& today, QString* problem) const {
    // Value-initialised so every slot starts at 0; each index follows allAlerts, the board's
    // order.
    AlertCounts result{};
    for (std::size_t i = 0; i < allAlerts.size(); ++i) {
        QSqlQuery query =
            store::runBound(base_, countOf(allAlerts[i], base_.engine()), todayFor(allAlerts[i], today));
        // The first failing alert stops the loop, so the board never gets partial counts.
        if (!query.next()) {
            if (problem)
                *problem = tr("Les alertes du parc n'ont pas pu être calculées : %1")
                               .arg(store::explain(query.lastError()));
            return std::nullopt;
        }
        result[i] = query.value(0).toInt();
    }
    return result;
}

QSqlQuery Alerts::list(Alert alert, const QDate& today) const {
    if (alert == Alert::Departures) {
        // cod_cli holds a client's number or a company's: the name is the one of whichever it is.
        return store::runBound(
            base_,
            QStringLiteral(
                "SELECT r.mate, v.mode, r.cod_cli, coalesce(nullif(trim(coalesce(cl.nom, '') || ' ' || "
                "coalesce(cl.prenom, '')), ''), s.nom_soc) AS nom, r.dat_res, r.dat_fin FROM reservation r "
                "LEFT JOIN vehicule v ON v.mate = r.mate LEFT JOIN client cl ON cl.cod_cli = r.cod_cli "
                "LEFT JOIN Societe s ON s.cod_soc = r.cod_cli WHERE r.dat_fin > ? AND r.dat_res = ? "
                "ORDER BY r.mate"),
            todayFor(alert, today), true);
    }
    // The other alerts read vehicule; nbrjoure stays NULL unless the alert has a period.
    QString where = condition(alert, base_.engine());
    QString days = QStringLiteral("NULL");
    QVariantList values;
    // Only the list narrows available vehicles to those in service, so its row count can be below
    // the board's count.
    if (alert == Alert::Available)
        where += QStringLiteral(" AND choix = 1");
    if (alert == Alert::Insurance || alert == Alert::Inspection) {
        const QString end =
            alert == Alert::Insurance ? QStringLiteral("da_fi_as") : QStringLiteral("da_fi_sc");
        days = store::dialect::wholeDaysFromTo(base_.engine(), QStringLiteral("?"), end);
        // Two copies of today: the first for the nbrjoure expression in the select list, the
        // second for the '?' of the condition, in the order they appear in the statement.
        values << today.toString(Qt::ISODate) << today.toString(Qt::ISODate);
    }
    return store::runBound(
        base_,
        QStringLiteral("SELECT mate, type, mode, coul, despo, ale_che, Ale_vid, %1 AS nbrjoure "
                       "FROM vehicule WHERE %2 ORDER BY mate")
            .arg(days, where),
        values, true);
}

QList<store::Column> Alerts::columns(Alert alert) {
    using store::Shown;
    // Each column carries fleet::Alerts as its translation context, matching the QT_TR_NOOP
    // captions.
    const auto column = [](const char* field, const char* caption, Shown shown = Shown::Text) {
        return store::Column{QLatin1String(field), caption, shown, QString(), "fleet::Alerts"};
    };
    const auto registration = column("mate", QT_TR_NOOP("Immatricule"));
    const auto model = column("mode", QT_TR_NOOP("Modele"));
    switch (alert) {
    case Alert::Out:
        return {registration, model};
    case Alert::Available:
        return {registration, column("type", QT_TR_NOOP("type")), column("coul", QT_TR_NOOP("Couleur")),
                model, column("despo", QT_TR_NOOP("désponible"), Shown::Flag)};
    case Alert::Departures:
        return {registration,
                model,
                column("cod_cli", QT_TR_NOOP("N° Client")),
                column("nom", QT_TR_NOOP("Client")),
                column("dat_res", QT_TR_NOOP("Premier jour"), Shown::Date),
                column("dat_fin", QT_TR_NOOP("Dernier jour"), Shown::Date)};
    // Chain, oil, insurance and inspection share the first four columns and differ only in the
    // last one.
    default:
        break;
    }
    QList<store::Column> columns{registration, column("type", QT_TR_NOOP("Type")), model,
                                 column("coul", QT_TR_NOOP("Couleur"))};
    if (alert == Alert::Chain)
        columns << column("ale_che", QT_TR_NOOP("Alerte (Chaine)"), Shown::Whole);
    else if (alert == Alert::Oil)
        columns << column("Ale_vid", QT_TR_NOOP("Alerte (Vidnage)"), Shown::Whole);
    else
        columns << column("nbrjoure", QT_TR_NOOP("Nbr Jour resté"), Shown::Whole);
    return columns;
}

QSqlQuery AlertListing::rows(const store::Filter& filter) const {
    Q_UNUSED(filter); // the lists of the board have no search row
    return alerts_.list(alert_, today_);
}

store::Totals AlertListing::totals(const store::Filter& filter) const {
    // A fleet: a few hundred rows at most, counted as listed.
    QSqlQuery query = rows(filter);
    store::Totals totals;
    // The board's lists have no sums, only this row count.
    while (query.next())
        ++totals.count;
    return totals;
}

Alerts::OutOn Alerts::outOn(const QString& registration) const {
    OutOn out;
    // Open: not yet given an arrival mileage. The newest first, should the data hold more than one.
    for (const bool individual : {true, false}) {
        // Individual contracts are searched first; the first kind with an open contract is the one
        // returned, with its holder read from client or Societe.
        QSqlQuery query = store::runBound(
            base_,
            QStringLiteral("SELECT * FROM %1 WHERE mate = ? AND (kelo_arr IS NULL OR kelo_arr = 0) "
                           "ORDER BY dat_con DESC, cod_cont DESC LIMIT 2")
                .arg(individual ? QStringLiteral("CONTRAT_CLI") : QStringLiteral("contrat_soc")),
            {registration});
        if (!query.next())
            continue;
        out.contract = store::fieldsOf(query);
        // LIMIT 2 makes this second next() enough to tell whether another open contract exists.
        out.several = query.next();
        const QString holder =
            out.contract.value(individual ? QStringLiteral("cod_cli") : QStringLiteral("cod_soc")).toString();
        QSqlQuery owner =
            store::runBound(base_,
                            individual ? QStringLiteral("SELECT * FROM client WHERE cod_cli = ?")
                                       : QStringLiteral("SELECT * FROM Societe WHERE cod_soc = ?"),
                            {holder});
        // A holder missing from his table leaves client and company empty, with the contract still
        // returned.
        if (owner.next())
            (individual ? out.client : out.company) = store::fieldsOf(owner);
        return out;
    }
    // No open contract in either table: every map is empty and several is false.
    return out;
}

QByteArray Alerts::photoOf(const QString& registration) const {
    QSqlQuery query =
        store::runBound(base_, QStringLiteral("SELECT PHOTO FROM vehicule WHERE mate = ?"), {registration});
    // Empty when the registration is unknown or the query fails.
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

} // namespace fleet
