#pragma once

#include "store/workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <optional>

namespace store {

// The files of data/: creating, duplicating, renaming and deleting bases. Nothing here opens a base.
class Catalogue {
    Q_DECLARE_TR_FUNCTIONS(store::Catalogue)

public:
    struct Entry {
        QString name; // as listed: the file name with its extension
        QString path;
        bool isFolder = false;
    };

    enum class Status { Done, Exists, Refused, Failed };
    struct Outcome {
        Status status = Status::Done;
        QString message;              // for the user when status is not Done
        bool templateRebuilt = false; // location.NEW was missing and has been rebuilt on the way
        QString path;                 // the base written, when Done
        bool ok() const { return status == Status::Done; }
    };

    explicit Catalogue(const Workspace& workspace) : workspace_(workspace) {}

    // The files and folders of data/, sorted by name; not the journals SQLite keeps beside a base (they
    // belong to it) nor the temporary files of a copy, a compaction or a restore in progress.
    QList<Entry> entries() const;

    // Removes what an interrupted copy, compaction or restore left in data/ (never listed, and of no use once
    // the run that made it is over). Only the owner of the working folder may call it.
    void sweepLeftovers() const;

    // Why a typed name cannot name a base (a path separator, a character or a name that a file cannot hold,
    // a name a device keeps on Windows, too many bytes for a file name once its journal's ending is added);
    // empty when it can.
    static QString nameProblem(const QString& name);
    // A base file of data/ (it keeps its .tvb extension when renamed), not a folder or another file.
    static bool isBaseFile(const QFileInfo& info);

    // A base never travels without its journal: before a base is copied, renamed or removed, a write a crash
    // interrupted is rolled back (store::Base::recover), and a journal left with no base is removed before a
    // base takes that name.

    // Copies location.NEW to data/<name>.tvb. An existing file is never touched.
    Outcome create(const QString& name) const;
    // Copies the base at `source` to data/<name>.tvb and, as a spare copy, to data/<name>: both are written
    // under temporary names and put on the disk before they are named, and on any failure neither is left.
    // Both keep the permission bits of the source.
    Outcome duplicate(const QString& source, const QString& name) const;
    // Gives the entry at `path` the name typed (a base keeps its .tvb extension).
    Outcome rename(const QString& path, const QString& name) const;
    // Removes the entry at `path`; a base goes with its journal.
    Outcome remove(const QString& path) const;

    // Rebuilds location.NEW from the schema when it is missing. Returns an explanation on failure.
    QString ensureTemplate(bool* rebuilt = nullptr) const;
    // What the user is told when ensureTemplate() had to rebuild it.
    static QString templateRebuiltNotice();

    // Copies `source` to `target` as one step: the target appears complete and on the disk or not at all,
    // and an existing target is never overwritten. Returns an explanation on failure.
    static QString copyWhole(const QString& source, const QString& target);

private:
    static Outcome withStatus(Status status, const QString& message) {
        Outcome outcome;
        outcome.status = status;
        outcome.message = message;
        return outcome;
    }
    static Outcome failed(const QString& message) { return withStatus(Status::Failed, message); }
    static Outcome refused(const QString& message) { return withStatus(Status::Refused, message); }
    static Outcome exists() { return withStatus(Status::Exists, tr("Cette base de données existe déjà")); }
    // Why no new base can be made under `name` (a name no file can hold, a base already there, no data
    // folder); none when one can.
    std::optional<Outcome> refusedTarget(const QString& name) const;

    const Workspace& workspace_;
};

} // namespace store
