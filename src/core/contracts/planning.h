#pragma once

#include "store/base.h"

#include <QDate>
#include <QList>
#include <QString>

namespace contracts {

// One line of the planning board: a vehicle of the fleet.
struct PlanningRow {
    QString vehicle; // mate
    QString model;   // mode
};

// What the board draws over a vehicle's days.
struct PlanningBar {
    enum class Kind { IndividualContract, CompanyContract, Reservation };
    Kind kind = Kind::Reservation;
    bool returned = false; // contracts: the return is recorded
    bool overdue = false;  // an open contract past its planned day, drawn up to today
    QString vehicle;
    QString number; // the contract's number; empty for a booking
    QString customer;
    QString customerName;
    QDate first; // leaves that day
    QDate last;  // back that day (today for an overdue contract)

    QString label() const;
};

// The data of the planning board: the fleet's lines and, for a window of days, what holds each vehicle.
// Only the window is read, whatever the size of the contract tables.
class Planning {
public:
    explicit Planning(store::Base& base);

    void setToday(const QDate& today) { today_ = today; }

    // Which vehicles a line shows on the day `day`: every one, those free, those out. A vehicle is out on a
    // day its contract's days hold it (it leaves on the first, is back on the last); today, a vehicle still
    // out on a contract past its day is out too.
    enum class State { All, Free, Out };
    struct Filter {
        QString model; // part of the model, as searches compare it
        State state = State::All;
        QDate day;
    };

    // The vehicles of the filter, by registration.
    QList<PlanningRow> vehicles(const Filter& filter) const;
    // The contracts and bookings whose days meet [from, to], of every vehicle.
    QList<PlanningBar> bars(const QDate& from, const QDate& to) const;

private:
    store::Base& base_;
    QDate today_;
};

} // namespace contracts
