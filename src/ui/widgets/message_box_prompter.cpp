#include "widgets/message_box_prompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace widgets {

namespace {

QMessageBox::StandardButton toStandard(Prompter::Button button) {
    switch (button) {
    case Prompter::Button::Ok:
        return QMessageBox::Ok;
    case Prompter::Button::Cancel:
        return QMessageBox::Cancel;
    case Prompter::Button::Yes:
        return QMessageBox::Yes;
    case Prompter::Button::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The buttons get room on both sides of their text: with an icon and right to left, the style would push
// the text against the edge and cut its last letter ("نعم", "ألغِ").
const QString roomyButtons = QStringLiteral("QPushButton { padding: 4px 14px; min-width: 64px; }");

QMessageBox::StandardButton ask(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setStyleSheet(roomyButtons);
    const int answer = box.exec();
    return box.clickedButton() ? box.standardButton(box.clickedButton())
                               : QMessageBox::StandardButton(answer);
}

} // namespace

Prompter::Button MessageBoxPrompter::question(QWidget* parent, const QString& title, const QString& text,
                                              const QList<Button>& buttons) {
    QMessageBox::StandardButtons standard;
    for (Button button : buttons)
        standard |= toStandard(button);
    const auto answer = ask(QMessageBox::Question, parent, title, text, standard);
    for (Button button : buttons) {
        if (toStandard(button) == answer)
            return button;
    }
    // Escape or the frame's close button: the most cautious answer offered.
    return buttons.contains(Button::Cancel) ? Button::Cancel : Button::No;
}

void MessageBoxPrompter::information(QWidget* parent, const QString& title, const QString& text) {
    ask(QMessageBox::Information, parent, title, text, QMessageBox::Ok);
}

void MessageBoxPrompter::warning(QWidget* parent, const QString& title, const QString& text) {
    ask(QMessageBox::Warning, parent, title, text, QMessageBox::Ok);
}

void MessageBoxPrompter::error(QWidget* parent, const QString& title, const QString& text) {
    ask(QMessageBox::Critical, parent, title, text, QMessageBox::Ok);
}

std::optional<QString> MessageBoxPrompter::askText(QWidget* parent, const QString& title,
                                                   const QString& label, const QString& initial) {
    // Wide enough for its title and a long name: the standard one is barely wider than its buttons.
    QInputDialog dialog(parent);
    dialog.setStyleSheet(roomyButtons);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.resize(qMax(460, dialog.fontMetrics().horizontalAdvance(title) + 160), dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

} // namespace widgets
