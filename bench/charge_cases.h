#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The agency's charges of one month: the list's reading (count, sum and first page) and the same filter on
// the charges screen, each timed against the statements it runs, recorded from one run of the program and
// run again through SQLite's C API.
class ChargeCases : public CaseGroup {
    struct Private;

public:
    ChargeCases();
    // Opens the big base, picks the month of its newest charge, records each case's statements and registers
    // the cases with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
