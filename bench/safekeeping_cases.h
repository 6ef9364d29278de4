#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The dashboard's fleet alerts, and the big-file work of safekeeping: an archive written, the base compacted
// in place, an archive restored. The alerts are timed against their statements replayed through SQLite's C
// API; the file operations against what they cannot do with less, measured in the same run (a plain copy
// of the file; VACUUM INTO, one quick_check and an fsync of the copy; a plain copy and one quick_check), and
// their steps are timed on their own, so that a miss can be put down to its step.
class SafekeepingCases : public CaseGroup {
    struct Private;

public:
    SafekeepingCases();
    // Opens the big base for the alerts, records their statements and registers the cases with Google
    // Benchmark; the files the others work on are copied when they first run. Returns the problem, empty on
    // success.
    QString setUp(const Options& options);
};

} // namespace bench
