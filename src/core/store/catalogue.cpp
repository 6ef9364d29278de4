#include "store/catalogue.h"

#include "store/base.h"
#include "store/disk.h"
#include "store/schema.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace store {

namespace {

// What SQLite keeps beside a base while it writes. It belongs to its base: never listed on its own, never
// separated from it.
const QStringList& companionEndings() {
    static const QStringList endings = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                        QStringLiteral("-shm")};
    return endings;
}

bool isCompanion(const QString& fileName) {
    return std::any_of(companionEndings().begin(), companionEndings().end(),
                       [&](const QString& ending) { return fileName.endsWith(ending, Qt::CaseInsensitive); });
}

// A copy is written under a short hidden name, whatever the length of the name it is meant for, and named
// once it is whole and on the disk. One left by an interrupted copy is swept by the next.
const QString partPrefix = QStringLiteral(".tavorin-");
const QString partEnding = QStringLiteral(".part");

bool isPart(const QString& fileName) {
    return fileName.startsWith(partPrefix) && fileName.endsWith(partEnding);
}

QString newPart(const QString& folder) {
    return folder + QLatin1Char('/') + partPrefix + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           partEnding;
}

void sweepParts(const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isPart(name))
            QFile::remove(dir.filePath(name));
    }
}

// The most bytes of UTF-8 a file name holds on the disks the program meets. A base's longest file is its
// journal: a base whose journal could not be named could never be written.
constexpr int fileNameBytes = 255;
const QString longestEnding = QLatin1Char('.') + Workspace::baseSuffix + QStringLiteral("-journal");

bool isReservedDeviceName(const QString& name) {
    // Names that Windows keeps for devices, with or without an extension, whatever their case.
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9\u00B9\u00B2\u00B3]|LPT[0-9\u00B9\u00B2\u00B3]|CONIN\\$|"
                       "CONOUT\\$|CLOCK\\$)$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

// Writes `source` to each of `parts` in one reading and puts them on the disk. On failure none is left.
// Returns a clause for "… : %1".
QString writeCopies(const QString& source, const QStringList& parts) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Catalogue::tr("%1 ne peut pas être lu : %2").arg(QFileInfo(source).fileName(), explain(in));
    std::vector<std::unique_ptr<QFile>> outs;
    QString problem;
    for (const QString& part : parts) {
        outs.push_back(std::make_unique<QFile>(part));
        if (!outs.back()->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            problem = explain(*outs.back());
            outs.pop_back();
            break;
        }
    }
    while (problem.isEmpty() && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            problem =
                Catalogue::tr("%1 ne peut pas être lu : %2").arg(QFileInfo(source).fileName(), explain(in));
            break;
        }
        for (const auto& out : outs) {
            if (out->write(chunk) != chunk.size()) {
                problem = explain(*out);
                break;
            }
        }
    }
    for (const auto& out : outs) {
        if (problem.isEmpty() && !syncToDisk(*out))
            problem = explain(*out);
        out->close();
        if (problem.isEmpty() && out->error() != QFileDevice::NoError)
            problem = explain(*out);
    }
    if (!problem.isEmpty()) {
        for (const QString& part : parts)
            QFile::remove(part);
    }
    return problem;
}

// Gives the whole copy `part` its name `target`, never over an existing file. Returns a clause.
QString place(const QString& part, const QString& target) {
    QFile file(part);
    if (QFileInfo::exists(target))
        return Catalogue::tr("le fichier %1 existe déjà.").arg(QFileInfo(target).fileName());
    if (!file.rename(target))
        return explain(file);
    return {};
}

// Removes the journal a crash left under the name of a base that is no longer there, so that a new base of
// that name does not take it for its own. Returns an explanation on failure.
QString removeStaleCompanions(const QString& base) {
    if (QFileInfo::exists(base))
        return {};
    for (const QString& ending : companionEndings()) {
        QFile companion(base + ending);
        if (companion.exists() && !companion.remove())
            return Catalogue::tr("Le journal %1, resté sans sa base, ne peut pas être supprimé : %2")
                .arg(QFileInfo(companion.fileName()).fileName(), explain(companion));
    }
    return {};
}

// The safety copy and the compacted copy that compaction and restoring keep beside a base while they work:
// <base>.bak, <base>comp and its journal. They belong to the base that is there.
const QStringList& workingCopyEndings() {
    static const QStringList endings = {QStringLiteral(".bak"), QStringLiteral("comp"),
                                        QStringLiteral("comp-journal")};
    return endings;
}

bool isWorkingCopy(const QFileInfo& info) {
    const QString name = info.fileName();
    for (const QString& ending : workingCopyEndings()) {
        if (name.endsWith(ending) && Catalogue::isBaseFile(QFileInfo(info.absolutePath() + QLatin1Char('/') +
                                                                     name.chopped(ending.size()))))
            return true;
    }
    return false;
}

} // namespace

QList<Catalogue::Entry> Catalogue::entries() const {
    QList<Entry> result;
    const QDir dir(workspace_.dataFolder());
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (isCompanion(info.fileName()) || isPart(info.fileName()) || isWorkingCopy(info))
            continue;
        result.append({info.fileName(), info.absoluteFilePath(), info.isDir()});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(result.begin(), result.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.name, b.name) < 0; });
    return result;
}

void Catalogue::sweepLeftovers() const {
    const QString folder = workspace_.dataFolder();
    sweepParts(folder);
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (isWorkingCopy(info))
            QFile::remove(info.absoluteFilePath());
    }
}

QString Catalogue::nameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return tr("Le nom de la base est vide.");
    // Half of a surrogate pair has no UTF-8 form: the file would get another name than the one typed.
    if (!QStringView(name).isValidUtf16())
        return tr("Le nom contient un caractère incomplet (une moitié de paire UTF-16), qu'un nom de fichier "
                  "ne peut pas garder.");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return tr("Le nom « %1 » contient le caractère « %2 », qu'un nom de fichier ne peut pas "
                      "contenir.")
                .arg(name, c.category() == QChar::Other_Control
                               ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               : QString(c));
    }
    if (isReservedDeviceName(name))
        return tr("« %1 » est un nom que Windows réserve à un périphérique : il ne peut pas servir de nom de "
                  "fichier.")
            .arg(name);
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.endsWith(QLatin1Char('.')) ||
        name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' ')))
        return tr("« %1 » ne peut pas servir de nom de fichier.").arg(name);
    const qsizetype bytes = name.toUtf8().size();
    const qsizetype most = fileNameBytes - longestEnding.toUtf8().size();
    if (bytes > most)
        return tr("Le nom de la base est trop long : il occupe %1 octets sur le disque, %2 au plus sont "
                  "possibles (une lettre latine en occupe un, une lettre accentuée ou arabe deux).")
            .arg(bytes)
            .arg(most);
    return {};
}

bool Catalogue::isBaseFile(const QFileInfo& info) {
    return info.isFile() && info.suffix().compare(Workspace::baseSuffix, Qt::CaseInsensitive) == 0;
}

namespace {

// Copies `source` to `target` under a temporary name, then names it. Returns a clause for "… : %1".
QString copyTo(const QString& source, const QString& target) {
    if (QFileInfo::exists(target))
        return Catalogue::tr("le fichier %1 existe déjà.").arg(QFileInfo(target).fileName());
    const QString folder = QFileInfo(target).absolutePath();
    const QString part = newPart(folder);
    QString problem = writeCopies(source, {part});
    if (problem.isEmpty())
        problem = place(part, target);
    if (!problem.isEmpty()) {
        QFile::remove(part);
        return problem;
    }
    syncFolder(folder);
    return {};
}

} // namespace

QString Catalogue::copyWhole(const QString& source, const QString& target) {
    if (const QString problem = copyTo(source, target); !problem.isEmpty())
        return tr("%1 n'a pas pu être écrit : %2").arg(QFileInfo(target).fileName(), problem);
    return {};
}

QString Catalogue::ensureTemplate(bool* rebuilt) const {
    if (rebuilt)
        *rebuilt = false;
    if (QFileInfo::exists(workspace_.templateBase()))
        return {};
    const QString problem = schema::createEmptyBase(workspace_.templateBase());
    if (problem.isEmpty() && rebuilt)
        *rebuilt = true;
    return problem;
}

QString Catalogue::templateRebuiltNotice() {
    return tr("Le modèle de base location.NEW manquait : il a été refait à partir du schéma du programme.");
}

std::optional<Catalogue::Outcome> Catalogue::refusedTarget(const QString& name) const {
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        return refused(problem);
    if (QFileInfo::exists(workspace_.basePath(name)))
        return exists();
    if (!workspace_.ensureDataFolder())
        return failed(tr("Le dossier %1 ne peut pas être créé.").arg(workspace_.dataFolder()));
    return std::nullopt;
}

Catalogue::Outcome Catalogue::create(const QString& name) const {
    if (const std::optional<Outcome> refusal = refusedTarget(name))
        return *refusal;
    const QString target = workspace_.basePath(name);
    Outcome outcome;
    if (const QString problem = ensureTemplate(&outcome.templateRebuilt); !problem.isEmpty()) {
        outcome.status = Status::Failed;
        outcome.message =
            tr("Le modèle %1 manque et n'a pas pu être refait : %2").arg(workspace_.templateBase(), problem);
        return outcome;
    }
    sweepParts(workspace_.dataFolder());
    QString problem = removeStaleCompanions(target);
    if (problem.isEmpty())
        problem = Base::recover(workspace_.templateBase(),
                                [&] { return copyTo(workspace_.templateBase(), target); });
    if (!problem.isEmpty()) {
        outcome.status = Status::Failed;
        outcome.message =
            tr("La base %1 n'a pas pu être créée : %2").arg(QFileInfo(target).fileName(), problem);
        return outcome;
    }
    outcome.path = target;
    return outcome;
}

Catalogue::Outcome Catalogue::duplicate(const QString& source, const QString& name) const {
    if (const std::optional<Outcome> refusal = refusedTarget(name))
        return *refusal;
    const QString target = workspace_.basePath(name);
    const QString folder = workspace_.dataFolder();
    sweepParts(folder);
    // The spare copy without extension is only made where nothing has that name yet.
    const QString spare = folder + QLatin1Char('/') + name;
    const bool makeSpare = !QFileInfo::exists(spare) && !QFileInfo(spare).isSymLink();
    const QString targetName = QFileInfo(target).fileName();

    const QString problem = Base::recover(source, [&]() -> QString {
        const QString basePart = newPart(folder);
        const QString sparePart = newPart(folder);
        QStringList parts{basePart};
        if (makeSpare)
            parts << sparePart;
        QString why = writeCopies(source, parts);
        if (why.isEmpty()) {
            for (const QString& part : std::as_const(parts))
                keepAccessOf(source, part);
            why = removeStaleCompanions(target);
        }
        // Every byte is on the disk: now the names, the base last, so that a listed base always has its
        // spare.
        bool sparePlaced = false;
        if (why.isEmpty() && makeSpare) {
            why = place(sparePart, spare);
            sparePlaced = why.isEmpty();
        }
        if (why.isEmpty())
            why = place(basePart, target);
        if (why.isEmpty()) {
            syncFolder(folder);
            return {};
        }
        for (const QString& part : std::as_const(parts))
            QFile::remove(part);
        if (sparePlaced)
            QFile::remove(spare);
        return tr("La copie %1 n'a pas pu être faite : %2").arg(targetName, why);
    });
    if (!problem.isEmpty())
        return failed(problem);
    Outcome outcome;
    outcome.path = target;
    return outcome;
}

Catalogue::Outcome Catalogue::rename(const QString& path, const QString& name) const {
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        return refused(problem);
    const QFileInfo info(path);
    const bool isBase = isBaseFile(info);
    const QString typed = name.endsWith(QLatin1Char('.') + Workspace::baseSuffix, Qt::CaseInsensitive)
                              ? name.chopped(Workspace::baseSuffix.size() + 1)
                              : name;
    const QString target =
        isBase ? workspace_.basePath(typed) : info.absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo(target).absoluteFilePath() == info.absoluteFilePath())
        return {};
    if (QFileInfo::exists(target) &&
        QFileInfo(target).canonicalFilePath() != info.canonicalFilePath()) // a change of case only
        return exists();
    const bool isFile = info.isFile() && !info.isSymLink();
    if (isFile) {
        // The base moves with what SQLite needs of it: an interrupted write is undone first.
        if (const QString problem = Base::recover(path); !problem.isEmpty())
            return failed(problem);
        if (const QString problem = removeStaleCompanions(target); !problem.isEmpty())
            return failed(problem);
    }
    QFile file(path);
    if (!file.rename(target) && !QDir().rename(path, target))
        return failed(tr("%1 n'a pas pu être renommé : %2").arg(info.fileName(), explain(file)));
    if (isFile) {
        // What is left under the old name was not needed to recover the base: it would only mislead a later
        // base of that name.
        for (const QString& ending : companionEndings())
            QFile::remove(path + ending);
    }
    syncFolder(info.absolutePath());
    Outcome outcome;
    outcome.path = target;
    return outcome;
}

Catalogue::Outcome Catalogue::remove(const QString& path) const {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir(path).removeRecursively())
            return failed(tr("%1 n'a pas pu être supprimé.").arg(info.fileName()));
        return {};
    }
    if (info.isFile() && !info.isSymLink()) {
        // Undone first, so that a failure below leaves a sound base; a base that cannot be recovered still
        // goes, with its journal.
        if (const QString problem = Base::recover(path); !problem.isEmpty())
            qWarning().noquote() << problem;
    }
    QFile file(path);
    if (!file.remove())
        return failed(tr("%1 n'a pas pu être supprimé : %2").arg(info.fileName(), explain(file)));
    for (const QString& ending : companionEndings())
        QFile::remove(path + ending);
    syncFolder(info.absolutePath());
    return {};
}

} // namespace store
