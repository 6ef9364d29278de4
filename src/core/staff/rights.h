#pragma once

#include "store/base.h"

#include <QCoreApplication>
#include <QString>

namespace staff {

// What only a manager may do, once a base has users. Without users everyone may do everything.
enum class Action {
    DeleteContract,
    DeleteClient,
    DeleteCompany,
    DeleteInvoice,
    DeleteExpense,
    RestoreArchive,
    OpenCharges,
    OpenStatistics,
    OpenAgency,
    OpenTemplateEditor,
    ManageUsers,
    ReadJournal,
};

inline constexpr Action everyAction[] = {
    Action::DeleteContract, Action::DeleteClient,       Action::DeleteCompany, Action::DeleteInvoice,
    Action::DeleteExpense,  Action::RestoreArchive,     Action::OpenCharges,   Action::OpenStatistics,
    Action::OpenAgency,     Action::OpenTemplateEditor, Action::ManageUsers,   Action::ReadJournal,
};

struct Rights {
    Q_DECLARE_TR_FUNCTIONS(staff::Rights)

public:
    // Whoever is signed in on `base` may do `action`.
    static bool allow(const store::Base& base, Action action);
    // Why someone who is no manager may not: a sentence of its own.
    static QString refusal(Action action);
};

} // namespace staff
