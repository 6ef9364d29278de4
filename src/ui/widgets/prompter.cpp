#include "widgets/prompter.h"

#include "widgets/message_box_prompter.h"

namespace widgets {

namespace {
Prompter* installed = nullptr;
}

Prompter::~Prompter() = default;

bool Prompter::confirm(QWidget* parent, const QString& title, const QString& text) {
    return question(parent, title, text, {Button::Yes, Button::No}) == Button::Yes;
}

Prompter& Prompter::current() {
    static MessageBoxPrompter messageBoxes;
    return installed ? *installed : messageBoxes;
}

Prompter* Prompter::install(Prompter* prompter) {
    return std::exchange(installed, prompter);
}

} // namespace widgets
