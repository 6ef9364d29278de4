#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// "Filter" of the statistics screen: every figure over the whole base and the twelve months of its chart,
// timed against the statements it runs, recorded from one run and run again through SQLite's C API.
class StatisticsCases : public CaseGroup {
    struct Private;

public:
    StatisticsCases();
    // Opens the big base, records the case's statements and registers it with Google Benchmark. Returns the
    // problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
