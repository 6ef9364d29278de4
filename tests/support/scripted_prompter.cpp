/*
 * Stands in for the program's dialogs during a test. While the prompter is alive it is the
 * installed Prompter; every call is recorded in messages_, and answers come from two
 * first-in-first-out queues filled beforehand. When a queue runs dry, the call counts as
 * unexpected instead of blocking.
 */
#include "support/scripted_prompter.h"

namespace testing {

// Remembers the Prompter that was installed before, so the destructor can put it back. Nested
// instances therefore unwind in reverse order.
ScriptedPrompter::ScriptedPrompter() : previous_(Prompter::install(this)) {}

ScriptedPrompter::~ScriptedPrompter() {
    Prompter::install(previous_);
}

QStringList ScriptedPrompter::texts() const {
    QStringList result;
    for (const Message& message : messages_)
        result << message.text;
    return result;
}

// The message is recorded before it is answered, so an unexpected question still shows up in
// messages().
widgets::Prompter::Button ScriptedPrompter::question(QWidget*, const QString& title, const QString& text,
                                                     const QList<Button>& buttons) {
    messages_.append({Kind::Question, title, text});
    if (buttons_.isEmpty()) {
        ++unexpected_;
        // When the script has no answer left, Cancel is returned if the dialog offers it, and No
        // otherwise.
        return buttons.contains(Button::Cancel) ? Button::Cancel : Button::No;
    }
    return buttons_.dequeue();
}

void ScriptedPrompter::information(QWidget*, const QString& title, const QString& text) {
    messages_.append({Kind::Information, title, text});
}

void ScriptedPrompter::warning(QWidget*, const QString& title, const QString& text) {
    messages_.append({Kind::Warning, title, text});
}

void ScriptedPrompter::error(QWidget*, const QString& title, const QString& text) {
    messages_.append({Kind::Error, title, text});
}

// The label is recorded as the message text. The initial value is ignored, and an empty queue
// returns nullopt, as a cancelled prompt would.
std::optional<QString> ScriptedPrompter::askText(QWidget*, const QString& title, const QString& label,
                                                 const QString&) {
    messages_.append({Kind::AskText, title, label});
    if (texts_.isEmpty()) {
        ++unexpected_;
        return std::nullopt;
    }
    return texts_.dequeue();
}

} // namespace testing
