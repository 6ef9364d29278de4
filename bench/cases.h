#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

namespace bench {

struct Options {
    QString basePath; // the big base; read cases use it as it is, write cases a copy
    QString self;     // this program, started again to measure memory on its own
    int repetitions = 9;
    double minTime = 0.1; // seconds of iterations in each repetition
};

// A line of the summary: a case as the program runs it, its twin through SQLite's C API, the targets.
struct SummaryRow {
    QString title;
    std::string program;    // benchmark name
    std::string raw;        // its twin's; empty for none
    double targetMs = 0;    // 0: none
    double targetRatio = 0; // program / raw; 0: none
    QString memoryCounter;  // a memory case: the counter held to targetMb
    double targetMb = 0;
};

// Every case of the benchmark: the customers' searches, contract lists, open-contract check and writes, the
// client file's keystroke, a vehicle's registration change and the memory of the client file.
class Cases {
public:
    Cases();
    ~Cases();

    // Opens the base, sets each case up (the statements of its twin are recorded from one run of the
    // program's operation) and registers it with Google Benchmark. Returns the problem, empty on success.
    QString setUp(const Options& options);
    QList<SummaryRow> summary() const;
    // EXPLAIN QUERY PLAN of each distinct statement the cases run.
    QStringList plans() const;
    // What the setup found worth telling (how many rows a search keeps, the customers picked).
    QStringList notes() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The memory case's own process: opens the client file on the base, types a search into it and prints its
// VmRSS and VmHWM lines. Returns the exit code.
int memoryProbe(const QString& basePath);

} // namespace bench
