/*
 * Holds the main window's navigation tables in one place: one rule per screen for how it opens and
 * what it does to the window, the twenty-five entries the window is built from in display order,
 * and the side-menu order derived from those entries. ruleFor and rightFor are lookups keyed by
 * Screen. menuEntries and sideMenuScreens hand out read-only views of static tables that live for
 * the whole program. Because the side-menu list is computed from the entries, a side-menu line is
 * added by adding an entry, not by editing a second list.
 */
#include "shell/navigation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include <QtGlobal>

namespace shell {

namespace {

using enum Screen;
using enum Opening;

// clang-format off
constexpr std::array rules = {
    //            screen                          opening  hides  removes reenables arms
    NavigationRule{ClientFile,                    Docked,  true,  false,  true,     false},
    NavigationRule{ClientContractSearch,          Docked,  true,  false,  false,    true},
    NavigationRule{Catalogue,                     Modal,   false, false,  false,    false},
    NavigationRule{CompanyFile,                   Docked,  true,  false,  true,     false},
    NavigationRule{CompanyContractSearch,         Docked,  true,  false,  false,    true},
    NavigationRule{Invoices,                      Docked,  true,  false,  false,    false},
    NavigationRule{Agency,                        Modal,   true,  false,  false,    false},
    NavigationRule{Vehicles,                      Modal,   true,  true,   false,    true},
    NavigationRule{VehicleExpenses,               Docked,  true,  false,  false,    false},
    NavigationRule{Statistics,                    Docked,  true,  false,  false,    false},
    NavigationRule{Planning,                      Docked,  true,  false,  false,    false},
    NavigationRule{BlankClientFormWithDriver,     Report,  false, false,  false,    false},
    NavigationRule{BlankClientFormWithoutDriver,  Report,  false, false,  false,    false},
    NavigationRule{BlankCompanyFormWithDriver,    Report,  false, false,  false,    false},
    NavigationRule{BlankCompanyFormWithoutDriver, Report,  false, false,  false,    false},
    NavigationRule{ProformaInvoice,               Docked,  true,  false,  false,    false},
    NavigationRule{PriceList,                     Docked,  true,  false,  false,    false},
    NavigationRule{Restore,                       Modal,   true,  true,   false,    false},
    NavigationRule{Charges,                       Modal,   true,  false,  false,    false},
    NavigationRule{ContractLists,                 Modal,   true,  false,  false,    false},
    NavigationRule{Users,                         Modal,   true,  false,  false,    false},
    NavigationRule{Journal,                       Docked,  true,  false,  false,    false},
    NavigationRule{SwitchUser,                    Modal,   true,  true,   false,    true},
    NavigationRule{LanguageChoice,                Modal,   true,  false,  false,    true},
    NavigationRule{ClientContractSheet,           Docked,  true,  true,   false,    true},
    NavigationRule{CompanyContractSheet,          Docked,  true,  true,   false,    true},
};
// clang-format on

// The entries of the main window in the order it shows them; captions in the main window's context.
const std::array<MenuEntry, 25> entries = {{
    {Place::Tile, ClientFile, QT_TRANSLATE_NOOP("shell::MainWindow", "Particulier"),
     QT_TRANSLATE_NOOP("shell::MainWindow", "Client particulier"), 0, Icon::Home, "tileClientFile"},
    {Place::Tile, ClientContractSearch, QT_TRANSLATE_NOOP("shell::MainWindow", "Recherche"),
     QT_TRANSLATE_NOOP("shell::MainWindow", "Contrat"), 0, Icon::Search, "tileClientContractSearch"},
    {Place::Tile, std::nullopt, QT_TRANSLATE_NOOP("shell::MainWindow", "Quitter"), nullptr, 0, Icon::Close,
     "tileQuit"},
    {Place::Tile, Catalogue, QT_TRANSLATE_NOOP("shell::MainWindow", "Dossier"), nullptr, 0, Icon::FolderOpen,
     "tileCatalogue"},
    {Place::Tile, CompanyFile, QT_TRANSLATE_NOOP("shell::MainWindow", "Entreprise"),
     QT_TRANSLATE_NOOP("shell::MainWindow", "Client Entreprise"), 1, Icon::Computer, "tileCompanyFile"},
    {Place::Tile, CompanyContractSearch, QT_TRANSLATE_NOOP("shell::MainWindow", "Recherche"),
     QT_TRANSLATE_NOOP("shell::MainWindow", "Contrat"), 1, Icon::Search, "tileCompanyContractSearch"},
    {Place::Tile, Invoices, QT_TRANSLATE_NOOP("shell::MainWindow", "Facture"), nullptr, 1, Icon::File,
     "tileInvoices"},
    {Place::SideMenu, Agency, QT_TRANSLATE_NOOP("shell::MainWindow", "Information de l'agence"), nullptr, 0,
     Icon::Home, "sideAgency"},
    {Place::SideMenu, Vehicles, QT_TRANSLATE_NOOP("shell::MainWindow", "Information d'une véhicules"),
     nullptr, 0, Icon::Drive, "sideVehicles"},
    {Place::SideMenu, VehicleExpenses, QT_TRANSLATE_NOOP("shell::MainWindow", "Consommation des véhicules"),
     nullptr, 0, Icon::Details, "sideVehicleExpenses"},
    {Place::SideMenu, Statistics, QT_TRANSLATE_NOOP("shell::MainWindow", "Statistiques"), nullptr, 0,
     Icon::Info, "sideStatistics"},
    {Place::SideMenu, Planning, QT_TRANSLATE_NOOP("shell::MainWindow", "Planning"), nullptr, 0, Icon::Details,
     "sidePlanning"},
    {Place::SideMenu, BlankClientFormWithDriver,
     QT_TRANSLATE_NOOP("shell::MainWindow", "Contrat particulier avec Conducteur"), nullptr, 0, Icon::File,
     "sideBlankClientFormWithDriver"},
    {Place::SideMenu, BlankClientFormWithoutDriver,
     QT_TRANSLATE_NOOP("shell::MainWindow", "Contrat particulier sans Conducteur"), nullptr, 0, Icon::File,
     "sideBlankClientFormWithoutDriver"},
    {Place::SideMenu, BlankCompanyFormWithDriver,
     QT_TRANSLATE_NOOP("shell::MainWindow", "Contrat Entreprise avec Conducteur"), nullptr, 0, Icon::File,
     "sideBlankCompanyFormWithDriver"},
    {Place::SideMenu, BlankCompanyFormWithoutDriver,
     QT_TRANSLATE_NOOP("shell::MainWindow", "Contrat Entreprise sans Conducteur"), nullptr, 0, Icon::File,
     "sideBlankCompanyFormWithoutDriver"},
    {Place::SideMenu, ProformaInvoice, QT_TRANSLATE_NOOP("shell::MainWindow", "Facture proforma"), nullptr, 0,
     Icon::NewFolder, "sideProformaInvoice"},
    {Place::SideMenu, PriceList, QT_TRANSLATE_NOOP("shell::MainWindow", "Le barème de prix"), nullptr, 0,
     Icon::List, "sidePriceList"},
    {Place::SideMenu, Restore, QT_TRANSLATE_NOOP("shell::MainWindow", "Restaurer les données"), nullptr, 0,
     Icon::Reload, "sideRestore"},
    {Place::SideMenu, Charges, QT_TRANSLATE_NOOP("shell::MainWindow", "Liste de Charge"), nullptr, 0,
     Icon::Save, "sideCharges"},
    {Place::SideMenu, ContractLists, QT_TRANSLATE_NOOP("shell::MainWindow", "Comptabilité"), nullptr, 0,
     Icon::Details, "sideContractLists"},
    {Place::SideMenu, Users, QT_TRANSLATE_NOOP("shell::MainWindow", "Utilisateurs"), nullptr, 0,
     Icon::Computer, "sideUsers"},
    {Place::SideMenu, Journal, QT_TRANSLATE_NOOP("shell::MainWindow", "Journal"), nullptr, 0, Icon::List,
     "sideJournal"},
    {Place::SideMenu, SwitchUser, QT_TRANSLATE_NOOP("shell::MainWindow", "Changer d'utilisateur"), nullptr, 0,
     Icon::Reload, "sideSwitchUser"},
    {Place::BottomBar, LanguageChoice, QT_TRANSLATE_NOOP("shell::MainWindow", "Langue de Tavorin"), nullptr,
     0, Icon::Question, "languageButton"},
}};

// Built once at start-up by filtering the entries table, which is defined above it in this file
// and so is ready first; it keeps the entries' order, the seventeen Place::SideMenu lines from
// Agency to SwitchUser.
const std::vector<Screen> sideMenu = [] {
    std::vector<Screen> screens;
    for (const MenuEntry& entry : entries) {
        // Dereferencing the screen holds for this table because every SideMenu entry names a
        // screen; only the Quit tile has none, and it is a Tile.
        if (entry.place == Place::SideMenu)
            screens.push_back(*entry.screen);
    }
    return screens;
}();

} // namespace

// Linear search over the twenty-six rows, one per Screen value, kept in reading order. Example:
// ruleFor(Restore) finds a Modal screen that hides the regions and closes the docked screen first,
// without re-enabling the side menu or refreshing the alerts.
const NavigationRule& ruleFor(Screen screen) {
    const auto it =
        std::find_if(rules.begin(), rules.end(), [&](const auto& rule) { return rule.screen == screen; });
    // Aborting turns a Screen added without a row into an immediate stop at its first lookup,
    // instead of a reference to nothing.
    if (it == rules.end())
        std::abort(); // every screen has its rule
    return *it;
}

// Six screens need a right: Agency, Statistics, Charges, Restore, Users and Journal, each with its
// own action.
std::optional<staff::Action> rightFor(Screen screen) {
    switch (screen) {
    case Agency:
        return staff::Action::OpenAgency;
    case Statistics:
        return staff::Action::OpenStatistics;
    case Charges:
        return staff::Action::OpenCharges;
    case Restore:
        return staff::Action::RestoreArchive;
    case Users:
        return staff::Action::ManageUsers;
    case Journal:
        return staff::Action::ReadJournal;
    // Every other screen, Vehicles and SwitchUser included, needs no right; a new screen that
    // needs one must get its own case here.
    default:
        return std::nullopt;
    }
}

// The span views the static array directly, so nothing is copied and it never outlives its data.
std::span<const MenuEntry> menuEntries() {
    return entries;
}

// Views the vector built at start-up, which nothing changes afterwards, so the span stays valid.
std::span<const Screen> sideMenuScreens() {
    return sideMenu;
}

} // namespace shell
