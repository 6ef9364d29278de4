#pragma once

#include "store/change_log.h"
#include "store/engine.h"

#include <QCoreApplication>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QFileDevice;
class QSqlError;

namespace store {

// What the user reads of a failed operation of the base, chosen by SQLite's extended result code: a French
// clause that reads well after "… : " (a full disk, a read-only or damaged base, a busy file, a value the
// schema refuses). SQLite's own English goes to the log, never to the user.
QString explain(const QSqlError& error);
// The same for a failed file operation (copy, rename, removal), from the system's error.
QString explain(const QFileDevice& file);
// The same from the system's error number (errno) of an operation on `path`.
QString explainSystemError(int code, const QString& path);

// Why `path` cannot be read as a file of ours at all (missing, a folder, a device, a pipe); empty for a
// regular file. Nothing is opened: a pipe would block the reader.
QString regularFileProblem(const QString& path);

// Who works on the open base: the journal signs every write with the name, and the rights follow the role.
// Without users (a base nobody has set any up for) nobody signs in, with every right.
struct Actor {
    QString name;
    bool manager = true;
};

// The open base: the program's one connection. Screens run their queries on database() and write through
// Transaction, so that open screens hear of every committed change through changed().
class Base : public QObject {
    Q_OBJECT

public:
    using Progress = std::function<void(int done, int total)>;

    explicit Base(QObject* parent = nullptr);
    ~Base() override;

    bool isOpen() const;
    QString filePath() const { return path_; } // empty for a server base
    // Without its folders, as the status bar shows it; a server base's service name.
    QString fileName() const;
    Engine engine() const { return engine_; }
    // The connection service (libpq's pg_service.conf) of the open server base; empty for a file.
    QString service() const { return service_; }
    QSqlDatabase database() const;
    // The open base cannot be written (a read-only file or folder): it can be read, every save fails.
    bool isReadOnly() const { return readOnly_; }
    // What the user should be told about the base just opened although it opened (it is read-only); empty
    // when there is nothing to say.
    QString notice() const { return notice_; }

    // What a file checked is to the user: a base of data/, or an archive offered to the restore (its
    // problems are told as the archive's, not as a base's to restore).
    enum class Role { Base, Archive };

    // Why `path` cannot be opened as a base of ours (not a regular file, not SQLite, an old Access base,
    // tables or columns missing, objects that are not ours, damaged pages, made by a newer program); empty
    // when it can. A write a crash interrupted is rolled back first, as opening does.
    static QString problemWith(const QString& path, Role role = Role::Base);

    // Lets SQLite undo a write that a crash interrupted in the base at `path` (opening it read-write and
    // reading it rolls a hot journal back and deletes it), so that the file can be copied, moved or removed
    // on its own. `whileLocked`, when given, runs while the base is held for reading, so that no writer can
    // change it meanwhile. A file that is not SQLite and has no journal is left alone (and `whileLocked`
    // simply runs). Returns an explanation on failure (or `whileLocked`'s), empty on success.
    static QString recover(const QString& path, const std::function<QString()>& whileLocked = {});

    // Checks `path` (rolling back an interrupted write, checking its pages and the columns of every table),
    // upgrades an older base, then closes the open base and keeps this one. On failure the base that was
    // open stays open and the explanation is returned; empty on success (see notice()).
    // `pagesChecked`: the file's pages have just been checked by problemWith() and nothing has written to it
    // since (a restore), so that they are not read through twice.
    QString open(const QString& path, const Progress& progress = {}, bool pagesChecked = false);
    // The same for the base kept on the PostgreSQL server that `service` names (its host, port, database and
    // user in pg_service.conf, its password in ~/.pgpass: never in our files). An unreachable server, a
    // refused password, a database that is empty or not ours: the explanation, and the open base stays.
    QString openServer(const QString& service, const Progress& progress = {});
    void close();

    // Makes the tables of a base, with their journal, in the empty database that `service` names: all of it
    // or nothing. A database that already holds tables is left alone. The explanation on failure, empty on
    // success.
    static QString createServer(const QString& service);

    // Tells the open screens that `table` changed outside a Transaction.
    void notifyChanged(const QString& table) { emit changed(table); }

    // Keeps the open base from any write for the rest of its opening (a base whose users cannot be trusted),
    // with `notice` to tell the user.
    void restrictToReading(const QString& notice);

    // Who is signed in; opening a base signs nobody in, with every right, until the sign-in says who.
    const Actor& actor() const { return actor_; }
    void setActor(const Actor& actor);

signals:
    void opened(const QString& fileName);
    void closed();
    void changed(const QString& table);
    void actorChanged();

private:
    friend class Transaction;

    // Keeps the connection `name` just checked as the open base.
    void adopt(const QString& name, Engine engine, const QString& path, const QString& service, bool readOnly,
               const QString& shownName);

    QString connectionName_;
    QString path_;
    QString service_;
    Engine engine_ = Engine::Sqlite;
    bool readOnly_ = false;
    QString notice_;
    Actor actor_;
    ChangeLog changeLog_;
};

// A scoped write: begun on construction, rolled back on destruction unless committed. Every row it adds,
// changes or removes is written into the journal in the same transaction, signed by the base's actor. After
// a successful commit, changed() is emitted once for every table named with touches().
class Transaction {
    Q_DECLARE_TR_FUNCTIONS(store::Transaction)

public:
    explicit Transaction(Base& base);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return active_; }
    void touches(const QString& table) { tables_.insert(table); }
    bool commit();
    void rollback();
    // Why the write could not begin (a sentence of its own) or could not be committed (a clause, for
    // "L'enregistrement a échoué : %1").
    QString error() const { return error_; }

private:
    Base& base_;
    bool active_ = false;
    QSet<QString> tables_;
    QString error_;
};

} // namespace store
