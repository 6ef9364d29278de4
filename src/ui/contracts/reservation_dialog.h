#pragma once

#include "contracts/reservations.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class DateField;
} // namespace widgets

namespace contracts {

// One booking: who (a client's or a company's number), which vehicle, the day it leaves and the day it is
// back. "Enregistrer" stores it, refused with the booking or contract in its way named; a booking already
// stored can be changed or cancelled (after a question).
class ReservationDialog : public QDialog {
    Q_OBJECT

public:
    // A new booking filled with what is given (a vehicle and days chosen on the board), or, when `isStored`,
    // a stored booking to change or cancel.
    ReservationDialog(store::Base& base, const Reservation& shown, bool isStored, QWidget* parent = nullptr);

    Reservations& reservations() { return reservations_; }

signals:
    // "Contrat": a contract is to be opened in the booking's place.
    void contractRequested(const contracts::Reservation& booking);

public slots:
    // Stores the booking; true when it is stored.
    bool save();
    // Asks, then cancels the stored booking; true when it is gone.
    bool cancelBooking();

private:
    void build(const Reservation& shown);
    void showCustomer();

    Reservations reservations_;
    std::optional<Reservation> stored_;
    QLineEdit* customer_ = nullptr;
    QLabel* customerName_ = nullptr;
    QComboBox* vehicle_ = nullptr;
    widgets::DateField* first_ = nullptr;
    widgets::DateField* last_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* contractButton_ = nullptr;
};

} // namespace contracts
