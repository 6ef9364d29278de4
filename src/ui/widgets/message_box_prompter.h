#pragma once

#include "widgets/prompter.h"

namespace widgets {

// The Prompter of the running program: standard message boxes and input dialogs.
class MessageBoxPrompter : public Prompter {
public:
    Button question(QWidget* parent, const QString& title, const QString& text,
                    const QList<Button>& buttons) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    void warning(QWidget* parent, const QString& title, const QString& text) override;
    void error(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& initial) override;
};

} // namespace widgets
