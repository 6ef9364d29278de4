#pragma once

#include "store/base.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <functional>

namespace store {

// Archives of a base, its compaction in place, and the restoring of an archive. A base is never left half
// written: every copy is made under a temporary name, put on the disk, then named; a base is replaced by
// renaming a whole, checked file over it.
class Safekeeping {
    Q_DECLARE_TR_FUNCTIONS(store::Safekeeping)

public:
    // The archive of `generation` (1 the newest of the day, 4 the oldest): "ARCH_TAVO-1-5.3.2024.tvaf".
    static QString archiveName(int generation, const QDate& day);
    // Where the archives go under a chosen folder.
    static QString archiveFolder(const QString& folder);

    // Copies the base at `basePath` (closed) to the day's generation 1 under <folder>/ARCHIVE, the day's
    // generations 1 to 3 moved up by one and the 4th dropped; other days' archives are never touched.
    // The new copy is written, put on the disk and checked before any archive moves, so that a failure
    // leaves every archive as it was; an archive of the day written later than the clock's present (the
    // clock was set back) refuses the run. `step` is told 1 to 4 as it goes. Returns an explanation on
    // failure, empty when generation 1 is a complete copy; `written` gets its path. The archives keep the
    // base's permission bits.
    static QString archive(const QString& basePath, const QString& folder, const QDate& day,
                           QString* written = nullptr, const std::function<void(int)>& step = {});

    // Compacts the base at `basePath` (closed) in place: a safety copy <base>.bak, a compacted and checked
    // copy <base>comp, renamed over the base, then the safety copy removed, all under SQLite's exclusive lock
    // on the base. On failure the base is as it was. What an interrupted run left beside the base is removed
    // first. The compacted base keeps the permission bits of the base; a base that is a symbolic link is
    // compacted where the link leads.
    static QString compact(const QString& basePath);

    // Puts the file at `candidate` in place of the open base, once it has proved to be a sound base of ours;
    // the base that was open is kept as a safety copy until the restored one is open, and put back should
    // that fail. Returns an explanation on failure (the base then open is the one that was).
    static QString restore(Base& base, const QString& candidate);

    // Opens the base once it has been replaced; `pagesChecked` when it is the checked archive.
    using Reopen = std::function<QString(bool pagesChecked)>;
    // The same for a base that is not open (the administrator's command line): the base at `basePath`
    // is replaced under SQLite's exclusive lock and `reopen` must open it. A base missing is simply put
    // there; a base too damaged to be read at all is kept under a name of its own, given in `keptAs` (only
    // when `keptAs` is given: otherwise it refuses).
    // `release`, when given, runs once the archive has proved sound, just before the base is replaced (the
    // program closes its own connection there).
    static QString restoreFile(const QString& basePath, const QString& candidate, const Reopen& reopen,
                               QString* keptAs = nullptr, const std::function<void()>& release = {});

    // The full check of a base's pages, rows and indexes (SQLite's integrity_check): slower than the check
    // made on opening and after each copy, so run on request. Returns an explanation, empty when it is sound.
    static QString verify(const QString& basePath);

    static QString bakPath(const QString& basePath) { return basePath + QStringLiteral(".bak"); }
    static QString compPath(const QString& basePath) { return basePath + QStringLiteral("comp"); }
};

} // namespace store
