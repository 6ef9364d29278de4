#pragma once

#include "store/base.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace accounts {

// The agency's headline figures, over the whole base. Amounts in centimes.
struct Figures {
    int clients = 0;
    int individualContracts = 0;
    qint64 individualCash = 0; // the Tot_loc of every individual contract
    int companies = 0;
    int companyContracts = 0;
    qint64 companyCash = 0;
    int activeVehicles = 0; // those kept in the fleet (choix)
    int allVehicles = 0;
    qint64 expenses = 0; // every vehicle expense

    int customers() const { return clients + companies; }
    int contracts() const { return individualContracts + companyContracts; }
    qint64 cash() const { return individualCash + companyCash; }
};

// A change due by mileage: the vehicle's current mileage against the mileage of the next change.
struct Mileage {
    std::optional<qint64> current;
    std::optional<qint64> next;

    // Due once the current mileage reaches the next change, or when either is unknown: a change nobody can
    // place is one to look at.
    bool due() const { return !current || !next || *current >= *next; }
};

// One vehicle's chain and oil changes. Both count from the vehicle's current mileage (c_kelo_act), as the
// fleet's alerts do.
struct VehicleMileage {
    Mileage chain; // c_kelo_act against c_pro_kelo
    Mileage oil;   // c_kelo_act against z_pro_kelo
};

// One month of the agency's accounts, in centimes: the contracts signed in it (by dat_con), the vehicle
// expenses and the agency's charges dated in it.
struct Month {
    QDate first; // the first day of the month
    qint64 individualRevenue = 0;
    qint64 companyRevenue = 0;
    qint64 expenses = 0;
    qint64 charges = 0;
};

// What the statistics screen shows; it only reads.
class Statistics {
    Q_DECLARE_TR_FUNCTIONS(accounts::Statistics)

public:
    explicit Statistics(const store::Base& base) : base_(base) {}

    // Every figure at once; nothing, with the reason, when the base cannot be read. A sum over no row is 0.
    std::optional<Figures> figures(QString* problem) const;
    // The mileage of the vehicle `mate`; nothing when it is not in the register.
    std::optional<VehicleMileage> mileage(const QString& mate) const;
    // The twelve months that end with the month of `today`, oldest first, every month there even when it is
    // empty; nothing, with the reason, when the base cannot be read.
    std::optional<QList<Month>> lastTwelveMonths(const QDate& today, QString* problem) const;

private:
    const store::Base& base_;
};

} // namespace accounts
