/*
 * A dialog for editing a report's HTML template as plain text, next to a tree of the sample
 * report's fields and a live preview of the result. edit() first asks refusal() whether the stored
 * file can be read, so a refused template never opens. Each change to the text restarts a
 * single-shot timer whose timeout calls updatePreview, which prepares the text against the sample
 * and hands the document to the PageView. Items in the field tree carry their tag, band tags and
 * search text in custom roles, which showCurrentField, insertField and filterFields read. Saving
 * previews again, asks for confirmation when the template no longer prints and writes through
 * QSaveFile; closing asks before unsaved changes are dropped.
 */
#include "reports/template_editor.h"

#include "reports/page_view.h"
#include "reports/template_highlighter.h"
#include "store/folding.h"
#include "widgets/prompter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace reports {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// What an item of the field list carries.
enum FieldRole {
    // The roles start at Qt::UserRole, so they never clash with the roles Qt uses itself.
    TagRole = Qt::UserRole, // a value's or an image's tag
    OpeningRole,            // a band's opening and closing tags
    ClosingRole,
    // Folded with store::foldForSearch, the same way filterFields folds the typed text, so the two
    // compare alike.
    SearchedRole, // its meaning and names, folded as searches compare them
};

// The whole text, never a part of it: a file refused here is refused before the editor shows.
QString readText(const QString& path) {
    QString problem;
    // The reason for a refusal is dropped here; a file that cannot be read comes back as an empty
    // text.
    return Engine::readTemplate(path, &problem).value_or(QString());
}

} // namespace

QString TemplateEditor::filePath(const store::Workspace& workspace, const QString& folderLanguage,
                                 const QString& templateName) {
    // Any folder language other than "AR" is taken to mean the French folder.
    const bool arabic = folderLanguage == QLatin1String("AR");
    return workspace.reportFolder(arabic ? QStringLiteral("AR") : QStringLiteral("FR")) + QLatin1Char('/') +
           templateName + QStringLiteral(".html");
}

QString TemplateEditor::refusal(const store::Workspace& workspace, const QString& folderLanguage,
                                const QString& templateName) {
    const QString path = filePath(workspace, folderLanguage, templateName);
    // A symbolic link whose target is missing still counts as a file and goes on to be checked.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {}; // the built-in layout is shown, to be saved there
    QString problem;
    // A file that exists but cannot be read gives the reason, and edit() shows it instead of
    // opening the editor.
    if (!Engine::readTemplate(path, &problem))
        return tr("Ce modèle ne peut pas être modifié ici : %1").arg(problem);
    return {};
}

void TemplateEditor::edit(const store::Workspace& workspace, const QString& folderLanguage, Report sample,
                          QWidget* parent) {
    if (const QString problem = refusal(workspace, folderLanguage, sample.templateName); !problem.isEmpty()) {
        prompter().error(parent, QString(), problem);
        return;
    }
    // The dialog lives on the stack; exec returns once it is closed.
    TemplateEditor editor(workspace, folderLanguage, std::move(sample), parent);
    editor.exec();
}

TemplateEditor::TemplateEditor(const store::Workspace& workspace, const QString& folderLanguage,
                               Report sample, QWidget* parent)
    : QDialog(parent), root_(workspace.root()), sample_(std::move(sample)) {
    setObjectName(QStringLiteral("templateEditor"));
    const bool arabic = folderLanguage == QLatin1String("AR");
    const QString fileName = sample_.templateName + QStringLiteral(".html");
    path_ = filePath(workspace, folderLanguage, sample_.templateName);
    // The template delivered inside the program's resources, in the folder for its language, under
    // the same file name.
    builtIn_ = QStringLiteral(":/reports/%1/%2")
                   .arg(arabic ? QStringLiteral("etat_Ar") : QStringLiteral("etat_fr"), fileName);
    // The template's name and language: the file it is kept in is told below, with its folder.
    setWindowTitle(tr("Modèle « %1 » (%2)").arg(sample_.templateName, arabic ? tr("arabe") : tr("français")));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("templateText"));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setLayoutDirection(Qt::LeftToRight); // HTML reads left to right, whatever the interface
    new TemplateHighlighter(text_->document());
    // The stored template when there is one, or the delivered one, which Save then writes to
    // path_.
    const QString stored = QFile::exists(path_) ? readText(path_) : readText(builtIn_);
    text_->setPlainText(stored);
    // Loading the text is not a change, so closing straight away asks nothing.
    text_->document()->setModified(false);

    // The fields the document offers, by their meaning; the tag itself is shown under the list.
    auto* fieldsTitle = new QLabel(tr("Champs du document"));
    QFont bold = fieldsTitle->font();
    bold.setBold(true);
    fieldsTitle->setFont(bold);
    auto* fieldsHint = new QLabel(tr("Double-cliquez sur un champ pour l'insérer dans le texte, à la place "
                                     "du curseur."));
    fieldsHint->setWordWrap(true);
    fieldFilter_ = new QLineEdit;
    fieldFilter_->setObjectName(QStringLiteral("templateFieldFilter"));
    fieldFilter_->setPlaceholderText(tr("Rechercher un champ"));
    fieldFilter_->setClearButtonEnabled(true);
    fields_ = new QTreeWidget;
    fields_->setObjectName(QStringLiteral("templateFields"));
    fields_->setHeaderHidden(true);
    fields_->setColumnCount(1);
    fields_->setExpandsOnDoubleClick(false);   // a double-click on a band inserts it
    fields_->setTextElideMode(Qt::ElideRight); // a long meaning is cut, and whole in its tooltip
    fillFields(nullptr, templateFields(sample_));
    if (fields_->topLevelItemCount() == 0) {
        auto* none = new QTreeWidgetItem(fields_, {tr("Aucune donnée dans cet exemple")});
        // Without flags the placeholder cannot be selected, so insertField ignores it.
        none->setFlags(Qt::NoItemFlags);
    }
    for (int i = 0; i < fields_->topLevelItemCount(); ++i)
        fields_->topLevelItem(i)->setExpanded(true);
    fieldTag_ = new QLabel;
    fieldTag_->setObjectName(QStringLiteral("templateFieldTag"));
    fieldTag_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    fieldTag_->setTextFormat(Qt::PlainText);
    fieldTag_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fieldTag_->setWordWrap(true);
    fieldTag_->setLayoutDirection(Qt::LeftToRight);
    fieldTag_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    insertButton_ = new QPushButton(tr("Insérer"));
    insertButton_->setObjectName(QStringLiteral("insertField"));
    insertButton_->setAutoDefault(false);
    insertButton_->setEnabled(false);
    auto* fieldsPanel = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fieldsPanel);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(fieldsTitle);
    fieldsLayout->addWidget(fieldsHint);
    fieldsLayout->addWidget(fieldFilter_);
    fieldsLayout->addWidget(fields_, 1);
    fieldsLayout->addWidget(fieldTag_);
    fieldsLayout->addWidget(insertButton_);

    preview_ = new PageView;
    problemLabel_ = new QLabel;
    problemLabel_->setObjectName(QStringLiteral("templateProblem"));
    problemLabel_->setWordWrap(true);
    problemLabel_->setTextFormat(Qt::PlainText);
    problemLabel_->setStyleSheet(QStringLiteral("background: #fde7e9; color: #8a1c1c; padding: 6px;"));
    problemLabel_->hide();
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(problemLabel_);
    rightLayout->addWidget(preview_, 1);
    auto* splitter = new QSplitter;
    splitter->addWidget(fieldsPanel);
    splitter->addWidget(text_);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 1);
    splitter->setSizes({260, 460, 460});

    auto* saveButton = new QPushButton(tr("Enregistrer"));
    saveButton->setObjectName(QStringLiteral("save"));
    auto* builtInButton = new QPushButton(tr("Modèle d'origine"));
    builtInButton->setObjectName(QStringLiteral("builtIn"));
    builtInButton->setToolTip(tr("Remet dans le texte la mise en page livrée avec le programme"));
    auto* closeButton = new QPushButton(tr("Fermer"));
    closeButton->setObjectName(QStringLiteral("close"));
    for (QPushButton* button : {saveButton, builtInButton, closeButton})
        button->setAutoDefault(false);
    // The file, named from the working folder; its whole path on hovering.
    auto* fileLabel = new QLabel;
    fileLabel->setObjectName(QStringLiteral("templateFile"));
    const QString relative = QDir(root_).relativeFilePath(path_);
    // A relative path starting with ".." lies outside the working folder, and the full path is
    // shown instead.
    fileLabel->setText(QDir::toNativeSeparators(relative.startsWith(QLatin1String("..")) ? path_ : relative));
    fileLabel->setToolTip(QDir::toNativeSeparators(path_));
    fileLabel->setTextFormat(Qt::PlainText);
    fileLabel->setEnabled(false); // a note, not something to act on
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(builtInButton);
    buttons->addSpacing(12);
    buttons->addWidget(fileLabel, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(1200, 700);

    // itemActivated fires on a double-click or on Enter, and both insert the field.
    connect(fields_, &QTreeWidget::itemActivated, this, &TemplateEditor::insertField);
    connect(fields_, &QTreeWidget::currentItemChanged, this, &TemplateEditor::showCurrentField);
    // The button inserts the current item, the one that showCurrentField judged insertable when it
    // enabled the button.
    connect(insertButton_, &QPushButton::clicked, this, [this] { insertField(fields_->currentItem()); });
    connect(fieldFilter_, &QLineEdit::textChanged, this, &TemplateEditor::filterFields);
    connect(saveButton, &QPushButton::clicked, this, &TemplateEditor::save);
    connect(builtInButton, &QPushButton::clicked, this, &TemplateEditor::restoreBuiltIn);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The preview follows the typing once it pauses: a large template is not laid out at every key.
    delay_.setSingleShot(true);
    delay_.setInterval(400);
    connect(&delay_, &QTimer::timeout, this, &TemplateEditor::updatePreview);
    // Every change restarts the timer, so the preview is laid out 400 ms after the last key.
    connect(text_, &QPlainTextEdit::textChanged, &delay_, qOverload<>(&QTimer::start));
    // Lays the preview out once at opening, before any typing.
    updatePreview();
}

TemplateEditor::~TemplateEditor() = default;

void TemplateEditor::fillFields(QTreeWidgetItem* parent, const QList<TemplateField>& fields) {
    for (const TemplateField& field : fields) {
        // Called again for each field's own fields, so nesting in the tree follows nesting in the
        // template fields.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(fields_);
        item->setText(0, field.meaning);
        item->setData(0, TagRole, field.tag());
        item->setData(0, OpeningRole, field.opening());
        item->setData(0, ClosingRole, field.closing());
        // The field's path is searched along with its meaning, so typing part of either finds it.
        item->setData(0, SearchedRole, store::foldForSearch(field.meaning + QLatin1Char(' ') + field.path));
        if (field.isGroup()) {
            QFont font = item->font(0);
            font.setBold(true);
            item->setFont(0, font);
        }
        if (field.kind == TemplateField::Kind::Band)
            item->setToolTip(0, tr("%1 : répété pour chaque ligne. Ses champs s'écrivent entre %2 et %3.")
                                    .arg(field.meaning, field.opening(), field.closing()));
        else if (!field.isGroup())
            item->setToolTip(0, field.meaning + QLatin1Char('\n') + field.tag());
        fillFields(item, field.fields);
        // Comes after the recursive call, so the placeholder is the band's only child and the last
        // one.
        if (field.kind == TemplateField::Kind::Band && field.fields.isEmpty()) {
            // No row in this example, so nothing tells what its rows hold.
            auto* none = new QTreeWidgetItem(item, {tr("Aucune ligne dans cet exemple")});
            none->setFlags(Qt::NoItemFlags);
        }
    }
}

void TemplateEditor::filterFields(const QString& typed) {
    const QString wanted = store::foldForSearch(typed.trimmed());
    // An item shows when it matches, when one of its own fields does, or when its group does.
    const std::function<bool(QTreeWidgetItem*, bool)> filter = [&](QTreeWidgetItem* item, bool groupMatches) {
        const bool matches =
            groupMatches || wanted.isEmpty() || item->data(0, SearchedRole).toString().contains(wanted);
        bool childShown = false;
        for (int i = 0; i < item->childCount(); ++i)
            childShown = filter(item->child(i), matches) || childShown;
        const bool shown = matches || childShown;
        item->setHidden(!shown);
        // Only while a search is typed; clearing it shows every item again without folding any
        // back.
        if (!wanted.isEmpty() && childShown)
            item->setExpanded(true);
        return shown;
    };
    for (int i = 0; i < fields_->topLevelItemCount(); ++i)
        filter(fields_->topLevelItem(i), false);
    if (fields_->currentItem() && fields_->currentItem()->isHidden())
        fields_->setCurrentItem(nullptr); // "Insérer" never inserts what cannot be seen
}

void TemplateEditor::showCurrentField() {
    const QTreeWidgetItem* item = fields_->currentItem();
    const QString tag = item ? item->data(0, TagRole).toString() : QString();
    const QString opening = item ? item->data(0, OpeningRole).toString() : QString();
    // A value shows its tag, a band shows its opening and closing tags around an ellipsis, and a
    // plain group shows nothing, which leaves the Insert button disabled.
    fieldTag_->setText(!tag.isEmpty() ? tag
                       : opening.isEmpty()
                           ? QString()
                           : opening + QStringLiteral(" … ") + item->data(0, ClosingRole).toString());
    insertButton_->setEnabled(!fieldTag_->text().isEmpty());
}

void TemplateEditor::insertField(QTreeWidgetItem* item) {
    // Placeholders have no flags, so activating one does nothing.
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const QString tag = item->data(0, TagRole).toString();
    const QString opening = item->data(0, OpeningRole).toString();
    const QString closing = item->data(0, ClosingRole).toString();
    if (tag.isEmpty() && opening.isEmpty()) {
        // A group has no tag to insert; activating it opens or closes it, since double-click
        // expansion was turned off.
        item->setExpanded(!item->isExpanded());
        return;
    }
    QTextCursor cursor = text_->textCursor();
    cursor.beginEditBlock(); // one step to undo
    if (!tag.isEmpty()) {
        cursor.insertText(tag);
    } else {
        // The band repeats what is selected; with nothing selected the cursor waits between its tags.
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        // The closing tag goes in first, at the end, so that the start of the selection keeps its
        // position for the opening tag.
        cursor.setPosition(end);
        cursor.insertText(closing);
        cursor.setPosition(start);
        cursor.insertText(opening);
        // With a selection from 10 to 20, an opening of 5 characters and a closing of 6, the
        // cursor lands at 31, after the closing tag; with nothing selected at 10, it lands at 15,
        // between the tags.
        cursor.setPosition(start == end ? start + int(opening.size())
                                        : end + int(opening.size() + closing.size()));
    }
    cursor.endEditBlock();
    text_->setTextCursor(cursor);
    text_->setFocus();
}

void TemplateEditor::updatePreview() {
    // Stops a pending timeout, so a preview called from save or restoreBuiltIn is not followed by
    // a second identical one.
    delay_.stop();
    Prepared prepared = Engine::prepareText(text_->toPlainText(), sample_, path_, {root_});
    problem_ = prepared.problem;
    problemLabel_->setText(problem_);
    problemLabel_->setVisible(!problem_.isEmpty());
    // When the text does not prepare, the last document that did stays in the preview, under the
    // problem.
    if (prepared.document)
        document_ = std::move(prepared.document);
    preview_->setDocument(document_.get());
}

bool TemplateEditor::save() {
    // Brings problem_ up to date with the text about to be written, even when the timer has not
    // fired yet.
    updatePreview();
    if (!problem_.isEmpty() &&
        prompter().question(this, QString(),
                            tr("Ce modèle ne s'imprime plus : %1\nL'enregistrer quand même ?").arg(problem_),
                            {Button::Yes, Button::No}) != Button::Yes)
        return false;
    // The language folder may not exist yet when a delivered template is saved for the first time.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Written whole or not at all: a failed save leaves the previous template in place.
    QSaveFile file(path_);
    // commit() moves the written file into place only at the end; on any failure before it the old
    // file is kept.
    if (!file.open(QIODevice::WriteOnly) || file.write(text_->toPlainText().toUtf8()) < 0 || !file.commit()) {
        prompter().error(this, QString(),
                         tr("Le modèle %1 n'a pas pu être enregistré : %2")
                             .arg(QDir::toNativeSeparators(path_), file.errorString()));
        return false;
    }
    // Cleared only after a successful write, so closing after a failed save still asks.
    text_->document()->setModified(false);
    prompter().information(this, QString(), tr("Le modèle a été enregistré."));
    return true;
}

void TemplateEditor::restoreBuiltIn() {
    text_->setPlainText(readText(builtIn_));
    // Marked as changed, so the stored file is replaced only by Save and closing first asks.
    text_->document()->setModified(true);
    updatePreview();
}

void TemplateEditor::closeEvent(QCloseEvent* event) {
    if (text_->document()->isModified() &&
        prompter().question(this, QString(),
                            tr("Les modifications du modèle ne sont pas enregistrées. Les abandonner ?"),
                            {Button::Yes, Button::No}) != Button::Yes) {
        // Ignoring the event leaves the dialog open with its text.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace reports
