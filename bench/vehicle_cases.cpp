/*
 * Renames one vehicle back and forth through the fleet register, one rename a step, and tracks
 * which of the two registrations it holds now.
 */
#include "vehicle_cases.h"

#include "fleet/vehicles.h"

#include <optional>
#include <utility>

namespace bench {

namespace {

// The registration is the vehicle's key: the register saves the loaded record under the one it had.
QString changeRegistration(fleet::VehicleRegistry& registry, const QString& from, const QString& to) {
    std::optional<store::Record> vehicle = registry.load(from);
    if (!vehicle)
        return QStringLiteral("no vehicle %1").arg(from);
    vehicle->insert(QStringLiteral("mate"), to);
    // Saved under `from`, the key it was loaded with, while the record already carries `to`.
    return registry.save(*vehicle, from).message;
}

} // namespace

struct RegistrationChange::State {
    explicit State(store::Base& base) : registry(base) {}
    fleet::VehicleRegistry registry;
};

RegistrationChange::RegistrationChange(store::Base& base, QString mate, QString other)
    : state_(std::make_unique<State>(base)), current_(std::move(mate)), other_(std::move(other)) {}

RegistrationChange::~RegistrationChange() = default;

// If no vehicle has current_, the vehicle is taken to hold the other registration.
void RegistrationChange::follow() {
    if (!state_->registry.load(current_))
        std::swap(current_, other_);
}

QString RegistrationChange::step() {
    const QString problem = changeRegistration(state_->registry, current_, other_);
    // Swapped only on success, so a failed step retries the same rename; with A and B, a good step
    // renames A to B and the next one B to A.
    if (problem.isEmpty())
        std::swap(current_, other_);
    return problem;
}

} // namespace bench
