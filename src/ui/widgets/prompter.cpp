/*
 * Keeps the process-wide Prompter: the installed one when there is one, otherwise message boxes
 * made on first use. confirm and askToSaveChanges are built on question().
 */
#include "widgets/prompter.h"

#include "widgets/message_box_prompter.h"

#include <QCoreApplication>

namespace widgets {

namespace {
Prompter* installed = nullptr;
}

Prompter::~Prompter() = default;

bool Prompter::confirm(QWidget* parent, const QString& title, const QString& text) {
    return question(parent, title, text, {Button::Yes, Button::No}) == Button::Yes;
}

Prompter::Button Prompter::askToSaveChanges(QWidget* parent) {
    return question(
        parent, QString(),
        QCoreApplication::translate("widgets::Prompter", "Voulez-vous enregistrer les modifications ?"),
        {Button::Yes, Button::No, Button::Cancel});
}

Prompter& Prompter::current() {
    static MessageBoxPrompter messageBoxes;
    return installed ? *installed : messageBoxes;
}

Prompter* Prompter::install(Prompter* prompter) {
    // Returns the previous one so that a test can put it back.
    return std::exchange(installed, prompter);
}

} // namespace widgets
