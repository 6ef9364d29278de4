#pragma once

#include "reports/report.h"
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
    QString note; // a booking's
    QDate first;  // leaves that day
    QDate last;   // back that day (today for an overdue contract)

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

    // The board as printed (template Planning) for `days` days from `from`, the lines given:
    //   Agence    the letterhead;
    //   Periode   du, au (dd/MM/yyyy), larg (the width of a day's column, in percent of the page);
    //   Jours     one row a day: jour (dd), j1..j7 (true on its day of the week, Monday 1, for the
    //             template's own initials), auj (today);
    //   Vehicules one row a vehicle: mate, mode, Cases (its days, a holding's days taken together in one
    //             cell): nb (days covered), txt (the contract's number, shortened to its sequence or left
    //             out when the cell is too narrow; R for a booking), cc / cs / r (an individual contract,
    //             a company's, a booking), auj (a free day that is today);
    //   JoursInv, Vehicules.CasesInv  the same days from the last, for right-to-left templates.
    // A contract holds its days from the first to the day before it is back (so that another may leave that
    // day), an overdue one through today; where two meet on a day the first found keeps it.
    reports::Report printed(const QList<PlanningRow>& rows, const QDate& from, int days) const;

private:
    store::Base& base_;
    QDate today_;
};

} // namespace contracts
