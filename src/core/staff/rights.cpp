/*
 * Decides whether the person signed in may take a manager-only action, and words the refusal.
 * allow ignores which action is asked and answers from the manager flag of the actor the base
 * holds; refusal gives one sentence for each action.
 */
#include "staff/rights.h"

namespace staff {

bool Rights::allow(const store::Base& base, Action) {
    // Every action of the list is a manager's; an agent keeps everything else.
    return base.actor().manager;
}

QString Rights::refusal(Action action) {
    switch (action) {
    case Action::DeleteContract:
        return tr("Seul un gérant peut supprimer un contrat.");
    case Action::DeleteClient:
        return tr("Seul un gérant peut supprimer un client.");
    case Action::DeleteCompany:
        return tr("Seul un gérant peut supprimer une entreprise.");
    case Action::DeleteInvoice:
        return tr("Seul un gérant peut supprimer une facture.");
    case Action::DeleteExpense:
        return tr("Seul un gérant peut supprimer une dépense.");
    case Action::RestoreArchive:
        return tr("Seul un gérant peut restaurer une archive.");
    case Action::OpenCharges:
        return tr("Seul un gérant peut consulter les charges.");
    case Action::OpenStatistics:
        return tr("Seul un gérant peut consulter les statistiques.");
    case Action::OpenAgency:
        return tr("Seul un gérant peut modifier les informations de l'agence.");
    case Action::OpenTemplateEditor:
        return tr("Seul un gérant peut modifier les modèles d'impression.");
    case Action::ManageUsers:
        return tr("Seul un gérant peut gérer les utilisateurs.");
    case Action::ReadJournal:
        return tr("Seul un gérant peut consulter le journal des modifications.");
    }
    // Reached only for a value outside the enumeration, since each enumerator returns above.
    return {};
}

} // namespace staff
