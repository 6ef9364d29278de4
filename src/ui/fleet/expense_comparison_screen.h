#pragma once

#include "fleet/expense_comparison.h"
#include "store/workspace.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace widgets {
class DateField;
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace fleet {

// One vehicle's expenses over a period beside the revenue of the contracts that start in it: its company
// contracts, its individual contracts and its expenses side by side, their totals and what is left once
// the expenses are paid; printed as the comparison. Opened from the expenses screen, one at a time.
class ExpenseComparisonScreen : public QDialog {
    Q_OBJECT

public:
    using Box = ExpenseComparison::Box;

    ExpenseComparisonScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                            QWidget* parent = nullptr);
    ~ExpenseComparisonScreen() override;

    QComboBox* vehicleField() const { return vehicle_; }
    widgets::DateField* fromField() const { return from_; }
    widgets::DateField* toField() const { return to_; }
    widgets::RecordGrid* grid(Box box) const;
    // The line under the boxes: the three totals and revenue less expenses.
    QString totalsLine() const;

    // The registration chosen in "Libellé véhicule"; empty when there is no vehicle.
    QString chosenVehicle() const;
    void chooseVehicle(const QString& mate);

public slots:
    // The boxes and their totals for the vehicle and the period typed; false, with a message, when a date
    // cannot be read.
    bool search();
    // The printed comparison of the vehicle and the period typed (searched again first), in a preview.
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotals();

    const store::Workspace& workspace_;
    QString languageCode_;
    ExpenseComparison comparison_;
    QComboBox* vehicle_ = nullptr;
    widgets::DateField* from_ = nullptr;
    widgets::DateField* to_ = nullptr;
    QPushButton* search_ = nullptr;
    std::array<widgets::ListPanel*, 3> boxes_{};
    QLabel* totals_ = nullptr;
    QLabel* difference_ = nullptr;
};

} // namespace fleet
