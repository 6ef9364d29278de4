#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The journal screen's list opened on a month of a year of a million changes: its count and first page read
// through the journal's listing, timed against the same statements through SQLite's C API.
class JournalCases : public CaseGroup {
    struct Private;

public:
    JournalCases();
    // Opens the big base, records the case's statements and registers it with Google Benchmark. Returns the
    // problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
