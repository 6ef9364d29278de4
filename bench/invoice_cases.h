#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The invoices' cases: their list opened on screen, a ten-line invoice saved, one printed to PDF. The list
// and the save are timed against the statements they run, recorded from one run of the program and run
// again through SQLite's C API; the PDF is mostly the report engine's work and is timed alone.
class InvoiceCases : public CaseGroup {
    struct Private;

public:
    InvoiceCases();
    // Opens the big base for the list and the PDF and a copy of it for the saves, records each case's
    // statements and registers the cases with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

} // namespace bench
