#pragma once

#include "store/base.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace contracts {

// A vehicle booked ahead by a client or a company. The table has no key of its own: a booking is known by its
// vehicle and its first day, which no two bookings share since two bookings of a vehicle never overlap.
struct Reservation {
    QString vehicle;      // mate
    QString customer;     // cod_cli: a client's number or a company's, in the same column
    QDate first;          // dat_res: the day the vehicle leaves
    QDate last;           // dat_fin: the day it comes back
    QString customerName; // read from client or Societe; not stored
    QString note{};       // what was said when it was taken

    bool sameBooking(const Reservation& other) const {
        return vehicle.compare(other.vehicle, Qt::CaseInsensitive) == 0 && first == other.first;
    }
};

// What holds a vehicle over some days: another booking, or an individual or company contract.
struct Holding {
    enum class Kind { Reservation, IndividualContract, CompanyContract };
    Kind kind = Kind::Reservation;
    QString number; // the contract's number; empty for a booking
    QString customer;
    QString customerName;
    QDate first, last;
};

// The bookings, and the one rule of overlaps that bookings and new contracts both follow.
//
// Days are counted as the contracts count them: a vehicle leaves on its first day and is back on its last, so
// the days held are [first, last) and a vehicle brought back on day D may leave again that same day D. Two
// holdings overlap when each begins before the other ends.
// A returned contract holds nothing any more: its vehicle is in the yard, even when it came back before the
// planned day. An open contract past its planned day holds its vehicle through today, since it is not back:
// the earliest a booking may leave is tomorrow.
class Reservations {
    Q_DECLARE_TR_FUNCTIONS(contracts::Reservations)

public:
    explicit Reservations(store::Base& base);
    store::Base& base() const { return base_; }

    // The day overdue contracts are measured against: today, unless a test says otherwise.
    void setToday(const QDate& today) { today_ = today; }
    QDate today() const { return today_; }

    // The bookings whose days meet [from, to], by first day then vehicle.
    QList<Reservation> between(const QDate& from, const QDate& to) const;
    std::optional<Reservation> find(const QString& vehicle, const QDate& first) const;
    // The first day of the next booking of each vehicle booked to leave within `days` days from today, by
    // registration in capitals.
    QHash<QString, QDate> leavingSoon(int days) const;
    // Whether a booking's number is a company's (Societe) rather than a client's.
    bool isCompany(const QString& code) const;

    // The first holding of `vehicle` over [first, last), leaving `ignoring` (the booking being changed) out.
    // `customer`, when given, is the customer of a contract being opened: his own bookings do not stand in
    // his way, and only bookings are looked at (the contract's own checks see to other contracts).
    std::optional<Holding> conflict(const QString& vehicle, const QDate& first, const QDate& last,
                                    const Reservation* ignoring = nullptr) const;
    std::optional<Holding> reservedByAnother(const QString& vehicle, const QDate& first, const QDate& last,
                                             const QString& customer) const;
    // The sentence that names a holding in the way of `vehicle`.
    static QString conflictMessage(const QString& vehicle, const Holding& holding);

    // A new booking, checked (vehicle, customer, days, overlaps) and stored in one transaction. The problem
    // names the field to go back to: "vehicle", "customer", "first" or "last".
    store::Problem add(const Reservation& reservation);
    // `original` changed into `changed`, checked the same way; refused when `original` is gone.
    store::Problem change(const Reservation& original, const Reservation& changed);
    store::Problem cancel(const Reservation& reservation);
    // Removes the booking as part of a write already begun (a contract taking its place).
    store::Problem removeWithin(store::Transaction& write, const Reservation& reservation);

    // The name of the client or company of this number; empty when there is none.
    QString customerName(const QString& code) const;

    static QString cancelQuestion(const Reservation& reservation);
    // The longest registration a booking can keep (the reservation table's own limit).
    static constexpr int longestRegistration = 12;

private:
    store::Problem check(const Reservation& reservation, const Reservation* ignoring) const;

    store::Base& base_;
    QDate today_;
};

} // namespace contracts
