/*
 * The shared machinery behind each case group. A CaseKit opens the big base twice: once through
 * the program and once through SQLite's C API. For write cases it also copies the base into its
 * scratch folder and opens the copy the same two ways. Groups register their cases with Google
 * Benchmark through the kit, either timed with the options' repetitions or as single runs.
 * record() runs a step once under a raw::Recorder to capture the statements the program issues, so
 * a twin can replay them through the C API; kept scripts later feed plans().
 */
#include "case_kit.h"

#include <QEvent>
#include <QFile>

#include <sqlite3.h>

namespace bench {

CaseGroup::CaseGroup(std::unique_ptr<CaseKit> kit) : kit_(std::move(kit)) {}

CaseGroup::~CaseGroup() = default;

QList<SummaryRow> CaseGroup::summary() const {
    return kit_->summary;
}

QStringList CaseGroup::notes() const {
    return kit_->notes;
}

QStringList CaseGroup::plans() const {
    return raw::planLines(kit_->raw.handle(), kit_->recorded);
}

CaseKit::~CaseKit() = default;

// Stops at the first problem: the scratch folder, then the program's connection, which must wrap
// an SQLite handle, and last the raw connection, opened with false where the write copy's gets
// true.
QString CaseKit::open(const Options& asked) {
    options = asked;
    if (!scratch.isValid())
        return QStringLiteral("no temporary folder: %1").arg(scratch.errorString());
    if (const QString problem = base.open(options.basePath); !problem.isEmpty())
        return problem;
    if (!programHandle())
        return QStringLiteral("the program's connection is not an SQLite one");
    return raw.open(options.basePath, false);
}

QString CaseKit::openCopy() {
    const QString copy = scratch.filePath(QStringLiteral("big-copy.tvb"));
    if (!QFile::copy(options.basePath, copy))
        return QStringLiteral("%1 could not be copied").arg(options.basePath);
    if (const QString problem = writeBase.open(copy); !problem.isEmpty())
        return problem;
    return writeRaw.open(copy, true);
}

benchmark::internal::Benchmark* CaseKit::registered(const std::string& name, Body body) {
    return benchmark::RegisterBenchmark(name.c_str(), std::move(body))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->ReportAggregatesOnly(true);
}

void CaseKit::add(const std::string& name, Body body) {
    registered(name, std::move(body))->Repetitions(options.repetitions)->MinTime(options.minTime);
}

void CaseKit::addSingleRuns(const std::string& name, Body body, int repetitions) {
    registered(name, std::move(body))->Iterations(1)->Repetitions(repetitions);
}

void CaseKit::addRaw(const std::string& name, sqlite3* db, const raw::Script& script) {
    add(name, [this, db, script](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = raw::run(db, script); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
}

// The message is held in errors so the text given to SkipWithError outlives this call.
void CaseKit::skip(benchmark::State& state, const QString& problem) {
    errors.push_back(problem.toStdString());
    state.SkipWithError(errors.back().c_str());
}

// The recorder watches db only while once runs. An empty script counts as a failure, since a twin
// would replay nothing. Only with keep does the script join recorded, which plans() explains.
QString CaseKit::record(const QString& title, sqlite3* db, const std::function<QString()>& once,
                        raw::Script* script, bool keep) {
    raw::Recorder recorder(db);
    if (const QString problem = once(); !problem.isEmpty())
        return QStringLiteral("%1: %2").arg(title, problem);
    if (!recorder.problem().isEmpty())
        return recorder.problem();
    *script = recorder.script();
    if (script->isEmpty())
        return QStringLiteral("%1: the program ran no statement").arg(title);
    if (keep)
        recorded.append({title, *script});
    return {};
}

// Returns empty both when nothing matches and on failure; the caller tells them apart by problem.
QString firstText(sqlite3* db, const QByteArray& sql, const QList<raw::Value>& values, QString* problem) {
    const QList<QList<raw::Value>> found = raw::rows(db, sql, values, problem);
    if (found.isEmpty() || found.first().isEmpty())
        return {};
    return QString::fromUtf8(found.first().first().bytes);
}

// Works on its own copy of the script. Only whole text values are swapped: with from "A", a value
// "A" becomes to, but "AB" stays as it is, and the SQL itself is untouched.
raw::Script replaced(raw::Script script, const QString& from, const QString& to) {
    const QByteArray old = from.toUtf8();
    for (raw::Statement& statement : script) {
        for (raw::Value& value : statement.values) {
            if (value.kind == raw::Value::Kind::Text && value.bytes == old)
                value = raw::Value::text(to);
        }
    }
    return script;
}

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint)
        ++paints;
    return QObject::eventFilter(watched, event);
}

} // namespace bench
