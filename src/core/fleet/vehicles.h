#pragma once

#include "store/base.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <optional>

namespace fleet {

// A vehicle as the register edits it: every column of vehicule but the rates, the observation and the columns
// no screen writes (cat, z_kelo_ini, z_kelo_act), which a save leaves as they are.
struct Vehicle {
    qint64 id = 0; // rowid; 0 for a vehicle not stored yet
    QString mate;  // registration, the vehicle's key everywhere
    QString n_sha, type, mode, coul, carb;
    std::optional<qint64> forc, nbr_pla;
    bool despo = true; // in the agency, can be rented
    bool choix = true; // in service
    QByteArray photo;
    QDate insuranceFrom, insuranceTo, inspectionFrom, inspectionTo; // DA_db_as, da_fi_as, da_db_sa, da_fi_sc
    std::optional<qint64> insuranceAlert, inspectionAlert;          // alr_as, alr_sc, in days
    double initialMileage = 0;                                      // c_kelo_ini
    double currentMileage = 0;                                      // c_kelo_act
    double chainInterval = 0, chainNextDue = 0;                     // c_nbr_kelo, c_pro_kelo
    qint64 chainAlert = 0;                                          // ale_che, km; 0: no alert
    double oilInterval = 0, oilNextDue = 0;                         // z_nbr_kelo, z_pro_kelo
    qint64 oilAlert = 0;                                            // Ale_vid, km; 0: no alert
};

// The mileage at which the next change is due once an interval is typed: the current mileage plus the
// interval; nothing (the shown value stays) while both are 0.
std::optional<double> nextDueMileage(double currentMileage, double interval);
// The current mileage once the initial one is typed: the initial mileage while the vehicle has none yet.
double currentMileageAfterInitial(double currentMileage, double initialMileage);
// An insurance or inspection period: both empty, or an end with no start, or an end after its start.
bool isValidPeriod(const QDate& from, const QDate& to);

// The vehicles of the open base.
class VehicleRegistry {
    Q_DECLARE_TR_FUNCTIONS(fleet::VehicleRegistry)

public:
    explicit VehicleRegistry(store::Base& base) : base_(base) {}

    int count() const;
    // Another vehicle than `except` (a rowid) already has this registration, whatever its case.
    bool isTaken(const QString& mate, qint64 except = 0) const;
    std::optional<Vehicle> load(qint64 id) const;
    std::optional<Vehicle> loadByRegistration(const QString& mate) const;

    // Why the vehicle cannot be stored as it stands (a value too long for its column, an empty or taken
    // registration, a period ending before it starts); empty when it can.
    QString problemWith(const Vehicle& vehicle) const;

    // Stores a new vehicle (id 0) or the changes of one, in service; a new registration is carried into the
    // contracts and expenses that named the old one, all in one transaction. Returns an explanation on
    // failure, when nothing has changed; on success `vehicle.id` names the stored row.
    QString save(Vehicle& vehicle);
    QString remove(qint64 id);
    QString setInService(qint64 id, bool inService);

private:
    store::Base& base_;
};

} // namespace fleet
