/*
 * Provides a factory for each screen the main window can open, and wires each new screen's
 * requests back to the main window. Each factory builds a new widget under the parent that open()
 * passes in, giving it the window's workspace, base and current language code where the screen
 * takes them. Requests that replace the calling screen, such as a contract from the planning or a
 * sign-in after users are created, are queued. That way the replacing work runs after the emitting
 * screen's handler has returned, since opening a sheet closes the docked screens. Contract sheets
 * are not listed here; they are opened through the main window's contract slots.
 */
#include "shell/screens.h"

#include "accounts/charge_screen.h"
#include "accounts/statistics_screen.h"
#include "billing/invoice_screen.h"
#include "billing/price_list_screen.h"
#include "billing/proforma_screen.h"
#include "contracts/contract_lists_dialog.h"
#include "contracts/contract_search_screen.h"
#include "contracts/planning_screen.h"
#include "customers/agency_screen.h"
#include "customers/customer_file_screen.h"
#include "fleet/expense_screen.h"
#include "fleet/vehicle_register.h"
#include "shell/blank_forms.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "staff/journal_screen.h"
#include "staff/sign_in_dialog.h"
#include "staff/users_dialog.h"
#include "store/restore_dialog.h"

#include <QCoreApplication>

namespace shell {

void provideScreens(MainWindow& window) {
    // An empty factory is enough for the catalogue: provide() enables its entry, and open() sends
    // that screen to openCatalogue() before it looks for a factory.
    window.provide(Screen::Catalogue, {});
    // Clients and companies share one screen class; the pair picks the kind for each entry.
    for (const auto& [screen, kind] :
         {std::pair{Screen::ClientFile, customers::CustomerFileScreen::Kind::Clients},
          std::pair{Screen::CompanyFile, customers::CustomerFileScreen::Kind::Companies}}) {
        window.provide(screen, [&window, kind](QWidget* parent) {
            auto* file = new customers::CustomerFileScreen(window.workspace(), window.base(),
                                                           window.languageCode(), kind, parent);
            // A request for a new contract from a client file opens an individual contract, and
            // one from a company file opens a company contract.
            const auto contractKind = kind == customers::CustomerFileScreen::Kind::Clients
                                          ? contracts::Kind::Individual
                                          : contracts::Kind::Company;
            QObject::connect(file, &customers::CustomerFileScreen::contractRequested, &window,
                             [&window, contractKind](const QString& customer) {
                                 window.openNewContract(contractKind, customer);
                             });
            return file;
        });
    }
    for (const auto& [screen, kind] : {std::pair{Screen::ClientContractSearch, contracts::Kind::Individual},
                                       std::pair{Screen::CompanyContractSearch, contracts::Kind::Company}}) {
        window.provide(screen, [&window, kind](QWidget* parent) {
            auto* search = new contracts::ContractSearchScreen(window.workspace(), window.base(),
                                                               window.languageCode(), kind, parent);
            QObject::connect(search, &contracts::ContractSearchScreen::newContractRequested, &window,
                             &MainWindow::openNewContract);
            QObject::connect(search, &contracts::ContractSearchScreen::modifyRequested, &window,
                             &MainWindow::openStoredContract);
            // A returned vehicle changes the fleet's alerts, so the dashboard counts are refreshed
            // half a second later.
            QObject::connect(search, &contracts::ContractSearchScreen::vehicleReturned, &window,
                             &MainWindow::armAlerts);
            return search;
        });
    }
    window.provide(Screen::ContractLists, [&window](QWidget* parent) {
        return new contracts::ContractListsDialog(window.workspace(), window.base(), window.languageCode(),
                                                  parent);
    });
    window.provide(Screen::Restore, [&window](QWidget* parent) {
        return new store::RestoreDialog(window.workspace(), window.base(), parent);
    });
    window.provide(Screen::Agency, [&window](QWidget* parent) {
        return new customers::AgencyScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::Invoices, [&window](QWidget* parent) {
        return new billing::InvoiceScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::ProformaInvoice, [&window](QWidget* parent) {
        return new billing::ProformaScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::VehicleExpenses, [&window](QWidget* parent) {
        return new fleet::ExpenseScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::PriceList, [&window](QWidget* parent) {
        return new billing::PriceListScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::Statistics, [&window](QWidget* parent) {
        // The statistics screen is the only one here built from the base and language code without
        // the workspace.
        return new accounts::StatisticsScreen(window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::Planning, [&window](QWidget* parent) {
        auto* planning =
            new contracts::PlanningScreen(window.workspace(), window.base(), window.languageCode(), parent);
        // Later, once the board's double-click has returned: the sheet takes the planning's place.
        QObject::connect(planning, &contracts::PlanningScreen::contractRequested, &window,
                         [&window](contracts::Kind kind, const QString& number) {
                             QMetaObject::invokeMethod(
                                 &window,
                                 [&window, kind, number] { window.openStoredContract(kind, number); },
                                 Qt::QueuedConnection);
                         });
        QObject::connect(planning, &contracts::PlanningScreen::bookingToContract, &window,
                         [&window](const contracts::Reservation& booking) {
                             // The booking is captured by value, so the queued call still has it
                             // after the signal's argument has gone.
                             QMetaObject::invokeMethod(
                                 &window, [&window, booking] { window.openBookedContract(booking); },
                                 Qt::QueuedConnection);
                         });
        return planning;
    });
    window.provide(Screen::Charges, [&window](QWidget* parent) {
        return new accounts::ChargeScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::Journal, [&window](QWidget* parent) {
        return new staff::JournalScreen(window.workspace(), window.base(), window.languageCode(), parent);
    });
    window.provide(Screen::Vehicles,
                   [&window](QWidget* parent) { return new fleet::VehicleRegister(window.base(), parent); });
    window.provide(Screen::Users, [&window](QWidget* parent) {
        auto* users = new staff::UsersDialog(window.base(), parent);
        // The first users made: whoever made them signs in before going on.
        QObject::connect(users, &QDialog::finished, &window, [&window] {
            QMetaObject::invokeMethod(
                &window, [&window] { window.signInIfNeeded(); }, Qt::QueuedConnection);
        });
        return users;
    });
    window.provide(Screen::SwitchUser, [&window](QWidget* parent) {
        // Switching user reuses the shared sign-in gate, the same one signInIfNeeded() uses.
        return new staff::SignInDialog(window.base(), staff::SignInGate::shared(), parent);
    });
    window.provide(Screen::LanguageChoice, [&window](QWidget* parent) {
        auto* dialog = new LanguageDialog(window.workspace().languageFile(), parent);
        // Ends at once, without going through closeEvent() and its archiving dialog, since the new
        // language only applies at the next start.
        QObject::connect(dialog, &LanguageDialog::programMustEnd, &window, [] { QCoreApplication::exit(0); });
        return dialog;
    });
    for (Screen form : {Screen::BlankClientFormWithDriver, Screen::BlankClientFormWithoutDriver,
                        Screen::BlankCompanyFormWithDriver, Screen::BlankCompanyFormWithoutDriver}) {
        // Titled as the menu names the form, not by its template's file.
        QString title;
        // The context "shell::MainWindow" matches the tr() calls in MainWindow::buildEntries(), so
        // the title reads as the menu does. If no entry names the form, the title stays empty; if
        // several do, the last one wins.
        for (const MenuEntry& entry : menuEntries()) {
            if (entry.screen == form && entry.caption)
                title = QCoreApplication::translate("shell::MainWindow", entry.caption);
        }
        window.provide(form, [&window, form, title](QWidget* parent) -> QWidget* {
            // preview() may return nullptr when the form cannot be prepared, and open() then
            // brings the dashboard back.
            return window.preview(*blankContractForm(form, window.base()), title, parent);
        });
    }
}

} // namespace shell
