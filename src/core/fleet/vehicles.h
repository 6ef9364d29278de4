#pragma once

#include "store/base.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <optional>

namespace fleet {

// The vehicule table as the register edits it: every column but the rates, the observation and the columns
// no screen writes (cat, z_kelo_ini, z_kelo_act), which a save leaves as they are. The registration (mate)
// is the key; the next-due mileages and the current mileage are the register's to compute.
const store::TableDescription& vehicleTable();

// The mileage at which the next change is due once an interval is typed: the current mileage plus the
// interval; nothing (the shown value stays) while both are 0.
std::optional<double> nextDueMileage(double currentMileage, double interval);
// The current mileage once the initial one is typed: the initial mileage while the vehicle has none yet.
double currentMileageAfterInitial(double currentMileage, double initialMileage);
// An insurance or inspection period: both empty, or an end with no start, or an end after its start.
bool isValidPeriod(const QDate& from, const QDate& to);

// The vehicles of the open base, each a record of vehicleTable().
class VehicleRegistry {
    Q_DECLARE_TR_FUNCTIONS(fleet::VehicleRegistry)

public:
    explicit VehicleRegistry(store::Base& base) : base_(base), rows_(base, vehicleTable()) {}

    int count() const;
    // Another vehicle than the one registered `except` already has this registration, whatever its case.
    bool isTaken(const QString& mate, const QString& except = {}) const;
    // Why a typed registration cannot be the vehicle's (empty, or another's), naming mate; empty when it can.
    // `originalMate`: the registration of a vehicle being changed, empty for a new one.
    store::Problem checkRegistration(const QString& mate, const QString& originalMate = {}) const;
    std::optional<store::Record> load(const QString& mate) const;
    // What a new vehicle starts with before anything is typed: it joins the fleet in the agency.
    static store::Record newVehicle() { return {{QStringLiteral("despo"), true}}; }
    // Where the vehicle stands in the register's grid (in the order vehicles were added); -1 for none.
    int position(const QString& mate) const;

    // Why the vehicle cannot be stored as it stands (an empty or taken registration, a value too long for
    // its column, a period ending before it starts), naming the field; empty when it can. `originalMate` is
    // the registration of a vehicle being changed, empty for a new one.
    store::Problem problemWith(const store::Record& vehicle, const QString& originalMate = {}) const;

    // Stores a new vehicle (`originalMate` empty) or the changes of the one registered `originalMate`, in
    // service; a new registration is carried into the contracts and expenses that named the old one, all in
    // one transaction. On failure nothing has changed and the problem says why.
    store::Problem save(store::Record vehicle, const QString& originalMate = {});
    QString remove(const QString& mate);
    QString setInService(const QString& mate, bool inService);

private:
    store::Base& base_;
    store::Table rows_;
};

} // namespace fleet
