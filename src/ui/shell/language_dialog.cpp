#include "shell/language_dialog.h"

#include "shell/language.h"
#include "widgets/prompter.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

LanguageDialog::LanguageDialog(const QString& languageFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), languageFile_(languageFile) {
    setObjectName(QStringLiteral("languageChoice"));
    setWindowTitle(tr("Choix longae de Tavorin"));

    // Borderless: the caption is drawn inside.
    auto* caption = new QLabel(windowTitle());
    caption->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; "
                                          "padding: 6px 10px; }"));
    auto* label = new QLabel(tr("Langue de Tavorin"));
    choice_ = new QComboBox;
    choice_->setObjectName(QStringLiteral("languageCombo"));
    choice_->setEditable(true);
    choice_->addItems({language::french, language::arabic});
    // What the file holds, even an odd line; nothing when it is missing or empty.
    choice_->setCurrentText(language::read(languageFile_).line);
    label->setBuddy(choice_);

    auto* validateButton = new QPushButton(tr("Valider"));
    validateButton->setObjectName(QStringLiteral("validateLanguage"));
    validateButton->setDefault(true);
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quitLanguage"));
    connect(validateButton, &QPushButton::clicked, this, &LanguageDialog::validate);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QHBoxLayout;
    form->addWidget(label);
    form->addWidget(choice_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(validateButton);
    buttons->addWidget(quitButton);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->addLayout(form);
    inner->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addWidget(frame);
    setMinimumWidth(340);
    if (parent) // centred on the main window
        move(parent->geometry().center() - rect().center());
}

void LanguageDialog::validate() {
    if (const QString problem = language::write(languageFile_, choice_->currentText()); !problem.isEmpty()) {
        widgets::prompter().error(this, QString(), problem);
        return;
    }
    widgets::prompter().information(this, tr("Message"), tr("Redémarré le programme Tavorin "));
    accept();
    emit programMustEnd();
}

} // namespace shell
