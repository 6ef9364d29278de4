#include "store/folder_lock.h"

#include "store/base.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace store {

FolderLock::FolderLock(const QString& folder) : path_(QDir(folder).absoluteFilePath(fileName)) {}

FolderLock::~FolderLock() {
    unlock();
}

FolderLock::Outcome FolderLock::tryLock(QString* problem) {
    if (isHeld())
        return Outcome::Held;
    const QString folder = QDir::toNativeSeparators(QFileInfo(path_).absolutePath());
    const auto failed = [&](int code) {
        if (problem)
            *problem =
                tr("Le dossier de travail %1 ne peut pas être réservé à ce programme (fichier %2) : %3")
                    .arg(folder, fileName, explainSystemError(code, path_));
        return Outcome::Failed;
    };
#if defined(Q_OS_UNIX)
    // flock() locks belong to the open file, not to the process: a second opening in this very process is
    // refused too, and the system drops the lock when the holder ends, however it ends.
    const QByteArray name = QFile::encodeName(path_);
    int handle = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (handle < 0 && (errno == EACCES || errno == EROFS)) {
        // Made by another account, or a folder this one cannot write: an existing lock file is enough.
        const int refused = errno;
        handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (handle < 0)
            return failed(errno == ENOENT ? refused : errno);
    }
    if (handle < 0)
        return failed(errno);
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(handle);
        if (code == EWOULDBLOCK)
            return Outcome::InUse;
        return failed(code);
    }
    // Whoever may write in the folder may take it after this one.
    struct stat folderStatus {};
    if (::stat(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), &folderStatus) == 0)
        ::fchmod(handle, folderStatus.st_mode & 0666);
    handle_ = handle;
#elif defined(Q_OS_WIN)
    HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t*>(path_.utf16()), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return failed(EACCES);
    OVERLAPPED whole{};
    if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        const DWORD code = ::GetLastError();
        ::CloseHandle(handle);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
            return Outcome::InUse;
        return failed(EACCES);
    }
    handle_ = reinterpret_cast<qintptr>(handle);
#else
    return failed(0);
#endif
    return Outcome::Held;
}

void FolderLock::unlock() {
    if (!isHeld())
        return;
#if defined(Q_OS_UNIX)
    ::close(int(handle_)); // releases the lock; the file stays, for the next holder
#elif defined(Q_OS_WIN)
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
#endif
    handle_ = -1;
}

} // namespace store
