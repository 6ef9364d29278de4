#pragma once

#include "accounts/statistics.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

class QChart;
class QChartView;

namespace accounts {

// The agency's headline figures on one page: customers, contracts and their cash, the fleet and its expenses,
// the chain and oil changes of a vehicle the user picks, and the last twelve months in a chart. It only
// reads; "Filter" computes everything again.
class StatisticsScreen : public QWidget {
    Q_OBJECT

public:
    StatisticsScreen(store::Base& base, const QString& languageCode, QWidget* parent = nullptr);
    ~StatisticsScreen() override;

    // The value shown under a figure, by its object name (clients, individualContracts, …, chainCurrent).
    QString shown(const QString& name) const;
    QComboBox* vehicle() const { return vehicle_; }
    QChart* chart() const;

public slots:
    // Reads every figure and the twelve months up to the month of `today` again; false, after saying why,
    // when the base cannot be read.
    bool filter(const QDate& today = QDate::currentDate());

private:
    void showMileage();
    void showMonths(const QList<Month>& months);
    QLineEdit* figure(const char* name);

    store::Base& base_;
    Statistics statistics_;
    QString languageCode_;
    QComboBox* vehicle_ = nullptr;
    QChartView* chartView_ = nullptr;
};

} // namespace accounts
