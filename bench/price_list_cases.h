#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The price list opened on screen over the whole active fleet, its first rows drawn, timed against the
// statements it runs, recorded from one run of the program and run again through SQLite's C API.
class PriceListCases : public CaseGroup {
    struct Private;

public:
    PriceListCases();
    // Opens the big base, records the case's statements and registers it with Google Benchmark. Returns the
    // problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
