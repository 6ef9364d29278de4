#pragma once

#include "store/base.h"

#include <QString>

#include <memory>

namespace bench {

// A vehicle's registration changed through the register and changed back, one change a step: the rename
// carries into the vehicle's contracts and expenses. Kept apart from the other cases because the register's
// interface is still moving; only this file knows it.
class RegistrationChange {
public:
    // Alternates `mate` with `other`, a registration no vehicle has.
    RegistrationChange(store::Base& base, QString mate, QString other);
    ~RegistrationChange();

    // One change, from the registration the vehicle has now to the other one. Returns the register's
    // explanation, empty on success.
    QString step();
    // Takes up the registration the vehicle has in the base now: another connection may have changed it.
    void follow();
    QString current() const { return current_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    QString current_, other_;
};

} // namespace bench
