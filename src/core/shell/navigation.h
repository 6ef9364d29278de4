#pragma once

#include "staff/rights.h"

#include <optional>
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
    Planning,
    BlankClientFormWithDriver,
    BlankClientFormWithoutDriver,
    BlankCompanyFormWithDriver,
    BlankCompanyFormWithoutDriver,
    ProformaInvoice,
    PriceList,
    Restore,
    Charges,
    ContractLists,
    Users,
    Journal,
    SwitchUser,
    // Bottom bar
    LanguageChoice,
    // Opened by other screens
    ClientContractSheet,
    CompanyContractSheet,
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

// The right a screen needs once a base has users: a manager's screens are hidden from an agent, and refused
// should one be asked for anyway. None for the screens everyone opens.
std::optional<staff::Action> rightFor(Screen screen);

// Where an entry of the main window stands.
enum class Place { Tile, SideMenu, BottomBar };
// The pictures of the entries, drawn by the interface from its own style.
enum class Icon {
    Home,
    Search,
    Close,
    FolderOpen,
    Computer,
    File,
    Drive,
    Details,
    Info,
    NewFolder,
    List,
    Reload,
    Save,
    Question
};

// One entry of the main window: a tile, a side-menu line or a bottom-bar button. Captions are French source
// texts, translated in the main window's context.
struct MenuEntry {
    Place place;
    std::optional<Screen> screen; // none: the entry ends the program
    const char* caption;
    const char* subCaption; // tiles: the line under the caption
    int group;              // tiles: the column (0 individuals, 1 companies)
    Icon icon;
    const char* objectName;
};

// Every entry of the main window, in the order it shows them: the one list the window is built from.
std::span<const MenuEntry> menuEntries();
// The side menu's entries, in order.
std::span<const Screen> sideMenuScreens();

} // namespace shell
