#pragma once

#include "reports/report.h"
#include "shell/navigation.h"
#include "store/base.h"

#include <QSqlDatabase>

#include <optional>

namespace shell {

// The blank contract form a side-menu entry prints: its template with the agency's letterhead, and the block
// that does not apply hidden (the driver block without a driver, the no-driver notice with one). Nothing for
// the other entries.
std::optional<reports::Report> blankContractForm(Screen screen, const QSqlDatabase& db);
inline std::optional<reports::Report> blankContractForm(Screen screen, const store::Base& base) {
    return blankContractForm(screen, base.database());
}

} // namespace shell
