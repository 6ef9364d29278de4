/*
 * Builds the "Contrat" tool button: clicking opens its menu at once, and the two entries call
 * `print` with false (without a driver) or true (with one).
 */
#include "contracts/print_button.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace contracts {

QToolButton* PrintButton::make(QWidget* owner, const std::function<void(bool withDriver)>& print) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("print"));
    button->setText(tr("Contrat"));
    button->setPopupMode(QToolButton::InstantPopup);
    // The menu's parent is `owner`, not the button, so its lifetime is tied to `owner`.
    auto* menu = new QMenu(owner);
    menu->addAction(tr("Contrat sans Chauffeur"), owner, [print] { print(false); })
        ->setObjectName(QStringLiteral("printWithoutDriver"));
    menu->addAction(tr("Contrat avec Chauffeur"), owner, [print] { print(true); })
        ->setObjectName(QStringLiteral("printWithDriver"));
    button->setMenu(menu);
    return button;
}

} // namespace contracts
