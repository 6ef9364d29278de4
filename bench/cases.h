#pragma once

#include "case_group.h"

#include <QString>

namespace bench {

// The customers' searches, contract lists, open-contract check and writes, the client file's keystroke, a
// vehicle's registration change and the memory of the client file.
class Cases : public CaseGroup {
    struct Private;

public:
    Cases();
    // Opens the base, sets each case up (the statements of its twin are recorded from one run of the
    // program's operation) and registers it with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
};

// The memory case's own process: opens the client file on the base, types a search into it and prints its
// VmRSS and VmHWM lines. Returns the exit code.
int memoryProbe(const QString& basePath);

} // namespace bench
