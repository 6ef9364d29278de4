/*
 * A dialog that holds a prepared Document, shows it in a PageView and offers printing, PDF export,
 * zoom and a page counter on a toolbar. The label follows the view's currentPageChanged signal.
 * makePreview prepares the report with the Engine and reports its problem instead of building a
 * dialog. showPreview runs that dialog modally and deletes it once it is closed.
 */
#include "reports/preview_dialog.h"

#include "reports/page_view.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace reports {

PreviewDialog::PreviewDialog(std::unique_ptr<Document> document, const QString& title, QWidget* parent)
    : QDialog(parent), document_(std::move(document)) {
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // A page's proportions, as tall as the screen allows (a 768-pixel screen included), the whole page in
    // sight.
    const QRect room = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // A 768-pixel screen gives a height of 728 and a width of max(600, 655) = 655; a 1080-pixel
    // one gives 1000 and 900.
    const int height = qMin(1000, room.height() - 40);
    resize(qMin(900, qMax(600, height * 9 / 10)), height);

    preview_ = new PageView(this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageNumber"));
    pageLabel_->setMargin(6);
    // Connected before setDocument, so the signal that setDocument sends fills the label from the
    // start.
    connect(preview_, &PageView::currentPageChanged, this, [this](int page, int count) {
        // Pages are counted from 0 in the view and from 1 in the label; without pages the label is
        // emptied.
        pageLabel_->setText(count > 0 ? tr("Page %1 / %2").arg(page + 1).arg(count) : QString());
    });
    preview_->setDocument(document_.get());

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* s = style();
    tools
        ->addAction(s->standardIcon(QStyle::SP_DialogSaveButton), tr("Imprimer..."), this,
                    &PreviewDialog::print)
        ->setObjectName(QStringLiteral("printReport"));
    tools
        ->addAction(s->standardIcon(QStyle::SP_DriveFDIcon), tr("Exporter en PDF..."), this,
                    &PreviewDialog::exportPdf)
        ->setObjectName(QStringLiteral("exportPdf"));
    tools->addSeparator();
    tools->addAction(tr("Zoom +"), preview_, [this] { preview_->zoomIn(); });
    tools->addAction(tr("Zoom -"), preview_, [this] { preview_->zoomOut(); });
    tools->addAction(tr("Page entière"), preview_, &PageView::fitPage);
    tools->addAction(tr("Largeur"), preview_, &PageView::fitWidth);
    tools->addSeparator();
    tools->addWidget(pageLabel_);
    tools->addSeparator();
    tools->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), tr("Fermer"), this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    // What was left out of the document stays in sight above it while it is looked at.
    if (!document_->warnings().isEmpty()) {
        auto* warnings = new QLabel(document_->warnings().join(QLatin1Char('\n')), this);
        warnings->setObjectName(QStringLiteral("reportWarnings"));
        warnings->setWordWrap(true);
        warnings->setTextFormat(Qt::PlainText);
        warnings->setMargin(6);
        warnings->setStyleSheet(QStringLiteral("background: #fff4ce; color: #5c3c00;"));
        layout->addWidget(warnings);
    }
    layout->addWidget(preview_, 1);
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::print() {
    QPrinter printer(QPrinter::HighResolution);
    // The printer starts from the document's own page layout, which the print dialog can still
    // change.
    printer.setPageLayout(document_->page().layout());
    QPrintDialog dialog(&printer, this);
    // Nothing is painted unless the dialog is accepted; a paint that returns 0 is reported as a
    // failure to print.
    if (dialog.exec() == QDialog::Accepted && document_->paint(printer) == 0)
        widgets::prompter().error(this, QString(), tr("Le document n'a pas pu être imprimé."));
}

QString PreviewDialog::suggestedPdfPath() const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty or missing documents folder gives way to the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString name = windowTitle().trimmed();
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    // Characters that a file name cannot hold, control characters included, become dashes:
    // "Contrat 26/00012" gives "Contrat 26-00012".
    name.replace(unsafe, QStringLiteral("-"));
    if (name.isEmpty())
        name = tr("Document");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void PreviewDialog::exportPdf() {
    // Offered under the document's name, in the user's documents: "Contrat 26-00012.pdf".
    QString path = QFileDialog::getSaveFileName(this, tr("Exporter en PDF"), suggestedPdfPath(),
                                                tr("Document PDF (*.pdf)"));
    // An empty path is what the file dialog returns when it is cancelled.
    if (path.isEmpty())
        return;
    // The extension is added when it was not typed; ".PDF" counts as typed.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // writePdf returns an empty string on success and a message to show otherwise.
    if (const QString problem = document_->writePdf(path); !problem.isEmpty())
        widgets::prompter().error(this, QString(), problem);
}

PreviewDialog* makePreview(const store::Workspace& workspace, const QString& languageCode,
                           const Report& report, const QString& title, QWidget* parent) {
    Prepared prepared = Engine(workspace, languageCode).prepare(report);
    // Without a document, prepared.problem holds the reason, which is shown over the parent.
    if (!prepared.document) {
        widgets::prompter().error(parent, QString(), prepared.problem);
        return nullptr;
    }
    return new PreviewDialog(std::move(prepared.document), title, parent);
}

void showPreview(const store::Workspace& workspace, const QString& languageCode, const Report& report,
                 const QString& title, QWidget* parent) {
    // Owned here, so the dialog is deleted when exec returns even though it has a parent.
    const std::unique_ptr<PreviewDialog> preview(makePreview(workspace, languageCode, report, title, parent));
    if (preview)
        preview->exec();
}

} // namespace reports
