#include "safekeeping_cases.h"

#include "case_kit.h"

#include "fleet/alerts.h"
#include "store/base.h"
#include "store/catalogue.h"
#include "store/safekeeping.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

namespace {

// Each file case reads and writes the whole base, over a gigabyte: a few single runs give a steady median and
// keep the set short.
constexpr int fileRepetitions = 3;

QString systemError(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// What any safe copy of a file has to do and no more: read it, write the same bytes in the program's chunks
// under a temporary name, put them on the disk, give the copy its name.
QString plainCopy(const QString& from, const QString& to) {
    const QByteArray target = QFile::encodeName(to);
    const QByteArray part = target + ".part";
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY);
    if (in < 0)
        return systemError(from);
    const int out = ::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (out < 0) {
        const QString problem = systemError(to);
        ::close(in);
        return problem;
    }
    std::vector<char> buffer(1 << 20);
    QString problem;
    while (problem.isEmpty()) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0)
            problem = systemError(from);
        if (got <= 0)
            break;
        for (ssize_t done = 0; done < got && problem.isEmpty();) {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0)
                problem = systemError(to);
            else
                done += put;
        }
    }
    if (problem.isEmpty() && ::fsync(out) != 0)
        problem = systemError(to);
    ::close(out);
    ::close(in);
    if (problem.isEmpty() && std::rename(part.constData(), target.constData()) != 0)
        problem = systemError(to);
    if (!problem.isEmpty())
        ::unlink(part.constData());
    return problem;
}

// Puts a file written through the page cache on the disk, as the program does with each copy it keeps.
QString syncWhole(const QString& path) {
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (handle < 0)
        return systemError(path);
    QString problem;
    if (::fsync(handle) != 0)
        problem = systemError(path);
    ::close(handle);
    return problem;
}

// One quick_check of the file on a connection of its own, read-write as the program opens one (on a read-only
// connection SQLite skips the CHECK constraints); `mapped` reads it through memory, as the compaction's check
// does.
QString quickCheck(const QString& path, bool mapped) {
    raw::Connection connection;
    QString problem = connection.open(path, true);
    if (problem.isEmpty() && mapped)
        problem = raw::run(connection.handle(), {{"PRAGMA mmap_size = 268435456", {}, -1}});
    QList<QList<raw::Value>> found;
    if (problem.isEmpty())
        found = raw::rows(connection.handle(), "PRAGMA quick_check", {}, &problem);
    if (problem.isEmpty() && (found.size() != 1 || found.first().first().bytes != "ok"))
        problem = QStringLiteral("quick_check found faults in %1").arg(path);
    return problem;
}

// A compacted copy of the file at `from` written to `to` by SQLite alone.
QString vacuumInto(const QString& from, const QString& to) {
    raw::Connection connection;
    QString problem = connection.open(from, true);
    if (problem.isEmpty())
        problem = raw::run(connection.handle(), {{"VACUUM INTO ?", {raw::Value::text(to)}, -1}});
    return problem;
}

QString megabytes(const QString& path) {
    return QString::number(double(QFileInfo(path).size()) / (1 << 20), 'f', 1);
}

} // namespace

// The big base for the alerts; every file the safekeeping cases write in the scratch folder.
struct SafekeepingCases::Private : CaseKit {
    QDate day = QDate::currentDate();

    // Made when the first file case runs, so that a filtered run copies nothing.
    bool prepared = false;
    QString preparation;   // why the files could not be made; empty when they were
    QString source;        // a copy of the big base, archived
    QString archives;      // the folder chosen for the archives
    QString compacted;     // a copy of the big base, compacted once before the timing
    QString vacuumed;      // where its VACUUM INTO writes
    QString archive;       // an archive of the big base, restored
    QString restoredPath;  // the base it is restored over
    store::Base restoring; // open on restoredPath, as the program has it when the user restores

    // A case over the whole file: one run in each repetition, the files made before the first.
    void addFileCase(const std::string& name, Body body) {
        addSingleRuns(
            name,
            [this, body = std::move(body)](benchmark::State& state) {
                if (const QString problem = prepare(); !problem.isEmpty()) {
                    skip(state, problem);
                    return;
                }
                body(state);
            },
            fileRepetitions);
    }

    QString prepare() {
        if (!prepared) {
            prepared = true;
            preparation = prepareFiles();
        }
        return preparation;
    }

    QString prepareFiles();
    QString setUpAlerts();
    void setUpArchive();
    void setUpCompaction();
    void setUpRestore();

    // One quick_check of the file at `*path`, its connection opened and closed with it.
    void addCheck(const std::string& name, const QString* path, bool mapped);
    // A plain copy of the file at `*from` to `to`, the copy before removed untimed.
    void addPlainCopy(const std::string& name, const QString* from, std::function<QString()> to);
};

QString SafekeepingCases::Private::prepareFiles() {
    const QDir dir(scratch.path());
    for (const char* folder : {"archives", "kept", "compaction", "restoring"}) {
        if (!dir.mkpath(QLatin1String(folder)))
            return QStringLiteral("the folder %1 could not be made").arg(dir.filePath(QLatin1String(folder)));
    }
    source = dir.filePath(QStringLiteral("source.tvb"));
    archives = dir.filePath(QStringLiteral("archives"));
    compacted = dir.filePath(QStringLiteral("compaction/base.tvb"));
    vacuumed = dir.filePath(QStringLiteral("compaction/vacuumed.tvb"));
    restoredPath = dir.filePath(QStringLiteral("restoring/base.tvb"));
    for (const QString& copy : {source, compacted, restoredPath}) {
        if (!QFile::copy(options.basePath, copy))
            return QStringLiteral("%1 could not be copied to %2").arg(options.basePath, copy);
    }

    // Compacted once first: each timed compaction, and its twin, then starts from the same compacted file.
    const QString before = megabytes(compacted);
    if (const QString problem = store::Safekeeping::compact(compacted); !problem.isEmpty())
        return problem;
    notes << QStringLiteral(
                 "compaction: the copy of the big base, %1 MB, is %2 MB once compacted; each timed "
                 "compaction and each VACUUM INTO starts from the compacted file")
                 .arg(before, megabytes(compacted));

    if (const QString problem =
            store::Safekeeping::archive(source, dir.filePath(QStringLiteral("kept")), day, &archive);
        !problem.isEmpty())
        return problem;
    if (const QString problem = restoring.open(restoredPath); !problem.isEmpty())
        return problem;
    notes << QStringLiteral("restoring: %1 (%2 MB) over the base open on a copy of the big base")
                 .arg(QFileInfo(archive).fileName(), megabytes(archive));
    return {};
}

QString SafekeepingCases::Private::setUpAlerts() {
    const QString title = QStringLiteral("fleet alerts: the six counts refreshed");
    fleet::Alerts alerts(base);
    raw::Script script;
    {
        raw::Recorder recorder(programHandle());
        QString problem;
        const auto counts = alerts.counts(QDate::currentDate(), &problem);
        if (!counts)
            return QStringLiteral("%1: %2").arg(title, problem);
        if (!recorder.problem().isEmpty())
            return recorder.problem();
        script = recorder.script();
        if (script.size() != int(counts->size()))
            return QStringLiteral("%1: %2 statements recorded for %3 counts")
                .arg(title)
                .arg(script.size())
                .arg(counts->size());
        QStringList shown;
        for (const int count : *counts)
            shown << QString::number(count);
        QString sizeProblem;
        const QList<QList<raw::Value>> vehicles =
            raw::rows(raw.handle(), "SELECT count(*), avg(length(PHOTO)) FROM vehicule", {}, &sizeProblem);
        notes << QStringLiteral(
                     "fleet alerts: out, available, chain, oil, insurance, inspection = %1 on %2 "
                     "vehicles (photos of %3 KB on average, in the last column, after those the alerts read)")
                     .arg(shown.join(QLatin1String(", ")))
                     .arg(vehicles.isEmpty() ? -1 : vehicles[0][0].integer)
                     .arg(vehicles.isEmpty() ? 0 : vehicles[0][1].real / 1024, 0, 'f', 1);
    }
    recorded.append({title, script});
    add("fleet_alerts/program", [this](benchmark::State& state) {
        fleet::Alerts alerts(base);
        QString problem;
        for (auto _ : state) {
            if (!alerts.counts(QDate::currentDate(), &problem)) {
                skip(state, problem);
                break;
            }
        }
    });
    addRaw("fleet_alerts/raw", raw.handle(), script);
    summary << SummaryRow{title, "fleet_alerts/program", "fleet_alerts/raw", 20, 2, {}, 0};
    return {};
}

void SafekeepingCases::Private::addCheck(const std::string& name, const QString* path, bool mapped) {
    addFileCase(name, [this, path, mapped](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = quickCheck(*path, mapped); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
}

void SafekeepingCases::Private::addPlainCopy(const std::string& name, const QString* from,
                                             std::function<QString()> to) {
    addFileCase(name, [this, from, to](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            const QString target = to();
            QFile::remove(target);
            state.ResumeTiming();
            if (const QString problem = plainCopy(*from, target); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
}

void SafekeepingCases::Private::setUpArchive() {
    addFileCase("archive/program", [this](benchmark::State& state) {
        const QDir folder(store::Safekeeping::archiveFolder(archives));
        QString written;
        for (auto _ : state) {
            state.PauseTiming();
            // A cleared folder: the day's generation 1 is written and nothing has to move up.
            for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
                QFile::remove(folder.filePath(name));
            state.ResumeTiming();
            if (const QString problem = store::Safekeeping::archive(source, archives, day, &written);
                !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
        if (QFileInfo(written).fileName() != store::Safekeeping::archiveName(1, day))
            skip(state, QStringLiteral("the archive written is %1, not generation 1").arg(written));
    });
    // The same bytes to the same folder, under the name the program gives them.
    addPlainCopy("archive/raw", &source, [this] {
        return QDir(store::Safekeeping::archiveFolder(archives))
            .filePath(store::Safekeeping::archiveName(1, day));
    });
    // Its main step alone: the copy made under the base's read lock (the copy is then compared with the base
    // by its size and header, not read through).
    addFileCase("archive_step/copy", [this](benchmark::State& state) {
        const QString target = QDir(archives).filePath(QStringLiteral("copy.tvb"));
        for (auto _ : state) {
            state.PauseTiming();
            QFile::remove(target);
            state.ResumeTiming();
            if (const QString problem =
                    store::Base::recover(source, [&] { return store::Catalogue::copyWhole(source, target); });
                !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    summary << SummaryRow{QStringLiteral("archive of the big base written (raw: plain copy)"),
                          "archive/program",
                          "archive/raw",
                          0,
                          1.5,
                          {},
                          0}
            << SummaryRow{QStringLiteral("  its step: the copy, under the base's lock (raw: plain copy)"),
                          "archive_step/copy",
                          "archive/raw",
                          0,
                          0,
                          {},
                          0};
}

void SafekeepingCases::Private::setUpCompaction() {
    addFileCase("compaction/program", [this](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = store::Safekeeping::compact(compacted); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    // What no compaction can do without: SQLite writes the compacted copy, reads its pages back once (on a
    // mapped file, as the program does) and the copy is put on the disk.
    addFileCase("compaction/raw", [this](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            QFile::remove(vacuumed);
            state.ResumeTiming();
            QString problem = vacuumInto(compacted, vacuumed);
            if (problem.isEmpty())
                problem = quickCheck(vacuumed, true);
            if (problem.isEmpty())
                problem = syncWhole(vacuumed);
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    // The two halves of that floor, each alone.
    addFileCase("compaction_step/vacuum_into", [this](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            QFile::remove(vacuumed);
            state.ResumeTiming();
            if (const QString problem = vacuumInto(compacted, vacuumed); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    addCheck("compaction_step/quick_check", &compacted, true);
    summary << SummaryRow{QStringLiteral("compaction of the big base (raw: VACUUM INTO+quick_check+fsync)"),
                          "compaction/program",
                          "compaction/raw",
                          0,
                          1.5,
                          {},
                          0}
            << SummaryRow{QStringLiteral("  its step: VACUUM INTO the compacted copy"),
                          "compaction_step/vacuum_into",
                          {},
                          0,
                          0,
                          {},
                          0}
            << SummaryRow{QStringLiteral("  its step: quick_check of the compacted copy (mapped)"),
                          "compaction_step/quick_check",
                          {},
                          0,
                          0,
                          {},
                          0};
}

void SafekeepingCases::Private::setUpRestore() {
    addFileCase("restore/program", [this](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = store::Safekeeping::restore(restoring, archive); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
        if (!restoring.isOpen())
            skip(state, QStringLiteral("the restored base is not open"));
    });
    // What no restore can do without: the archive copied beside the base and put on the disk, its pages read
    // once.
    addFileCase("restore/raw", [this](benchmark::State& state) {
        const QString copy = QFileInfo(restoredPath).absolutePath() + QStringLiteral("/plain-copy.tvb");
        for (auto _ : state) {
            state.PauseTiming();
            QFile::remove(copy);
            state.ResumeTiming();
            QString problem = plainCopy(archive, copy);
            if (problem.isEmpty())
                problem = quickCheck(copy, false);
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    // Its steps beside the copy in, each alone.
    addFileCase("restore_step/problem_with", [this](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = store::Base::problemWith(archive, store::Base::Role::Archive);
                !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    addCheck("restore_step/quick_check", &archive, false);
    addFileCase("restore_step/reopen", [this](benchmark::State& state) {
        store::Base reopened;
        for (auto _ : state) {
            if (const QString problem = reopened.open(restoredPath, {}, /*pagesChecked=*/true);
                !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
            state.PauseTiming();
            reopened.close();
            state.ResumeTiming();
        }
    });
    summary << SummaryRow{QStringLiteral("restoring an archive over the open base (raw: copy+quick_check)"),
                          "restore/program",
                          "restore/raw",
                          0,
                          1.5,
                          {},
                          0}
            << SummaryRow{QStringLiteral("  its step: the archive's checks (raw: quick_check)"),
                          "restore_step/problem_with",
                          "restore_step/quick_check",
                          0,
                          0,
                          {},
                          0}
            << SummaryRow{QStringLiteral("  its step: the base reopened, its pages trusted"),
                          "restore_step/reopen",
                          {},
                          0,
                          0,
                          {},
                          0};
}

SafekeepingCases::SafekeepingCases() : CaseGroup(std::make_unique<Private>()) {}

QString SafekeepingCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    if (const QString problem = d->setUpAlerts(); !problem.isEmpty())
        return problem;
    d->setUpArchive();
    d->setUpCompaction();
    d->setUpRestore();
    d->notes << QStringLiteral("archiving, compaction, restoring: %1 single runs each, in %2")
                    .arg(fileRepetitions)
                    .arg(d->scratch.path());
    return {};
}

} // namespace bench
