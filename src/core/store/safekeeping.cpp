#include "store/safekeeping.h"

#include "store/catalogue.h"
#include "store/disk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace store {

namespace {

std::filesystem::path pathOf(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Gives `from` the name `to`, replacing what is there in one step. Returns a clause for "… : %1".
QString replace(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(pathOf(from), pathOf(to), error);
    if (error)
        return explainSystemError(error.value(), to);
    return {};
}

QString removeIfThere(const QString& path) {
    std::error_code error;
    std::filesystem::remove(pathOf(path), error);
    if (error)
        return explainSystemError(error.value(), path);
    return {};
}

bool syncFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && syncToDisk(file);
}

// A name for a copy in progress, as the catalogue names its own: hidden from every listing, swept by the next
// run if a crash leaves it.
QString partIn(const QString& folder) {
    return folder + QStringLiteral("/.tavorin-") + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral(".part");
}

void sweepParts(const QString& folder) {
    for (const QString& part : QDir(folder).entryList({QStringLiteral(".tavorin-*.part")},
                                                      QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder + QLatin1Char('/') + part);
}

// A connection of our own to one file, closed and removed when it goes.
class Connection {
public:
    explicit Connection(const QString& path)
        : name_(QStringLiteral("safekeeping-") + QUuid::createUuid().toString(QUuid::Id128)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        opened_ = db.open();
    }
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool isOpen() const { return opened_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    bool opened_ = false;
};

// The base held for this run alone, by SQLite's own lock, for as long as it lives: nobody may read or write
// it while it is copied and replaced, and a write a crash interrupted is rolled back first. A base this
// account cannot write keeps a shared lock, which still keeps every writer out.
class Hold {
public:
    explicit Hold(const QString& path) : connection_(path) {
        if (!connection_.isOpen()) {
            failed(connection_.db().lastError());
            return;
        }
        QSqlQuery query(connection_.db());
        // In exclusive locking mode SQLite never lets go of a lock it took, until the connection closes.
        if (!query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")) ||
            !query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next()) {
            failed(query.lastError());
            return;
        }
        query.finish();
        if (query.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
            query.exec(QStringLiteral("COMMIT"));
        } else if (const int code = query.lastError().nativeErrorCode().toInt() & 0xff; code != 8) {
            failed(query.lastError()); // busy; only a read-only base (8) does with a shared lock
        }
    }
    QString problem() const { return problem_; }
    // The base could not be held because SQLite cannot read it at all (not busy, not missing).
    bool isDamaged() const { return code_ == 11 || code_ == 26; }
    QSqlDatabase db() const { return connection_.db(); }

    // A copy of the held base at `target`, made through the lock: a file opened and closed beside SQLite in
    // this process would release SQLite's locks on it.
    QString vacuumInto(const QString& target) const {
        QSqlQuery vacuum(db());
        if (!vacuum.prepare(QStringLiteral("VACUUM INTO ?")))
            return explain(vacuum.lastError());
        vacuum.addBindValue(target);
        if (!vacuum.exec())
            return explain(vacuum.lastError());
        return {};
    }

private:
    void failed(const QSqlError& error) {
        code_ = error.nativeErrorCode().toInt() & 0xff;
        problem_ = explain(error);
    }

    Connection connection_;
    QString problem_;
    int code_ = 0;
};

// The one check of a file SQLite has just written whole: its pages and indexes. Empty when it is sound.
QString pagesProblem(const QString& path) {
    Connection connection(path);
    if (!connection.isOpen())
        return explain(connection.db().lastError());
    QSqlQuery query(connection.db());
    query.exec(QStringLiteral("PRAGMA mmap_size = 268435456")); // read from memory, not page by page
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return explain(query.lastError());
    if (query.value(0).toString() != QLatin1String("ok"))
        return Safekeeping::tr("ses pages sont endommagées.");
    return {};
}

// Why `copy` is not a whole copy of the base at `original` (its size, and SQLite's header that describes the
// file); empty when it is. A byte copy of a base checked on opening needs no page check of its own: the bytes
// are those of the base, written and synced without error.
QString incompleteCopy(const QString& original, const QString& copy) {
    QFile from(original), to(copy);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::ReadOnly))
        return Safekeeping::tr("la copie de la base ne peut pas être relue.");
    if (from.size() != to.size() || from.read(100) != to.read(100))
        return Safekeeping::tr("la copie de la base n'est pas complète.");
    return {};
}

// The safety copy of a held base, which is only ever replaced by a rename, never written in place: a second
// name for the same file keeps it as it is, for no copy at all. A disk that has no such names gets a copy
// made through the lock.
QString keepSafetyCopy(const Hold& hold, const QString& basePath, const QString& bak) {
    std::error_code error;
    std::filesystem::create_hard_link(pathOf(basePath), pathOf(bak), error);
    if (!error)
        return {};
    return hold.vacuumInto(bak);
}

// Whether an archive's file was written later than now: the clock has been set back, and the archive may be
// a newer one than any this run would write. A little leeway for disks that keep coarse times.
bool writtenInTheFuture(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.lastModified() > QDateTime::currentDateTime().addSecs(120);
}

} // namespace

QString Safekeeping::verify(const QString& basePath) {
    const QString name = QFileInfo(basePath).fileName();
    if (const QString problem = regularFileProblem(basePath); !problem.isEmpty())
        return problem;
    QStringList findings;
    QString problem = Base::recover(basePath, [&]() -> QString {
        Connection connection(basePath);
        if (!connection.isOpen())
            return explain(connection.db().lastError());
        QSqlQuery query(connection.db());
        query.exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
        if (query.exec(QStringLiteral("PRAGMA integrity_check(20)"))) {
            while (query.next())
                findings << query.value(0).toString();
        }
        if (const QSqlError error = query.lastError(); error.isValid()) {
            // A page SQLite cannot even walk is a finding too, not a failure to check.
            if (const int code = error.nativeErrorCode().toInt() & 0xff; code == 11 || code == 26) {
                findings << error.text();
                return {};
            }
            return explain(error);
        }
        return {};
    });
    if (!problem.isEmpty())
        return tr("La base %1 n'a pas pu être vérifiée : %2").arg(name, problem);
    if (findings != QStringList{QStringLiteral("ok")}) {
        qWarning().noquote() << "integrity_check of" << basePath << ":" << findings.join(QLatin1String("; "));
        return tr("La base %1 est endommagée : la vérification complète de ses pages a trouvé des erreurs. "
                  "Restaurez-la depuis une archive.")
            .arg(name);
    }
    return {};
}

QString Safekeeping::archiveName(int generation, const QDate& day) {
    return QStringLiteral("ARCH_TAVO-%1-%2.%3.%4.tvaf")
        .arg(generation)
        .arg(day.day())
        .arg(day.month())
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

QString Safekeeping::archiveFolder(const QString& folder) {
    return QDir(folder).absoluteFilePath(QStringLiteral("ARCHIVE"));
}

QString Safekeeping::archive(const QString& basePathGiven, const QString& folder, const QDate& day,
                             QString* written, const std::function<void(int)>& step) {
    const auto tell = [&](int done) {
        if (step)
            step(done);
    };
    const QString basePath = followLinks(basePathGiven);
    if (const QString problem = regularFileProblem(basePath); !problem.isEmpty())
        return problem;
    const QString archives = archiveFolder(folder);
    if (!QDir().mkpath(archives))
        return tr("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(archives));
    const auto generation = [&](int g) {
        return archives + QLatin1Char('/') + archiveName(g, day);
    };
    for (int g = 1; g <= 4; ++g) {
        const QFileInfo existing(generation(g));
        if ((existing.exists() || existing.isSymLink()) && (!existing.isFile() || existing.isSymLink()))
            return tr("L'archive %1 ne peut pas être remplacée : ce n'est pas un fichier d'archive (un "
                      "dossier ou un lien en a pris le nom). Aucune archive n'a été touchée.")
                .arg(archiveName(g, day));
        if (writtenInTheFuture(generation(g)))
            return tr("L'archive %1 a été écrite le %2, plus tard que l'heure de cet ordinateur (%3) : son "
                      "horloge semble fausse. Aucune archive n'a été touchée ; remettez l'ordinateur à "
                      "l'heure, puis recommencez.")
                .arg(archiveName(g, day),
                     QFileInfo(generation(g)).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                     QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    sweepParts(archives); // a full-size copy an interrupted run left

    // The new copy is written whole, put on the disk and checked before any archive moves: a failure here
    // (a full disk) leaves every archive as it was. A write a crash interrupted is rolled back first, and no
    // one writes while the copy is made.
    const QString part = partIn(archives);
    const auto dropPart = [&](const QString& problem) {
        QFile::remove(part);
        return tr("L'archive n'a pas pu être écrite : %1").arg(problem);
    };
    if (const QString problem = Base::recover(basePath, [&] { return Catalogue::copyWhole(basePath, part); });
        !problem.isEmpty())
        return dropPart(problem);
    if (const QString problem = incompleteCopy(basePath, part); !problem.isEmpty())
        return dropPart(problem);
    keepAccessOf(basePath, part);
    tell(1);

    // Then the generations move up by renames, as far as the first free name: a gap an interrupted run left
    // is filled rather than the oldest dropped. With all four there, the oldest is set aside rather than
    // deleted, so that a failed rename puts back every name already moved.
    const QString dropped = partIn(archives);
    QList<QPair<QString, QString>> moved;
    const auto move = [&](const QString& from, const QString& to) {
        if (QString problem = replace(from, to); !problem.isEmpty())
            return problem;
        moved.prepend({from, to});
        tell(qMin(int(moved.size()) + 1, 3));
        return QString();
    };
    int free = 1;
    while (free <= 4 && QFileInfo::exists(generation(free)))
        ++free;
    QString problem;
    if (free > 4) {
        free = 4;
        if (const QString why = move(generation(4), dropped); !why.isEmpty())
            problem = tr("L'archive %1 ne peut pas être remplacée : %2").arg(archiveName(4, day), why);
    }
    for (int g = free - 1; g >= 1 && problem.isEmpty(); --g) {
        if (const QString why = move(generation(g), generation(g + 1)); !why.isEmpty())
            problem = tr("L'archive %1 ne peut pas devenir %2 : %3")
                          .arg(archiveName(g, day), archiveName(g + 1, day), why);
    }
    if (problem.isEmpty()) {
        if (const QString why = replace(part, generation(1)); !why.isEmpty())
            problem = tr("L'archive %1 ne peut pas être nommée : %2").arg(archiveName(1, day), why);
    }
    if (!problem.isEmpty()) {
        for (const auto& [from, to] : std::as_const(moved))
            replace(to, from);
        QFile::remove(part);
        syncFolder(archives);
        return problem;
    }
    QFile::remove(dropped);
    syncFolder(archives);
    tell(4);
    if (written)
        *written = generation(1);
    return {};
}

QString Safekeeping::compact(const QString& basePathGiven) {
    const QString basePath = followLinks(basePathGiven);
    const QString name = QFileInfo(basePathGiven).fileName();
    if (const QString problem = regularFileProblem(basePath); !problem.isEmpty())
        return tr("La base %1 n'a pas pu être compactée : %2").arg(name, problem);
    const QString bak = bakPath(basePath);
    const QString comp = compPath(basePath);
    // What an interrupted run left: the base itself is always whole (it is only ever replaced by a rename).
    for (const QString& leftover : {comp, comp + QStringLiteral("-journal"), bak}) {
        if (const QString problem = removeIfThere(leftover); !problem.isEmpty())
            return tr("Le fichier %1, laissé par un compactage interrompu, ne peut pas être supprimé : %2")
                .arg(QFileInfo(leftover).fileName(), problem);
    }
    const auto failed = [&](const QString& problem) {
        QFile::remove(comp);
        QFile::remove(comp + QStringLiteral("-journal"));
        return tr("La base %1 n'a pas pu être compactée : %2").arg(name, problem);
    };
    {
        // Held from the safety copy to the rename: nobody changes the base between its copy and its
        // replacement, so that nothing written meanwhile is lost.
        const Hold hold(basePath);
        if (!hold.problem().isEmpty())
            return failed(hold.problem());
        if (const QString problem = keepSafetyCopy(hold, basePath, bak); !problem.isEmpty()) {
            QFile::remove(bak);
            return tr("La copie de sécurité de la base %1 n'a pas pu être faite : %2").arg(name, problem);
        }
        if (const QString problem = hold.vacuumInto(comp); !problem.isEmpty())
            return failed(problem);
        if (const QString problem = pagesProblem(comp); !problem.isEmpty())
            return failed(problem);
        if (!syncFile(comp))
            return failed(tr("la copie compactée n'a pas pu être mise sur le disque."));
        keepAccessOf(basePath, comp);
        if (const QString problem = replace(comp, basePath); !problem.isEmpty())
            return failed(problem);
        syncFolder(QFileInfo(basePath).absolutePath());
    }
    QFile::remove(bak);
    return {};
}

QString Safekeeping::restore(Base& base, const QString& candidate) {
    const QString basePath = base.filePath();
    if (!base.isOpen() || basePath.isEmpty())
        return tr("Aucune base n'est ouverte : il n'y a rien à remplacer.");
    // The base stays open while the archive is checked: a refused archive leaves it as it was.
    const QString problem = restoreFile(
        basePath, candidate,
        [&base, basePath](bool pagesChecked) { return base.open(basePath, {}, pagesChecked); }, nullptr,
        [&base] { base.close(); });
    if (!base.isOpen())
        base.open(basePath);
    return problem;
}

QString Safekeeping::restoreFile(const QString& basePath, const QString& candidate, const Reopen& reopen,
                                 QString* keptAs, const std::function<void()>& release) {
    const QString target = followLinks(basePath);
    const QString shown = QFileInfo(candidate).fileName();
    if (const QString problem = regularFileProblem(candidate); !problem.isEmpty())
        return tr("%1 ne peut pas être restauré : %2").arg(shown, problem);

    // The archive is checked on a copy beside the base: it is never touched, and the copy is renamed in.
    const QString folder = QFileInfo(target).absolutePath();
    sweepParts(folder); // what an interrupted restore or copy left
    const QString incoming = partIn(folder);
    const auto refuse = [&](QString problem) {
        QFile::remove(incoming);
        QFile::remove(incoming + QStringLiteral("-journal"));
        // The checks speak of the copy they looked at: the user knows the file by its own name.
        problem.replace(QFileInfo(incoming).fileName(), shown);
        return tr("%1 ne peut pas être restauré : %2").arg(shown, problem);
    };
    if (const QString problem = Catalogue::copyWhole(candidate, incoming); !problem.isEmpty())
        return refuse(problem);
    // Checked once, in full (its kind, its objects, its version, its pages, its columns); opening it below
    // trusts that verdict rather than reading every page again.
    if (const QString problem = Base::problemWith(incoming, Base::Role::Archive); !problem.isEmpty())
        return refuse(problem);
    if (!syncFile(incoming))
        return refuse(tr("la copie n'a pas pu être mise sur le disque."));
    if (release)
        release();

    const QString bak = bakPath(target);
    if (!QFileInfo::exists(target)) {
        // No base of that name any more (an administrator's recovery): the archive simply takes its place.
        if (const QString problem = replace(incoming, target); !problem.isEmpty())
            return refuse(problem);
        syncFolder(folder);
        if (const QString problem = reopen(true); !problem.isEmpty()) {
            QFile::remove(target);
            return refuse(problem);
        }
        return {};
    }
    keepAccessOf(target, incoming);
    {
        const Hold hold(target);
        QString problem = hold.problem();
        if (!problem.isEmpty() && hold.isDamaged() && keptAs) {
            // The base is damaged beyond SQLite's reading: it is kept aside, under a name of its own that
            // nothing sweeps, for whoever wants to look into it, and the archive takes its place.
            *keptAs = target + QStringLiteral(".endommagee-") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (problem = replace(target, *keptAs); problem.isEmpty())
                problem = replace(incoming, target);
            if (!problem.isEmpty()) {
                replace(*keptAs, target);
                keptAs->clear();
                return refuse(problem);
            }
            syncFolder(folder);
            if (problem = reopen(true); !problem.isEmpty())
                return refuse(problem);
            return {};
        }
        if (!problem.isEmpty())
            return refuse(problem); // busy, or unreadable with no name to keep it under
        problem = removeIfThere(bak);
        if (problem.isEmpty())
            problem = keepSafetyCopy(hold, target, bak);
        if (!problem.isEmpty()) {
            QFile::remove(bak);
            return refuse(tr("la copie de sécurité de la base n'a pas pu être faite : %1").arg(problem));
        }
        if (problem = replace(incoming, target); !problem.isEmpty()) {
            QFile::remove(bak);
            return refuse(problem);
        }
        syncFolder(folder);
    }
    if (const QString problem = reopen(true); !problem.isEmpty()) {
        // The restored file would not open: the base that was there comes back.
        replace(bak, target);
        syncFolder(folder);
        return refuse(problem);
    }
    QFile::remove(bak);
    return {};
}

} // namespace store
