#pragma once

// Kills a process writing to a base at random moments and checks what is left: the base opens, holds the
// content of a whole number of writes, passes SQLite's integrity check, and the catalogue copies and renames
// it soundly, hot journal or not. Shared by the crash test of the default run and the stress tool.

#include "store/base.h"

#include <QFileDevice>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace crash {

// The vehicle whose registration the writer changes back and forth: its registration at a given step.
QString renamedMate(int step);
// The client the writer adds (with his contracts, one still open on freedVehicle) and deletes.
inline const QString subjectClient = QStringLiteral("P\\5000");
inline const QString freedVehicle = QStringLiteral("33333-333-16");
inline const QString copyName = QStringLiteral("copie");
// Adds subjectClient with his contracts and takes freedVehicle out, in one transaction; `step` goes into
// his name. Returns the problem, empty on success.
QString addSubjectClient(store::Base& base, int step);

enum class Operation { Rename, Remove, Duplicate };
const QList<Operation>& operations();
QString nameOf(Operation operation);

struct Figures {
    int kills = 0;
    int journalsLeft = 0; // a journal beside the base once the writer was dead
    int refused = 0;      // the base (or its copy, its renamed self) could not be opened or handled
    int corrupt = 0;      // an integrity check failed, or the content is not that of whole writes
    int lost = 0;         // a write the writer had reported committed is missing
    QStringList faults;   // what went wrong, a line each
};

// Makes a working folder under `folder` with a base filled for `operation`, then kills the writer `rounds`
// times at random moments, checking after each kill. Returns a problem of the harness itself (the writer did
// not start, the base could not be made); what the program did wrong goes to `figures`.
QString run(const QString& folder, Operation operation, int rounds, QRandomGenerator& random,
            Figures& figures);

// Archiving, compacting and restoring a base, done by the writer and killed at random moments (archiving also
// at each step it reports): after each kill the base opens and holds the whole content of before or of after,
// every archive of the day is a whole base holding what it should, and the operation run again completes.
enum class Keeping { Archive, Compact, Restore };
const QList<Keeping>& keepings();
QString nameOf(Keeping keeping);

struct KeepingFigures {
    int kills = 0;
    int landed = 0;          // kills that came while the operation was under way
    int basesChecked = 0;    // after a kill and after the operation ran again
    int corrupt = 0;         // the base was refused, failed its integrity check or held a mix
    int lost = 0;            // the base was missing or empty: neither the old content nor the new one
    int archivesChecked = 0; // archive files checked, the restored archive included
    int archivesBroken = 0;  // an archive was incomplete, damaged, touched or not the one expected
    int blocked = 0;         // the operation run again after a kill failed, or left its own files
    int shortOfFour = 0;     // times archiving again after a kill left the day fewer than four generations
                             // (the interrupted archive's place stays empty until it moves past the 4th)
    int temporariesLeft = 0; // hidden temporary files a kill left that the operation run again did not remove
    qint64 spanMicroseconds = 0; // how long the operation took when measured; the kills are spread over it
    QStringList faults;          // what went wrong, a line each
    QStringList notes;           // what is worth knowing but keeps every base whole
};

// Makes a working folder under `folder` with a base of a few megabytes for `keeping`, measures the operation,
// then kills the writer `rounds` times, checking after each kill. Returns a problem of the harness itself;
// what the program did wrong goes to `figures`.
QString run(const QString& folder, Keeping keeping, int rounds, QRandomGenerator& random,
            KeepingFigures& figures);

// Marks the base at `path` as the archiving writer does: the text of its one Agence row.
QString setMark(const QString& path, const QString& mark);

// Leaves the base at `path` as a crash in the middle of a large save leaves it: part of an uncommitted write
// in the file, its hot journal beside it. Returns a problem, empty on success.
QString interruptWrite(const QString& path);

// The writer program, for a test that runs one of its other modes (full-disk).
QString writerProgram();

// Makes a file or a folder read-only for as long as it lives, even for root, for whom permissions are not
// enough (the immutable attribute is); puts it back as it was when it goes.
class ReadOnly {
public:
    explicit ReadOnly(const QString& path);
    ~ReadOnly();
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    // Whether nothing can write to it now (false where neither way works).
    bool holds() const;

private:
    QString path_;
    QFileDevice::Permissions permissions_;
    bool immutable_ = false;
};

// The words of SQLite's or the system's English found in a message meant for the user, empty when none.
QString rawEnglishIn(const QString& message);

// A few words on what the base open on `db` holds: every table's rows counted and hashed.
QString digest(const QSqlDatabase& db);
// PRAGMA integrity_check's answer: "ok" for a sound base.
QString integrity(const QSqlDatabase& db);

} // namespace crash
