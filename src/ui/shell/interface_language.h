#pragma once

#include "store/workspace.h"

#include <QString>

namespace shell {

// Puts the interface in the language of `code`: for "AR" the Arabic translations (ours and Qt's own, from
// the working folder) and right to left for every window; for any other code the French texts, left to right.
// Returns an explanation when the Arabic translations cannot be loaded (the interface then stays in French).
QString applyInterfaceLanguage(const store::Workspace& workspace, const QString& code);

} // namespace shell
