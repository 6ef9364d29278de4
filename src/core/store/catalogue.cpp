#include "store/catalogue.h"

#include "store/schema.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace store {

namespace {

bool isReservedDeviceName(const QString& name) {
    // Names that Windows keeps for devices, with or without an extension.
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    return reserved.contains(name.section(QLatin1Char('.'), 0, 0).trimmed(), Qt::CaseInsensitive);
}

} // namespace

QList<Catalogue::Entry> Catalogue::entries() const {
    QList<Entry> result;
    const QDir dir(workspace_.dataFolder());
    for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        result.append({info.fileName(), info.absoluteFilePath(), info.isDir()});
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(result.begin(), result.end(),
                     [&](const Entry& a, const Entry& b) { return collator.compare(a.name, b.name) < 0; });
    return result;
}

QString Catalogue::nameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return tr("Le nom de la base est vide.");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            return tr("Le nom « %1 » contient le caractère « %2 », qu'un nom de fichier ne peut pas "
                      "contenir.")
                .arg(name, c.category() == QChar::Other_Control
                               ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                               : QString(c));
    }
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.endsWith(QLatin1Char('.')) ||
        name.endsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char(' ')) || isReservedDeviceName(name))
        return tr("« %1 » ne peut pas servir de nom de fichier.").arg(name);
    if (name.size() > 200)
        return tr("Le nom de la base est trop long (200 caractères au plus).");
    return {};
}

bool Catalogue::isBaseFile(const QFileInfo& info) {
    return info.isFile() && info.suffix().compare(Workspace::baseSuffix, Qt::CaseInsensitive) == 0;
}

QString Catalogue::copyWhole(const QString& source, const QString& target) {
    if (QFileInfo::exists(target))
        return tr("Le fichier %1 existe déjà.").arg(QFileInfo(target).fileName());
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return tr("Le fichier %1 ne peut pas être lu : %2").arg(source, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return tr("Le fichier %1 ne peut pas être écrit : %2").arg(target, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return tr("Le fichier %1 ne peut pas être lu : %2").arg(source, in.errorString());
        }
        if (out.write(chunk) != chunk.size()) {
            const QString problem = out.errorString();
            out.cancelWriting();
            out.commit();
            return tr("Le fichier %1 ne peut pas être écrit : %2").arg(target, problem);
        }
    }
    if (!out.commit())
        return tr("Le fichier %1 ne peut pas être écrit : %2").arg(target, out.errorString());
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

Catalogue::Outcome Catalogue::create(const QString& name) const {
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        return refused(problem);
    const QString target = workspace_.basePath(name);
    if (QFileInfo::exists(target))
        return exists();
    if (!workspace_.ensureDataFolder())
        return failed(tr("Le dossier %1 ne peut pas être créé.").arg(workspace_.dataFolder()));
    Outcome outcome;
    if (const QString problem = ensureTemplate(&outcome.templateRebuilt); !problem.isEmpty())
        return failed(
            tr("Le modèle %1 manque et n'a pas pu être refait : %2").arg(workspace_.templateBase(), problem));
    if (const QString problem = copyWhole(workspace_.templateBase(), target); !problem.isEmpty()) {
        outcome.status = Status::Failed;
        outcome.message = problem;
        return outcome;
    }
    outcome.path = target;
    return outcome;
}

Catalogue::Outcome Catalogue::duplicate(const QString& source, const QString& name) const {
    if (const QString problem = nameProblem(name); !problem.isEmpty())
        return refused(problem);
    const QString target = workspace_.basePath(name);
    if (QFileInfo::exists(target))
        return exists();
    if (const QString problem = copyWhole(source, target); !problem.isEmpty())
        return failed(problem);
    // The spare copy without extension is only made where nothing has that name yet; if it fails, the
    // duplicate is withdrawn so that the pair is made whole or not at all.
    const QString spare = workspace_.dataFolder() + QLatin1Char('/') + name;
    if (!QFileInfo::exists(spare)) {
        if (const QString problem = copyWhole(source, spare); !problem.isEmpty()) {
            QFile::remove(target);
            return failed(problem);
        }
    }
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
    if (!QFile::rename(path, target) && !QDir().rename(path, target))
        return failed(tr("%1 n'a pas pu être renommé.").arg(info.fileName()));
    Outcome outcome;
    outcome.path = target;
    return outcome;
}

Catalogue::Outcome Catalogue::remove(const QString& path) const {
    const QFileInfo info(path);
    const bool removed = info.isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!removed)
        return failed(tr("%1 n'a pas pu être supprimé.").arg(info.fileName()));
    return {};
}

} // namespace store
