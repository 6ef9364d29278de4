#pragma once

#include "store/folder_lock.h"

#include <QObject>
#include <QString>

class QLocalServer;

namespace shell {

// One running program per working folder, whoever starts it: a second start asks the first to come forward
// and ends. The folder's own lock decides (store::FolderLock); the request to come forward goes through a
// local socket of the user's, and simply fails for another account.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString& workingFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        Claimed,        // this is the only instance; it listens for later starts
        BroughtForward, // another instance has the folder and has been asked to come forward
        InUse,          // another instance has the folder and could not be reached (another account)
        Failed,         // the folder's lock cannot be taken at all; see problem()
    };
    Claim claim();
    // Takes the working folder without listening for later starts (a task run with no window): false when
    // another program has it, with the reason in problem().
    bool hold();
    // Why claim() or hold() did not take the folder, for the user.
    QString problem() const { return problem_; }

signals:
    // A later start asked this instance to come forward.
    void activationRequested();

private:
    static QString serverName(const QString& workingFolder);
    store::FolderLock::Outcome take();

    QString folder_;
    store::FolderLock lock_;
    QString problem_;
    QLocalServer* server_ = nullptr;
};

} // namespace shell
