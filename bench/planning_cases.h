#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The planning board: four weeks of the whole fleet read and drawn, the board moved on by a week, and the
// overlap check a booking makes, each timed against the statements it runs, recorded from one run of the
// program and run again through SQLite's C API.
class PlanningCases : public CaseGroup {
    struct Private;

public:
    PlanningCases();
    // Opens the big base, takes the day of its newest contract as today, records each case's statements and
    // registers the cases with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
