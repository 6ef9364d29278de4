#pragma once

#include <QCoreApplication>
#include <QString>

namespace store {

// Who owns a working folder: a lock file in the folder itself, held with the system's file locking, so
// that it belongs to the folder whatever account, temporary folder or environment a program starts from,
// and is released by the system when its holder ends, even by a crash.
class FolderLock {
    Q_DECLARE_TR_FUNCTIONS(store::FolderLock)

public:
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Outcome { Held, InUse, Failed };
    // Takes the folder without waiting. InUse: another program holds it. Failed: the lock file cannot be
    // made or opened; `problem` says why (for the user, in full).
    Outcome tryLock(QString* problem = nullptr);
    bool isHeld() const { return handle_ >= 0; }
    void unlock();

    // The lock file's name, in the working folder.
    static inline const QString fileName = QStringLiteral("tavorin.lock");

private:
    QString path_;
    qintptr handle_ = -1;
};

} // namespace store
