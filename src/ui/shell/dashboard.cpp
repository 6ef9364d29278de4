/*
 * Builds the dashboard as a dark panel with a title, a board of tile groups and an alert area
 * stacked top to bottom, and paints a large faint caption in its lower corner. The board starts
 * hidden. addTile fills it: each group index it reaches gets a captioned box with its own grid,
 * and each tile is added to the single row of that grid. The alert layout is handed out empty for
 * callers to fill. VerticalCaption draws a button's text turned on its side and swaps its size
 * hint to match.
 */
#include "shell/dashboard.h"
#include "widgets/picture_file.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

Dashboard::Dashboard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard"));
    // Auto-fill is what lets the Window colour set below paint the background.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0x23, 0x3d, 0x5c));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto* title = new QLabel(tr("T.de Bord"));
    title->setObjectName(QStringLiteral("dashboardTitle"));
    title->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 20pt; font-weight: bold; }"));

    tileBoard_ = new QWidget;
    tileBoard_->setObjectName(QStringLiteral("tileBoard"));
    groupsLayout_ = new QVBoxLayout(tileBoard_);
    groupsLayout_->setContentsMargins(0, 0, 0, 0);
    tileBoard_->hide();

    alertRows_ = new QVBoxLayout;
    alertRows_->setSpacing(6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(title);
    layout->addWidget(tileBoard_);
    layout->addLayout(alertRows_);
    layout->addStretch(1);
}

QAbstractButton* Dashboard::addTile(int group, const QString& groupCaption, const QString& caption,
                                    const QString& subtitle, const QIcon& icon, const QString& objectName) {
    // Creates every missing group up to `group`, each with this call's caption. Asking for group 2
    // first therefore also makes groups 0 and 1 with that same caption. Later calls for an
    // existing group do not use their caption.
    while (groups_.size() <= group) {
        auto* box = new QGroupBox(groupCaption);
        box->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-weight: bold; font-size: 11pt; "
                                          "border: none; margin-top: 18px; } "
                                          "QGroupBox::title { subcontrol-origin: margin; left: 2px; }"));
        auto* grid = new QGridLayout(box);
        grid->setSpacing(8);
        grid->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        groupsLayout_->addWidget(box);
        groups_.append(grid);
    }
    QGridLayout* grid = groups_.at(group);
    auto* tile = new QToolButton;
    tile->setObjectName(objectName);
    tile->setText(subtitle.isEmpty() ? caption : caption + QLatin1Char('\n') + subtitle);
    tile->setIcon(widgets::iconAt(icon, QSize(32, 32)));
    tile->setIconSize(QSize(32, 32));
    tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tile->setFixedSize(170, 96);
    tile->setStyleSheet(QStringLiteral("QToolButton { background: #2e86c1; color: white; border: none; "
                                       "font-size: 10pt; font-weight: bold; } "
                                       "QToolButton:hover { background: #3498db; } "
                                       "QToolButton:disabled { background: #51606f; color: #a9b3bd; }"));
    // Tiles always go in row 0, one column after the last, so the third tile of a group lands in
    // column 2.
    const int index = grid->count();
    grid->addWidget(tile, 0, index);
    return tile;
}

void Dashboard::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The large caption lies behind everything else of the dashboard.
    QPainter painter(this);
    QFont font = painter.font();
    // Scales with the height but never goes below 48 pixels: a height of 700 gives 100, while 280
    // gives 40 and so 48.
    font.setPixelSize(qMax(48, height() / 7));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 38));
    painter.drawText(rect().adjusted(0, 0, -24, -24), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Tavorin 2023"));
}

VerticalCaption::VerticalCaption(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize VerticalCaption::sizeHint() const {
    const QFontMetrics metrics(font());
    // Width and height are swapped because the text is drawn turned: across is one line's height
    // plus 12, along is the text's length plus 24.
    return {metrics.height() + 12, metrics.horizontalAdvance(text()) + 24};
}

void VerticalCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), underMouse() ? QColor(0x2e, 0x86, 0xc1) : QColor(0x1b, 0x2f, 0x47));
    painter.setPen(Qt::white);
    painter.translate(width() / 2.0, height() / 2.0);
    // Turned so the text reads bottom to top, or top to bottom in a right-to-left layout.
    painter.rotate(layoutDirection() == Qt::RightToLeft ? 90 : -90);
    const QFontMetrics metrics(font());
    const int advance = metrics.horizontalAdvance(text());
    // With the origin at the centre, starting half the advance back and placing the baseline half
    // the ascent down centres the text both ways.
    painter.drawText(QPointF(-advance / 2.0, metrics.ascent() / 2.0 - 1), text());
}

} // namespace shell
