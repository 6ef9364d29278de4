#pragma once

#include "store/workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

namespace shell {

class SingleInstance;

// What an agency schedules with the system's task scheduler, or an administrator runs from a recovery
// script: with no window, under the same rules and messages as the screens. Each refuses while another
// program has the working folder, and holds it for its whole run.
class ScheduledTasks {
    Q_DECLARE_TR_FUNCTIONS(shell::ScheduledTasks)

public:
    struct Result {
        bool ok = false;
        QString report;  // what was done, for the standard output
        QString problem; // why it failed, for the error output
    };

    // A base of the working folder archived in the day's generation under `folder` and compacted.
    // `baseName`: a base of data/ ("Oran.tvb" or "Oran"); empty: the only base there is.
    static Result archive(const store::Workspace& workspace, const QString& folder, const QString& baseName,
                          const QDate& day = QDate::currentDate());

    // The archive at `archivePath` put in place of a base of data/, once it has proved to be a sound base
    // of ours. A base that is missing is made from it; one too damaged to be read is kept aside.
    static Result restore(const store::Workspace& workspace, const QString& archivePath,
                          const QString& baseName);

    // The full check of a base of data/, on request (say, a weekly task): its pages, rows and indexes.
    static Result check(const store::Workspace& workspace, const QString& baseName);

    // data/<name>.tvb for a name given from outside: only a plain name of a base of data/ ("Oran.tvb" or
    // "Oran"), never a path; empty with `problem` set otherwise. `mustExist`: the base must be there.
    static QString basePathOf(const store::Workspace& workspace, const QString& baseName, bool mustExist,
                              QString* problem);

private:
    // The working folder taken by `instance` for the task's whole run, then the base named.
    static QString heldBase(SingleInstance& instance, const store::Workspace& workspace,
                            const QString& baseName, bool mustExist, QString* problem);
};

} // namespace shell
