#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The contracts' cases: the next number proposed, the opening dialog put on screen, a new contract saved.
// Each is timed against the statements it runs, recorded from one run of the program and run again through
// SQLite's C API. Kept apart from the other cases because the contracts' interface is still new.
class ContractCases : public CaseGroup {
    struct Private;

public:
    ContractCases();
    // Opens the big base for the reads and a copy of it for the saves, records each case's statements and
    // registers the cases with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
