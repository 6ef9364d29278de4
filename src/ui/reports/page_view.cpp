/*
 * Shows the pages of a laid out document one under the other in a scroll area, at a scale set by
 * the zoom mode. setDocument builds the page layout, applyZoom turns the mode and the viewport's
 * size into a scale, setScale clamps it, clears the kept pictures and resizes the scroll ranges,
 * and tellCurrentPage signals the page at the top only when it or the count changed. paintEvent
 * draws only the pages crossing the exposed area and takes their pictures from a cache whose costs
 * are in kilobytes. Resizing and scrolling feed back into the same steps, and a scale of 0 stands
 * for having no pages.
 */
#include "reports/page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

constexpr int margin = 12; // around the pages, in screen pixels
constexpr int gap = 12;    // between two pages
constexpr qreal zoomStep = 1.25;
constexpr qreal smallest = 0.02; // screen pixels per page pixel: a 300 dpi page at about 6 dpi
constexpr qreal largest = 2.0;   // 600 dpi on screen
constexpr int keptBytes = 96 * 1024 * 1024;

} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("pageView"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // The pages keep the paper's order under either direction of the interface.
    setLayoutDirection(Qt::LeftToRight);
    // The cache's cost is counted in kilobytes, the same unit picture() gives each image, so the
    // limit is 98304.
    pictures_.setMaxCost(keptBytes / 1024);
}

PageView::~PageView() = default;

void PageView::setDocument(const Document* document) {
    // The pictures were drawn from the old pages, so they go before the new layout is made.
    pictures_.clear();
    pages_.reset();
    if (document) {
        pages_ = std::make_unique<Pages>(*document);
        // A document with no pages is handled as no document, so every other method only has to
        // test pages_.
        if (pages_->count() == 0)
            pages_.reset();
    }
    applyZoom();
    // Runs after applyZoom, whose own showPage would otherwise leave the view away from the first
    // page.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    tellCurrentPage();
}

int PageView::pageCount() const {
    return pages_ ? pages_->count() : 0;
}

int PageView::currentPage() const {
    if (!pages_)
        return -1;
    // The page at the top of the view: the one brought there by showPage(), whatever the view's height;
    // at the end of the document, its last page.
    if (verticalScrollBar()->value() > 0 && verticalScrollBar()->value() == verticalScrollBar()->maximum())
        return pages_->count() - 1;
    const int step = pageOnScreen().height() + gap;
    // The added gap makes showPage's position map back to its page: with pages 1000 high, the step
    // is 1012, showPage(1) scrolls to 1012 and (1012 + 12) / 1012 gives 1.
    return std::clamp((verticalScrollBar()->value() + gap) / qMax(1, step), 0, pages_->count() - 1);
}

void PageView::fitPage() {
    zoom_ = Zoom::Page;
    applyZoom();
}

void PageView::fitWidth() {
    zoom_ = Zoom::Width;
    applyZoom();
}

void PageView::zoomIn() {
    setScale(scale_ * zoomStep, Zoom::Fixed);
}

void PageView::zoomOut() {
    setScale(scale_ / zoomStep, Zoom::Fixed);
}

void PageView::showPage(int page) {
    if (!pages_)
        return;
    page = std::clamp(page, 0, pages_->count() - 1);
    verticalScrollBar()->setValue(pageRect(page).top() - margin);
}

QSize PageView::pageOnScreen() const {
    if (!pages_)
        return {};
    const QSizeF size = pages_->pageSize() * scale_;
    return QSize(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())));
}

// In the coordinates of the whole strip of pages, before scrolling.
QRect PageView::pageRect(int page) const {
    const QSize size = pageOnScreen();
    const int stripWidth = size.width() + 2 * margin;
    // The strip is centred when the viewport is wider than it: a viewport 800 wide and a page 600
    // wide give (800 - 624) / 2 + 12 = 100; a narrower viewport keeps the page at the margin, and
    // the horizontal bar scrolls.
    const int left = qMax(margin, (viewport()->width() - stripWidth) / 2 + margin);
    return QRect(QPoint(left, margin + page * (size.height() + gap)), size);
}

void PageView::setScale(qreal scale, Zoom zoom) {
    zoom_ = zoom;
    if (!pages_) {
        scale_ = 0;
        updateScrollBars();
        return;
    }
    scale = std::clamp(scale, smallest, largest);
    // The scale is unchanged, but the viewport may have been resized, so the ranges are still
    // updated.
    if (scale == scale_) {
        updateScrollBars();
        return;
    }
    // The page in sight stays in sight.
    const int page = currentPage();
    scale_ = scale;
    pictures_.clear();
    updateScrollBars();
    if (page >= 0)
        showPage(page);
    viewport()->update();
    tellCurrentPage();
}

void PageView::applyZoom() {
    if (!pages_) {
        setScale(0, zoom_);
        return;
    }
    const QSizeF page = pages_->pageSize();
    const qreal width = qMax(1, viewport()->width() - 2 * margin) / page.width();
    const qreal height = qMax(1, viewport()->height() - 2 * margin) / page.height();
    switch (zoom_) {
    case Zoom::Page:
        // With 824 x 1024 of room less the margins and a page of 800 x 1000, both ratios are 1 and
        // the smaller one makes the whole page fit.
        setScale(qMin(width, height), Zoom::Page);
        break;
    case Zoom::Width:
        // Room is left for the vertical scroll bar, which a page's width always brings.
        setScale(qMax(1, viewport()->width() - 2 * margin - verticalScrollBar()->sizeHint().width()) /
                     page.width(),
                 Zoom::Width);
        break;
    case Zoom::Fixed:
        // A scale picked with the zoom buttons survives a resize; only the ranges follow the new
        // viewport.
        updateScrollBars();
        break;
    }
}

void PageView::updateScrollBars() {
    const QSize page = pageOnScreen();
    const int count = pageCount();
    // Three pages 1000 high give 12 + 3000 + 2 * 12 + 12 = 3048.
    const int height = count ? 2 * margin + count * page.height() + (count - 1) * gap : 0;
    const int width = count ? page.width() + 2 * margin : 0;
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(1, page.height() / 20));
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(qMax(1, page.width() / 20));
}

void PageView::tellCurrentPage() {
    const int page = currentPage();
    const int count = pageCount();
    // Resizes and scrolls call this often; the signal goes out only on a real change.
    if (page == toldPage_ && count == toldCount_)
        return;
    toldPage_ = page;
    toldCount_ = count;
    emit currentPageChanged(page, count);
}

const QImage& PageView::picture(int page) {
    if (const QImage* kept = pictures_.object(page))
        return *kept;
    const qreal ratio = devicePixelRatioF();
    const QSize size = pageOnScreen();
    // The image is made in device pixels, so that the page stays sharp on high density screens.
    auto* image = new QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(ratio);
    image->fill(Qt::white);
    {
        QPainter painter(image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        painter.scale(scale_, scale_);
        pages_->draw(painter, page);
    }
    // In kilobytes: a 600 x 800 page at a ratio of 1 takes 1,920,000 bytes, so it costs 1875.
    const int cost = qMax<qsizetype>(1, image->sizeInBytes() / 1024);
    // A page larger than all that may be kept is drawn every time rather than not at all.
    if (cost > pictures_.maxCost())
        pictures_.setMaxCost(cost);
    pictures_.insert(page, image, cost);
    return *pictures_.object(page);
}

void PageView::paintEvent(QPaintEvent* event) {
    if (!pages_ || scale_ <= 0)
        return;
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect exposed = event->rect().translated(scrolled);
    const int step = pageOnScreen().height() + gap;
    // The first page whose strip may reach the exposed top; the loop below skips the ones that do
    // not cross the area and stops below it.
    const int first = std::clamp((exposed.top() - margin) / qMax(1, step), 0, pages_->count() - 1);
    for (int page = first; page < pages_->count(); ++page) {
        const QRect rect = pageRect(page);
        if (rect.top() > exposed.bottom())
            break;
        if (!rect.intersects(exposed))
            continue;
        const QRect shown = rect.translated(-scrolled);
        // The shadow goes down first and is offset by 2 pixels, so the page covers all of it but
        // the strips on its right and under it.
        painter.fillRect(shown.translated(2, 2), QColor(0, 0, 0, 60));
        painter.drawImage(shown.topLeft(), picture(page));
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    applyZoom();
    tellCurrentPage();
}

// paintEvent reads the scroll positions itself, so the offsets are ignored and the whole viewport
// is painted again.
void PageView::scrollContentsBy(int, int) {
    viewport()->update();
    tellCurrentPage();
}

} // namespace reports
