#pragma once

#include "reports/report.h"

#include <QSqlDatabase>

namespace customers {

// The agency's letterhead: the first row of Agence (empty when there is none), as every document prints it.
reports::Report::Dataset agencyDataset(const QSqlDatabase& db);

} // namespace customers
