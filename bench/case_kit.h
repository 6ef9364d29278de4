#pragma once

#include "case_group.h"
#include "raw_sqlite.h"

#include "store/base.h"

#include <QObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <list>
#include <string>
#include <utility>

struct sqlite3;

namespace bench {

// What every group of cases works with: the big base on the program's connection and on one of our own, a
// copy of it for the writes, and the registration, recording and reporting of its cases.
struct CaseKit {
    using Body = std::function<void(benchmark::State&)>;

    virtual ~CaseKit();

    Options options;
    store::Base base;      // the big base, for the reads
    raw::Connection raw;   // the same file through the C API
    QTemporaryDir scratch; // where the group writes: the copy, working folders, files of its own
    store::Base writeBase; // the copy the writes change, once openCopy() has made it
    raw::Connection writeRaw;

    QList<SummaryRow> summary;
    QList<std::pair<QString, raw::Script>> recorded; // case title → what it runs
    QStringList notes;
    std::list<std::string> errors; // SkipWithError keeps the pointer

    sqlite3* programHandle() const { return raw::handleOf(base.database()); }
    sqlite3* writeHandle() const { return raw::handleOf(writeBase.database()); }

    // Keeps the options and opens the big base on both connections. Returns the problem, empty on success.
    QString open(const Options& asked);
    // Copies the big base into the scratch folder and opens the copy on both connections. Returns the
    // problem, empty on success.
    QString openCopy();

    // A case timed over the repetitions asked for, each at least the minimum time.
    void add(const std::string& name, Body body);
    // A case run once in each of `repetitions`: for work too long or too heavy to repeat within one.
    void addSingleRuns(const std::string& name, Body body, int repetitions);
    // The statements of `script` run on `db`, timed as add() times a case.
    void addRaw(const std::string& name, sqlite3* db, const raw::Script& script);
    // Ends a case's timing with `problem` as its error.
    void skip(benchmark::State& state, const QString& problem);

    // What `once` runs on `db`, recorded into `script` and, with `keep`, into the plans. Returns the problem,
    // empty on success.
    QString record(const QString& title, sqlite3* db, const std::function<QString()>& once,
                   raw::Script* script, bool keep = true);

private:
    // In milliseconds of wall-clock, only the aggregates of the repetitions reported.
    benchmark::internal::Benchmark* registered(const std::string& name, Body body);
};

// The first column of the first row of a query, as text; empty for no row.
QString firstText(sqlite3* db, const QByteArray& sql, const QList<raw::Value>& values, QString* problem);

// The script with every text value `from` replaced by `to`: a recorded save run again under another number.
raw::Script replaced(raw::Script script, const QString& from, const QString& to);

// Counts the paints of a widget: a screen is only worth timing if one pass of events draws its rows.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace bench
