#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The vehicle expenses' cases: a month searched on the expenses screen (its list, footer and group sums
// drawn) and one vehicle's year set against its contracts on the comparison screen. Each is timed against the
// statements it runs, recorded from one run of the program and run again through SQLite's C API.
class ExpenseCases : public CaseGroup {
    struct Private;

public:
    ExpenseCases();
    // Opens the big base, records each case's statements and registers the cases with Google Benchmark.
    // Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
