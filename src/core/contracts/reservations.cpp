/*
 * Reads, checks and writes the bookings of the reservation table, and finds what already holds a
 * vehicle over a span of days. A booking is identified by its vehicle and first day (mate,
 * dat_res), and find, change, removeWithin and cancel all key on that pair. check runs the field
 * checks in a fixed order, then conflict(), which looks at other bookings and then at open
 * contracts of both kinds through Contracts. add and change run check and their write inside one
 * store::Transaction and commit only when both succeed. today_ decides which overdue contracts
 * still hold a vehicle and which bookings count as leaving soon.
 */
#include "contracts/reservations.h"

#include "contracts/contracts.h"
#include "store/formats.h"
#include "store/schema.h"
#include "store/table.h"

#include <QSqlError>
#include <QSqlQuery>

namespace contracts {

namespace {

using store::formats::fromIso;
using store::formats::isoDate;

// A contract is open while no arrival mileage is stored.
QString openContract(const QString& alias) {
    // `alias` is the table alias in the query; for example, "c" gives (c.kelo_arr IS NULL OR
    // c.kelo_arr = 0).
    return QStringLiteral("(%1.kelo_arr IS NULL OR %1.kelo_arr = 0)").arg(alias);
}

// Joins a client's name and first name, falling back on the company's name when both are empty. If
// all three are empty, the result is an empty string.
QString joinedName(const QVariant& name, const QVariant& firstName, const QVariant& company) {
    const QString person = QStringLiteral("%1 %2").arg(name.toString(), firstName.toString()).trimmed();
    return person.isEmpty() ? company.toString() : person;
}

// The customer's name beside a booking's cod_cli, which holds a client's number or a company's.
const QString bookingColumns = QStringLiteral(
    "r.mate, r.cod_cli, r.dat_res, r.dat_fin, cl.nom, cl.prenom, s.nom_soc, r.note FROM reservation r "
    "LEFT JOIN client cl ON cl.cod_cli = r.cod_cli LEFT JOIN Societe s ON s.cod_soc = r.cod_cli");

// Reads the eight columns of bookingColumns by position, 0 to 7. The three name columns become one
// joined name, and the dates are parsed from ISO text.
Reservation bookingOf(const QSqlQuery& query) {
    return {query.value(0).toString(),
            query.value(1).toString(),
            fromIso(query.value(2).toString()),
            fromIso(query.value(3).toString()),
            joinedName(query.value(4), query.value(5), query.value(6)),
            query.value(7).toString()};
}

// An empty note is none.
QVariant noteOf(const Reservation& reservation) {
    // A note of only whitespace also counts as empty, and the null QVariant is bound as NULL.
    const QString note = reservation.note.trimmed();
    return note.isEmpty() ? QVariant() : QVariant(note);
}

// `what` must hold one %1, which receives the base's explanation of the query's last error.
store::Problem failed(const QString& what, const QSqlQuery& query) {
    return store::Problem::of(what.arg(store::explain(query.lastError())));
}

} // namespace

// today_ is taken once, at construction.
Reservations::Reservations(store::Base& base) : base_(base), today_(QDate::currentDate()) {}

// Both ends are inclusive, so a booking ending on `from` or starting on `to` is listed. Results
// are sorted by first day, then vehicle.
QList<Reservation> Reservations::between(const QDate& from, const QDate& to) const {
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT %1 WHERE r.dat_fin >= ? AND r.dat_res <= ? ORDER BY r.dat_res, r.mate")
            .arg(bookingColumns),
        {isoDate(from), isoDate(to)});
    QList<Reservation> found;
    while (query.next())
        found.append(bookingOf(query));
    return found;
}

// Returns the first row matching the pair, or nullopt when none does.
std::optional<Reservation> Reservations::find(const QString& vehicle, const QDate& first) const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT %1 WHERE r.mate = ? AND r.dat_res = ?").arg(bookingColumns),
        {vehicle, isoDate(first)});
    if (!query.next())
        return std::nullopt;
    return bookingOf(query);
}

QHash<QString, QDate> Reservations::leavingSoon(int days) const {
    // Along (dat_fin, dat_res): the bookings not yet over, of which those leaving soon.
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral(
            "SELECT mate, dat_res FROM reservation WHERE dat_fin > ? AND dat_res >= ? AND dat_res <= ? "
            "ORDER BY dat_res"),
        {isoDate(today_), isoDate(today_), isoDate(today_.addDays(days))});
    // Rows come by first day, so for a vehicle with several bookings the earliest is kept; keys
    // are upper-cased registrations. Example: with today the 10th and days 3, a booking from the
    // 12th is listed under the 12th, while one ending on the 10th is not, because dat_fin must be
    // after today.
    QHash<QString, QDate> found;
    while (query.next()) {
        const QString vehicle = query.value(0).toString().toUpper();
        if (!found.contains(vehicle))
            found.insert(vehicle, fromIso(query.value(1).toString()));
    }
    return found;
}

// True only when a company row has that code.
bool Reservations::isCompany(const QString& code) const {
    return store::runBound(base_, QStringLiteral("SELECT 1 FROM Societe WHERE cod_soc = ?"), {code}).next();
}

// Each scalar subquery gives NULL where the code matches no row, so an unknown code gives an empty
// name. A code held by both a client and a company gives the client's name.
QString Reservations::customerName(const QString& code) const {
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT (SELECT nom FROM client WHERE cod_cli = ?), (SELECT prenom FROM client WHERE "
                       "cod_cli = ?), (SELECT nom_soc FROM Societe WHERE cod_soc = ?)"),
        {code, code, code});
    if (!query.next())
        return {};
    return joinedName(query.value(0), query.value(1), query.value(2));
}

// Returns the first holder of the vehicle over the days: other bookings before contracts, and
// individual contracts before company ones. `ignoring` is the booking being changed, so that it
// does not conflict with itself.
std::optional<Holding> Reservations::conflict(const QString& vehicle, const QDate& first, const QDate& last,
                                              const Reservation* ignoring) const {
    // Other bookings: along (mate, dat_res), those leaving before this one is back.
    QSqlQuery bookings = store::runBound(
        base_,
        QStringLiteral("SELECT %1 WHERE r.mate = ? AND r.dat_res < ? AND r.dat_fin > ? ORDER BY r.dat_res")
            .arg(bookingColumns),
        {vehicle, isoDate(last), isoDate(first)});
    // The overlap is strict on both sides, so a vehicle can change hands on a day. Example: a
    // booking from the 5th to the 8th and a new one from the 8th to the 10th do not conflict.
    while (bookings.next()) {
        const Reservation found = bookingOf(bookings);
        if (ignoring && found.sameBooking(*ignoring))
            continue;
        return Holding{Holding::Kind::Reservation, QString(),   found.customer,
                       found.customerName,         found.first, found.last};
    }
    // Open contracts: along (mate, jou_fin), those still out after this one leaves. One past its day holds
    // the vehicle through today, so from today back every open contract that left before counts.
    const bool fromTodayOrBefore = first <= today_;
    // The first kind with a match decides the result.
    for (const Kind kind : {Kind::Individual, Kind::Company}) {
        const Contracts contracts(base_, kind);
        const QString table = contracts.table();
        const QString customer = contracts.customerColumn();
        const QString customerName =
            kind == Kind::Individual
                ? QStringLiteral("(SELECT coalesce(nom, '') || ' ' || coalesce(prenom, '') FROM client WHERE "
                                 "client.cod_cli = c.cod_cli)")
                : QStringLiteral("(SELECT nom_soc FROM Societe WHERE Societe.cod_soc = c.cod_soc)");
        // Values follow the placeholders: mate, jou_deb < last, jou_fin > first, then today for
        // the overdue branch. Example: with today the 15th, a booking from the 12th conflicts with
        // an open contract due on the 10th. A booking from the 20th only meets open contracts due
        // after the 20th.
        QVariantList values{vehicle, isoDate(last), isoDate(first)};
        QString after = QStringLiteral("c.jou_fin > ?");
        if (fromTodayOrBefore) {
            after = QStringLiteral("(c.jou_fin > ? OR c.jou_fin < ?)");
            values << isoDate(today_);
        }
        QSqlQuery contract = store::runBound(
            base_,
            QStringLiteral("SELECT c.cod_cont, c.%1, c.jou_deb, c.jou_fin, %2 FROM %3 c WHERE c.mate = ? AND "
                           "c.jou_deb < ? AND %4 AND %5 ORDER BY c.jou_deb LIMIT 1")
                .arg(customer, customerName, table, after, openContract(QStringLiteral("c"))),
            values);
        // ORDER BY jou_deb with LIMIT 1 gives the earliest-leaving open contract. Its name is
        // trimmed because the client expression joins its parts with a space.
        if (contract.next())
            return Holding{kind == Kind::Individual ? Holding::Kind::IndividualContract
                                                    : Holding::Kind::CompanyContract,
                           contract.value(0).toString(),
                           contract.value(1).toString(),
                           contract.value(4).toString().trimmed(),
                           fromIso(contract.value(2).toString()),
                           fromIso(contract.value(3).toString())};
    }
    return std::nullopt;
}

// Looks only at bookings, with the same strict overlap as conflict(). A booking of the same
// customer, compared without regard to case, is passed over, so a customer's own booking never
// stands in the way.
std::optional<Holding> Reservations::reservedByAnother(const QString& vehicle, const QDate& first,
                                                       const QDate& last, const QString& customer) const {
    QSqlQuery bookings = store::runBound(
        base_,
        QStringLiteral("SELECT %1 WHERE r.mate = ? AND r.dat_res < ? AND r.dat_fin > ? ORDER BY r.dat_res")
            .arg(bookingColumns),
        {vehicle, isoDate(last), isoDate(first)});
    while (bookings.next()) {
        const Reservation found = bookingOf(bookings);
        if (found.customer.compare(customer, Qt::CaseInsensitive) == 0)
            continue;
        return Holding{Holding::Kind::Reservation, QString(),   found.customer,
                       found.customerName,         found.first, found.last};
    }
    return std::nullopt;
}

// The customer appears as name (code), or as the code alone when no name was found, and both days
// are shown in display format.
QString Reservations::conflictMessage(const QString& vehicle, const Holding& holding) {
    const QString who = holding.customerName.isEmpty()
                            ? holding.customer
                            : QStringLiteral("%1 (%2)").arg(holding.customerName, holding.customer);
    const QString from = store::formats::showDate(holding.first);
    const QString to = store::formats::showDate(holding.last);
    switch (holding.kind) {
    case Holding::Kind::Reservation:
        return tr("Le véhicule %1 est déjà réservé du %2 au %3 par %4.").arg(vehicle, from, to, who);
    case Holding::Kind::IndividualContract:
        return tr("Le véhicule %1 est loué du %2 au %3 : contrat N° %4 de %5.")
            .arg(vehicle, from, to, holding.number, who);
    case Holding::Kind::CompanyContract:
        return tr("Le véhicule %1 est loué du %2 au %3 : contrat entreprise N° %4 de %5.")
            .arg(vehicle, from, to, holding.number, who);
    }
    return {};
}

// The checks run in this order and the first failure is returned. Its field names the control to
// go back to: note, vehicle, customer, first, last, then a conflict reported on first.
store::Problem Reservations::check(const Reservation& reservation, const Reservation* ignoring) const {
    // The limit is the schema's size for reservation.note, compared with the characters of the
    // trimmed note, which is what noteOf stores.
    if (const int limit = store::schema::textLimit(QStringLiteral("reservation"), QStringLiteral("note"));
        store::characterCount(reservation.note.trimmed()) > limit)
        return {QStringLiteral("note"),
                tr("La note d'une réservation compte au plus %1 caractères.").arg(limit)};
    const QString vehicle = reservation.vehicle.trimmed();
    if (vehicle.isEmpty())
        return {QStringLiteral("vehicle"), tr("Choisissez le véhicule à réserver.")};
    QSqlQuery known =
        store::runBound(base_, QStringLiteral("SELECT 1 FROM vehicule WHERE mate = ?"), {vehicle});
    if (!known.next())
        return {QStringLiteral("vehicle"), tr("Le véhicule %1 n'existe pas.").arg(vehicle)};
    // The bookings keep shorter registrations than the fleet: say so rather than let the base refuse it.
    if (vehicle.size() > longestRegistration)
        return {QStringLiteral("vehicle"),
                tr("L'immatricule %1 a plus de %2 caractères : ce véhicule ne peut pas être réservé.")
                    .arg(vehicle)
                    .arg(longestRegistration)};
    if (reservation.customer.trimmed().isEmpty())
        return {QStringLiteral("customer"), tr("Choisissez le client ou l'entreprise.")};
    // The code may be a client's or a company's, and one row from either table is enough.
    QSqlQuery customer = store::runBound(
        base_,
        QStringLiteral(
            "SELECT 1 FROM client WHERE cod_cli = ? UNION ALL SELECT 1 FROM Societe WHERE cod_soc = ?"),
        {reservation.customer.trimmed(), reservation.customer.trimmed()});
    if (!customer.next())
        return {QStringLiteral("customer"),
                tr("Aucun client ni entreprise ne porte le N° %1.").arg(reservation.customer.trimmed())};
    if (!reservation.first.isValid())
        return {QStringLiteral("first"), tr("Donnez le premier jour de la réservation.")};
    if (!reservation.last.isValid())
        return {QStringLiteral("last"), tr("Donnez le dernier jour de la réservation.")};
    // last must come after first, so a booking from the 5th to the 5th is refused.
    if (reservation.last <= reservation.first)
        return {QStringLiteral("last"), Contracts::datesWrong()};
    if (const auto holding = conflict(vehicle, reservation.first, reservation.last, ignoring))
        return {QStringLiteral("first"), conflictMessage(vehicle, *holding)};
    return {};
}

store::Problem Reservations::add(const Reservation& reservation) {
    // The transaction is opened before check, so the conflict check and the insert belong to one
    // write. Any return before commit leaves it uncommitted.
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    if (const store::Problem problem = check(reservation, nullptr))
        return problem;
    QSqlQuery insert = store::runBound(
        base_,
        QStringLiteral(
            "INSERT INTO reservation (mate, cod_cli, dat_res, dat_fin, note) VALUES (?, ?, ?, ?, ?)"),
        {reservation.vehicle.trimmed(), reservation.customer.trimmed(), isoDate(reservation.first),
         isoDate(reservation.last), noteOf(reservation)});
    // An insert error is returned before touches and commit are reached.
    if (insert.lastError().isValid())
        return failed(store::Table::tr("L'enregistrement a échoué : %1"), insert);
    write.touches(QStringLiteral("reservation"));
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

store::Problem Reservations::change(const Reservation& original, const Reservation& changed) {
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // The original must still be stored under its vehicle and first day, because the update is
    // keyed on that pair. The check then ignores the original so the booking does not conflict
    // with its former self.
    if (!find(original.vehicle, original.first))
        return store::Problem::of(tr("Cette réservation n'existe plus."));
    if (const store::Problem problem = check(changed, &original))
        return problem;
    // The key takes the original's vehicle as given, untrimmed, while the new values are trimmed
    // as add stores them.
    QSqlQuery update = store::runBound(
        base_,
        QStringLiteral(
            "UPDATE reservation SET mate = ?, cod_cli = ?, dat_res = ?, dat_fin = ?, note = ? WHERE mate = ? "
            "AND dat_res = ?"),
        {changed.vehicle.trimmed(), changed.customer.trimmed(), isoDate(changed.first), isoDate(changed.last),
         noteOf(changed), original.vehicle, isoDate(original.first)});
    if (update.lastError().isValid())
        return failed(store::Table::tr("L'enregistrement a échoué : %1"), update);
    write.touches(QStringLiteral("reservation"));
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

// Deletes inside the caller's transaction without committing, so a booking can go in the same
// write as other changes. A pair that matches no row is not an error.
store::Problem Reservations::removeWithin(store::Transaction& write, const Reservation& reservation) {
    QSqlQuery erase =
        store::runBound(base_, QStringLiteral("DELETE FROM reservation WHERE mate = ? AND dat_res = ?"),
                        {reservation.vehicle, isoDate(reservation.first)});
    if (erase.lastError().isValid())
        return failed(store::Table::tr("La suppression a échoué : %1"), erase);
    write.touches(QStringLiteral("reservation"));
    return {};
}

// Runs removeWithin in a transaction of its own and commits it here.
store::Problem Reservations::cancel(const Reservation& reservation) {
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    if (const store::Problem problem = removeWithin(write, reservation))
        return problem;
    if (!write.commit())
        return store::Problem::of(store::Table::tr("La suppression a échoué : %1").arg(write.error()));
    return {};
}

// The question asked before cancel, naming the vehicle and both days.
QString Reservations::cancelQuestion(const Reservation& reservation) {
    return tr("Annuler la réservation du véhicule %1 du %2 au %3 ?")
        .arg(reservation.vehicle, store::formats::showDate(reservation.first),
             store::formats::showDate(reservation.last));
}

} // namespace contracts
