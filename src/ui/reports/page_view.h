#pragma once

#include "reports/report.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

#include <memory>

namespace reports {

// The pages of a document one under the other, as they print. Only the pages in sight are drawn, and a
// few kept: a document of a thousand pages costs its layout, not a thousand pictures.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Lays the document out again and shows it from its first page; none shows an empty view. The view
    // keeps no pointer to it.
    void setDocument(const Document* document);

    int pageCount() const;
    // The page at the top of the view, from 0; -1 without pages.
    int currentPage() const;
    // Screen pixels per pixel of the laid out page.
    qreal scale() const { return scale_; }

public slots:
    // The whole page in sight (the default), the page's width, or a step larger or smaller.
    void fitPage();
    void fitWidth();
    void zoomIn();
    void zoomOut();
    void showPage(int page);

signals:
    // The page at the top of the view changed, or the number of pages.
    void currentPageChanged(int page, int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Zoom { Page, Width, Fixed };

    QSize pageOnScreen() const;
    QRect pageRect(int page) const;
    void setScale(qreal scale, Zoom zoom);
    void applyZoom();
    void updateScrollBars();
    void tellCurrentPage();
    const QImage& picture(int page);

    std::unique_ptr<Pages> pages_;
    qreal scale_ = 0;
    Zoom zoom_ = Zoom::Page;
    QCache<int, QImage> pictures_;
    int toldPage_ = -2;
    int toldCount_ = -1;
};

} // namespace reports
