#pragma once

#include "store/workspace.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

namespace reports {

// A printed document: a template, the named datasets it reads, and the named objects it must not show.
//
// A template is an HTML file with Mustache tags, found by name in the language's folder (etat_fr/<name>.html,
// etat_Ar/<name>.html). In it:
//   {{Agence.nom_com}}                a value of a one-row dataset
//   {{#Cont}} ... {{/Cont}}           once per row of a dataset
//   {{#Agence.log}}<img src="{{Agence.log}}">{{/Agence.log}}   an image from a blob, when there is one
//   {{^hide.rich1}} ... {{/hide.rich1}}  an object the program can hide by its name
//   <meta name="page" content="size=A4; orientation=portrait; margins=15 12 15 12; numbers=on">
//                                     page size, margins in millimetres (top right bottom left), page numbers
//   <html dir="rtl">                  a right-to-left document
// Values are shown as given: dates and amounts are formatted by whoever fills the dataset (store::formats).
struct Report {
    using Row = QVariantMap;
    using Dataset = QList<Row>;

    QString templateName; // without folder or extension: "Contrat_virg"
    QMap<QString, Dataset> datasets;
    QStringList hidden;
};

// Where a document goes on paper.
struct PageSetup {
    QPageSize size{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{12, 12, 12, 12}; // millimetres: left, top, right, bottom
    bool pageNumbers = false;
    bool rightToLeft = false;

    QPageLayout layout() const;
};

// A report turned into a document, ready to be previewed, printed or written to PDF.
class Document {
    Q_DECLARE_TR_FUNCTIONS(reports::Document)

public:
    Document(std::unique_ptr<QTextDocument> text, PageSetup page);
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    QTextDocument& text() const { return *text_; }
    const PageSetup& page() const { return page_; }

    // Paints every page on `device` (a printer or a PDF writer), with the page numbers when asked.
    void paint(QPagedPaintDevice& device) const;
    // Writes the document as a PDF file; returns an explanation on failure.
    QString writePdf(const QString& path) const;

private:
    std::unique_ptr<QTextDocument> text_;
    PageSetup page_;
};

struct Prepared {
    std::unique_ptr<Document> document;
    QString problem;
};

// Finds templates for the language of the interface and turns reports into documents.
class Engine {
    Q_DECLARE_TR_FUNCTIONS(reports::Engine)

public:
    Engine(const store::Workspace& workspace, const QString& languageCode);

    // The file a template is read from: in etat_fr for "FR", in etat_Ar for "AR"; for any other code the
    // layout built into the program (a resource path).
    QString templatePath(const QString& templateName) const;

    // The document, or an explanation (a missing template is named with its path).
    Prepared prepare(const Report& report) const;

    // Renders straight to a PDF file; returns an explanation on failure.
    QString writePdf(const Report& report, const QString& path) const;

    // Fills a template's text with the report's data; what prepare() shows, before it is laid out.
    static QString fill(const QString& templateText, const Report& report, QMap<QString, QByteArray>* images,
                        QString* problem);
    static PageSetup pageSetupOf(const QString& templateText);

private:
    const store::Workspace& workspace_;
    QString languageCode_;
};

} // namespace reports
