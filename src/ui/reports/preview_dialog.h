#pragma once

#include "reports/report.h"

#include <QDialog>

#include <memory>

class QLabel;

namespace reports {

class PageView;

// The preview of a document, with printing (the system's print dialog) and export to PDF.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(std::unique_ptr<Document> document, const QString& title, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const Document& document() const { return *document_; }
    PageView* pages() const { return preview_; }
    // Where "Exporter en PDF" proposes to write: the title as a file name, in the user's documents.
    QString suggestedPdfPath() const;

public slots:
    void print();
    void exportPdf();

private:
    std::unique_ptr<Document> document_;
    PageView* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

// The one way a screen previews a document: the document of `report`, made from the template of the
// language's folder, in a preview over `parent` (the caller's to show); a report that cannot be made is
// told instead, and gives none.
PreviewDialog* makePreview(const store::Workspace& workspace, const QString& languageCode,
                           const Report& report, const QString& title, QWidget* parent);
// The same, shown at once and waited for until it is closed.
void showPreview(const store::Workspace& workspace, const QString& languageCode, const Report& report,
                 const QString& title, QWidget* parent);

} // namespace reports
