/*
 * Records or corrects a contract's return. The constructor reads the contract's stored departure,
 * arrival, fuel and late figures into the fields, and the difference is worked out again on each
 * change to the arrival. Enter moves from arrival to fuel to late; the last Enter, or "Valider",
 * has Contracts record the return. A watch on the application's focus changes holds the user on
 * the arrival while it is below the departure. `warning_` stops the focus moves caused by a
 * message box from setting off the check again.
 */
#include "contracts/return_dialog.h"

#include "widgets/number_field.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace contracts {

using widgets::prompter;

ReturnDialog::ReturnDialog(store::Base& base, Kind kind, const QString& number, QWidget* parent)
    : QDialog(parent), contracts_(base, kind), number_(number) {
    setObjectName(QStringLiteral("vehicleReturn"));
    setWindowTitle(kind == Kind::Individual ? tr("Kilométrage arrivé")
                                            : tr("Kilométrage arrivé Conrrat Socite"));

    auto* shownNumber = new QLineEdit(number);
    shownNumber->setObjectName(QStringLiteral("number"));
    widgets::setReadOnly(shownNumber, true);
    const auto whole = [](const QString& name) {
        auto* field = new widgets::NumberField(9);
        field->setObjectName(name);
        return field;
    };
    // The departure is the contract's own, read when it was opened: the distance is counted from it.
    departure_ = whole(QStringLiteral("departure"));
    widgets::setReadOnly(departure_, true);
    arrival_ = whole(QStringLiteral("arrival"));
    difference_ = new QLineEdit;
    difference_->setObjectName(QStringLiteral("difference"));
    widgets::setReadOnly(difference_, true);
    fuel_ = whole(QStringLiteral("fuel"));
    late_ = whole(QStringLiteral("late"));
    validateButton_ = new QPushButton(tr("Valider"));
    validateButton_->setObjectName(QStringLiteral("validate"));
    validateButton_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(tr("Numéro Contrat"), shownNumber);
    form->addRow(tr("Kilométrage de démarage"), departure_);
    form->addRow(tr("Kilométrage d'arrivé"), arrival_);
    form->addRow(tr("déférence"), difference_);
    form->addRow(tr("Volume de Gazoil"), fuel_);
    form->addRow(tr("Montant Retard"), late_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(validateButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // What the contract holds: zeros until its return, the recorded values after.
    const Contracts::ReturnFigures stored = contracts_.returnFigures(number);
    // Each stored figure is set as a present value, zeros included.
    departure_->setValue(std::optional<qint64>(stored.departure));
    arrival_->setValue(std::optional<qint64>(stored.arrival));
    fuel_->setValue(std::optional<qint64>(stored.fuel));
    late_->setValue(std::optional<qint64>(stored.late));
    // Called by hand once, because the textChanged connection is only made below.
    showDifference();

    connect(arrival_, &QLineEdit::textChanged, this, &ReturnDialog::showDifference);
    // Using the target field as the context object ties each lambda's lifetime to that field.
    connect(arrival_, &QLineEdit::returnPressed, fuel_, [this] {
        fuel_->setFocus();
        fuel_->selectAll();
    });
    connect(fuel_, &QLineEdit::returnPressed, late_, [this] {
        late_->setFocus();
        late_->selectAll();
    });
    connect(late_, &QLineEdit::returnPressed, this, &ReturnDialog::validate);
    connect(validateButton_, &QPushButton::clicked, this, &ReturnDialog::validate);
    // Every focus move in the application reaches `checkArrival`, which keeps only those leaving
    // this dialog's arrival.
    connect(qApp, &QApplication::focusChanged, this, &ReturnDialog::checkArrival);
    arrival_->setFocus();
    arrival_->selectAll();
}

ReturnDialog::~ReturnDialog() {
    // Its fields lose the focus while they are destroyed: nothing of this dialog may hear of it then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void ReturnDialog::showDifference() {
    // Blank fields count as zero. An arrival of 1200 over a departure of 1000 shows 200; a blank
    // arrival shows minus the departure.
    difference_->setText(QString::number(arrival_->valueOr(0) - departure_->valueOr(0)));
}

// Leaving the arrival for another field with a mileage below the departure's sends the user back to it.
// "Valider" makes the same check itself.
void ReturnDialog::checkArrival(QWidget* left, QWidget* now) {
    // Nothing is checked while a message box is up, when some other field loses the focus, when
    // the focus leaves the dialog, or when it goes to "Valider", which makes its own check.
    if (warning_ || left != arrival_ || !now || !isAncestorOf(now) || now == validateButton_)
        return;
    if (Contracts::arrivalAccepted(departure_->valueOr(0), arrival_->valueOr(0)))
        return;
    // The message box takes the focus off the arrival, which would run this check again.
    // `warning_` is set around it for that reason.
    warning_ = true;
    prompter().warning(this, QString(), Contracts::arrivalBelowDeparture());
    warning_ = false;
    arrival_->setFocus();
}

void ReturnDialog::validate() {
    const store::Problem problem =
        contracts_.recordReturn(number_, arrival_->valueOr(0), fuel_->valueOr(0), late_->valueOr(0));
    if (problem) {
        warning_ = true;
        prompter().warning(this, QString(), problem.message);
        warning_ = false;
        arrival_->setFocus();
        arrival_->selectAll();
        return;
    }
    // The dialog closes only after the return has been recorded.
    accept();
}

} // namespace contracts
