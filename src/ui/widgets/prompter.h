#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace widgets {

// Every question and notice of the program goes through the current Prompter: the real one shows message
// boxes, tests install a scripted one that answers and records the texts.
class Prompter {
public:
    enum class Button { Ok, Cancel, Yes, No };

    virtual ~Prompter();

    virtual Button question(QWidget* parent, const QString& title, const QString& text,
                            const QList<Button>& buttons) = 0;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    // A one-line text; nothing when the user cancels.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                           const QString& initial) = 0;

    // Yes/No question; true for Yes.
    bool confirm(QWidget* parent, const QString& title, const QString& text);
    // Asked before what was typed would be left: Yes saves it, No drops it, Cancel stays.
    Button askToSaveChanges(QWidget* parent);

    static Prompter& current();
    // Installs `prompter` as the current one (nullptr puts the message boxes back); returns the previous one.
    static Prompter* install(Prompter* prompter);
};

inline Prompter& prompter() {
    return Prompter::current();
}

} // namespace widgets
