#pragma once

#include "reports/report.h"
#include "staff/journal.h"

#include <QCoreApplication>
#include <QDate>

#include <optional>

namespace staff {

// The printed journal, template Journal:
//   Journal   one row: the filter as printed (du, au, utilisateur, table, cle), the day it is printed (date)
//             and the number of changes (nombre)
//   lignes    one row per change, newest first: quand (dd/MM/yyyy HH:mm:ss), qui, tabl, cle, operation, and
//             colonnes, the columns it touched (colonne, avant, apres)
//   Agence    the agency's row
class JournalReport {
    Q_DECLARE_TR_FUNCTIONS(staff::JournalReport)

public:
    // Beyond this, a printed journal is a book nobody reads: the filter must be narrowed first.
    static constexpr int limit = 5000;

    explicit JournalReport(const store::Base& base) : base_(base) {}

    // The journal of `filter`, or nothing with the reason in `problem` (too many changes, none at all).
    std::optional<reports::Report> printed(const JournalFilter& filter, const QDate& printedOn,
                                           QString* problem) const;

    static QString tooMany(int count);
    static QString nothingToPrint();

private:
    const store::Base& base_;
};

} // namespace staff
