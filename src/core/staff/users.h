#pragma once

#include "store/base.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

namespace staff {

enum class Role { Manager = 0, Agent = 1 };

// Someone who may sign in on the open base.
struct User {
    QString name;
    Role role = Role::Agent;
    bool active = true;
};

// The users of the open base, kept in its table utilisateur. Passwords are kept only as Argon2id hashes
// (libsodium's crypto_pwhash_str); no password is ever written anywhere, the journal included (it shows the
// hash as "***"). While a base has no user, nobody signs in and everyone has every right, as before users
// existed.
class Users {
    Q_DECLARE_TR_FUNCTIONS(staff::Users)

public:
    static constexpr int minimumPasswordLength = 6;

    explicit Users(store::Base& base) : base_(base) {}

    // What the table says of the base: whether anyone must sign in, or why it cannot be trusted (it cannot
    // be read, a row is no user of ours, no active manager is left, its rows were removed behind the
    // program's back). A base whose users cannot be trusted opens read only, with nobody signed in.
    struct State {
        bool signInRequired = false;
        QString damage;
    };
    State state() const;

    QList<User> list() const; // by name
    std::optional<User> find(const QString& name) const;

    // Each returns the message of a refusal, empty when done: an empty or too long name, a name already
    // taken, a password too short, a change that would leave the agency without an active manager.
    QString add(const User& user, const QString& password);
    QString setPassword(const QString& name, const QString& password);
    QString setRole(const QString& name, Role role);
    QString setActive(const QString& name, bool active);

    // Whether `password` is `name`'s (an active user's); the same false for an unknown name, so that a
    // wrong try tells nothing of who exists.
    std::optional<User> verify(const QString& name, const QString& password) const;

    static QString roleName(Role role);
    // Why a password cannot be kept (too short), empty when it can.
    static QString passwordProblem(const QString& password);

private:
    // Runs one statement on utilisateur in a write of its own; the refusal's message, empty when stored.
    QString write(const QString& sql, const QVariantList& values);
    QString change(const QString& name, const QString& column, const QVariant& value, bool leavesManager);
    int activeManagersOtherThan(const QString& name) const;

    store::Base& base_;
};

// What the program does with a base it has just opened: a base whose users cannot be trusted is kept from any
// write and nobody is let in as a manager (the notice tells why, for the user); otherwise whether someone
// must sign in.
struct Admission {
    bool signInRequired = false;
    QString notice;
};
Admission admit(store::Base& base);

// The five-wrong-tries rule of the sign-in: after five wrong tries in a row, the next one waits 30 s; every
// wrong try after that waits again, until one is right. Time is the monotonic clock's, so that setting the
// system's clock back shortens no wait.
class SignInGate {
    Q_DECLARE_TR_FUNCTIONS(staff::SignInGate)

public:
    static constexpr int triesBeforeWait = 5;
    static constexpr int waitSeconds = 30;

    using Clock = std::function<qint64()>; // milliseconds
    explicit SignInGate(Clock clock = {});

    // The gate the program's sign-ins share, whichever window asks.
    static SignInGate& shared();

    // Seconds still to wait before the next try may be checked; 0 when it may.
    int secondsToWait() const;

    struct Outcome {
        std::optional<User> user; // signed in
        QString message;          // why not
    };
    // Checks the try (unless a wait is running) and, when right, signs the user in on `base`.
    Outcome signIn(store::Base& base, const QString& name, const QString& password);

private:
    Clock clock_;
    int wrongInARow_ = 0;
    qint64 waitUntil_ = 0;
};

} // namespace staff
