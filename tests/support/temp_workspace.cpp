#include "support/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace testing {

// A fixture that cannot be made is no test at all: the program stops and says why, rather than running the
// test on a half-made folder (QVERIFY would only leave the constructor).
TempWorkspace::TempWorkspace() : workspace_(dir_.path()) {
    if (!dir_.isValid())
        qFatal("no temporary working folder: %s", qPrintable(dir_.errorString()));
    if (!QDir().mkpath(workspace_.dataFolder()))
        qFatal("cannot make %s", qPrintable(workspace_.dataFolder()));
    if (!QFile::copy(QStringLiteral(TAVORIN_BUILD_WORKDIR "/location.NEW"), workspace_.templateBase()))
        qFatal("cannot copy the template base from %s", TAVORIN_BUILD_WORKDIR);
    QFile language(workspace_.languageFile());
    if (!language.open(QIODevice::WriteOnly) || language.write("FR\n") != 3)
        qFatal("cannot write %s", qPrintable(workspace_.languageFile()));
}

QString TempWorkspace::addBase(const QString& name) const {
    const QString path = workspace_.basePath(name);
    if (!QFile::copy(workspace_.templateBase(), path))
        qFatal("cannot copy the template base");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void TempWorkspace::installTranslations() const {
    for (const char* name : {"tavorin_ar.qm", "qtbase_ar.qm", "qtbase_fr.qm"})
        QFile::copy(QStringLiteral(TAVORIN_BUILD_WORKDIR "/") + QLatin1String(name),
                    root() + '/' + QLatin1String(name));
}

void TempWorkspace::installTemplates() const {
    // From the sources, not from the build's working folder, which keeps what was laid out first.
    for (const QString& folder : {QStringLiteral("etat_fr"), QStringLiteral("etat_Ar")}) {
        const QDir source(QStringLiteral(TAVORIN_SOURCE_RESOURCES "/") + folder);
        QDir().mkpath(root() + '/' + folder);
        for (const QString& name : source.entryList({QStringLiteral("*.html")}, QDir::Files))
            QFile::copy(source.filePath(name), root() + '/' + folder + '/' + name);
    }
}

QString TempWorkspace::addFile(const QString& fileName, const QByteArray& bytes) const {
    const QString path = workspace_.dataFolder() + QLatin1Char('/') + fileName;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write a test file");
    return path;
}

} // namespace testing
