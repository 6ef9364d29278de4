#include "reports/report.h"

#include "reports/long_tables.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <kainjow/mustache.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>

namespace reports {

namespace mustache = kainjow::mustache;

namespace {

// A path within a sentence, isolated left to right: under Arabic its leading "/" stays where it belongs.
QString shownPath(const QString& path) {
    return QChar(0x2066) + QDir::toNativeSeparators(path) + QChar(0x2069);
}

const QString imageScheme = QStringLiteral("tavorin-image");
const char* const imagesProperty = "tavorin-images";

std::string utf8(const QString& text) {
    return text.toStdString();
}

QString tooLarge(qint64 limit) {
    return Engine::tr("taille supérieure à %1 Mo").arg(limit / (1024 * 1024));
}

enum class Access { Reading, Writing };

// Why a file could not be read or written, in French: Qt's own explanations are English.
QString reasonOf(QFileDevice::FileError error, Access access) {
    switch (error) {
    case QFileDevice::PermissionsError:
        return Engine::tr("accès refusé");
    case QFileDevice::ResourceError:
        return Engine::tr("espace disque ou mémoire insuffisant");
    case QFileDevice::OpenError:
        return Engine::tr("ouverture impossible");
    default:
        return access == Access::Reading ? Engine::tr("erreur de lecture") : Engine::tr("erreur d'écriture");
    }
}

QString notRegular() {
    return Engine::tr("ce n'est pas un fichier ordinaire (périphérique, tube ou dossier)");
}

// A regular file (or a resource built into the program) of at most `limit` bytes. A device or a pipe is
// never opened: reading one may never end, and opening a pipe blocks until someone writes to it.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit, QString* reason) {
    const QFileInfo info(path);
    if (!info.exists()) {
        *reason = Engine::tr("fichier introuvable");
        return std::nullopt;
    }
    if (!info.isFile()) {
        *reason = notRegular();
        return std::nullopt;
    }
    if (info.size() > limit) {
        *reason = tooLarge(limit);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = reasonOf(file.error(), Access::Reading);
        return std::nullopt;
    }
    // Read no more than the limit allows, even if the file grew since it was measured.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        *reason = reasonOf(file.error(), Access::Reading);
        return std::nullopt;
    }
    if (bytes.size() > limit) {
        *reason = tooLarge(limit);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QImage> decodeImage(const QByteArray& bytes, QString* reason) {
    if (bytes.size() > limits::imageBytes) {
        *reason = tooLarge(limits::imageBytes);
        return std::nullopt;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // QImageReader refuses pictures whose pixels would take more than its allocation limit.
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = Engine::tr("format d'image inconnu ou données abîmées");
        return std::nullopt;
    }
    return image;
}

void warn(QStringList* warnings, const QString& warning) {
    if (warnings && !warnings->contains(warning))
        warnings->append(warning);
}

QString imageLeftOut(const QString& image, const QString& reason) {
    return Engine::tr("L'image %1 est laissée hors du document : %2.").arg(image, reason);
}

// The file an address in a template names, relative to the template's folder; nothing for an address
// outside this computer.
QString localPathOf(const QUrl& url, const QString& folder) {
    const QString scheme = url.scheme();
    QString path;
    if (scheme == QLatin1String("file"))
        path = url.toLocalFile();
    else if (scheme == QLatin1String("qrc"))
        path = QLatin1Char(':') + url.path();
    else if (scheme.isEmpty())
        path = url.path();
    else if (scheme.size() == 1) // a drive letter: C:/logo.png
        path = url.toString();
    if (path.isEmpty())
        return {};
    return QDir::isRelativePath(path) ? folder + QLatin1Char('/') + path : path;
}

std::optional<QByteArray> bytesOfDataUrl(const QUrl& url) {
    const QString path = url.path(QUrl::FullyEncoded);
    const qsizetype comma = path.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const QByteArray payload = QByteArray::fromPercentEncoding(path.mid(comma + 1).toLatin1());
    if (!path.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return payload;
    auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// The address Qt's image handler asks the document for, for an <img src> name.
QUrl imageUrl(const QString& name) {
    return QUrl(name.startsWith(QLatin1String(":/")) ? QLatin1String("qrc") + name : name);
}

// Whether `path` lies in one of `folders` once its links and ".." are resolved. The program's own resources
// always do.
bool isInside(const QString& path, const QStringList& folders) {
    if (path.startsWith(QLatin1String(":/")))
        return true;
    const auto real = [](const QString& file) {
        const QFileInfo info(file);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    const QString resolved = real(path);
    for (const QString& folder : folders) {
        const QString root = real(folder);
        if (resolved == root || resolved.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The text of a report: everything it would fetch by itself (an <img src>, a background, a linked style
// sheet) goes through the same checks as a template, and what cannot be had is told, not fetched.
class ReportText : public QTextDocument {
public:
    // Files are read from `folder` (the template's) and only from inside `readable`.
    ReportText(const QString& folder, const QStringList& readable, const QMap<QString, QImage>& images)
        : folder_(folder), readable_(readable), images_(images) {}

    const QStringList& warnings() const { return warnings_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource)
            return {};
        const bool image = type == QTextDocument::ImageResource;
        if (name.scheme() == imageScheme) {
            if (const auto found = images_.find(name.toString()); image && found != images_.end())
                return *found;
            return {}; // a blob that did not decode, already told
        }
        QString label = name.toString().left(80);
        std::optional<QByteArray> bytes;
        QString reason = Engine::tr("adresse hors de cet ordinateur");
        if (name.scheme() == QLatin1String("data")) {
            bytes = bytesOfDataUrl(name);
            reason = Engine::tr("données intégrées au modèle illisibles");
        } else if (const QString path = localPathOf(name, folder_); !path.isEmpty()) {
            label = shownPath(path);
            // A template is a file anyone may edit or send: it shows nothing of the computer beyond the
            // agency's own folders.
            if (isInside(path, readable_))
                bytes = readRegularFile(path, image ? limits::imageBytes : limits::templateBytes, &reason);
            else
                reason = Engine::tr("hors des dossiers des modèles et du dossier de travail");
        }
        if (image) {
            if (bytes) {
                if (std::optional<QImage> decoded = decodeImage(*bytes, &reason))
                    return *decoded;
            }
            if (!name.isEmpty())
                warn(&warnings_, imageLeftOut(label, reason));
            return {};
        }
        if (!bytes) {
            warn(&warnings_, Engine::tr("La feuille de style %1 est ignorée : %2.").arg(label, reason));
            return {};
        }
        return QString::fromUtf8(*bytes);
    }

private:
    QString folder_;
    QStringList readable_;
    const QMap<QString, QImage> images_;
    QStringList warnings_;
};

} // namespace

// For each row after the header rows of the document's last table, the page it starts on as a PDF lays it
// out; empty when there is no table or no page.
QList<int> rowPagesOfLastTable(const Document& document) {
    QTextTable* last = nullptr;
    QList<QTextFrame*> frames{document.text().rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeLast();
        if (auto* table = qobject_cast<QTextTable*>(frame);
            table && (!last || table->firstPosition() > last->firstPosition()))
            last = table;
        frames += frame->childFrames();
    }
    if (!last)
        return {};
    const Pages pages(document);
    QList<int> result;
    for (int row = qMax(0, last->format().headerRowCount()); row < last->rows(); ++row) {
        const int page = pages.pageOf(last->cellAt(row, 0).firstPosition());
        if (page < 0)
            return {};
        result.append(page);
    }
    return result;
}

namespace {

// Leaves in the text only the images it can show, each added as a resource of its own so that the copies
// made for painting never look for it on disk (Qt's image handler would read the file itself).
// Returns their addresses.
QStringList keepShowableImages(QTextDocument& text) {
    QStringList kept;
    QList<std::pair<int, int>> unusable; // position, length
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QString name = fragment.charFormat().toImageFormat().name();
            const QUrl url = imageUrl(name);
            const QVariant image =
                name.isEmpty() ? QVariant() : text.resource(QTextDocument::ImageResource, url);
            if (image.typeId() == QMetaType::QImage && !image.value<QImage>().isNull()) {
                if (!kept.contains(url.toString())) {
                    text.addResource(QTextDocument::ImageResource, url, image);
                    kept << url.toString();
                }
            } else {
                unusable.append({fragment.position(), fragment.length()});
            }
        }
    }
    QTextCursor cursor(&text);
    for (auto it = unusable.crbegin(); it != unusable.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    return kept;
}

// Nothing (null, empty text, no image) is false, so a template can leave out a label or an image with it:
// {{#Agence.log}}<img src="{{Agence.log}}">{{/Agence.log}}. As a value it prints as nothing.
mustache::data nothing() {
    return mustache::data(mustache::data::type::bool_false);
}

// Turns datasets into the template library's values. A blob is an image, named by an address; only the
// images the filled text refers to are decoded, and those that do not decode are told.
class Values {
public:
    Values(QMap<QString, QImage>* images, QStringList* warnings) : images_(images), warnings_(warnings) {}

    mustache::data rowOf(const Report::Row& row, const QString& dataset) {
        mustache::data object(mustache::data::type::object);
        for (auto it = row.begin(); it != row.end(); ++it)
            object.set(utf8(it.key()), valueOf(it.value(), dataset + QLatin1Char('.') + it.key()));
        return object;
    }

    void decodeImagesOf(const QString& filled) {
        static const QRegularExpression names(QStringLiteral("%1:\\d+").arg(imageScheme));
        for (const QRegularExpressionMatch& match : names.globalMatch(filled)) {
            const QString name = match.captured();
            const auto blob = blobs_.constFind(name);
            if (blob == blobs_.cend() || images_->contains(name))
                continue;
            QString reason;
            if (const std::optional<QImage> image = decodeImage(blob->bytes, &reason))
                images_->insert(name, *image);
            else
                warn(warnings_, imageLeftOut(blob->field, reason));
        }
    }

private:
    struct Blob {
        QString field; // Agence.log
        QByteArray bytes;
    };

    mustache::data valueOf(const QVariant& value, const QString& field) {
        if (!value.isValid() || value.isNull())
            return nothing();
        switch (value.typeId()) {
        case QMetaType::Bool:
            return mustache::data(value.toBool() ? mustache::data::type::bool_true
                                                 : mustache::data::type::bool_false);
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            if (bytes.isEmpty() || !images_)
                return nothing();
            const QString name = QStringLiteral("%1:%2").arg(imageScheme).arg(blobs_.size() + 1);
            blobs_.insert(name, Blob{field, bytes});
            return mustache::data(utf8(name));
        }
        case QMetaType::QDate:
            return mustache::data(utf8(value.toDate().toString(QStringLiteral("dd/MM/yyyy"))));
        case QMetaType::QVariantMap: // a table's own columns: {{Cont.vehicule.mate}}
            return rowOf(value.toMap(), field);
        case QMetaType::QVariantList: { // the rows of a group:
                                        // {{#groupes}}{{#lignes}}...{{/lignes}}{{/groupes}}
            mustache::data list(mustache::data::type::list);
            for (const QVariant& row : value.toList())
                list.push_back(rowOf(row.toMap(), field));
            return list;
        }
        default: {
            const QString text = value.toString();
            return text.isEmpty() ? nothing() : mustache::data(utf8(text));
        }
        }
    }

    QMap<QString, QImage>* images_;
    QStringList* warnings_;
    QHash<QString, Blob> blobs_;
};

// Thrown from inside the template library when filling goes past the limits; ends its work at once.
struct FillLimit {};

// The library's own context, counting its work: a section repeated inside another over the same rows
// multiplies, and would otherwise run for hours or fill the memory. Partials are not offered.
class CountingContext : public mustache::basic_context<std::string> {
public:
    explicit CountingContext(const mustache::data* root) : inner_(root) {}

    void push(const mustache::data* data) override {
        spend(0);
        inner_.push(data);
    }
    void pop() override { inner_.pop(); }
    const mustache::data* get(const std::string& name) const override {
        const mustache::data* found = inner_.get(name);
        spend(found && found->is_string() ? qint64(found->string_value().size()) : 0);
        return found;
    }
    const mustache::data* get_partial(const std::string&) const override { return nullptr; }

private:
    void spend(qint64 bytes) const {
        bytes_ += bytes;
        if (++steps_ > limits::fillSteps || bytes_ > limits::filledBytes)
            throw FillLimit{};
    }

    mustache::context<std::string> inner_;
    mutable qint64 steps_ = 0;
    mutable qint64 bytes_ = 0;
};

// Where the library writes the filled text, up to the limit.
struct BoundedText {
    std::string text;

    BoundedText& operator<<(const std::string& more) {
        if (qint64(text.size() + more.size()) > limits::filledBytes)
            throw FillLimit{};
        text += more;
        return *this;
    }
};

// How deep sections go, read the way the template library reads tags (with its {{=<% %>=}} changes of
// delimiters), stopping as soon as `limit` is passed: the library's parser and renderer recurse and
// copy each section's text, so a deep enough template exhausts the memory or the stack.
int sectionDepth(const QString& text, int limit) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString open = QStringLiteral("{{");
    QString close = QStringLiteral("}}");
    int depth = 0;
    int deepest = 0;
    qsizetype at = 0;
    while ((at = text.indexOf(open, at)) >= 0) {
        qsizetype inner = at + open.size();
        QString end = close;
        if (open == QLatin1String("{{") && inner < text.size() && text.at(inner) == QLatin1Char('{')) {
            ++inner;
            end = QStringLiteral("}}}");
        }
        const qsizetype stop = text.indexOf(end, inner);
        if (stop < 0)
            break; // an unclosed tag: the library tells it
        const QStringView tag = QStringView(text).mid(inner, stop - inner).trimmed();
        at = stop + end.size();
        if (tag.startsWith(u'=')) {
            const QStringList delimiters =
                tag.size() > 2 && tag.endsWith(u'=')
                    ? tag.mid(1, tag.size() - 2).toString().split(blanks, Qt::SkipEmptyParts)
                    : QStringList();
            if (delimiters.size() != 2)
                break; // the library tells it
            open = delimiters[0];
            close = delimiters[1];
        } else if (tag.startsWith(u'#') || tag.startsWith(u'^')) {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit)
                break;
        } else if (tag.startsWith(u'/')) {
            depth = std::max(0, depth - 1);
        }
    }
    return deepest;
}

// The template library's messages, in French, with a line number instead of a byte offset.
QString syntaxProblem(const std::string& message, const std::string& source) {
    static const QRegularExpression tag(
        QStringLiteral("^(Unclosed tag|Invalid set delimiter tag) at (\\d+)$"));
    static const QRegularExpression section(
        QStringLiteral("^(Unopened|Unclosed) section \"(.*)\" at (\\d+)$"));
    const auto lineAt = [&source](const QString& offset) {
        const auto end =
            source.begin() + qsizetype(std::min<qulonglong>(offset.toULongLong(), source.size()));
        return QString::number(std::count(source.begin(), end, '\n') + 1);
    };
    const QString text = QString::fromStdString(message);
    if (const auto match = tag.match(text); match.hasMatch()) {
        return match.captured(1).startsWith(QLatin1String("Unclosed"))
                   ? Engine::tr("balise ouverte à la ligne %1 et jamais fermée")
                         .arg(lineAt(match.captured(2)))
                   : Engine::tr("balise de changement des délimiteurs illisible à la ligne %1")
                         .arg(lineAt(match.captured(2)));
    }
    if (const auto match = section.match(text); match.hasMatch()) {
        const QString name = match.captured(2);
        const QString line = lineAt(match.captured(3));
        return match.captured(1) == QLatin1String("Unclosed")
                   ? Engine::tr("section « %1 » ouverte à la ligne %2 et jamais fermée").arg(name, line)
                   : Engine::tr("section « %1 » fermée à la ligne %2 sans avoir été ouverte").arg(name, line);
    }
    return Engine::tr("erreur dans l'écriture des balises");
}

} // namespace

QPageLayout PageSetup::layout() const {
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

QString PageSetup::problem() const {
    const QSizeF paper = size.size(QPageSize::Millimeter);
    const QSizeF sheet = orientation == QPageLayout::Landscape ? paper.transposed() : paper;
    const auto fits = [](qreal margin) {
        return std::isfinite(margin) && margin >= 0;
    };
    const bool readable =
        fits(margins.left()) && fits(margins.top()) && fits(margins.right()) && fits(margins.bottom());
    if (readable && sheet.width() - margins.left() - margins.right() >= limits::printableMillimetres &&
        sheet.height() - margins.top() - margins.bottom() >= limits::printableMillimetres)
        return {};
    return Document::tr("les marges ne laissent pas de place pour le texte sur une page de %1 × %2 mm")
        .arg(qRound(sheet.width()))
        .arg(qRound(sheet.height()));
}

Document::Document(std::unique_ptr<QTextDocument> text, PageSetup page, QStringList warnings)
    : text_(std::move(text)), page_(page), warnings_(std::move(warnings)) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::isBlank() const {
    // An image is an object character, which is not blank.
    return text_->toPlainText().trimmed().isEmpty();
}

int Document::paint(QPagedPaintDevice& device) const {
    const Pages pages(*this, device);
    if (pages.count() == 0)
        return 0;
    QPainter painter(&device);
    if (!painter.isActive())
        return 0;
    for (int page = 0; page < pages.count(); ++page) {
        if (page > 0)
            device.newPage();
        pages.draw(painter, page);
    }
    return pages.count();
}

Pages::Pages(const Document& document, QPagedPaintDevice& device) {
    layOut(document, device, false);
}

Pages::Pages(const Document& document) {
    // Laid out with a PDF's metrics, as it is written, whatever the screen's resolution: a preview shows the
    // lines and pages the paper gets. Nothing is ever painted on it.
    auto* writer = new QPdfWriter(QString());
    ownDevice_.reset(writer);
    writer->setResolution(300);
    layOut(document, *writer, true);
}

Pages::~Pages() {
    // The document's own text is left as it was, with no device that may be gone.
    if (borrowed_) {
        borrowed_->documentLayout()->setPaintDevice(nullptr);
        borrowed_->setPageSize(borrowedPageSize_);
    }
}

void Pages::layOut(const Document& document, QPagedPaintDevice& device, bool copy) {
    const PageSetup& page = document.page();
    if (!page.problem().isEmpty())
        return;
    device.setPageLayout(page.layout());
    pageNumbers_ = page.pageNumbers;

    // Laid out with the device's own metrics, on the page less a strip for the page number. A preview lays
    // out a copy, so that the document can be printed while it is shown; printing lays out the document
    // itself (copying a year's list would take seconds).
    QTextDocument& source = document.text();
    if (copy) {
        copy_.reset(source.clone());
        for (const QString& name : source.property(imagesProperty).toStringList())
            copy_->addResource(QTextDocument::ImageResource, QUrl(name),
                               source.resource(QTextDocument::ImageResource, QUrl(name)));
        text_ = copy_.get();
    } else {
        borrowed_ = &source;
        borrowedPageSize_ = source.pageSize();
        text_ = &source;
    }
    text_->documentLayout()->setPaintDevice(&device);
    const QRect body = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QFontMetricsF footerMetrics(text_->defaultFont(), &device);
    footer_ = pageNumbers_ ? footerMetrics.height() * 2 : 0;
    body_ = QSizeF(body.width(), body.height() - footer_);
    if (body_.width() <= 0 || body_.height() <= 0)
        return;
    whole_ = QSizeF(body_.width(), body_.height() + footer_);
    text_->setPageSize(body_);
    count_ = qMax(1, text_->pageCount());
}

int Pages::pageOf(int position) const {
    if (count_ == 0)
        return -1;
    const QRectF rect = text_->documentLayout()->blockBoundingRect(text_->findBlock(position));
    return qBound(0, int(rect.top() / body_.height()), count_ - 1);
}

void Pages::draw(QPainter& painter, int page) const {
    if (page < 0 || page >= count_)
        return;
    painter.save();
    painter.translate(0, -page * body_.height());
    const QRectF visible(0, page * body_.height(), body_.width(), body_.height());
    painter.setClipRect(visible, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    context.palette.setColor(QPalette::Text, Qt::black);
    text_->documentLayout()->draw(&painter, context);
    painter.restore();
    if (pageNumbers_) {
        painter.save();
        painter.setFont(QFont(text_->defaultFont().family(), 8));
        const QRectF strip(0, body_.height(), body_.width(), footer_);
        painter.drawText(
            strip, Qt::AlignHCenter | Qt::AlignBottom,
            QCoreApplication::translate("reports::Document", "Page %1 / %2").arg(page + 1).arg(count_));
        painter.restore();
    }
}

QString Document::writePdf(const QString& path) const {
    const auto failed = [&path](const QString& reason) {
        return tr("Le fichier PDF %1 n'a pas pu être écrit : %2.").arg(shownPath(path), reason);
    };
    if (isBlank())
        return failed(tr("le document est vide"));
    if (const QString problem = page_.problem(); !problem.isEmpty())
        return failed(problem);
    // Only a file may be replaced: never a device, a pipe or a folder.
    if (const QFileInfo target(path); target.exists() && !target.isFile())
        return failed(notRegular());

    // The whole PDF is made first, so a failure never leaves half a file, nor an old one passed as new.
    QByteArray pdf;
    int pages = 0;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Tavorin"));
        pages = paint(writer);
    }
    if (pages < 1 || !pdf.startsWith("%PDF-") || !pdf.contains("%%EOF"))
        return failed(tr("la mise en pages du document n'a rien donné"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(reasonOf(file.error(), Access::Writing));
    if (file.write(pdf) != pdf.size() || !file.commit())
        return failed(reasonOf(file.error(), Access::Writing));

    // What is on disk now must be that PDF.
    QFile written(path);
    if (!QFileInfo(path).isFile() || written.size() != pdf.size() || !written.open(QIODevice::ReadOnly) ||
        written.read(5) != "%PDF-")
        return failed(tr("le fichier écrit n'est pas le document"));
    return {};
}

Engine::Engine(const store::Workspace& workspace, const QString& languageCode)
    : workspace_(workspace), languageCode_(languageCode) {}

QString Engine::templatePath(const QString& templateName) const {
    const QString fileName = templateName + QStringLiteral(".html");
    const QString folder = workspace_.reportFolder(languageCode_);
    if (folder.isEmpty())
        return QStringLiteral(":/reports/etat_fr/") + fileName;
    return folder + QLatin1Char('/') + fileName;
}

PageSetup Engine::pageSetupOf(const QString& templateText, QString* problem) {
    PageSetup setup;
    static const QRegularExpression meta(QStringLiteral("<meta\\s+name=\"page\"\\s+content=\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString content = meta.match(templateText).captured(1);
    for (const QString& part : content.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = part.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("size") && value.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
            setup.size = QPageSize(QPageSize::A5);
        else if (key == QLatin1String("orientation"))
            setup.orientation = value.startsWith(QLatin1String("land"), Qt::CaseInsensitive)
                                    ? QPageLayout::Landscape
                                    : QPageLayout::Portrait;
        else if (key == QLatin1String("margins")) {
            const QStringList mm = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QList<double> numbers;
            for (const QString& text : mm) {
                bool ok = false;
                const double number = text.toDouble(&ok);
                if (ok && std::isfinite(number) && number >= 0)
                    numbers << number;
            }
            if (numbers.size() == 4 && mm.size() == 4) // top right bottom left, as in CSS
                setup.margins = QMarginsF(numbers[3], numbers[0], numbers[1], numbers[2]);
            else if (problem)
                *problem = tr("les marges « %1 » ne sont pas quatre nombres positifs de millimètres "
                              "(haut droite bas gauche)")
                               .arg(value);
        } else if (key == QLatin1String("numbers"))
            setup.pageNumbers = value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
    }
    static const QRegularExpression rtl(QStringLiteral("<html[^>]*\\bdir\\s*=\\s*\"rtl\""),
                                        QRegularExpression::CaseInsensitiveOption);
    setup.rightToLeft = rtl.match(templateText).hasMatch();
    return setup;
}

QString Engine::fill(const QString& templateText, const Report& report, QMap<QString, QImage>* images,
                     QString* problem, QStringList* warnings) {
    const auto failed = [problem](const QString& reason) {
        if (problem)
            *problem = reason;
        return QString();
    };
    if (sectionDepth(templateText, limits::sectionDepth) > limits::sectionDepth)
        return failed(
            tr("plus de %1 sections imbriquées les unes dans les autres").arg(limits::sectionDepth));

    // Whatever the template library throws, or runs into, becomes a message.
    try {
        Values values(images, warnings);
        mustache::data context(mustache::data::type::object);
        for (auto it = report.datasets.begin(); it != report.datasets.end(); ++it) {
            const Report::Dataset& rows = it.value();
            if (rows.size() == 1) {
                // Read as {{Agence.nom_com}}; a section over it still runs once.
                context.set(utf8(it.key()), values.rowOf(rows.first(), it.key()));
            } else {
                mustache::data list(mustache::data::type::list);
                for (const Report::Row& row : rows)
                    list.push_back(values.rowOf(row, it.key()));
                context.set(utf8(it.key()), list);
            }
        }
        // Template authors type the names of hidden objects by hand: "Rich1" hides {{^hide.rich1}} too.
        mustache::data hide(mustache::data::type::object);
        static const QRegularExpression hideTag(QStringLiteral("\\{\\{[#^/]?\\s*hide\\.([^\\s}]+)"));
        QStringList spellings;
        for (auto tag = hideTag.globalMatch(templateText); tag.hasNext();)
            spellings << tag.next().captured(1);
        for (const QString& name : report.hidden) {
            hide.set(utf8(name), mustache::data(mustache::data::type::bool_true));
            for (const QString& spelling : std::as_const(spellings)) {
                if (spelling.compare(name, Qt::CaseInsensitive) == 0)
                    hide.set(utf8(spelling), mustache::data(mustache::data::type::bool_true));
            }
        }
        context.set("hide", hide);

        const std::string source = utf8(templateText);
        mustache::mustache compiled(source);
        if (!compiled.is_valid())
            return failed(syntaxProblem(compiled.error_message(), source));
        CountingContext counting(&context);
        BoundedText filled;
        compiled.render(counting, filled);
        if (!compiled.is_valid())
            return failed(syntaxProblem(compiled.error_message(), source));
        const QString text = QString::fromStdString(filled.text);
        if (images)
            values.decodeImagesOf(text);
        return text;
    } catch (const FillLimit&) {
        return failed(tr("le remplissage dépasse les limites permises (sections répétées les unes dans les "
                         "autres, ou données trop nombreuses)"));
    } catch (const std::bad_alloc&) {
        return failed(tr("mémoire insuffisante pour le remplir"));
    } catch (...) {
        return failed(tr("erreur inattendue pendant son remplissage"));
    }
}

Prepared Engine::prepare(const Report& report) const {
    Prepared prepared;
    const QString path = templatePath(report.templateName);
    const QString shown = shownPath(path);
    if (!QFileInfo::exists(path)) {
        prepared.problem = tr("Le modèle d'impression %1 est introuvable.").arg(shown);
        return prepared;
    }
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFile(path, limits::templateBytes, &reason);
    if (!bytes) {
        prepared.problem = tr("Le modèle d'impression %1 ne peut pas être lu : %2.").arg(shown, reason);
        return prepared;
    }
    return prepareText(QString::fromUtf8(*bytes), report, path, {workspace_.root()});
}

std::optional<QString> Engine::readTemplate(const QString& path, QString* problem) {
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFile(path, limits::templateBytes, &reason);
    if (!bytes) {
        *problem = tr("Le modèle d'impression %1 ne peut pas être lu : %2.").arg(shownPath(path), reason);
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

Prepared Engine::prepareText(const QString& templateText, const Report& report, const QString& path,
                             const QStringList& readableFolders) {
    Prepared prepared;
    const QString shown = shownPath(path);
    QString problem;
    const PageSetup page = pageSetupOf(templateText, &problem);
    if (problem.isEmpty())
        problem = page.problem();
    if (!problem.isEmpty()) {
        prepared.problem =
            tr("La mise en page du modèle d'impression %1 est impossible : %2.").arg(shown, problem);
        return prepared;
    }

    QMap<QString, QImage> images;
    QStringList warnings;
    const QString html = fill(templateText, report, &images, &problem, &warnings);
    if (!problem.isEmpty()) {
        prepared.problem = tr("Le modèle d'impression %1 est incorrect : %2.").arg(shown, problem);
        return prepared;
    }

    const QString folder = QFileInfo(path).absolutePath();
    const auto textOf = [&](const QString& html) {
        auto text = std::make_unique<ReportText>(folder, QStringList(readableFolders) << folder, images);
        QFont font(QStringLiteral("Noto Sans"), 10);
        font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic"),
                          QStringLiteral("Noto Sans Arabic")});
        text->setDefaultFont(font);
        text->setDocumentMargin(0);
        if (page.rightToLeft) {
            QTextOption option = text->defaultTextOption();
            option.setTextDirection(Qt::RightToLeft);
            text->setDefaultTextOption(option);
        }
        text->setHtml(html);
        // Resources are added after setHtml(), which clears them.
        for (auto it = images.begin(); it != images.end(); ++it)
            text->addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
        text->setProperty(imagesProperty, keepShowableImages(*text));
        return text;
    };
    // Long tables cut into pieces of whole pages, their pages learnt from a few of their rows laid out as the
    // preview and the PDF lay them out.
    auto text = textOf(long_tables::cut(html, [&](const QString& probed) {
        const Document probe(textOf(probed), page);
        return rowPagesOfLastTable(probe);
    }));
    for (const QString& warning : text->warnings())
        warn(&warnings, warning);

    auto document = std::make_unique<Document>(std::move(text), page, warnings);
    if (document->isBlank()) {
        prepared.problem = tr("Le modèle d'impression %1 ne donne rien à imprimer.").arg(shown);
        return prepared;
    }
    prepared.document = std::move(document);
    return prepared;
}

QString Engine::writePdf(const Report& report, const QString& path, QStringList* warnings) const {
    const Prepared prepared = prepare(report);
    if (!prepared.document)
        return prepared.problem;
    if (warnings)
        *warnings = prepared.document->warnings();
    return prepared.document->writePdf(path);
}

} // namespace reports
