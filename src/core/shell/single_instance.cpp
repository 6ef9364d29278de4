/*
 * Decides who owns a working folder through store::FolderLock. For the owner, it opens a local
 * server through which later starts ask it to come forward. take wraps the lock and fills
 * problem_; hold stops there, while claim goes on either to contact the owner or to start
 * listening.
 */
#include "shell/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace shell {

namespace {
const QByteArray activateMessage = QByteArrayLiteral("activate\n");
}

// The absolute path keys the lock and appears in the messages.
SingleInstance::SingleInstance(const QString& workingFolder, QObject* parent)
    : QObject(parent), folder_(QFileInfo(workingFolder).absoluteFilePath()), lock_(folder_) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& workingFolder) {
    // Only the way to reach the running program: it never decides who owns the folder.
    const QString folder = QFileInfo(workingFolder).canonicalFilePath();
    // The user name and the canonical folder are hashed together, so one folder reached by
    // different spellings gives one name per account: "tavorin-" followed by 16 hex digits.
    const QByteArray hash = QCryptographicHash::hash(
        (qEnvironmentVariable("USER") + QLatin1Char(':') + folder).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("tavorin-") + QString::fromLatin1(hash.toHex().left(16));
}

store::FolderLock::Outcome SingleInstance::take() {
    const store::FolderLock::Outcome outcome = lock_.tryLock(&problem_);
    // Only InUse gets this message; a Failed outcome keeps the lock's own reason.
    if (outcome == store::FolderLock::Outcome::InUse)
        problem_ = tr("Tavorin est ouvert sur le dossier de travail %1 : fermez-le avant de recommencer.")
                       .arg(QDir::toNativeSeparators(folder_));
    return outcome;
}

bool SingleInstance::hold() {
    return take() == store::FolderLock::Outcome::Held;
}

SingleInstance::Claim SingleInstance::claim() {
    if (const store::FolderLock::Outcome outcome = take(); outcome != store::FolderLock::Outcome::Held) {
        if (outcome == store::FolderLock::Outcome::Failed)
            return Claim::Failed;
        QLocalSocket socket;
        socket.connectToServer(serverName(folder_));
        // The owner has two seconds to accept; with no answer, as for another account, the result
        // is InUse.
        if (socket.waitForConnected(2000)) {
            socket.write(activateMessage);
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
            return Claim::BroughtForward;
        }
        return Claim::InUse;
    }
    const QString name = serverName(folder_);
    // Clears a leftover name so that listen can take it.
    QLocalServer::removeServer(name); // one a crashed run left
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Any read that contains "activate" counts, with or without its line break.
                if (socket->readAll().contains(activateMessage.trimmed()))
                    emit activationRequested();
            });
        }
    });
    server_->listen(name);
    return Claim::Claimed;
}

} // namespace shell
