/*
 * Helpers for rewriting a base file: pushing data and folder entries to disk, copying permissions
 * and ownership, and resolving symbolic links. Each helper maps to system calls on Unix and to Qt
 * or C-runtime calls on Windows.
 */
#include "store/disk.h"

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace store {

bool syncToDisk(QFile& file) {
    // Qt's own buffer must be emptied first, or fsync would miss what is still in it.
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    return ::_commit(file.handle()) == 0;
#else
    // On other systems only the flush is done, and success is reported.
    return true;
#endif
}

void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
#else
    Q_UNUSED(folder)
#endif
}

bool keepAccessOf(const QString& original, const QString& copy) {
#ifdef Q_OS_UNIX
    struct stat status {};
    const QByteArray from = QFile::encodeName(original), to = QFile::encodeName(copy);
    if (::stat(from.constData(), &status) != 0)
        return false;
    // The owner first: changing it may clear the set-id bits, which the mode then puts back as they were.
    if (::chown(to.constData(), status.st_uid, status.st_gid) != 0)
        (void)::chown(to.constData(), uid_t(-1), status.st_gid); // not the administrator: the group, if ours
    // Masked with 07777, the permission, set-id and sticky bits are copied, but not the file type.
    return ::chmod(to.constData(), status.st_mode & 07777) == 0;
#else
    return QFile::setPermissions(copy, QFile::permissions(original));
#endif
}

QString followLinks(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    // canonicalFilePath() is empty for a link that leads nowhere, so the path is returned
    // unchanged.
    return target.isEmpty() ? path : target;
}

} // namespace store
