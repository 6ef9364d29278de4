#pragma once

#include <QDialog>

class QComboBox;

namespace shell {

// Chooses the interface language: "Valider" writes LAN.DLL and the program must end, to start again in it.
class LanguageDialog : public QDialog {
    Q_OBJECT

public:
    explicit LanguageDialog(const QString& languageFile, QWidget* parent = nullptr);

    QComboBox* choice() const { return choice_; }

public slots:
    void validate();

signals:
    // The new language is written: it applies at the next start, so the program ends now.
    void programMustEnd();

private:
    QString languageFile_;
    QComboBox* choice_ = nullptr;
};

} // namespace shell
