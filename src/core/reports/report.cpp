#include "reports/report.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <kainjow/mustache.hpp>

namespace reports {

namespace mustache = kainjow::mustache;

namespace {

const QString imageScheme = QStringLiteral("tavorin-image");

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Nothing (null, empty text, no image) is false, so a template can leave out a label or an image with it:
// {{#Agence.log}}<img src="{{Agence.log}}">{{/Agence.log}}. As a value it prints as nothing.
mustache::data nothing() { return mustache::data(mustache::data::type::bool_false); }

mustache::data valueOf(const QVariant& value, QMap<QString, QByteArray>* images) {
    if (!value.isValid() || value.isNull())
        return nothing();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return mustache::data(value.toBool() ? mustache::data::type::bool_true
                                             : mustache::data::type::bool_false);
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty() || !images)
            return nothing();
        const QString name = QStringLiteral("%1:%2").arg(imageScheme).arg(images->size() + 1);
        images->insert(name, bytes);
        return mustache::data(utf8(name));
    }
    case QMetaType::QDate:
        return mustache::data(utf8(value.toDate().toString(QStringLiteral("dd/MM/yyyy"))));
    default: {
        const QString text = value.toString();
        return text.isEmpty() ? nothing() : mustache::data(utf8(text));
    }
    }
}

mustache::data rowOf(const Report::Row& row, QMap<QString, QByteArray>* images) {
    mustache::data object(mustache::data::type::object);
    for (auto it = row.begin(); it != row.end(); ++it)
        object.set(utf8(it.key()), valueOf(it.value(), images));
    return object;
}

} // namespace

QPageLayout PageSetup::layout() const {
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

Document::Document(std::unique_ptr<QTextDocument> text, PageSetup page)
    : text_(std::move(text)), page_(page) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

void Document::paint(QPagedPaintDevice& device) const {
    device.setPageLayout(page_.layout());
    QPainter painter(&device);
    if (!painter.isActive())
        return;

    // Lay the text out with the device's own metrics, on the page less a strip for the page number.
    std::unique_ptr<QTextDocument> copy(text_->clone());
    for (const QString& name : text_->property("tavorin-images").toStringList())
        copy->addResource(QTextDocument::ImageResource, QUrl(name),
                          text_->resource(QTextDocument::ImageResource, QUrl(name)));
    copy->documentLayout()->setPaintDevice(&device);
    const QRect body = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QFontMetricsF footerMetrics(copy->defaultFont(), &device);
    const qreal footer = page_.pageNumbers ? footerMetrics.height() * 2 : 0;
    const QSizeF pageSize(body.width(), body.height() - footer);
    copy->setPageSize(pageSize);
    const int pages = qMax(1, copy->pageCount());

    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.translate(0, -page * pageSize.height());
        const QRectF visible(0, page * pageSize.height(), pageSize.width(), pageSize.height());
        painter.setClipRect(visible);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = visible;
        context.palette.setColor(QPalette::Text, Qt::black);
        copy->documentLayout()->draw(&painter, context);
        painter.restore();
        if (page_.pageNumbers) {
            painter.save();
            painter.setFont(QFont(copy->defaultFont().family(), 8));
            const QRectF strip(0, pageSize.height(), pageSize.width(), footer);
            painter.drawText(strip, Qt::AlignHCenter | Qt::AlignBottom,
                             tr("Page %1 / %2").arg(page + 1).arg(pages));
            painter.restore();
        }
    }
}

QString Document::writePdf(const QString& path) const {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Tavorin"));
    paint(writer);
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0)
        return tr("Le fichier PDF %1 n'a pas pu être écrit.").arg(path);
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

PageSetup Engine::pageSetupOf(const QString& templateText) {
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
            if (mm.size() == 4) // top right bottom left, as in CSS
                setup.margins =
                    QMarginsF(mm[3].toDouble(), mm[0].toDouble(), mm[1].toDouble(), mm[2].toDouble());
        } else if (key == QLatin1String("numbers"))
            setup.pageNumbers = value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
    }
    static const QRegularExpression rtl(QStringLiteral("<html[^>]*\\bdir\\s*=\\s*\"rtl\""),
                                        QRegularExpression::CaseInsensitiveOption);
    setup.rightToLeft = rtl.match(templateText).hasMatch();
    return setup;
}

QString Engine::fill(const QString& templateText, const Report& report, QMap<QString, QByteArray>* images,
                     QString* problem) {
    mustache::data context(mustache::data::type::object);
    for (auto it = report.datasets.begin(); it != report.datasets.end(); ++it) {
        const Report::Dataset& rows = it.value();
        if (rows.size() == 1) {
            // Read as {{Agence.nom_com}}; a section over it still runs once.
            context.set(utf8(it.key()), rowOf(rows.first(), images));
        } else {
            mustache::data list(mustache::data::type::list);
            for (const Report::Row& row : rows)
                list.push_back(rowOf(row, images));
            context.set(utf8(it.key()), list);
        }
    }
    mustache::data hide(mustache::data::type::object);
    for (const QString& name : report.hidden)
        hide.set(utf8(name), mustache::data(mustache::data::type::bool_true));
    context.set("hide", hide);

    mustache::mustache compiled(utf8(templateText));
    if (!compiled.is_valid()) {
        if (problem)
            *problem = QString::fromStdString(compiled.error_message());
        return {};
    }
    const std::string text = compiled.render(context);
    if (!compiled.is_valid()) {
        if (problem)
            *problem = QString::fromStdString(compiled.error_message());
        return {};
    }
    return QString::fromStdString(text);
}

Prepared Engine::prepare(const Report& report) const {
    Prepared prepared;
    const QString path = templatePath(report.templateName);
    QFile file(path);
    if (!file.exists()) {
        prepared.problem =
            tr("Le modèle d'impression %1 est introuvable.").arg(QDir::toNativeSeparators(path));
        return prepared;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        prepared.problem = tr("Le modèle d'impression %1 ne peut pas être lu : %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString());
        return prepared;
    }
    const QString templateText = QString::fromUtf8(file.readAll());

    QMap<QString, QByteArray> images;
    QString problem;
    const QString html = fill(templateText, report, &images, &problem);
    if (!problem.isEmpty()) {
        prepared.problem =
            tr("Le modèle d'impression %1 est incorrect : %2").arg(QDir::toNativeSeparators(path), problem);
        return prepared;
    }

    const PageSetup page = pageSetupOf(templateText);
    auto text = std::make_unique<QTextDocument>();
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
    QStringList names;
    for (auto it = images.begin(); it != images.end(); ++it) {
        text->addResource(QTextDocument::ImageResource, QUrl(it.key()), QImage::fromData(it.value()));
        names << it.key();
    }
    text->setProperty("tavorin-images", names);
    prepared.document = std::make_unique<Document>(std::move(text), page);
    return prepared;
}

QString Engine::writePdf(const Report& report, const QString& path) const {
    const Prepared prepared = prepare(report);
    if (!prepared.document)
        return prepared.problem;
    return prepared.document->writePdf(path);
}

} // namespace reports
