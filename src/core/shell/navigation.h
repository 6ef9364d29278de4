#pragma once

#include <span>

namespace shell {

// Every screen the main window can open: the tiles, the side menu (in its order), the bottom bar.
enum class Screen {
    // Tile board
    ClientFile,
    ClientContractSearch,
    Catalogue,
    CompanyFile,
    CompanyContractSearch,
    Invoices,
    // Side menu
    Agency,
    Vehicles,
    VehicleExpenses,
    Statistics,
    BlankClientFormWithDriver,
    BlankClientFormWithoutDriver,
    BlankCompanyFormWithDriver,
    BlankCompanyFormWithoutDriver,
    ProformaInvoice,
    PriceList,
    Restore,
    Charges,
    ContractLists,
    // Bottom bar
    LanguageChoice,
};

enum class Opening {
    Docked, // fills the docking area; stays there until it closes
    Modal,  // a dialog over the main window
    Report, // a document preview
};

// What opening a screen does to the main window, and what its closing gives back.
struct NavigationRule {
    Screen screen;
    Opening opening;
    bool hidesRegions;      // the dashboard, the bottom bar and the side menu, until the screen closes
    bool removesDocked;     // the docked screen is closed first
    bool reenablesSideMenu; // a screen that disabled the side menu during an entry may have left it so
    bool armsAlertsOnClose; // the alert board is refreshed once the screen has closed
};

const NavigationRule& ruleFor(Screen screen);
// The side menu's entries, in order.
std::span<const Screen> sideMenuScreens();

} // namespace shell
