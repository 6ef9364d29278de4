/*
 * Edits one booking in a dialog. The constructor keeps the booking as stored only when asked, and
 * `build` lays out the fields from it. `save` gathers the fields into a Reservation and has
 * Reservations either add it or change the stored one, then holds the result as stored.
 * `cancelBooking` asks first, then cancels it and forgets it. Whether a booking is held as stored
 * decides the title and whether the cancel and contract buttons are shown.
 */
#include "contracts/reservation_dialog.h"

#include "contracts/planning.h"
#include "store/schema.h"
#include "widgets/date_field.h"
#include "widgets/prompter.h"
#include "widgets/title_strip.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace contracts {

using widgets::prompter;

ReservationDialog::ReservationDialog(store::Base& base, const Reservation& shown, bool isStored,
                                     QWidget* parent)
    : QDialog(parent), reservations_(base) {
    // Only a stored booking fills `stored_`. A new one leaves it empty, which makes `save` add
    // rather than change.
    if (isStored)
        stored_ = shown;
    build(shown);
}

void ReservationDialog::build(const Reservation& shown) {
    setObjectName(QStringLiteral("reservationDialog"));
    setWindowTitle(stored_ ? tr("Réservation") : tr("Nouvelle réservation"));
    QLabel* heading = widgets::titleStrip(stored_ ? tr("Réservation") : tr("Nouvelle réservation"));

    customer_ = new QLineEdit(shown.customer);
    customer_->setObjectName(QStringLiteral("customer"));
    customer_->setMaxLength(6);
    customer_->setPlaceholderText(tr("P\\0001 ou S\\0001"));
    customerName_ = new QLabel;
    customerName_->setObjectName(QStringLiteral("customerName"));
    customerName_->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    vehicle_ = new QComboBox;
    vehicle_->setObjectName(QStringLiteral("vehicle"));
    // The combo lists the vehicles Planning returns for an empty argument, showing number and
    // model and keeping the number as the item's data.
    for (const PlanningRow& row : Planning(reservations_.base()).vehicles({}))
        vehicle_->addItem(QStringLiteral("%1  %2").arg(row.vehicle, row.model), row.vehicle);
    // Matched on the item data with MatchFixedString, so case is ignored. An unknown or empty
    // vehicle gives -1, and no item is chosen.
    vehicle_->setCurrentIndex(vehicle_->findData(shown.vehicle, Qt::UserRole, Qt::MatchFixedString));
    first_ = new widgets::DateField;
    first_->setObjectName(QStringLiteral("first"));
    first_->setDate(shown.first);
    last_ = new widgets::DateField;
    last_->setObjectName(QStringLiteral("last"));
    last_->setDate(shown.last);

    auto* form = new QFormLayout;
    form->addRow(tr("N° client ou entreprise"), customer_);
    form->addRow(QString(), customerName_);
    form->addRow(tr("Véhicule"), vehicle_);
    form->addRow(tr("Départ le"), first_);
    form->addRow(tr("Retour le"), last_);
    note_ = new QLineEdit(shown.note);
    note_->setObjectName(QStringLiteral("note"));
    note_->setMaxLength(store::schema::textLimit(QStringLiteral("reservation"), QStringLiteral("note")));
    form->addRow(tr("Note"), note_);

    auto* saveButton = new QPushButton(tr("Enregistrer"));
    saveButton->setObjectName(QStringLiteral("save"));
    cancelButton_ = new QPushButton(tr("Annuler la réservation"));
    cancelButton_->setObjectName(QStringLiteral("cancelBooking"));
    cancelButton_->setVisible(stored_.has_value());
    contractButton_ = new QPushButton(tr("Contrat"));
    contractButton_->setObjectName(QStringLiteral("contract"));
    contractButton_->setVisible(stored_.has_value());
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    // No button is the default, so Enter in a field never saves or cancels by accident.
    for (QPushButton* button : {saveButton, cancelButton_, contractButton_, quitButton})
        button->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        if (cancelBooking())
            accept();
    });
    connect(contractButton_, &QPushButton::clicked, this, [this] {
        if (!stored_)
            return;
        // The booking is copied before `accept` and the signal is sent after it, so the receiver
        // gets the booking as stored once the dialog has closed.
        const Reservation booking = *stored_;
        accept();
        emit contractRequested(booking);
    });
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(customer_, &QLineEdit::textChanged, this, &ReservationDialog::showCustomer);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton_);
    buttons->addWidget(contractButton_);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(quitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    showCustomer();
    customer_->setFocus();
}

void ReservationDialog::showCustomer() {
    const QString code = customer_->text().trimmed();
    const QString name = code.isEmpty() ? QString() : reservations_.customerName(code);
    // An empty number shows nothing. A number with no name found shows "Inconnu".
    customerName_->setText(code.isEmpty() || !name.isEmpty() ? name : tr("Inconnu"));
}

bool ReservationDialog::save() {
    // The member between the days and the note is left default. Trimming keeps stray spaces out of
    // the stored customer and note.
    const Reservation typed{vehicle_->currentData().toString(),
                            customer_->text().trimmed(),
                            first_->date(),
                            last_->date(),
                            {},
                            note_->text().trimmed()};
    // A stored booking is changed from its old values to the typed ones; otherwise the typed one
    // is added. A Problem that tests true means it was refused.
    const store::Problem problem = stored_ ? reservations_.change(*stored_, typed) : reservations_.add(typed);
    if (problem) {
        prompter().warning(this, QString(), problem.message);
        // The focus goes back to the field the problem names. Any other column, or none, lands on
        // the departure day.
        QWidget* back = problem.column == QLatin1String("vehicle")    ? static_cast<QWidget*>(vehicle_)
                        : problem.column == QLatin1String("customer") ? static_cast<QWidget*>(customer_)
                        : problem.column == QLatin1String("last")     ? last_->lineEdit()
                        : problem.column == QLatin1String("note")     ? static_cast<QWidget*>(note_)
                                                                      : first_->lineEdit();
        back->setFocus();
        return false;
    }
    // After the first save the booking counts as stored, so a second save changes it instead of
    // adding it twice.
    stored_ = typed;
    return true;
}

bool ReservationDialog::cancelBooking() {
    if (!stored_)
        return false;
    // A "no" leaves the booking in place and returns false, so the dialog stays open.
    if (!prompter().confirm(this, QString(), Reservations::cancelQuestion(*stored_)))
        return false;
    if (const store::Problem problem = reservations_.cancel(*stored_)) {
        prompter().warning(this, QString(), problem.message);
        return false;
    }
    stored_.reset();
    return true;
}

} // namespace contracts
