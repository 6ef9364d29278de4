#pragma once

#include <QCoreApplication>

#include <functional>

class QToolButton;
class QWidget;

namespace contracts {

// "Contrat", the button of a contract's printing, with or without its driver. The menu belongs to `owner`
// rather than to the button, so that it keeps the usual colours over a coloured bar.
class PrintButton {
    Q_DECLARE_TR_FUNCTIONS(contracts::PrintButton)

public:
    static QToolButton* make(QWidget* owner, const std::function<void(bool withDriver)>& print);
};

} // namespace contracts
