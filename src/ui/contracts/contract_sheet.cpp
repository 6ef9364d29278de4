/*
 * Builds and runs the form for a single contract from a `ContractDraft`. It shows a read-only
 * heading, customer and vehicle, a `FieldPanel` holding the contract columns, a driver group
 * filled from the driver file, and a remarks editor behind a toggle. Edits to the price, start,
 * end or day count keep the end date, the days and the total in step through `recomputeTotal`,
 * `daysTyped` and `endChanged`, with `linking_` stopping them from feeding back into each other.
 * `draft()` merges the panel's record and the chosen driver into `draft_`, and every computation
 * and store reads it. `storeContract` checks and stores the contract, then `setState(Saved)` makes
 * the sheet read only and swaps saving for printing.
 */
#include "contracts/contract_sheet.h"

#include "contracts/print_button.h"

#include "customers/agency.h"
#include "customers/driver_file.h"
#include "customers/drivers.h"
#include "reports/preview_dialog.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/modal.h"
#include "widgets/number_field.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"
#include "widgets/top_bar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace table = store::columns;

namespace contracts {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// Builds a read-only line for values that are shown but not typed; the object name is empty unless
// given.
QLineEdit* shown(const QString& text, const QString& name = {}) {
    auto* line = new QLineEdit(text);
    widgets::setReadOnly(line, true);
    line->setObjectName(name);
    return line;
}

// The eight driver columns, in the order of the captions built in the constructor; the first four
// fill the left pair of grid columns and the last four the right pair.
const QStringList driverColumns = {table::Chauffeur::nom_che,     table::Chauffeur::pre_che,
                                   table::Chauffeur::lei_che,     table::Chauffeur::adr,
                                   table::Chauffeur::num_per_che, table::Chauffeur::dat_per_che,
                                   table::Chauffeur::dai_per_che, table::Chauffeur::tel_che};

} // namespace

ContractSheet::ContractSheet(const store::Workspace& workspace, store::Base& base,
                             const QString& languageCode, const ContractDraft& draft, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode),
      contracts_(base, draft.kind), draft_(draft) {
    const bool company = draft.kind == Kind::Company;
    setObjectName(company ? QStringLiteral("companyContract") : QStringLiteral("clientContract"));
    setWindowTitle(company ? tr("Contrat Entreprise") : tr("Contrat partéculier"));

    // Top bar: "Enregistrer" until the contract is stored, "Contrat" (its printing) after.
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    saveButton_ = new QPushButton(tr("Enregistrer"));
    saveButton_->setObjectName(QStringLiteral("save"));
    // The print button is created now but stays hidden until `setState` reaches Saved.
    printButton_ = PrintButton::make(this, [this](bool withDriver) { print(withDriver); });
    driverButton_ = new QPushButton(tr("Chauffeur"));
    driverButton_->setObjectName(QStringLiteral("driverToggle"));
    auto* top = new widgets::TopBar(windowTitle());
    for (QWidget* button :
         std::initializer_list<QWidget*>{quitButton, saveButton_, printButton_, driverButton_})
        top->addButton(button);

    const QStringList columns = {column::dat_con, column::jou_deb, column::heu_deb,  column::lie_deb,
                                 column::joure,   column::jou_fin, column::heu_fin,  column::lie_fin,
                                 column::mon_loc, column::Tot_loc, column::kelo_dem, column::obs};
    // The panel is built over the table of the draft's kind with these twelve columns; every
    // caption and editor below is taken from it.
    panel_ = new widgets::FieldPanel(contractTable(draft.kind), columns);
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setFrameShape(QFrame::NoFrame);
    // Adds one panel column to a form as a caption and its editor.
    const auto row = [this](QFormLayout* form, const QString& column) {
        form->addRow(panel_->caption(column), panel_->editor(column));
    };

    // Heading: the number, never typed here, and the contract's date.
    number_ = shown(draft.number, QStringLiteral("cod_cont"));
    auto* headingForm = new QFormLayout;
    headingForm->addRow(tr("N° contrat"), number_);
    row(headingForm, column::dat_con);

    // Who rents what.
    const QVariantMap customer = contracts_.customerOf(draft.customer);
    const QVariantMap vehicle = contracts_.vehicleOf(draft.vehicle);
    auto* customerBox = new QGroupBox(company ? tr("Entreprise") : tr("Client"));
    auto* customerForm = new QFormLayout(customerBox);
    if (company) {
        customerForm->addRow(tr("N° entreprise"), shown(draft.customer, QStringLiteral("customerCode")));
        customerForm->addRow(tr("entreprise"), shown(customer.value(table::Societe::nom_soc).toString()));
    } else {
        customerForm->addRow(tr("N° client"), shown(draft.customer, QStringLiteral("customerCode")));
        customerForm->addRow(tr("Nom client"), shown(customer.value(table::client::nom).toString()));
        customerForm->addRow(tr("Prénom client"), shown(customer.value(table::client::prenom).toString()));
    }
    auto* vehicleBox = new QGroupBox(tr("Véhicule"));
    auto* vehicleForm = new QFormLayout(vehicleBox);
    vehicleForm->addRow(tr("Immatricule"), shown(draft.vehicle, QStringLiteral("mate")));
    vehicleForm->addRow(tr("Marque"), shown(vehicle.value(table::vehicule::mode).toString()));

    // The driver: chosen by number, his details shown; a new one is entered in the driver file.
    driverGroup_ = new QGroupBox(tr("Chauffeur"));
    driverGroup_->setObjectName(QStringLiteral("driverGroup"));
    auto* driverForm = new QGridLayout(driverGroup_);
    driver_ = new QComboBox;
    driver_->setObjectName(QStringLiteral("Cod_che"));
    auto* newDriver = new QPushButton(company ? tr("Nouveau ") : QStringLiteral("…"));
    newDriver->setObjectName(QStringLiteral("newDriver"));
    newDriver->setToolTip(tr("Nouveau"));
    newDriver->setAutoDefault(false);
    // The individual sheet's "…" button is made as wide as its own height plus 8 pixels.
    if (!company)
        newDriver->setFixedWidth(newDriver->sizeHint().height() + 8);
    auto* driverChoice = new QHBoxLayout;
    driverChoice->addWidget(driver_, 1);
    driverChoice->addWidget(newDriver);
    driverForm->addWidget(new QLabel(company ? tr("N° Chauffeur") : tr("N° chaufeur")), 0, 0);
    driverForm->addLayout(driverChoice, 0, 1);
    const QStringList captions = company ? QStringList{tr("Nom Chauffeur"),      tr("Prénom Chauffeur"),
                                                       tr("Lieu de naissance"),  tr("Adresse"),
                                                       tr("N° permis conduire"), tr("Date de sortie"),
                                                       tr("Publié par"),         tr("N° tel")}
                                         : QStringList{tr("Nom"),
                                                       tr("Prénom"),
                                                       tr("Lieu de naissance"),
                                                       tr("Adresse"),
                                                       tr("N° permis conduire"),
                                                       tr("date de permis"),
                                                       tr("delivré par"),
                                                       tr("Téléphone")};
    // Two columns of four details: the whole sheet stays in sight without scrolling.
    for (int i = 0; i < int(driverColumns.size()); ++i) {
        driverLines_ << shown(QString(), QStringLiteral("driver_") + driverColumns.at(i));
        // Row 0 holds the driver choice, so details start at row 1. For example, i = 5 lands on
        // row 2 with its label in grid column 2 and its line in column 3.
        const int row = 1 + i % 4;
        const int column = i < 4 ? 0 : 2;
        driverForm->addWidget(new QLabel(captions.at(i)), row, column);
        driverForm->addWidget(driverLines_.last(), row, column + 1);
    }
    // Only the columns holding the lines stretch; the labels keep their natural width.
    driverForm->setColumnStretch(1, 1);
    driverForm->setColumnStretch(3, 1);

    auto* departure = new QGroupBox(tr("Départ"));
    auto* departureForm = new QFormLayout(departure);
    for (const char* column : {"jou_deb", "heu_deb", "lie_deb", "joure"})
        row(departureForm, QLatin1String(column));
    auto* arrival = new QGroupBox(company ? tr("Retour") : tr("Arrivee"));
    auto* arrivalForm = new QFormLayout(arrival);
    for (const char* column : {"jou_fin", "heu_fin", "lie_fin"})
        row(arrivalForm, QLatin1String(column));
    auto* amount = new QGroupBox(company ? tr("Montant") : tr("Montant "));
    auto* amountForm = new QFormLayout(amount);
    for (const char* column : {"mon_loc", "Tot_loc", "kelo_dem"})
        row(amountForm, QLatin1String(column));
    auto* photo = new widgets::ImageField;
    photo->setObjectName(QStringLiteral("photo"));
    // The photo has a fixed size and shows the vehicle record's image bytes.
    photo->setFixedSize(220, 150);
    photo->setBytes(vehicle.value(table::vehicule::PHOTO).toByteArray());
    amountForm->addRow(photo);

    remarksButton_ = new QPushButton(tr("Observation sur vehicule"));
    remarksButton_->setObjectName(QStringLiteral("remarksToggle"));
    // The remarks editor is taken from the panel into its own row beside the toggle and stays
    // hidden unless the draft has remarks.
    QWidget* remarks = panel_->editor(column::obs);
    remarks->hide();
    auto* remarksRow = new QHBoxLayout;
    remarksRow->addWidget(remarksButton_);
    remarksRow->addWidget(remarks, 1);
    remarksRow->addStretch(0);

    auto* body = new QGridLayout;
    body->addLayout(headingForm, 0, 0);
    body->addWidget(customerBox, 1, 0);
    body->addWidget(vehicleBox, 2, 0);
    // Departure spans rows 0–1 of the middle column, the amount box spans rows 0–3 of the right
    // column, the driver spans the two left columns, and the remarks row spans all three. Row 5
    // takes the spare height.
    body->addWidget(departure, 0, 1, 2, 1);
    body->addWidget(arrival, 2, 1);
    body->addWidget(driverGroup_, 3, 0, 1, 2);
    body->addWidget(amount, 0, 2, 4, 1);
    body->addLayout(remarksRow, 4, 0, 1, 3);
    body->setRowStretch(5, 1);
    for (int column = 0; column < 3; ++column)
        body->setColumnStretch(column, 1);
    panel_->setBody(body);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(panel_, 1);

    // Enter moves as the agency types a contract; the dates of a new one come from the opening dialog.
    if (company) {
        // The two kinds differ in the Enter order: only the individual one visits the last column
        // of its list, and each kind has its own jumps from the start date.
        panel_->setEnterOrder({column::dat_con, column::lie_deb, column::heu_deb, column::lie_fin,
                               column::heu_fin, column::mon_loc});
        panel_->setEnterJump(column::jou_deb, column::heu_deb);
    } else {
        panel_->setEnterOrder({column::dat_con, column::lie_deb, column::heu_deb, column::lie_fin,
                               column::heu_fin, column::mon_loc, column::kelo_dem});
        panel_->setEnterJump(column::jou_deb, column::lie_deb);
        panel_->setEnterJump(column::joure, column::lie_fin);
    }
    panel_->setEnterJump(column::jou_fin, column::heu_fin);

    // The record shown comes from the draft; only the price is blanked for a contract not yet
    // stored.
    store::Record shown = contractRecord(draft);
    if (!draft.stored) // a new contract's price is typed, not shown as 0.00
        shown.insert(column::mon_loc, QVariant());
    panel_->setRecord(shown);
    // Only a stored contract gets editable start and end dates. `setState` applies the same rule
    // again because it resets editability for all fields.
    panel_->setEditable(column::jou_deb, draft.stored);
    panel_->setEditable(column::jou_fin, draft.stored);
    if (!draft.remarks.isEmpty())
        remarks->show();
    // The list has to be filled before choosing by text; a driver not in the list falls back to
    // index 0, the empty entry.
    fillDrivers();
    driver_->setCurrentIndex(qMax(0, driver_->findText(draft.driver)));
    showDriver();
    // The driver group starts disabled, and only `toggleDriver` enables it.
    driverGroup_->setEnabled(false);
    // The total is computed once here because the signals that keep it current are connected only
    // below.
    recomputeTotal();

    connect(quitButton, &QPushButton::clicked, this, &ContractSheet::quit);
    connect(saveButton_, &QPushButton::clicked, this, &ContractSheet::save);
    connect(driverButton_, &QPushButton::clicked, this, &ContractSheet::toggleDriver);
    connect(remarksButton_, &QPushButton::clicked, this, &ContractSheet::toggleRemarks);
    connect(newDriver, &QPushButton::clicked, this, &ContractSheet::openDriverFile);
    connect(driver_, &QComboBox::currentIndexChanged, this, &ContractSheet::showDriver);
    // The static casts rely on the panel having built these editor types for these columns.
    auto* price = static_cast<widgets::MoneyField*>(panel_->editor(column::mon_loc));
    connect(price, &QLineEdit::textChanged, this, &ContractSheet::recomputeTotal);
    auto* start = static_cast<widgets::DateField*>(panel_->editor(column::jou_deb));
    connect(start, &widgets::DateField::dateChanged, this, &ContractSheet::recomputeTotal);
    auto* end = static_cast<widgets::DateField*>(panel_->editor(column::jou_fin));
    // An end date change updates the day count first (in `endChanged`); a start date change only
    // recomputes the total.
    connect(end, &widgets::DateField::dateChanged, this, &ContractSheet::endChanged);
    auto* days = static_cast<widgets::NumberField*>(panel_->editor(column::joure));
    // `textEdited` fires only on the user's typing, not on text set by code, so days written by
    // `endChanged` do not come back here.
    connect(days, &QLineEdit::textEdited, this, &ContractSheet::daysTyped);

    // The starting snapshot is taken after the computed total is filled in, so values the sheet
    // set itself do not count as changes.
    setState(State::Editing);
    startRecord_ = panel_->record();
    startDriver_ = driver_->currentText();
}

bool ContractSheet::hasChanges() const {
    // A saved sheet never has changes; while editing, the panel record and the driver text are
    // compared with the snapshot.
    return state_ == State::Editing &&
           (panel_->record() != startRecord_ || driver_->currentText() != startDriver_);
}

// Typed data is never lost by leaving: the user saves it, drops it, or stays.
bool ContractSheet::mayLeave() {
    // `quit` sets `leaving_` before calling `close()`, so `closeEvent` does not ask a second time.
    if (leaving_ || !hasChanges())
        return true;
    // Yes stores the contract and leaves only if storing succeeds; No leaves without storing; any
    // other answer stays.
    switch (prompter().askToSaveChanges(this)) {
    case Button::Yes:
        return storeContract();
    case Button::No:
        return true;
    default:
        return false;
    }
}

void ContractSheet::quit() {
    if (!mayLeave())
        return;
    // `quitPressed` is emitted before the close, while the sheet still exists.
    leaving_ = true;
    emit quitPressed();
    close();
}

void ContractSheet::closeEvent(QCloseEvent* event) {
    if (!mayLeave()) {
        event->ignore();
        return;
    }
    leaving_ = true;
    QWidget::closeEvent(event);
}

void ContractSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The contract date gets focus only while editing; a saved sheet leaves focus alone.
    if (state_ == State::Editing)
        panel_->focusField(column::dat_con);
}

ContractDraft ContractSheet::draft() const {
    // Works on a copy, so `draft_` is changed only by a successful store.
    ContractDraft draft = draft_;
    applyContractRecord(draft, panel_->record());
    draft.driver = driver_->currentText();
    return draft;
}

void ContractSheet::fillDrivers() {
    const QString chosen = driver_->currentText();
    // Signals are blocked so rebuilding the items does not call `showDriver` for each one; the
    // earlier choice is restored by text, or the empty entry if it is gone.
    driver_->blockSignals(true);
    driver_->clear();
    driver_->addItem(QString()); // no driver
    driver_->addItems(customers::Drivers(base_).numbers());
    driver_->setCurrentIndex(qMax(0, driver_->findText(chosen)));
    driver_->blockSignals(false);
}

void ContractSheet::showDriver() {
    const QString code = driver_->currentText();
    // An empty code skips the lookup and clears every detail line; an unknown code clears them
    // too.
    const std::optional<store::Record> driver =
        code.isEmpty() ? std::nullopt : customers::Drivers(base_).load(code);
    for (qsizetype i = 0; i < driverColumns.size(); ++i) {
        const QVariant value = driver ? driver->value(driverColumns.at(i)) : QVariant();
        // Dates are shown as day/month/year; any other value is shown as its text.
        driverLines_.at(i)->setText(value.typeId() == QMetaType::QDate
                                        ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                        : value.toString());
    }
}

void ContractSheet::recomputeTotal() {
    const ContractDraft now = draft();
    // The total comes from the draft's own `total()`, so it follows the price and the dates
    // exactly as they will be stored.
    panel_->setValue(column::Tot_loc, now.total());
}

void ContractSheet::daysTyped() {
    // While `linking_` is set, `endChanged` is writing the days, so typing cannot be the cause.
    if (linking_)
        return;
    const auto* days = static_cast<widgets::NumberField*>(panel_->editor(column::joure));
    const QDate start = draft().start;
    // An invalid start or an emptied count leaves the end date as it was.
    if (!start.isValid() || !days->value())
        return; // an emptied count moves nothing
    linking_ = true;
    // For example, a start on 1 March with 5 days typed sets the end to 6 March. That fires
    // `endChanged`, which sees `linking_`, leaves the days alone and only recomputes the total.
    panel_->setValue(column::jou_fin, start.addDays(*days->value()));
    linking_ = false;
    recomputeTotal();
}

void ContractSheet::endChanged() {
    if (!linking_) {
        linking_ = true;
        const ContractDraft now = draft();
        // The day count comes from the draft, with the sign dropped, so an end before the start
        // still shows a positive number of days.
        panel_->setValue(column::joure, qAbs(now.days()));
        linking_ = false;
    }
    recomputeTotal();
}

void ContractSheet::toggleDriver() {
    driverGroup_->setEnabled(!driverGroup_->isEnabled());
}

void ContractSheet::toggleRemarks() {
    QWidget* remarks = panel_->editor(column::obs);
    if (remarks->isHidden()) {
        remarks->show();
        panel_->focusField(column::obs);
    } else {
        remarks->hide();
        // Hiding also clears the text, so hidden remarks are not stored.
        panel_->setValue(column::obs, QString());
    }
}

void ContractSheet::openDriverFile() {
    // The driver file runs modally. Afterwards the list is refilled, keeping the choice, and the
    // details are reloaded, since drivers may have been added or changed.
    widgets::runModal(new customers::DriverFile(base_, this));
    fillDrivers();
    showDriver();
}

bool ContractSheet::save() {
    // Saving works only while editing and asks first; a No sends focus back to the departure
    // place.
    if (state_ != State::Editing)
        return false;
    if (prompter().question(this, QString(), Contracts::saveQuestion(draft_.kind),
                            {Button::Yes, Button::No}) != Button::Yes) {
        panel_->focusField(column::lie_deb);
        return false;
    }
    return storeContract();
}

bool ContractSheet::storeContract() {
    store::Problem problem;
    // This call is made only for the problems it fills in; the contract itself is read again
    // through `draft()`.
    panel_->record(&problem);
    const ContractDraft contract = draft();
    // A panel problem collects the field checks and the table check into one message, and nothing
    // is stored.
    if (problem) { // with whatever else is wrong, in one message
        problem.add(contracts_.checkFields(contract));
        problem.add(contractTable(contract.kind).check(contractRecord(contract)));
    } else if (contract.total() == 0 && contracts_.checkFields(contract).isEmpty() &&
               prompter().question(this, QString(), Contracts::noPriceQuestion(),
                                   {Button::Yes, Button::No}) != Button::Yes) {
        panel_->focusField(column::mon_loc);
        return false;
    } else {
        problem = contracts_.save(contract);
    }
    if (problem) {
        panel_->tell(problem, this);
        return false;
    }
    // The stored contract becomes `draft_` and is marked stored, so printing uses its number and
    // the dates become editable from now on.
    draft_ = contract;
    draft_.stored = true;
    setState(State::Saved);
    return true;
}

void ContractSheet::setState(State state) {
    state_ = state;
    const bool editing = state == State::Editing;
    // Editability is set for all fields first, then the date rule is applied again on top.
    panel_->setEditable(editing);
    if (editing) {
        panel_->setEditable(column::jou_deb, draft_.stored);
        panel_->setEditable(column::jou_fin, draft_.stored);
    } else {
        // Leaving editing also disables the driver group.
        driverGroup_->setEnabled(false);
    }
    saveButton_->setVisible(editing);
    driverButton_->setVisible(editing);
    remarksButton_->setVisible(editing);
    // Print is visible only on a saved sheet; save, driver and remarks are visible only while
    // editing.
    printButton_->setVisible(!editing);
}

void ContractSheet::print(bool withDriver) {
    QString problem;
    // The contract is printed by its stored number; when no report comes back, the reason left in
    // `problem` is shown.
    const std::optional<reports::Report> report = contracts_.printed(draft_.number, withDriver, &problem);
    if (!report) {
        prompter().warning(this, QString(), problem);
        return;
    }
    // Titled by its number: the name a PDF of it is offered under too.
    reports::showPreview(workspace_, languageCode_, *report, tr("Contrat %1").arg(draft_.number), this);
}

} // namespace contracts
