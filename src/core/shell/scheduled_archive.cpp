/*
 * Archives and then compacts one base with no window. It checks the destination, holds the working
 * folder for the run, picks the base, checks it, writes the archive and compacts it. Each step
 * stops at the first failure, with the reason in problem.
 */
#include "shell/scheduled_archive.h"

#include "shell/single_instance.h"
#include "store/catalogue.h"
#include "store/safekeeping.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

ScheduledArchive::Result ScheduledArchive::run(const store::Workspace& workspace, const QString& folder,
                                               const QString& baseName, const QDate& day) {
    Result result;
    // A blank destination is refused before the folder is taken, so nothing is touched.
    if (folder.trimmed().isEmpty()) {
        result.problem = tr("Choisissez un emplacement pour l'information");
        return result;
    }
    // The instance lives until the function returns, so the folder stays held through both archive
    // and compaction.
    SingleInstance instance(SingleInstance::keyFor(workspace.root()));
    if (!instance.hold()) {
        result.problem = tr("Tavorin est ouvert sur le dossier de travail %1 : fermez-le avant d'archiver.")
                             .arg(QDir::toNativeSeparators(workspace.root()));
        return result;
    }

    QString path;
    if (!baseName.isEmpty()) {
        // completeBaseName drops only the last suffix: "Oran.tvb" gives "Oran". A name without the
        // suffix is used as typed.
        const QString name =
            baseName.endsWith(QLatin1Char('.') + store::Workspace::baseSuffix, Qt::CaseInsensitive)
                ? QFileInfo(baseName).completeBaseName()
                : baseName;
        path = workspace.basePath(name);
    } else {
        QStringList bases;
        for (const store::Catalogue::Entry& entry : store::Catalogue(workspace).entries()) {
            if (store::Catalogue::isBaseFile(QFileInfo(entry.path)))
                bases << entry.path;
        }
        // With no name given, exactly one base is required; none and several get different
        // messages.
        if (bases.size() != 1) {
            result.problem =
                bases.isEmpty()
                    ? tr("Le dossier %1 ne contient aucune base.")
                          .arg(QDir::toNativeSeparators(workspace.dataFolder()))
                    : tr("Le dossier %1 contient plusieurs bases : nommez celle à archiver avec --base.")
                          .arg(QDir::toNativeSeparators(workspace.dataFolder()));
            return result;
        }
        path = bases.first();
    }
    if (const QString problem = store::Base::problemWith(path); !problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    QString written;
    if (const QString problem = store::Safekeeping::archive(path, folder, day, &written);
        !problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    result.report = tr("Archive écrite : %1").arg(QDir::toNativeSeparators(written));
    // Compaction comes only after the archive is written. If it fails, the report still names the
    // archive but ok stays false.
    if (const QString problem = store::Safekeeping::compact(path); !problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    result.report += QLatin1Char('\n') + tr("Base compactée : %1").arg(QDir::toNativeSeparators(path));
    result.ok = true;
    return result;
}

} // namespace shell
