#pragma once

#include "contracts/contracts.h"
#include "contracts/planning.h"
#include "contracts/reservations.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class DateField;
} // namespace widgets

namespace contracts {

// The board itself: one line per vehicle, one column per day, the contracts and bookings as bars from the
// middle of the day they leave to the middle of the day they are back (so that one back and another leaving
// the same day meet without covering each other). Only the lines and days in sight are painted.
class PlanningBoard : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PlanningBoard(QWidget* parent = nullptr);

    void setToday(const QDate& today);
    // The lines, the window's days and the bars of those days.
    void show(const QList<PlanningRow>& rows, const QDate& from, int days, const QList<PlanningBar>& bars);

    const QList<PlanningRow>& rows() const { return rows_; }
    QDate from() const { return from_; }
    int days() const { return days_; }
    // The bars drawn on a vehicle's line.
    QList<PlanningBar> barsOf(const QString& vehicle) const;
    // Where a day of a line is on the viewport (its centre), for tests and the drag.
    QPoint pointOf(int row, const QDate& day) const;
    // The bar under a point of the viewport, when there is one.
    const PlanningBar* barAt(const QPoint& point) const;

    static constexpr int nameWidth = 190;
    static constexpr int headerHeight = 36;
    static constexpr int rowHeight = 22;

signals:
    void barActivated(const contracts::PlanningBar& bar);
    // Days chosen by a drag over one line: the vehicle leaves on `first` and is back on `last`.
    void daysChosen(const QString& vehicle, const QDate& first, const QDate& last);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double dayWidth() const;
    // A logical rectangle (left to right) as painted: mirrored under a right-to-left layout.
    QRectF placed(const QRectF& logical) const;
    double logicalX(double x) const;
    int rowAt(int y) const;
    QDate dayAt(int x) const;
    QRectF barRect(int row, const PlanningBar& bar) const;
    void updateScrollBar();

    QList<PlanningRow> rows_;
    QHash<QString, QList<PlanningBar>> bars_; // by vehicle, folded to capitals
    QDate from_;
    int days_ = 28;
    QDate today_;
    int dragRow_ = -1;
    QDate dragFrom_, dragTo_;
};

// "Planning": the board over 2, 4 or 8 weeks, moved by a week or back to today, filtered by model and by the
// vehicles free or out on a day; bookings made by "Nouvelle réservation" or a drag over a line's days, opened
// by a double-click; a contract's double-click opens its sheet. "Imprimer" prints the lines and days in
// sight (template Planning), when the screen is given a working folder to find its templates in.
class PlanningScreen : public QWidget {
    Q_OBJECT

public:
    PlanningScreen(store::Base& base, QWidget* parent = nullptr);
    PlanningScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                   QWidget* parent = nullptr);

    PlanningBoard* board() const { return board_; }
    // The day the window starts on, and today (tests set it).
    void setToday(const QDate& today);
    void showWeeks(int weeks);
    void moveBy(int weeks);
    void goToToday();

    // What "Imprimer" prints: the board as it is shown.
    reports::Report printed() const;

public slots:
    void refresh();
    void newReservation();
    void print();

signals:
    void contractRequested(contracts::Kind kind, const QString& number);
    // "Contrat" on a booking: a new contract in its place.
    void bookingToContract(const contracts::Reservation& booking);

private:
    PlanningScreen(const store::Workspace* workspace, store::Base& base, const QString& languageCode,
                   QWidget* parent);
    void openBar(const PlanningBar& bar);
    void openBooking(const Reservation& proposed, bool stored);

    const store::Workspace* workspace_ = nullptr;
    QString languageCode_;
    store::Base& base_;
    Planning planning_;
    PlanningBoard* board_ = nullptr;
    QPushButton* print_ = nullptr;
    QComboBox* weeks_ = nullptr;
    QLineEdit* model_ = nullptr;
    QComboBox* state_ = nullptr;
    widgets::DateField* day_ = nullptr;
    QLabel* period_ = nullptr;
    QDate today_;
    QDate from_;
};

} // namespace contracts
