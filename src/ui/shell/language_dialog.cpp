#include "shell/language_dialog.h"

#include "shell/language.h"
#include "widgets/prompter.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace shell {

namespace {

// Each language is named in itself, as its readers look for it, whatever the language of the interface.
QString nameOf(const QString& code) {
    QString name;
    if (code == language::french)
        name = QLocale(QLocale::French).nativeLanguageName();
    else if (code == language::arabic)
        name = QLocale(QLocale::Arabic).nativeLanguageName();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// The drop-down list shows each code with the language it stands for; the combo box's own text, written to
// the language file, stays the code.
class CodeAndName : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const QString name = nameOf(option->text); !name.isEmpty())
            option->text += QStringLiteral("   ") + name;
    }
};

} // namespace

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
    choice_->setItemDelegate(new CodeAndName(choice_));
    label->setBuddy(choice_);
    // Beside the box, the language its text stands for (nothing for a code the program does not know).
    auto* name = new QLabel;
    name->setObjectName(QStringLiteral("languageName"));
    name->setMinimumWidth(name->fontMetrics().horizontalAdvance(nameOf(language::french)) + 8);
    connect(choice_, &QComboBox::currentTextChanged, name,
            [name](const QString& code) { name->setText(nameOf(code)); });
    // What the file holds, even an odd line; nothing when it is missing or empty.
    choice_->setCurrentText(language::read(languageFile_).line);
    name->setText(nameOf(choice_->currentText()));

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
    form->addWidget(name);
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
