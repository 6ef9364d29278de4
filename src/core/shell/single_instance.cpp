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

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyFor(const QString& workingFolder) {
    const QString folder = QFileInfo(workingFolder).canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(
        (qEnvironmentVariable("USER") + QLatin1Char(':') + folder).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("tavorin-") + QString::fromLatin1(hash.toHex().left(16));
}

bool SingleInstance::hold() {
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(key_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    lock_.reset();
    return false;
}

bool SingleInstance::claim() {
    // The lock decides who is first, even when two starts race; a lock left by a crashed run is taken over.
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath(key_ + QStringLiteral(".lock")));
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        QLocalServer::removeServer(key_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = server_->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    if (socket->readAll().contains(activateMessage.trimmed()))
                        emit activationRequested();
                });
            }
        });
        server_->listen(key_);
        return true;
    }
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (socket.waitForConnected(2000)) {
        socket.write(activateMessage);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    return false;
}

} // namespace shell
