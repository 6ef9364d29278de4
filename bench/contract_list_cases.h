#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The contract lists' cases: one year of the whole fleet's contracts read into the lists, timed against the
// statements it runs through SQLite's C API, and the same lists printed to PDF, mostly the report engine's
// work, timed alone and held to a time per thousand contracts.
class ContractListCases : public CaseGroup {
    struct Private;

public:
    ContractListCases();
    // Opens the big base, finds its last year of contracts, records the lists' statements and registers the
    // cases with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
