/*
 * Picks, for each of four blank-contract screens, a template and the one block to hide, and builds
 * a report whose only data is the agency dataset; any other screen yields no report.
 */
#include "shell/blank_forms.h"

#include "customers/agency.h"

namespace shell {

std::optional<reports::Report> blankContractForm(Screen screen, const QSqlDatabase& db) {
    QString templateName;
    QString hidden;
    // Client and company forms use two different templates; with or without a driver, only the
    // block name passed to hidden changes.
    switch (screen) {
    case Screen::BlankClientFormWithoutDriver:
        templateName = QStringLiteral("Contrat_virg");
        hidden = QStringLiteral("rich1");
        break;
    case Screen::BlankClientFormWithDriver:
        templateName = QStringLiteral("Contrat_virg");
        hidden = QStringLiteral("memo3");
        break;
    case Screen::BlankCompanyFormWithoutDriver:
        templateName = QStringLiteral("Contrat_soc_vir");
        hidden = QStringLiteral("Rich1");
        break;
    case Screen::BlankCompanyFormWithDriver:
        templateName = QStringLiteral("Contrat_soc_vir");
        hidden = QStringLiteral("memo6");
        break;
    default:
        return std::nullopt;
    }
    reports::Report report;
    report.templateName = templateName;
    // The letterhead is the only data: every other line of the form stays blank, to be filled by hand.
    report.datasets.insert(QStringLiteral("Agence"), customers::agencyDataset(db));
    report.hidden << hidden;
    return report;
}

} // namespace shell
