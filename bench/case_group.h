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

struct CaseKit;

// A group of the benchmark's cases, as the report sees it. Each group sets its cases up and registers them
// with Google Benchmark in a setUp() of its own, working on its private part: a CaseKit and what the group
// adds to it.
class CaseGroup {
public:
    virtual ~CaseGroup();

    QList<SummaryRow> summary() const;
    // EXPLAIN QUERY PLAN of each distinct statement the cases run, on the big base.
    QStringList plans() const;
    // What the setup found worth telling (how many rows a search keeps, the customers picked).
    QStringList notes() const;

protected:
    explicit CaseGroup(std::unique_ptr<CaseKit> kit);
    // The kit the group was made with, as its own type.
    template <typename Kit> Kit* kit() const { return static_cast<Kit*>(kit_.get()); }

private:
    std::unique_ptr<CaseKit> kit_;
};

} // namespace bench
