#pragma once

#include "contracts/contracts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace widgets {
class NumberField;
}

namespace contracts {

// A vehicle's return: the arrival mileage (never below the departure's), the fuel and the late amount, for
// a contract still out or to correct one already returned.
class ReturnDialog : public QDialog {
    Q_OBJECT

public:
    ReturnDialog(store::Base& base, Kind kind, const QString& number, QWidget* parent = nullptr);
    ~ReturnDialog() override;

public slots:
    void validate();

private:
    void showDifference();
    void checkArrival(QWidget* left, QWidget* now);

    Contracts contracts_;
    QString number_;
    widgets::NumberField* departure_ = nullptr;
    widgets::NumberField* arrival_ = nullptr;
    QLineEdit* difference_ = nullptr;
    widgets::NumberField* fuel_ = nullptr;
    widgets::NumberField* late_ = nullptr;
    QPushButton* validateButton_ = nullptr;
    bool warning_ = false; // the message box of a check is up
};

} // namespace contracts
