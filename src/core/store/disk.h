#pragma once

#include <QString>

class QFile;

namespace store {

// Puts what was written to `file` on the disk, not only in the system's cache.
bool syncToDisk(QFile& file);
// Puts the names given in `folder` (a file created, renamed or removed) on the disk too.
void syncFolder(const QString& folder);

} // namespace store
