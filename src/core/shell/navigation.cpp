#include "shell/navigation.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace shell {

namespace {

using enum Screen;
using enum Opening;

// clang-format off
constexpr std::array rules = {
    //            screen                          opening  hides  removes reenables arms
    NavigationRule{ClientFile,                    Docked,  true,  false,  true,     false},
    NavigationRule{ClientContractSearch,          Docked,  true,  false,  false,    false},
    NavigationRule{Catalogue,                     Modal,   false, false,  false,    false},
    NavigationRule{CompanyFile,                   Docked,  true,  false,  true,     false},
    NavigationRule{CompanyContractSearch,         Docked,  true,  false,  false,    false},
    NavigationRule{Invoices,                      Docked,  true,  false,  false,    false},
    NavigationRule{Agency,                        Modal,   true,  false,  false,    false},
    NavigationRule{Vehicles,                      Modal,   true,  true,   false,    true},
    NavigationRule{VehicleExpenses,               Docked,  true,  false,  false,    false},
    NavigationRule{Statistics,                    Docked,  true,  false,  false,    false},
    NavigationRule{BlankClientFormWithDriver,     Report,  false, false,  false,    false},
    NavigationRule{BlankClientFormWithoutDriver,  Report,  false, false,  false,    false},
    NavigationRule{BlankCompanyFormWithDriver,    Report,  false, false,  false,    false},
    NavigationRule{BlankCompanyFormWithoutDriver, Report,  false, false,  false,    false},
    NavigationRule{ProformaInvoice,               Docked,  true,  false,  false,    false},
    NavigationRule{PriceList,                     Docked,  true,  false,  false,    false},
    NavigationRule{Restore,                       Modal,   true,  true,   false,    false},
    NavigationRule{Charges,                       Modal,   true,  false,  false,    false},
    NavigationRule{ContractLists,                 Modal,   true,  false,  false,    false},
    NavigationRule{LanguageChoice,                Modal,   true,  false,  false,    true},
};
// clang-format on

constexpr std::array sideMenu = {Agency,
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
                                 ContractLists};

} // namespace

const NavigationRule& ruleFor(Screen screen) {
    const auto it =
        std::find_if(rules.begin(), rules.end(), [&](const auto& rule) { return rule.screen == screen; });
    if (it == rules.end())
        std::abort(); // every screen has its rule
    return *it;
}

std::span<const Screen> sideMenuScreens() {
    return sideMenu;
}

} // namespace shell
