/*
 * Keeps the base's users in the utilisateur table and checks sign-ins against libsodium Argon2id
 * string hashes. Every change passes the ManageUsers right, then the checks on name, password and
 * last active manager, then write, which runs the one statement in its own Transaction. admit
 * reads state when a base opens and, if the table cannot be trusted, makes the base read only with
 * no manager signed in. SignInGate wraps verify with a count of wrong tries and a wait on its
 * clock.
 */
#include "staff/users.h"

#include "staff/rights.h"

#include "store/schema.h"
#include "store/table.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <sodium.h>

namespace staff {

namespace {

// state counts a stored password without this prefix as damage, and matches refuses it before
// libsodium is asked.
const QString hashPrefix = QStringLiteral("$argon2id$");

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The Argon2id hash of `password`, empty when it could not be made (no memory).
QString hashOf(const QString& password) {
    if (!sodiumReady())
        return {};
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits set time and memory cost; when this fails, the empty result becomes a
    // refusal in add and setPassword.
    if (crypto_pwhash_str_alg(hash, bytes.constData(), quint64(bytes.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool matches(const QString& hash, const QString& password) {
    if (!sodiumReady() || !hash.startsWith(hashPrefix))
        return false;
    const QByteArray stored = hash.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}

// A hash made once, so that an unknown name costs the same time to refuse as a wrong password.
const QString& decoyHash() {
    static const QString hash = hashOf(QStringLiteral("tavorin-decoy"));
    return hash;
}

// Columns are read as nom, role, actif in that order; role 0 is Manager and any other value is
// Agent, matching the enum.
User userOf(const QSqlQuery& query) {
    return {query.value(0).toString(), query.value(1).toInt() == 0 ? Role::Manager : Role::Agent,
            query.value(2).toInt() != 0};
}

} // namespace

QString Users::roleName(Role role) {
    return role == Role::Manager ? tr("Gérant") : tr("Agent");
}

Users::State Users::state() const {
    State state;
    QSqlQuery query(base_.database());
    // The first row whose password lacks the prefix stops the check, and a manager counts only
    // while active.
    if (!query.exec(QStringLiteral("SELECT nom, role, mot_passe, actif FROM utilisateur"))) {
        state.damage =
            tr("La liste des utilisateurs ne peut pas être lue : %1").arg(store::explain(query.lastError()));
        return state;
    }
    int rows = 0;
    int activeManagers = 0;
    while (query.next()) {
        ++rows;
        if (!query.value(2).toString().startsWith(hashPrefix)) {
            state.damage = tr("Le mot de passe de l'utilisateur %1 n'est pas un mot de passe enregistré par "
                              "le programme.")
                               .arg(query.value(0).toString());
            return state;
        }
        if (query.value(1).toInt() == 0 && query.value(3).toInt() != 0)
            ++activeManagers;
    }
    if (rows > 0 && activeManagers == 0) {
        state.damage = tr("Aucun gérant actif ne reste parmi les utilisateurs.");
        return state;
    }
    if (rows == 0) {
        // Users once made and now all gone: removed behind the program's back, since it removes none.
        QSqlQuery journal(base_.database());
        // A journal row on utilisateur proves users once existed; if the journal cannot be read,
        // the empty table is taken as a base that never had users.
        if (journal.exec(QStringLiteral("SELECT 1 FROM journal WHERE tabl = 'utilisateur' LIMIT 1")) &&
            journal.next()) {
            state.damage = tr("Les utilisateurs de cette base ont été effacés hors du programme.");
            return state;
        }
    }
    state.signInRequired = rows > 0;
    return state;
}

QList<User> Users::list() const {
    QList<User> users;
    QSqlQuery query(base_.database());
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT nom, role, actif FROM utilisateur ORDER BY nom"))) {
        while (query.next())
            users << userOf(query);
    }
    return users;
}

std::optional<User> Users::find(const QString& name) const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT nom, role, actif FROM utilisateur WHERE nom = ?"), {name.trimmed()});
    if (!query.next())
        return std::nullopt;
    return userOf(query);
}

// A failed query counts as 0, which makes change refuse.
int Users::activeManagersOtherThan(const QString& name) const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT count(*) FROM utilisateur WHERE role = 0 AND actif = 1 AND nom <> ?"),
        {name});
    return query.next() ? query.value(0).toInt() : 0;
}

QString Users::add(const User& user, const QString& password) {
    if (!Rights::allow(base_, Action::ManageUsers))
        return Rights::refusal(Action::ManageUsers);
    const QString name = user.name.trimmed();
    if (name.isEmpty())
        return tr("Saisissez le nom de l'utilisateur.");
    if (const int limit = store::schema::textLimit(QStringLiteral("utilisateur"), QStringLiteral("nom"));
        store::characterCount(name) > limit)
        return tr("Le nom d'un utilisateur compte au plus %1 caractères.").arg(limit);
    if (find(name))
        return tr("L'utilisateur %1 existe déjà.").arg(name);
    if (const QString problem = passwordProblem(password); !problem.isEmpty())
        return problem;
    // The first user of a base is its manager: an agent alone would lock the agency out of its own rights.
    if (list().isEmpty() && (user.role != Role::Manager || !user.active))
        return tr("Le premier utilisateur doit être un gérant actif.");
    const QString hash = hashOf(password);
    if (hash.isEmpty())
        return tr("Le mot de passe n'a pas pu être chiffré (mémoire insuffisante).");
    // Role is stored as its enum value and active as 1 or 0, the encoding that state, userOf and
    // activeManagersOtherThan read back.
    return write(QStringLiteral("INSERT INTO utilisateur (nom, role, mot_passe, actif) VALUES (?, ?, ?, ?)"),
                 {name, int(user.role), hash, user.active ? 1 : 0});
}

QString Users::write(const QString& sql, const QVariantList& values) {
    // The Transaction rolls back when it goes out of scope, so each early return leaves the table
    // untouched; touches marks utilisateur to be reported changed after commit.
    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    QSqlQuery query = store::runBound(base_, sql, values);
    if (query.lastError().isValid())
        return store::Table::tr("L'enregistrement a échoué : %1").arg(store::explain(query.lastError()));
    write.touches(QStringLiteral("utilisateur"));
    if (!write.commit())
        return store::Table::tr("L'enregistrement a échoué : %1").arg(write.error());
    return {};
}

QString Users::change(const QString& name, const QString& column, const QVariant& value, bool leavesManager) {
    if (!Rights::allow(base_, Action::ManageUsers))
        return Rights::refusal(Action::ManageUsers);
    const std::optional<User> user = find(name);
    if (!user)
        return tr("L'utilisateur %1 n'existe pas.").arg(name);
    // leavesManager is true for a role other than manager or for deactivation. It refuses only a
    // user who is now an active manager with no other active manager: with A active and B
    // inactive, both managers, deactivating A is refused.
    if (leavesManager && user->role == Role::Manager && user->active &&
        activeManagersOtherThan(user->name) == 0)
        return tr("%1 est le dernier gérant actif : l'agence ne pourrait plus gérer ses utilisateurs. Nommez "
                  "d'abord un autre gérant.")
            .arg(user->name);
    return write(QStringLiteral("UPDATE utilisateur SET %1 = ? WHERE nom = ?").arg(column),
                 {value, user->name});
}

QString Users::passwordProblem(const QString& password) {
    // size() counts UTF-16 units, so a character outside the basic plane counts twice toward the
    // 6.
    if (password.size() < minimumPasswordLength)
        return tr("Le mot de passe doit compter au moins %1 caractères.").arg(minimumPasswordLength);
    return {};
}

QString Users::setPassword(const QString& name, const QString& password) {
    if (const QString problem = passwordProblem(password); !problem.isEmpty())
        return problem;
    const QString hash = hashOf(password);
    if (hash.isEmpty())
        return tr("Le mot de passe n'a pas pu être chiffré (mémoire insuffisante).");
    return change(name, QStringLiteral("mot_passe"), hash, false);
}

QString Users::setRole(const QString& name, Role role) {
    return change(name, QStringLiteral("role"), int(role), role != Role::Manager);
}

QString Users::setActive(const QString& name, bool active) {
    return change(name, QStringLiteral("actif"), active ? 1 : 0, !active);
}

std::optional<User> Users::verify(const QString& name, const QString& password) const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT nom, role, actif, mot_passe FROM utilisateur WHERE nom = ?"),
        {name.trimmed()});
    // An unknown name still costs one hash check against the decoy, so its refusal takes about as
    // long as a wrong password's.
    if (!query.next()) {
        matches(decoyHash(), password);
        return std::nullopt;
    }
    const User user = userOf(query);
    // An inactive account is refused only after its password is checked, with the same empty
    // result as a wrong password.
    if (!matches(query.value(3).toString(), password) || !user.active)
        return std::nullopt;
    return user;
}

// For a damaged base the damage leads the read-only notice, and the actor has no name and no
// manager right, so Rights::allow refuses every manager action and nobody is asked to sign in.
Admission admit(store::Base& base) {
    const Users::State state = Users(base).state();
    if (state.damage.isEmpty())
        return {state.signInRequired, QString()};
    base.restrictToReading(
        Users::tr("%1 La base est ouverte en lecture seule, sans gérant : restaurez-la depuis une archive.")
            .arg(state.damage));
    base.setActor({QString(), false});
    return {false, base.notice()};
}

SignInGate::SignInGate(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            static QElapsedTimer timer = [] {
                QElapsedTimer started;
                started.start();
                return started;
            }();
            return timer.elapsed() + 1; // never 0: 0 means no wait
        };
    }
}

SignInGate& SignInGate::shared() {
    static SignInGate gate;
    return gate;
}

int SignInGate::secondsToWait() const {
    const qint64 left = waitUntil_ - clock_();
    // Rounds the milliseconds left up: 1 ms gives 1 s, 30000 ms gives 30 s, and nothing left gives
    // 0.
    return left > 0 ? int((left + 999) / 1000) : 0;
}

SignInGate::Outcome SignInGate::signIn(store::Base& base, const QString& name, const QString& password) {
    // During a wait the try is refused unchecked and the count of wrong tries does not grow; an
    // empty name below does not count as a wrong try either.
    if (const int wait = secondsToWait(); wait > 0)
        return {std::nullopt,
                tr("Trop d'essais manqués : attendez %n seconde(s) avant le prochain essai.", nullptr, wait)};
    if (name.trimmed().isEmpty())
        return {std::nullopt, tr("Saisissez votre nom d'utilisateur.")};
    const std::optional<User> user = Users(base).verify(name, password);
    if (!user) {
        // The fifth wrong try in a row starts a 30 s wait. Only a right try resets the counter, so
        // each later wrong try starts it again from its own moment.
        if (++wrongInARow_ >= triesBeforeWait)
            waitUntil_ = clock_() + qint64(waitSeconds) * 1000;
        return {std::nullopt, wrongInARow_ >= triesBeforeWait
                                  ? tr("Nom ou mot de passe incorrect. Trop d'essais manqués : attendez %n "
                                       "seconde(s) avant le prochain essai.",
                                       nullptr, waitSeconds)
                                  : tr("Nom ou mot de passe incorrect.")};
    }
    wrongInARow_ = 0;
    waitUntil_ = 0;
    // A right try clears the count and the wait before signing the user in with the manager right
    // their role gives.
    base.setActor({user->name, user->role == Role::Manager});
    return {user, QString()};
}

} // namespace staff
