/*
 * Shows the rental planning as a grid, one row per vehicle and one column per day, and lets the
 * user act on it. PlanningBoard keeps the rows, the first day, the day count and the bars grouped
 * by upper-cased registration. It converts between pixels and rows or days, mirroring x under
 * right-to-left, and paints only what lies in the damaged area. A left-button drag over empty days
 * becomes daysChosen, and a double-click on a bar becomes barActivated. PlanningScreen holds the
 * period and filter controls, fills the board from Planning in refresh, opens reservations in a
 * ReservationDialog, passes contracts on through contractRequested, and refreshes whenever the
 * base reports a change to a table it shows.
 */
#include "contracts/planning_screen.h"

#include "contracts/reservation_dialog.h"
#include "reports/preview_dialog.h"
#include "store/formats.h"
#include "widgets/date_field.h"
#include "widgets/prompter.h"
#include "widgets/title_strip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace contracts {

namespace {

// Days never shrink below this. On a narrow board with a long period, the later days run past the
// right edge and are cut off, since the horizontal scroll bar is always off.
constexpr int minimumDayWidth = 12;

// Every lookup in bars_ goes through this, so a bar matches its row however its registration is
// cased.
QString key(const QString& vehicle) {
    return vehicle.toUpper();
}

// Returned contracts use a paler shade of their kind's colour. Any kind not listed falls back to
// gray.
QColor colourOf(const PlanningBar& bar) {
    switch (bar.kind) {
    case PlanningBar::Kind::Reservation:
        return QColor(0xe6, 0x9a, 0x28); // amber: promised, not yet out
    case PlanningBar::Kind::IndividualContract:
        return bar.returned ? QColor(0x9f, 0xb8, 0xd6) : QColor(0x2f, 0x6f, 0xb5);
    case PlanningBar::Kind::CompanyContract:
        return bar.returned ? QColor(0x9c, 0xcf, 0xb8) : QColor(0x1f, 0x8a, 0x5b);
    }
    return Qt::gray;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

PlanningBoard::PlanningBoard(QWidget* parent) : QAbstractScrollArea(parent), today_(QDate::currentDate()) {
    setObjectName(QStringLiteral("board"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(false);
    // paintEvent fills the whole damaged area itself, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // One wheel or arrow step scrolls exactly one row.
    verticalScrollBar()->setSingleStep(rowHeight);
}

// Only repaints: the today tint and header mark move, while the rows and bars stay as they were.
void PlanningBoard::setToday(const QDate& today) {
    today_ = today;
    viewport()->update();
}

void PlanningBoard::show(const QList<PlanningRow>& rows, const QDate& from, int days,
                         const QList<PlanningBar>& bars) {
    // The bars are regrouped under each vehicle's key. A drag in progress is dropped, since its
    // row index may no longer name the same vehicle. The scroll range is then redone for the new
    // row count.
    rows_ = rows;
    from_ = from;
    days_ = days;
    bars_.clear();
    for (const PlanningBar& bar : bars)
        bars_[key(bar.vehicle)].append(bar);
    dragRow_ = -1;
    updateScrollBar();
    viewport()->update();
}

QList<PlanningBar> PlanningBoard::barsOf(const QString& vehicle) const {
    return bars_.value(key(vehicle));
}

double PlanningBoard::dayWidth() const {
    // The width left after the names, shared among the days, is never below the minimum. For
    // example, 588 free pixels give 21 px each over 28 days, while over 56 days the 10.5 px rise
    // to 12. std::max(1, days_) avoids a division by zero.
    return std::max<double>(minimumDayWidth, double(viewport()->width() - nameWidth) / std::max(1, days_));
}

// Mirrors a rectangle across the viewport under right-to-left. For example, on an 800 px board,
// 100..150 becomes 650..700.
QRectF PlanningBoard::placed(const QRectF& logical) const {
    if (layoutDirection() != Qt::RightToLeft)
        return logical;
    return QRectF(viewport()->width() - logical.right(), logical.top(), logical.width(), logical.height());
}

double PlanningBoard::logicalX(double x) const {
    // Mirroring is its own inverse, so one formula turns a screen x into a logical one and back.
    return layoutDirection() == Qt::RightToLeft ? viewport()->width() - x : x;
}

int PlanningBoard::rowAt(int y) const {
    if (y < headerHeight)
        return -1;
    // The scroll offset turns the viewport y into a y within all rows. A point in the header or
    // below the last row gives -1.
    const int row = (y - headerHeight + verticalScrollBar()->value()) / rowHeight;
    return row < rows_.size() ? row : -1;
}

QDate PlanningBoard::dayAt(int x) const {
    // Gives an invalid date over the name column or past the last day shown.
    const double offset = logicalX(x) - nameWidth;
    if (offset < 0)
        return {};
    const int day = int(offset / dayWidth());
    return day < days_ ? from_.addDays(day) : QDate();
}

QPoint PlanningBoard::pointOf(int row, const QDate& day) const {
    // The centre of the day's cell, in viewport coordinates after scrolling and mirroring.
    const double x = nameWidth + (from_.daysTo(day) + 0.5) * dayWidth();
    const int y = headerHeight + row * rowHeight + rowHeight / 2 - verticalScrollBar()->value();
    return QPoint(int(logicalX(x)), y);
}

QRectF PlanningBoard::barRect(int row, const PlanningBar& bar) const {
    const double width = dayWidth();
    // A bar runs from the middle of its first day to the middle of its last, so back-to-back
    // rentals meet at mid-day. For example, with 20 px days, first on day 2 and last on day 4, it
    // spans nameWidth+50 to nameWidth+90.
    const double left = nameWidth + (from_.daysTo(bar.first) + 0.5) * width;
    const double right = nameWidth + (from_.daysTo(bar.last) + 0.5) * width;
    // Clipped to the grid. A bar starting before the period starts at the names' edge, and the 2
    // px minimum keeps a bar whose first and last day are the same visible.
    const double start = std::max<double>(nameWidth, left);
    const double end = std::min<double>(nameWidth + days_ * width, right);
    const double top = headerHeight + row * rowHeight - verticalScrollBar()->value() + 3;
    return placed(QRectF(start, top, std::max(2.0, end - start), rowHeight - 6));
}

const PlanningBar* PlanningBoard::barAt(const QPoint& point) const {
    // Only the bars of the row under the point are searched. The pointer returned stays good until
    // the next show clears bars_.
    const int row = rowAt(point.y());
    if (row < 0)
        return nullptr;
    const auto found = bars_.constFind(key(rows_.at(row).vehicle));
    if (found == bars_.constEnd())
        return nullptr;
    // The latest drawn is on top.
    for (auto it = found->crbegin(); it != found->crend(); ++it) {
        if (barRect(row, *it).contains(point))
            return &*it;
    }
    return nullptr;
}

void PlanningBoard::updateScrollBar() {
    // The scroll range is the height of all rows less what fits under the header. With fewer rows
    // than fit, the range is 0 to 0.
    const int visible = std::max(0, viewport()->height() - headerHeight);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, int(rows_.size()) * rowHeight - visible));
}

void PlanningBoard::resizeEvent(QResizeEvent* event) {
    // A new height changes how much fits, so the range must follow.
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBar();
}

void PlanningBoard::paintEvent(QPaintEvent* event) {
    // Painted in layers: background, day columns, then each row's name, drag shading and bars,
    // with the header last so rows scrolled upward slip under it.
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPalette& colours = palette();
    painter.fillRect(area, colours.base());
    const double width = dayWidth();
    const int height = viewport()->height();
    const int scrolled = verticalScrollBar()->value();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The painter follows the board's direction: "left" is the leading side, the right one under Arabic.
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;

    // Only the days in sight: a narrow window paints a few columns, however long the period.
    const int firstRow = scrolled / rowHeight;
    // lastRow is -1 when there are no rows, so the row loop does not run.
    const int lastRow = std::min<int>(rows_.size() - 1, (scrolled + height - headerHeight) / rowHeight);
    const QColor weekend(0xee, 0xee, 0xf2), todayTint(0xff, 0xf3, 0xc4), grid(0xd8, 0xd8, 0xdc);

    // The days' columns: weekends (Friday and Saturday) shaded, today tinted.
    for (int d = 0; d < days_; ++d) {
        const QDate day = from_.addDays(d);
        const QRectF column =
            placed(QRectF(nameWidth + d * width, headerHeight, width, height - headerHeight));
        // Columns outside the damaged area are skipped entirely.
        if (!column.intersects(area))
            continue;
        if (day == today_)
            painter.fillRect(column, todayTint);
        else if (day.dayOfWeek() == Qt::Friday || day.dayOfWeek() == Qt::Saturday)
            painter.fillRect(column, weekend);
        painter.setPen(grid);
        // Each column draws the grid line on its leading edge, the right one under right-to-left.
        const double edge = rightToLeft ? column.right() : column.left();
        painter.drawLine(QPointF(edge, headerHeight), QPointF(edge, height));
    }

    // The lines: registration and model, a rule under each, their bars.
    const QFontMetrics metrics(font());
    for (int row = firstRow; row <= lastRow; ++row) {
        const PlanningRow& vehicle = rows_.at(row);
        const double top = headerHeight + row * rowHeight - scrolled;
        painter.setPen(grid);
        // The half-pixel offset lays a one-pixel line on a single pixel row instead of blurring it
        // over two.
        painter.drawLine(QPointF(0, top + rowHeight - 0.5),
                         QPointF(viewport()->width(), top + rowHeight - 0.5));
        const QRectF name = placed(QRectF(4, top, nameWidth - 8, rowHeight));
        painter.fillRect(placed(QRectF(0, top, nameWidth, rowHeight - 1)), colours.window());
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(name, leading,
                         metrics.elidedText(QStringLiteral("%1  %2").arg(vehicle.vehicle, vehicle.model),
                                            Qt::ElideRight, int(name.width())));
        // The drag covers both end days inclusive, hence one more day than the days between them.
        if (row == dragRow_ && dragFrom_.isValid()) {
            const QDate a = std::min(dragFrom_, dragTo_), b = std::max(dragFrom_, dragTo_);
            painter.fillRect(placed(QRectF(nameWidth + from_.daysTo(a) * width, top + 1,
                                           (a.daysTo(b) + 1) * width, rowHeight - 2)),
                             QColor(0x33, 0x99, 0xff, 0x60));
        }
        const auto found = bars_.constFind(key(vehicle.vehicle));
        if (found == bars_.constEnd())
            continue;
        for (const PlanningBar& bar : *found) {
            const QRectF box = barRect(row, bar);
            if (!box.intersects(area))
                continue;
            // Overdue bars get a thick red border, and the others a darker edge of their own
            // colour.
            painter.setPen(bar.overdue ? QPen(QColor(0xc0, 0x20, 0x20), 2) : QPen(colourOf(bar).darker(130)));
            painter.setBrush(colourOf(bar));
            painter.drawRoundedRect(box, 3, 3);
            // A label is drawn only when the bar is wide enough to hold some text.
            if (box.width() > 30) {
                painter.setPen(bar.returned ? Qt::black : Qt::white);
                painter.drawText(box.adjusted(4, 0, -4, 0), leading,
                                 metrics.elidedText(bar.label(), Qt::ElideRight, int(box.width() - 8)));
            }
        }
    }

    // The header over everything: months, then day numbers; today marked.
    painter.setBrush(Qt::NoBrush);
    // The top band is painted over whatever rows reached into it.
    painter.fillRect(QRect(0, 0, viewport()->width(), headerHeight), colours.window());
    // Month names in the interface's language, which the layout's direction tells.
    const QLocale locale =
        rightToLeft ? QLocale(QLocale::Arabic, QLocale::Algeria) : QLocale(QLocale::French);
    for (int d = 0; d < days_; ++d) {
        const QDate day = from_.addDays(d);
        const QRectF cell = placed(QRectF(nameWidth + d * width, headerHeight / 2, width, headerHeight / 2));
        if (day == today_)
            painter.fillRect(cell, QColor(0xf0, 0xb4, 0x00));
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
        // A month name starts the first column and each 1st of a month, with a box wide enough for
        // seven days.
        if (d == 0 || day.day() == 1)
            painter.drawText(placed(QRectF(nameWidth + d * width + 2, 0, 7 * width, headerHeight / 2)),
                             leading, locale.toString(day, QStringLiteral("MMMM yyyy")));
    }
    painter.setPen(grid);
    painter.drawLine(QPointF(0, headerHeight - 0.5), QPointF(viewport()->width(), headerHeight - 0.5));
}

bool PlanningBoard::viewportEvent(QEvent* event) {
    // Every tooltip event is taken here. Over a bar, the tip lists the kind and state, the
    // customer's name and code, the dates and any note. Elsewhere, any open tip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const PlanningBar* bar = barAt(help->pos())) {
            QString kind;
            switch (bar->kind) {
            case PlanningBar::Kind::Reservation:
                kind = tr("Réservation");
                break;
            case PlanningBar::Kind::IndividualContract:
                kind = tr("Contrat N° %1").arg(bar->number);
                break;
            case PlanningBar::Kind::CompanyContract:
                kind = tr("Contrat entreprise N° %1").arg(bar->number);
                break;
            }
            // A reservation carries no state. A contract is returned, overdue or running, in that
            // order of precedence.
            const QString state = bar->kind == PlanningBar::Kind::Reservation ? QString()
                                  : bar->returned                             ? tr("rendu")
                                  : bar->overdue                              ? tr("en retard")
                                                                              : tr("en cours");
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("%1%2\n%3 (%4)\n%5 → %6%7")
                                   .arg(kind, state.isEmpty() ? QString() : QStringLiteral(" — ") + state,
                                        bar->customerName, bar->customer,
                                        store::formats::showDate(bar->first),
                                        store::formats::showDate(bar->last),
                                        bar->note.isEmpty() ? QString() : u'\n' + bar->note),
                               viewport());
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PlanningBoard::mousePressEvent(QMouseEvent* event) {
    // A drag starts only with the left button, on an empty cell inside the grid. A press on a bar
    // goes to the base class, so the bar stays free for a double-click.
    dragRow_ = -1;
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || barAt(at))
        return QAbstractScrollArea::mousePressEvent(event);
    const int row = rowAt(at.y());
    const QDate day = dayAt(at.x());
    if (row >= 0 && day.isValid()) {
        dragRow_ = row;
        dragFrom_ = dragTo_ = day;
        viewport()->update();
    }
}

void PlanningBoard::mouseMoveEvent(QMouseEvent* event) {
    // Only tracks while a drag is on. Outside the days the date is invalid, so the drag keeps its
    // last valid day.
    if (dragRow_ < 0)
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QDate day = dayAt(event->position().toPoint().x());
    if (day.isValid() && day != dragTo_) {
        dragTo_ = day;
        viewport()->update();
    }
}

void PlanningBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (dragRow_ < 0)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    // Still valid here because show, the only place rows_ changes, also ends any drag.
    const QString vehicle = rows_.at(dragRow_).vehicle;
    // Ordered, so a drag toward earlier days gives the same range as one toward later days.
    const QDate first = std::min(dragFrom_, dragTo_), chosenLast = std::max(dragFrom_, dragTo_);
    const bool dragged = dragFrom_ != dragTo_;
    dragRow_ = -1;
    viewport()->update();
    // A click alone chooses nothing: a drag over days does (one day: back the next day).
    if (dragged)
        emit daysChosen(vehicle, first, chosenLast);
}

void PlanningBoard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const PlanningBar* bar = barAt(event->position().toPoint())) {
        // Copied first: a slot may reload the board, and show would clear the storage the pointer
        // refers to.
        const PlanningBar chosen = *bar;
        emit barActivated(chosen);
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

// ---------------------------------------------------------------------------------------------------------

PlanningScreen::PlanningScreen(store::Base& base, QWidget* parent)
    : PlanningScreen(nullptr, base, QString(), parent) {}

// Delegating constructors share one body. Without a workspace there is no report template, so
// printing is hidden.
PlanningScreen::PlanningScreen(const store::Workspace& workspace, store::Base& base,
                               const QString& languageCode, QWidget* parent)
    : PlanningScreen(&workspace, base, languageCode, parent) {}

PlanningScreen::PlanningScreen(const store::Workspace* workspace, store::Base& base,
                               const QString& languageCode, QWidget* parent)
    : QWidget(parent), workspace_(workspace), languageCode_(languageCode), base_(base), planning_(base),
      today_(QDate::currentDate()) {
    setObjectName(QStringLiteral("planning"));
    setWindowTitle(tr("Planning"));
    QLabel* heading = widgets::titleStrip(tr("Planning"));

    auto* previous = new QPushButton(tr("Semaine précédente"));
    previous->setObjectName(QStringLiteral("previousWeek"));
    auto* todayButton = new QPushButton(tr("Aujourd'hui"));
    todayButton->setObjectName(QStringLiteral("today"));
    auto* next = new QPushButton(tr("Semaine suivante"));
    next->setObjectName(QStringLiteral("nextWeek"));
    weeks_ = new QComboBox;
    weeks_->setObjectName(QStringLiteral("weeks"));
    // Each item carries its week count as data, which refresh and showWeeks read.
    for (int weeks : {2, 4, 8})
        weeks_->addItem(tr("%1 semaines").arg(weeks), weeks);
    // The second item, four weeks, is shown first.
    weeks_->setCurrentIndex(1);
    period_ = new QLabel;
    period_->setObjectName(QStringLiteral("period"));

    model_ = new QLineEdit;
    model_->setObjectName(QStringLiteral("model"));
    model_->setPlaceholderText(tr("Modèle"));
    model_->setClearButtonEnabled(true);
    state_ = new QComboBox;
    state_->setObjectName(QStringLiteral("state"));
    // State items carry Planning::State as an int, which refresh turns back into a State.
    state_->addItem(tr("Tous les véhicules"), int(Planning::State::All));
    state_->addItem(tr("Libres le"), int(Planning::State::Free));
    state_->addItem(tr("Sortis le"), int(Planning::State::Out));
    day_ = new widgets::DateField;
    day_->setObjectName(QStringLiteral("day"));
    day_->setDate(today_);
    auto* newButton = new QPushButton(tr("Nouvelle réservation"));
    newButton->setObjectName(QStringLiteral("newReservation"));
    print_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), tr("Imprimer"));
    print_->setObjectName(QStringLiteral("print"));
    if (!workspace_) // nowhere to find the template in
        print_->hide();
    auto* quitButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));

    auto* moves = new QHBoxLayout;
    moves->addWidget(previous);
    moves->addWidget(todayButton);
    moves->addWidget(next);
    moves->addWidget(weeks_);
    moves->addWidget(period_, 1);
    moves->addWidget(newButton);
    moves->addWidget(print_);
    moves->addWidget(quitButton);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("Modèle")));
    filters->addWidget(model_, 1);
    filters->addWidget(state_);
    filters->addWidget(day_);
    filters->addStretch(1);

    board_ = new PlanningBoard;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(moves);
    layout->addLayout(filters);
    layout->addWidget(board_, 1);

    connect(previous, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(next, &QPushButton::clicked, this, [this] { moveBy(1); });
    connect(todayButton, &QPushButton::clicked, this, &PlanningScreen::goToToday);
    connect(weeks_, &QComboBox::currentIndexChanged, this, &PlanningScreen::refresh);
    connect(model_, &QLineEdit::textChanged, this, &PlanningScreen::refresh);
    connect(state_, &QComboBox::currentIndexChanged, this, &PlanningScreen::refresh);
    connect(day_, &widgets::DateField::dateChanged, this, [this] {
        // The day only filters when the Free or Out state is chosen, so under All a change of day
        // reloads nothing.
        if (state_->currentData().toInt() != int(Planning::State::All))
            refresh();
    });
    connect(newButton, &QPushButton::clicked, this, &PlanningScreen::newReservation);
    connect(print_, &QPushButton::clicked, this, &PlanningScreen::print);
    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(board_, &PlanningBoard::barActivated, this, &PlanningScreen::openBar);
    connect(board_, &PlanningBoard::daysChosen, this,
            [this](const QString& vehicle, const QDate& first, const QDate& last) {
                // The dragged range becomes an unsaved reservation with no customer. An end not
                // after the start is moved to the next day.
                openBooking({vehicle, QString(), first, last > first ? last : first.addDays(1), {}}, false);
            });
    connect(&base_, &store::Base::changed, this, [this](const QString& table) {
        // Table names are compared without regard to case. A change to any other table is ignored.
        static const QStringList shown{QStringLiteral("reservation"), QStringLiteral("CONTRAT_CLI"),
                                       QStringLiteral("contrat_soc"), QStringLiteral("vehicule")};
        if (shown.contains(table, Qt::CaseInsensitive))
            refresh();
    });
    goToToday();
}

void PlanningScreen::setToday(const QDate& today) {
    // Planning, board and day filter all take the new date, and the view goes back to that date's
    // week.
    today_ = today;
    planning_.setToday(today);
    board_->setToday(today);
    day_->setDate(today);
    goToToday();
}

void PlanningScreen::showWeeks(int weeks) {
    // Only 2, 4 or 8 match an item.
    weeks_->setCurrentIndex(weeks_->findData(weeks));
}

void PlanningScreen::moveBy(int weeks) {
    from_ = from_.addDays(7 * weeks);
    refresh();
}

void PlanningScreen::goToToday() {
    // The week of today, from its Sunday, as the agency's week runs.
    from_ = today_.addDays(-(today_.dayOfWeek() % 7));
    refresh();
}

void PlanningScreen::refresh() {
    // With four weeks from Sunday the 1st, the period is 28 days and ends on the 28th, inclusive.
    const int days = 7 * weeks_->currentData().toInt();
    const QDate to = from_.addDays(days - 1);
    period_->setText(tr("du %1 au %2").arg(store::formats::showDate(from_), store::formats::showDate(to)));
    const Planning::Filter filter{model_->text(), Planning::State(state_->currentData().toInt()),
                                  day_->date().isValid() ? day_->date() : today_};
    // The bars cover the whole period for every vehicle. The board only shows those whose vehicle
    // has a row.
    board_->show(planning_.vehicles(filter), from_, days, planning_.bars(from_, to));
}

void PlanningScreen::newReservation() {
    // A new booking starts no earlier than today, or on the first day shown when the view lies in
    // the future.
    const QDate first = std::max(today_, from_);
    openBooking({QString(), QString(), first, first.addDays(1), {}}, false);
}

reports::Report PlanningScreen::printed() const {
    // Prints exactly the rows and period the board has shown, not a fresh query.
    return planning_.printed(board_->rows(), board_->from(), board_->days());
}

void PlanningScreen::print() {
    if (workspace_)
        reports::showPreview(*workspace_, languageCode_, printed(), windowTitle(), this);
}

void PlanningScreen::openBar(const PlanningBar& bar) {
    // A reservation is looked up again by vehicle and first day. If it no longer exists, nothing
    // opens.
    if (bar.kind == PlanningBar::Kind::Reservation) {
        Reservations reservations(base_);
        if (const auto stored = reservations.find(bar.vehicle, bar.first))
            openBooking(*stored, true);
        return;
    }
    // Contracts are not opened here; the owner of the screen receives the kind and number.
    emit contractRequested(
        bar.kind == PlanningBar::Kind::IndividualContract ? Kind::Individual : Kind::Company, bar.number);
}

void PlanningScreen::openBooking(const Reservation& proposed, bool stored) {
    ReservationDialog dialog(base_, proposed, stored, this);
    // The dialog takes the screen's today, so a date set through setToday carries into its checks.
    dialog.reservations().setToday(today_);
    Reservation chosen;
    bool toContract = false;
    // The lambda captures locals by reference, which holds only because the dialog lives and dies
    // within this call.
    connect(&dialog, &ReservationDialog::contractRequested, this, [&](const Reservation& booking) {
        chosen = booking;
        toContract = true;
    });
    dialog.exec();
    // Once the dialog is gone: the contract's sheet takes the planning's place.
    if (toContract)
        emit bookingToContract(chosen);
}

} // namespace contracts
