/*
 * Derives every path of the working folder from one root, made absolute once at construction, so a
 * relative root resolves against the current directory of that moment. Each getter appends a fixed
 * name to the root; reportFolder picks a report folder by language code.
 */
#include "store/workspace.h"

#include <QDir>
#include <QFileInfo>

namespace store {

Workspace::Workspace(const QString& root) : root_(QFileInfo(root).absoluteFilePath()) {}

QString Workspace::dataFolder() const {
    return root_ + QStringLiteral("/data");
}
QString Workspace::templateBase() const {
    return root_ + QStringLiteral("/location.NEW");
}
QString Workspace::languageFile() const {
    return root_ + QStringLiteral("/LAN.DLL");
}
QString Workspace::frenchReports() const {
    return root_ + QStringLiteral("/etat_fr");
}
QString Workspace::arabicReports() const {
    return root_ + QStringLiteral("/etat_Ar");
}

// The match is exact: "fr" or "Fr" gives an empty path.
QString Workspace::reportFolder(const QString& languageCode) const {
    if (languageCode == QLatin1String("FR"))
        return frenchReports();
    if (languageCode == QLatin1String("AR"))
        return arabicReports();
    return {};
}

// For the name "main" this gives <root>/data/main.tvb.
QString Workspace::basePath(const QString& name) const {
    return dataFolder() + QLatin1Char('/') + name + QLatin1Char('.') + baseSuffix;
}

// mkpath also returns true when data/ already exists.
bool Workspace::ensureDataFolder() const {
    return QDir().mkpath(dataFolder());
}

} // namespace store
