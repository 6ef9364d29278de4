/*
 * Lays out a coloured header bar as one row: the buttons layout, a stretch, then a column of
 * heading and subtitles aligned to the trailing edge, with addTrailing widgets after it.
 * Recolouring replaces the whole sheet through styleFor.
 */
#include "widgets/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

namespace {

// In selectors the namespaced class is written widgets--TopBar; labels inside the bar, the heading
// included, turn white.
QString styleFor(const QString& colour) {
    return QStringLiteral(
               "widgets--TopBar { background: %1; } QPushButton, QToolButton { padding: 4px 12px; } "
               "QLabel { color: white; }")
        .arg(colour);
}

} // namespace

TopBar::TopBar(const QString& heading, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("topBar"));
    // Without this attribute a plain QWidget subclass would not paint the style-sheet background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(styleFor(QStringLiteral("#1f4e79")));
    heading_ = new QLabel(heading);
    heading_->setObjectName(QStringLiteral("heading"));
    heading_->setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; font-weight: bold; }"));
    buttons_ = new QHBoxLayout;
    titles_ = new QVBoxLayout;
    titles_->setSpacing(0);
    titles_->addWidget(heading_, 0, Qt::AlignTrailing);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(8, 4, 8, 4);
    row_->addLayout(buttons_);
    row_->addStretch(1);
    row_->addLayout(titles_);
}

void TopBar::setHeading(const QString& heading) {
    heading_->setText(heading);
}

void TopBar::setColour(const QString& colour) {
    setStyleSheet(styleFor(colour));
}

void TopBar::addButton(QWidget* button) {
    buttons_->addWidget(button);
}

void TopBar::addTrailing(QWidget* widget) {
    row_->addWidget(widget);
}

void TopBar::addSubtitle(QLabel* line) {
    // This sheet sets only the size, so the colour still comes from the bar's QLabel rule.
    line->setStyleSheet(QStringLiteral("QLabel { font-size: 10pt; }"));
    titles_->addWidget(line, 0, Qt::AlignTrailing);
}

} // namespace widgets
