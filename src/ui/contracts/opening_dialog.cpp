/*
 * Builds the dialog that opens a new contract for one customer, either a person or a company, and
 * hands the filled-in draft to Contracts for checking and storage. The constructor reads the
 * customer's row and lists the vehicles Contracts offers, marking those booked to leave soon. It
 * also proposes a number and wires Enter to walk from vehicle to start, days and end, then to
 * "Valider". daysTyped and endChanged keep the start, day count and end in step, and linking_
 * stops each from setting off the other. validate lays the fields over draft_, which takeBooking
 * may already have filled with a booking, and stores the result only when Contracts accepts it.
 */
#include "contracts/opening_dialog.h"

#include "contracts/reservations.h"
#include "store/formats.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/number_field.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"
#include "widgets/title_strip.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace table = store::columns;

namespace contracts {

using widgets::prompter;

OpeningDialog::OpeningDialog(store::Base& base, Kind kind, const QString& customer, QWidget* parent)
    : QDialog(parent), contracts_(base, kind) {
    const bool company = kind == Kind::Company;
    setObjectName(QStringLiteral("contractOpening"));
    setWindowTitle(company ? tr("N° nouveau contrat entreprise") : tr("N° nouveau contrat"));
    // Kind and customer go into draft_ here because validate starts from a copy of draft_, so
    // every draft it sends carries them.
    draft_.kind = kind;
    draft_.customer = customer;

    QLabel* heading =
        widgets::titleStrip(company ? tr("Nouveau Contrat Entreprise") : tr("Nouveau Contrat du client"));

    // Who the contract is for.
    const QVariantMap row = contracts_.customerOf(customer);
    auto* code = new QLabel(customer);
    code->setObjectName(QStringLiteral("customerCode"));
    code->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    auto* form = new QFormLayout;
    if (company) {
        form->addRow(tr("N° Sociale"), code);
        // QVariantMap::value gives an empty QVariant for a missing key, so an unknown customer
        // shows blank labels rather than failing.
        form->addRow(tr("Entreprise"), new QLabel(row.value(table::Societe::nom_soc).toString()));
    } else {
        form->addRow(tr("N° Client"), code);
        form->addRow(tr("Nom"), new QLabel(row.value(table::client::nom).toString()));
        form->addRow(tr("Prenom "), new QLabel(row.value(table::client::prenom).toString()));
    }

    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    // QLineEdit also cuts a longer text set by code to this limit, which includes the proposed
    // number set below.
    number_->setMaxLength(8);
    registration_ = new QLineEdit;
    registration_->setObjectName(QStringLiteral("registration"));
    // Filled only by vehicleChosen, from the chosen item's data.
    widgets::setReadOnly(registration_, true);
    vehicle_ = new QComboBox;
    vehicle_->setObjectName(QStringLiteral("vehicle"));
    // A vehicle booked to leave within three days is marked, so that it is not promised twice.
    const QHash<QString, QDate> leaving = Reservations(base).leavingSoon(3);
    for (const Contracts::VehicleChoice& vehicle : contracts_.availableVehicles()) {
        // The booking table is keyed by upper-cased registration. A vehicle with no booking gets
        // an invalid QDate, so it shows its plain model.
        const QDate booked = leaving.value(vehicle.registration.toUpper());
        vehicle_->addItem(booked.isValid()
                              ? tr("%1 — réservé le %2").arg(vehicle.model, store::formats::showDate(booked))
                              : vehicle.model,
                          vehicle.registration);
    }
    // Adding the first item made it current, so this clears it and no vehicle is picked until the
    // user picks one. The index signal is connected only later, so vehicleChosen does not run
    // here.
    vehicle_->setCurrentIndex(-1);
    start_ = new widgets::DateField;
    start_->setObjectName(QStringLiteral("start"));
    days_ = new widgets::NumberField(5);
    days_->setObjectName(QStringLiteral("days"));
    // The day count starts at zero, with no end date yet.
    days_->setValue(std::optional<qint64>(0));
    end_ = new widgets::DateField;
    end_->setObjectName(QStringLiteral("end"));
    form->addRow(tr("N° Contrat"), number_);
    form->addRow(tr("N° vehicule"), registration_);
    form->addRow(tr("Vehicule"), vehicle_);
    form->addRow(tr("Début location"), start_);
    form->addRow(tr("Nbr des Jours"), days_);
    form->addRow(tr("Fin location"), end_);

    photo_ = new widgets::ImageField;
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setFixedSize(200, 150);

    auto* validateButton = new QPushButton(tr("Valider"));
    validateButton->setObjectName(QStringLiteral("validate"));
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    for (QPushButton* button : {validateButton, quitButton})
        button->setAutoDefault(false); // Enter moves through the fields
    connect(validateButton, &QPushButton::clicked, this, &OpeningDialog::validate);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addLayout(form, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(photo_);
    side->addStretch(1);
    body->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(validateButton);
    buttons->addWidget(quitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Connected after the fields are filled, so setting them up runs none of these slots.
    connect(vehicle_, &QComboBox::currentIndexChanged, this, &OpeningDialog::vehicleChosen);
    connect(days_, &QLineEdit::textEdited, this, &OpeningDialog::daysTyped);
    connect(end_, &widgets::DateField::dateChanged, this, &OpeningDialog::endChanged);
    // eventFilter turns Enter on the combo box into a move to the start date.
    vehicle_->installEventFilter(this);
    connect(start_, &widgets::DateField::returnPressed, days_, [this] {
        days_->setFocus();
        days_->selectAll();
    });
    connect(days_, &QLineEdit::returnPressed, end_, [this] { end_->lineEdit()->setFocus(); });
    connect(end_, &widgets::DateField::returnPressed, validateButton, [validateButton] {
        validateButton->setFocus();
        validateButton->click();
    });

    QString problem, notice;
    // proposeNumber reports through two out-strings: a warning in problem and a plain message in
    // notice. Either may stay empty.
    number_->setText(contracts_.proposeNumber(QDate::currentDate(), &problem, &notice));
    // Queued so it appears once exec has shown the dialog. Queued calls run in the order they are
    // posted, so the notice comes before any warning.
    if (!notice.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, notice] { prompter().information(this, QString(), notice); }, Qt::QueuedConnection);
    if (!problem.isEmpty()) // shown once the dialog is up, over it
        QMetaObject::invokeMethod(
            this, [this, problem] { prompter().warning(this, QString(), problem); }, Qt::QueuedConnection);
    vehicle_->setFocus();
}

bool OpeningDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only Return and Enter on the vehicle combo are caught. Returning true keeps the combo from
    // handling the key, and every other event goes on to QDialog.
    if (watched == vehicle_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            start_->lineEdit()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The booked vehicle and first day are kept in draft_, so validate carries them into the contract.
// findData with MatchFixedString matches the registration without regard to case, and a vehicle
// missing from the list leaves no vehicle chosen.
void OpeningDialog::takeBooking(const QString& vehicle, const QDate& first, const QDate& last) {
    draft_.bookedVehicle = vehicle;
    draft_.bookedFirst = first;
    vehicle_->setCurrentIndex(vehicle_->findData(vehicle, Qt::UserRole, Qt::MatchFixedString));
    start_->setDate(first);
    end_->setDate(last);
}

void OpeningDialog::vehicleChosen() {
    // With no item chosen the data is empty, which clears both the registration and the photo.
    const QString registration = vehicle_->currentData().toString();
    registration_->setText(registration);
    photo_->setBytes(registration.isEmpty()
                         ? QByteArray()
                         : contracts_.vehicleOf(registration).value(table::vehicule::PHOTO).toByteArray());
}

void OpeningDialog::daysTyped() {
    // Nothing happens while endChanged is setting the days or while no start date exists. For
    // example, start 10 March plus 4 days gives an end of 14 March, and an empty field counts as
    // 0, giving an end on the start day.
    if (linking_ || !start_->date().isValid())
        return;
    // Set so the end field's dateChanged, raised by the line below, does not come back to rewrite
    // the days.
    linking_ = true;
    end_->setDate(start_->date().addDays(days_->valueOr(0)));
    linking_ = false;
}

void OpeningDialog::endChanged() {
    if (linking_)
        return;
    // Guards daysTyped in the same way, should setting the value raise a typing signal. For
    // example, start 10 March with end 7 March shows 3.
    linking_ = true;
    // Shown without sign, as the days between the two dates; "Valider" refuses an end before the start.
    days_->setValue(std::optional<qint64>(qAbs(daysBetween(start_->date(), end_->date()))));
    linking_ = false;
}

void OpeningDialog::validate() {
    // Work on a copy: a refused draft never touches draft_, and the fields keep what was typed.
    ContractDraft draft = draft_;
    draft.number = number_->text();
    draft.vehicle = vehicle_->currentData().toString();
    draft.start = start_->date();
    draft.end = end_->date();
    draft.contractDate = {}; // today, as opening the contract sets it
    const store::Problem problem = contracts_.open(draft);
    if (problem) {
        prompter().warning(this, QString(), problem.message);
        // The problem's column chooses the field the user is sent back to. Any column other than
        // vehicle, end or number lands on the start date.
        QWidget* back = problem.column == QLatin1String("vehicle")  ? static_cast<QWidget*>(vehicle_)
                        : problem.column == QLatin1String("end")    ? end_->lineEdit()
                        : problem.column == QLatin1String("number") ? static_cast<QWidget*>(number_)
                                                                    : start_->lineEdit();
        back->setFocus();
        return;
    }
    // draft_ takes the checked contract only after open succeeded, so draft() reports what was
    // stored.
    draft_ = draft;
    accept();
}

} // namespace contracts
