#pragma once

#include "widgets/prompter.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <optional>

namespace testing {

// A Prompter for tests: installed for its lifetime, it records every message and gives the scripted answers
// in order. A question or text prompt with no answer left is recorded as unexpected and answered No/Cancel.
class ScriptedPrompter : public widgets::Prompter {
public:
    enum class Kind { Question, Information, Warning, Error, AskText };
    struct Message {
        Kind kind;
        QString title;
        QString text;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    void answer(Button button) { buttons_.enqueue(button); }
    void answerText(const std::optional<QString>& text) { texts_.enqueue(text); }

    const QList<Message>& messages() const { return messages_; }
    QStringList texts() const;
    QString lastText() const { return messages_.isEmpty() ? QString() : messages_.last().text; }
    int unexpected() const { return unexpected_; }
    void clear() { messages_.clear(); }

    Button question(QWidget* parent, const QString& title, const QString& text,
                    const QList<Button>& buttons) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;

private:
    QList<Message> messages_;
    QQueue<Button> buttons_;
    QQueue<std::optional<QString>> texts_;
    int unexpected_ = 0;
    Prompter* previous_ = nullptr;
};

} // namespace testing
