#include "store/safekeeping.h"

#include "store/catalogue.h"
#include "store/disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>
#include <cstdio>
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

// Why the file is not a sound SQLite base: its pages checked one by one. Empty when it is.
QString integrityProblem(const QString& path) {
    Connection connection(path);
    if (!connection.isOpen())
        return explain(connection.db().lastError());
    QSqlQuery query(connection.db());
    // The check reads every page many times over: mapped, it reads them from memory.
    query.exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next())
        return explain(query.lastError());
    if (query.value(0).toString() != QLatin1String("ok"))
        return Safekeeping::tr("ses pages sont endommagées.");
    return {};
}

// The safety copy of a base that is only ever replaced by a rename, never written in place: a second name
// for the same file keeps it as it is, for no copy at all. A disk that has no such names gets a copy.
QString keepSafetyCopy(const QString& basePath, const QString& bak) {
    std::error_code error;
    std::filesystem::create_hard_link(pathOf(basePath), pathOf(bak), error);
    if (!error)
        return {};
    return Catalogue::copyWhole(basePath, bak);
}

} // namespace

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

QString Safekeeping::archive(const QString& basePath, const QString& folder, const QDate& day,
                             QString* written, const std::function<void(int)>& step) {
    const auto tell = [&](int done) {
        if (step)
            step(done);
    };
    if (const QString problem = regularFileProblem(basePath); !problem.isEmpty())
        return problem;
    const QString archives = archiveFolder(folder);
    if (!QDir().mkpath(archives))
        return tr("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(archives));
    const auto generation = [&](int g) {
        return archives + QLatin1Char('/') + archiveName(g, day);
    };
    // A copy an interrupted run left unfinished is one of ours, and a full-size one: it goes.
    for (const QString& part : QDir(archives).entryList({QStringLiteral(".tavorin-*.part")},
                                                        QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(archives + QLatin1Char('/') + part);

    // The oldest of the day goes; each other moves up by a rename, so that none is ever lost on the way.
    if (const QString problem = removeIfThere(generation(4)); !problem.isEmpty())
        return tr("L'archive %1 ne peut pas être supprimée : %2").arg(archiveName(4, day), problem);
    tell(1);
    for (int g = 3; g >= 1; --g) {
        if (QFileInfo::exists(generation(g))) {
            if (const QString problem = replace(generation(g), generation(g + 1)); !problem.isEmpty())
                return tr("L'archive %1 ne peut pas devenir %2 : %3")
                    .arg(archiveName(g, day), archiveName(g + 1, day), problem);
        }
        if (g > 1)
            tell(5 - g);
    }
    // A write a crash interrupted is rolled back first, and no one writes while the copy is made.
    const QString problem =
        Base::recover(basePath, [&] { return Catalogue::copyWhole(basePath, generation(1)); });
    if (!problem.isEmpty())
        return tr("L'archive n'a pas pu être écrite : %1").arg(problem);
    syncFolder(archives);
    tell(4);
    if (written)
        *written = generation(1);
    return {};
}

QString Safekeeping::compact(const QString& basePath) {
    const QString name = QFileInfo(basePath).fileName();
    const QString bak = bakPath(basePath);
    const QString comp = compPath(basePath);
    // What an interrupted run left: the base itself is always whole (it is only ever replaced by a rename).
    for (const QString& leftover : {comp, comp + QStringLiteral("-journal"), bak}) {
        if (const QString problem = removeIfThere(leftover); !problem.isEmpty())
            return tr("Le fichier %1, laissé par un compactage interrompu, ne peut pas être supprimé : %2")
                .arg(QFileInfo(leftover).fileName(), problem);
    }
    if (const QString problem = Base::recover(basePath, [&] { return keepSafetyCopy(basePath, bak); });
        !problem.isEmpty())
        return tr("La copie de sécurité de la base %1 n'a pas pu être faite : %2").arg(name, problem);

    const auto failed = [&](const QString& problem) {
        QFile::remove(comp); // the base is untouched; the safety copy stays until a compaction succeeds
        return tr("La base %1 n'a pas pu être compactée : %2").arg(name, problem);
    };
    {
        Connection connection(basePath);
        if (!connection.isOpen())
            return failed(explain(connection.db().lastError()));
        QSqlQuery vacuum(connection.db());
        if (!vacuum.prepare(QStringLiteral("VACUUM INTO ?")))
            return failed(explain(vacuum.lastError()));
        vacuum.addBindValue(comp);
        if (!vacuum.exec())
            return failed(explain(vacuum.lastError()));
    }
    if (const QString problem = integrityProblem(comp); !problem.isEmpty())
        return failed(problem);
    if (!syncFile(comp))
        return failed(tr("la copie compactée n'a pas pu être mise sur le disque."));
    if (const QString problem = replace(comp, basePath); !problem.isEmpty())
        return failed(problem);
    syncFolder(QFileInfo(basePath).absolutePath());
    QFile::remove(bak);
    return {};
}

QString Safekeeping::restore(Base& base, const QString& candidate) {
    const QString basePath = base.filePath();
    if (!base.isOpen() || basePath.isEmpty())
        return tr("Aucune base n'est ouverte : il n'y a rien à remplacer.");
    const QString shown = QFileInfo(candidate).fileName();
    if (const QString problem = regularFileProblem(candidate); !problem.isEmpty())
        return tr("%1 ne peut pas être restauré : %2").arg(shown, problem);

    // The archive is checked on a copy beside the base: it is never touched, and the copy is renamed in.
    const QString folder = QFileInfo(basePath).absolutePath();
    for (const QString& part : QDir(folder).entryList({QStringLiteral(".tavorin-restore*.part")},
                                                      QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder + QLatin1Char('/') + part); // one an interrupted restore left
    // Named as the catalogue names a copy in progress: hidden from it, and swept if a crash leaves it.
    const QString incoming = folder + QStringLiteral("/.tavorin-restore") +
                             QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
    const auto refuse = [&](QString problem) {
        QFile::remove(incoming);
        QFile::remove(incoming + QStringLiteral("-journal"));
        // The checks speak of the copy they looked at: the user knows the file by its own name.
        problem.replace(QFileInfo(incoming).fileName(), shown);
        return tr("%1 ne peut pas être restauré : %2").arg(shown, problem);
    };
    if (const QString problem = Catalogue::copyWhole(candidate, incoming); !problem.isEmpty())
        return refuse(problem);
    if (const QString problem = Base::problemWith(incoming); !problem.isEmpty())
        return refuse(problem);
    if (const QString problem = integrityProblem(incoming); !problem.isEmpty())
        return refuse(problem);

    const QString bak = bakPath(basePath);
    base.close();
    const auto reopen = [&] {
        return base.open(basePath);
    };
    QString problem = removeIfThere(bak);
    if (problem.isEmpty())
        problem = keepSafetyCopy(basePath, bak);
    if (!problem.isEmpty()) {
        reopen();
        return refuse(tr("la copie de sécurité de la base n'a pas pu être faite : %1").arg(problem));
    }
    if (problem = replace(incoming, basePath); !problem.isEmpty()) {
        reopen();
        QFile::remove(bak);
        return refuse(problem);
    }
    syncFolder(folder);
    if (problem = reopen(); !problem.isEmpty()) {
        // The restored file would not open: the base that was there comes back.
        replace(bak, basePath);
        syncFolder(folder);
        reopen();
        return refuse(problem);
    }
    QFile::remove(bak);
    return {};
}

} // namespace store
