#pragma once

#include "store/workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

namespace shell {

// The archive an agency schedules with the system's task scheduler: a base of the working folder archived
// in the day's generation under `folder` and compacted, with no window, under the same rules as when the
// program closes. Refused while the program has the working folder open.
class ScheduledArchive {
    Q_DECLARE_TR_FUNCTIONS(shell::ScheduledArchive)

public:
    struct Result {
        bool ok = false;
        QString report;  // what was written, for the standard output
        QString problem; // why it failed, for the error output
    };

    // `baseName`: a base of data/ ("Oran.tvb" or "Oran"); empty: the only base there is.
    static Result run(const store::Workspace& workspace, const QString& folder, const QString& baseName,
                      const QDate& day = QDate::currentDate());
};

} // namespace shell
