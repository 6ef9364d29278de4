#pragma once

#include "store/workspace.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

namespace reports {

// What the engine accepts; beyond these a report is refused, or an image left out, with a message.
namespace limits {
inline constexpr qint64 templateBytes = 2 * 1024 * 1024; // a template, or a style sheet it links
inline constexpr qint64 imageBytes = 20 * 1024 * 1024;   // an image, from a blob or a file
inline constexpr int sectionDepth = 100;                 // {{#...}} and {{^...}} inside one another
inline constexpr qint64 filledBytes = 32 * 1024 * 1024;  // the HTML a filled template gives
inline constexpr qint64 fillSteps = 2'000'000;           // values looked up and rows repeated while filling
inline constexpr double printableMillimetres = 20;       // width and height left inside the margins
} // namespace limits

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
//
// Templates are files anyone can edit, so nothing in them is trusted: only regular files are read (never a
// device or a pipe) and only up to the limits below; a template that breaks a limit or does not parse is
// refused with a message; an image that cannot be shown is left out of the document and named in its
// warnings. Partials ({{> name}}) are not offered: a value is never read as a template.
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
    // Why the margins leave no room for the text on the page (a French sentence), or nothing.
    QString problem() const;
};

// A report turned into a document, ready to be previewed, printed or written to PDF.
class Document {
    Q_DECLARE_TR_FUNCTIONS(reports::Document)

public:
    Document(std::unique_ptr<QTextDocument> text, PageSetup page, QStringList warnings = {});
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    QTextDocument& text() const { return *text_; }
    const PageSetup& page() const { return page_; }
    // What was left out while the document was made (an image that cannot be shown...), one French
    // sentence each: whoever shows, prints or writes the document tells them.
    const QStringList& warnings() const { return warnings_; }
    // Nothing to print: no text and no image.
    bool isBlank() const;

    // Paints every page on `device` (a printer or a PDF writer), with the page numbers when asked;
    // returns the number of pages painted, 0 when nothing could be.
    int paint(QPagedPaintDevice& device) const;
    // Writes the document as a PDF file, replacing the file only once the whole PDF is made; returns an
    // explanation on failure. Success means the file on disk is that PDF.
    QString writePdf(const QString& path) const;

private:
    std::unique_ptr<QTextDocument> text_;
    PageSetup page_;
    QStringList warnings_;
};

// A document laid out on the pages of one kind of device, each page drawn when asked: printing draws them all
// in turn, a preview only those in sight (a year's list is a thousand pages).
class Pages {
public:
    // Laid out with the metrics of `device` (a printer, a PDF writer) on the document's page, which the
    // device is given. No page when the page leaves no room for the text. The document's own text is laid
    // out, and left as it was once these pages are gone: one such at a time for a document.
    Pages(const Document& document, QPagedPaintDevice& device);
    // Laid out as on a PDF: what a preview shows, drawn on any painter at any scale.
    explicit Pages(const Document& document);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    int count() const { return count_; }
    // A whole page inside its margins, the strip of the page number included, in the device's pixels.
    QSizeF pageSize() const { return whole_; }
    // Draws page `page` (from 0) with its top left corner at the painter's origin.
    void draw(QPainter& painter, int page) const;
    // The page (from 0) the text at `position` of the document starts on; -1 when there is no page.
    int pageOf(int position) const;

private:
    void layOut(const Document& document, QPagedPaintDevice& device, bool copy);

    std::unique_ptr<QPagedPaintDevice> ownDevice_; // the PDF whose metrics a preview is laid out with
    std::unique_ptr<QTextDocument> copy_;          // what a preview lays out
    QTextDocument* text_ = nullptr;                // what is laid out: the copy or the document's own
    QTextDocument* borrowed_ = nullptr;            // the document's own, to be left as it was
    QSizeF borrowedPageSize_;
    QSizeF body_;
    QSizeF whole_;
    qreal footer_ = 0;
    bool pageNumbers_ = false;
    int count_ = 0;
};

// For each row after the header rows of the document's last table, the page (from 0) it starts on as a PDF
// lays it out; empty when there is no table or no page.
QList<int> rowPagesOfLastTable(const Document& document);

// The document, with its warnings (document->warnings()), or the problem that prevented it.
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
    // The same from a template's text, as if read from `path` (named in the explanations; the images it
    // names by relative path are looked for beside it): what an editor previews before the file is saved.
    // The files it names are read only from its own folder and `readableFolders` (the working folder);
    // any other is left out with a warning.
    static Prepared prepareText(const QString& templateText, const Report& report, const QString& path,
                                const QStringList& readableFolders = {});
    // A template's text, or nothing with `problem` set (a French sentence naming the file): a missing file,
    // one that is no regular file, or one beyond limits::templateBytes (the limit named).
    static std::optional<QString> readTemplate(const QString& path, QString* problem);

    // Renders straight to a PDF file; returns an explanation on failure. The document's warnings go to
    // `warnings` when it is given.
    QString writePdf(const Report& report, const QString& path, QStringList* warnings = nullptr) const;

    // Fills a template's text with the report's data; what prepare() shows, before it is laid out.
    // Blobs are images: those the text shows and that decode go to `images` under the names the text
    // refers to them by; the others are told in `warnings` (prepare() leaves them out of the document).
    // On failure returns nothing and sets `problem`, a French sentence.
    static QString fill(const QString& templateText, const Report& report, QMap<QString, QImage>* images,
                        QString* problem, QStringList* warnings = nullptr);
    // The page the template asks for; unreadable margins are told in `problem`.
    static PageSetup pageSetupOf(const QString& templateText, QString* problem = nullptr);

private:
    const store::Workspace& workspace_;
    QString languageCode_;
};

} // namespace reports
