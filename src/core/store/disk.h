#pragma once

#include <QString>

class QFile;

namespace store {

// Puts what was written to `file` on the disk, not only in the system's cache.
bool syncToDisk(QFile& file);
// Puts the names given in `folder` (a file created, renamed or removed) on the disk too.
void syncFolder(const QString& folder);

// Gives `copy` the permission bits of `original` and, where the system allows it (a task run by the
// administrator), its owner and group: a file that replaces or copies a base is no more open, and no less
// usable by its owner, than the base was. Returns false when the bits could not be set.
bool keepAccessOf(const QString& original, const QString& copy);

// The file a path names once its symbolic links are followed (the path itself when it is none, or when
// the link leads nowhere): a base that is a link is worked on where its data is.
QString followLinks(const QString& path);

} // namespace store
