#include "reports/template_editor.h"

#include "widgets/prompter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

namespace reports {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// The whole text, never a part of it: a file refused here is refused before the editor shows.
QString readText(const QString& path) {
    QString problem;
    return Engine::readTemplate(path, &problem).value_or(QString());
}

} // namespace

QString TemplateEditor::filePath(const store::Workspace& workspace, const QString& folderLanguage,
                                 const QString& templateName) {
    const bool arabic = folderLanguage == QLatin1String("AR");
    return workspace.reportFolder(arabic ? QStringLiteral("AR") : QStringLiteral("FR")) + QLatin1Char('/') +
           templateName + QStringLiteral(".html");
}

QString TemplateEditor::refusal(const store::Workspace& workspace, const QString& folderLanguage,
                                const QString& templateName) {
    const QString path = filePath(workspace, folderLanguage, templateName);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {}; // the built-in layout is shown, to be saved there
    QString problem;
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
    builtIn_ = QStringLiteral(":/reports/%1/%2")
                   .arg(arabic ? QStringLiteral("etat_Ar") : QStringLiteral("etat_fr"), fileName);
    setWindowTitle(tr("Modèle %1").arg(QDir::toNativeSeparators(path_)));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("templateText"));
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setLayoutDirection(Qt::LeftToRight); // HTML reads left to right, whatever the interface
    const QString stored = QFile::exists(path_) ? readText(path_) : readText(builtIn_);
    text_->setPlainText(stored);
    text_->document()->setModified(false);

    preview_ = new QPrintPreviewWidget;
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        if (document_)
            document_->paint(*printer);
    });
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
    splitter->addWidget(text_);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    auto* saveButton = new QPushButton(tr("Enregistrer"));
    saveButton->setObjectName(QStringLiteral("save"));
    auto* builtInButton = new QPushButton(tr("Modèle d'origine"));
    builtInButton->setObjectName(QStringLiteral("builtIn"));
    auto* closeButton = new QPushButton(tr("Fermer"));
    closeButton->setObjectName(QStringLiteral("close"));
    for (QPushButton* button : {saveButton, builtInButton, closeButton})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(builtInButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(1200, 700);

    connect(saveButton, &QPushButton::clicked, this, &TemplateEditor::save);
    connect(builtInButton, &QPushButton::clicked, this, &TemplateEditor::restoreBuiltIn);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // The preview follows the typing once it pauses: a large template is not laid out at every key.
    delay_.setSingleShot(true);
    delay_.setInterval(400);
    connect(&delay_, &QTimer::timeout, this, &TemplateEditor::updatePreview);
    connect(text_, &QPlainTextEdit::textChanged, &delay_, qOverload<>(&QTimer::start));
    updatePreview();
}

TemplateEditor::~TemplateEditor() = default;

void TemplateEditor::updatePreview() {
    delay_.stop();
    Prepared prepared = Engine::prepareText(text_->toPlainText(), sample_, path_, {root_});
    problem_ = prepared.problem;
    problemLabel_->setText(problem_);
    problemLabel_->setVisible(!problem_.isEmpty());
    if (prepared.document)
        document_ = std::move(prepared.document);
    preview_->updatePreview();
}

bool TemplateEditor::save() {
    updatePreview();
    if (!problem_.isEmpty() &&
        prompter().question(this, QString(),
                            tr("Ce modèle ne s'imprime plus : %1\nL'enregistrer quand même ?").arg(problem_),
                            {Button::Yes, Button::No}) != Button::Yes)
        return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Written whole or not at all: a failed save leaves the previous template in place.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(text_->toPlainText().toUtf8()) < 0 || !file.commit()) {
        prompter().error(this, QString(),
                         tr("Le modèle %1 n'a pas pu être enregistré : %2")
                             .arg(QDir::toNativeSeparators(path_), file.errorString()));
        return false;
    }
    text_->document()->setModified(false);
    prompter().information(this, QString(), tr("Le modèle a été enregistré."));
    return true;
}

void TemplateEditor::restoreBuiltIn() {
    text_->setPlainText(readText(builtIn_));
    text_->document()->setModified(true);
    updatePreview();
}

void TemplateEditor::closeEvent(QCloseEvent* event) {
    if (text_->document()->isModified() &&
        prompter().question(this, QString(),
                            tr("Les modifications du modèle ne sont pas enregistrées. Les abandonner ?"),
                            {Button::Yes, Button::No}) != Button::Yes) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace reports
