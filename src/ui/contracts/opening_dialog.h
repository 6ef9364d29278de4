#pragma once

#include "contracts/contracts.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace widgets {
class DateField;
class ImageField;
class NumberField;
} // namespace widgets

namespace contracts {

// The first step of a new contract: the number proposed, a vehicle that is free, the period. "Valider"
// checks all of it and accepts with the contract ready for its sheet; a refusal leaves everything as it was.
class OpeningDialog : public QDialog {
    Q_OBJECT

public:
    OpeningDialog(store::Base& base, Kind kind, const QString& customer, QWidget* parent = nullptr);

    // The contract "Valider" accepted.
    const ContractDraft& draft() const { return draft_; }
    // Fills the vehicle and the days of a booking the contract takes the place of; the booking goes when the
    // contract is stored.
    void takeBooking(const QString& vehicle, const QDate& first, const QDate& last);

public slots:
    void validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vehicleChosen();
    void daysTyped();
    void endChanged();

    Contracts contracts_;
    ContractDraft draft_;
    QLineEdit* number_ = nullptr;
    QLineEdit* registration_ = nullptr;
    QComboBox* vehicle_ = nullptr;
    widgets::DateField* start_ = nullptr;
    widgets::NumberField* days_ = nullptr;
    widgets::DateField* end_ = nullptr;
    widgets::ImageField* photo_ = nullptr;
    bool linking_ = false; // a linked field is being set: its change is no typing
};

} // namespace contracts
