/*
 * Runs the tasks that work with no window: archive, restore and full check of a base in data/.
 * Each task first has heldBase take the working folder and then resolve the base. The base comes
 * from a name given from outside or, when none is given, from the one base the catalogue lists.
 * The task then calls store::Safekeeping and turns its answer into a Result, whose report and
 * problem go to the outputs. failure and success build the two plain outcomes.
 */
#include "shell/scheduled_tasks.h"

#include "shell/single_instance.h"
#include "store/base.h"
#include "store/catalogue.h"
#include "store/safekeeping.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {

ScheduledTasks::Result failure(const QString& problem) {
    ScheduledTasks::Result result;
    result.problem = problem;
    return result;
}

ScheduledTasks::Result success(const QString& report) {
    ScheduledTasks::Result result;
    result.ok = true;
    result.report = report;
    return result;
}

} // namespace

QString ScheduledTasks::basePathOf(const store::Workspace& workspace, const QString& baseName, bool mustExist,
                                   QString* problem) {
    if (!baseName.isEmpty()) {
        // The suffix is matched without regard to case and cut by its length plus the dot, so
        // "Oran.TVB" and "Oran" both give "Oran".
        const QString name =
            baseName.endsWith(QLatin1Char('.') + store::Workspace::baseSuffix, Qt::CaseInsensitive)
                ? baseName.chopped(store::Workspace::baseSuffix.size() + 1)
                : baseName;
        // A name from outside stays inside data/: the catalogue's own rules refuse separators and "..".
        if (const QString why = store::Catalogue::nameProblem(name); !why.isEmpty()) {
            *problem = tr("--base attend le nom d'une base du dossier %1, pas un chemin : %2")
                           .arg(QDir::toNativeSeparators(workspace.dataFolder()), why);
            return {};
        }
        const QString path = workspace.basePath(name);
        // Checked only when the task reads an existing base; restore passes false because it may
        // create the base.
        if (mustExist && !store::Catalogue::isBaseFile(QFileInfo(path))) {
            *problem = tr("Le dossier %1 ne contient pas de base %2.")
                           .arg(QDir::toNativeSeparators(workspace.dataFolder()), QFileInfo(path).fileName());
            return {};
        }
        return path;
    }
    QStringList bases;
    for (const store::Catalogue::Entry& entry : store::Catalogue(workspace).entries()) {
        if (store::Catalogue::isBaseFile(QFileInfo(entry.path)))
            bases << entry.path;
    }
    // Without a name, a base is chosen only when the catalogue holds exactly one base file.
    if (bases.size() == 1)
        return bases.first();
    *problem = bases.isEmpty()
                   ? tr("Le dossier %1 ne contient aucune base.")
                         .arg(QDir::toNativeSeparators(workspace.dataFolder()))
                   : tr("Le dossier %1 contient plusieurs bases : nommez celle à traiter avec --base.")
                         .arg(QDir::toNativeSeparators(workspace.dataFolder()));
    return {};
}

// The folder is taken before the name is resolved, so it is already held when the base is looked
// up. instance belongs to the caller, whose frame keeps the folder held until the task returns.
QString ScheduledTasks::heldBase(SingleInstance& instance, const store::Workspace& workspace,
                                 const QString& baseName, bool mustExist, QString* problem) {
    // The message is the instance's own, which names the folder when another program has it.
    if (!instance.hold()) {
        *problem = instance.problem();
        return {};
    }
    return basePathOf(workspace, baseName, mustExist, problem);
}

ScheduledTasks::Result ScheduledTasks::archive(const store::Workspace& workspace, const QString& folder,
                                               const QString& baseName, const QDate& day) {
    if (folder.trimmed().isEmpty())
        return failure(tr("Choisissez un emplacement pour l'information"));
    SingleInstance instance(workspace.root());
    QString problem;
    const QString path = heldBase(instance, workspace, baseName, true, &problem);
    if (path.isEmpty())
        return failure(problem);
    // The base's own check runs before anything is written to the destination.
    if (problem = store::Base::problemWith(path); !problem.isEmpty())
        return failure(problem);
    QString written;
    if (problem = store::Safekeeping::archive(path, folder, day, &written); !problem.isEmpty())
        return failure(problem);
    Result result;
    result.report = tr("Archive écrite : %1").arg(QDir::toNativeSeparators(written));
    // The archive is already written here, so a compaction failure keeps its line in the report
    // beside the problem, with ok false.
    if (problem = store::Safekeeping::compact(path); !problem.isEmpty()) {
        result.problem = problem;
        return result;
    }
    result.report += QLatin1Char('\n') + tr("Base compactée : %1").arg(QDir::toNativeSeparators(path));
    result.ok = true;
    return result;
}

ScheduledTasks::Result ScheduledTasks::restore(const store::Workspace& workspace, const QString& archivePath,
                                               const QString& baseName) {
    if (archivePath.trimmed().isEmpty())
        return failure(
            tr("Vous devez choisir l'archive appropriée pour la recherche d'information complète"));
    SingleInstance instance(workspace.root());
    QString problem;
    const QString path = heldBase(instance, workspace, baseName, false, &problem);
    if (path.isEmpty())
        return failure(problem);
    // data/ may not exist yet when the base is to be made from the archive, so it is created
    // first.
    if (!workspace.ensureDataFolder())
        return failure(
            store::Catalogue::tr("Le dossier %1 ne peut pas être créé.").arg(workspace.dataFolder()));
    store::Base base;
    QString keptAs;
    // The callback opens the file at path through a local store::Base, passing on whether its
    // pages are to be checked. keptAs comes back non-empty when a damaged base was set aside.
    problem = store::Safekeeping::restoreFile(
        path, archivePath, [&](bool pagesChecked) { return base.open(path, {}, pagesChecked); }, &keptAs);
    if (!problem.isEmpty())
        return failure(problem);
    QString report = tr("Extraction de l'information a bien été") + QLatin1Char('\n') +
                     tr("Base restaurée : %1").arg(QDir::toNativeSeparators(path));
    if (!keptAs.isEmpty())
        report += QLatin1Char('\n') + tr("La base endommagée qu'elle remplace est gardée sous le nom %1.")
                                          .arg(QFileInfo(keptAs).fileName());
    return success(report);
}

ScheduledTasks::Result ScheduledTasks::check(const store::Workspace& workspace, const QString& baseName) {
    SingleInstance instance(workspace.root());
    QString problem;
    const QString path = heldBase(instance, workspace, baseName, true, &problem);
    if (path.isEmpty())
        return failure(problem);
    // The message from verify is the whole failure; on success the report names the base's path.
    if (problem = store::Safekeeping::verify(path); !problem.isEmpty())
        return failure(problem);
    return success(tr("La base %1 est saine.").arg(QDir::toNativeSeparators(path)));
}

} // namespace shell
