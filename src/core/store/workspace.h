#pragma once

#include <QString>

namespace store {

// Every path of the working folder. The program and its tests never build such a path by hand.
class Workspace {
public:
    explicit Workspace(const QString& root);

    QString root() const { return root_; }
    QString dataFolder() const;   // data/: one file per base
    QString templateBase() const; // location.NEW: the empty base every new base is copied from
    QString languageFile() const; // LAN.DLL
    QString frenchReports() const;
    QString arabicReports() const;
    // The report folder of a language code, empty when the code is neither "FR" nor "AR".
    QString reportFolder(const QString& languageCode) const;
    // data/<name>.tvb
    QString basePath(const QString& name) const;

    // Creates data/ when it is missing; false if it cannot be created.
    bool ensureDataFolder() const;

    static inline const QString baseSuffix = QStringLiteral("tvb");

private:
    QString root_;
};

} // namespace store
