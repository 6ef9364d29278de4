#pragma once

#include "store/workspace.h"

#include <QTemporaryDir>

namespace testing {

// A fresh working folder for one test: data/, the template base built by the build, LAN.DLL in French.
// TAVORIN_BUILD_WORKDIR is the working folder the build lays out.
class TempWorkspace {
public:
    TempWorkspace();

    const store::Workspace& workspace() const { return workspace_; }
    QString root() const { return dir_.path(); }
    // A new base data/<name>.tvb copied from the template; returns its path.
    QString addBase(const QString& name) const;
    // Copies the compiled translations the build laid out, and the report templates of both languages as the
    // sources hold them.
    void installTranslations() const;
    void installTemplates() const;
    // Writes `bytes` to data/<fileName>; returns its path.
    QString addFile(const QString& fileName, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
    store::Workspace workspace_;
};

} // namespace testing
