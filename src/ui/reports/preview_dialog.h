#pragma once

#include "reports/report.h"

#include <QDialog>

#include <memory>

class QPrintPreviewWidget;

namespace reports {

// The preview of a document, with printing (the system's print dialog) and export to PDF.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(std::unique_ptr<Document> document, const QString& title, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const Document& document() const { return *document_; }

public slots:
    void print();
    void exportPdf();

private:
    std::unique_ptr<Document> document_;
    QPrintPreviewWidget* preview_ = nullptr;
};

// Makes the document of `report` from the template of the language's folder and shows its preview over
// `parent`, waiting until it is closed; a report that cannot be made is told instead.
void showPreview(const store::Workspace& workspace, const QString& languageCode, const Report& report,
                 const QString& title, QWidget* parent);

} // namespace reports
