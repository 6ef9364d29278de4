#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The individual contract search put on screen, a keystroke in its search row and a vehicle's return. Each is
// timed against the statements it runs, recorded from one run of the program and run again through SQLite's
// C API.
class SearchCases : public CaseGroup {
    struct Private;

public:
    SearchCases();
    // Opens the big base for the search and a copy of it for the returns, records each case's statements and
    // registers the cases with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
