/*
 * Runs the vehicle-expense screen: a list narrowed by period with its sum and count, an entry for
 * adding or changing one expense, sums grouped by a chosen column, printed lists and a comparison
 * dialog. The constructor builds every widget and wires it to a slot, then setMode decides which
 * parts are shown and enabled for browsing, entry or viewing. newExpense and modify start an entry
 * by setting entryKey_ and taking a snapshot in entered_. save and closeEvent both store through
 * checked and then write, and write picks update or add from entryKey_. After each store or filter
 * change the list is refreshed and showGroups rebuilds the group table from the list's current
 * filter.
 */
#include "fleet/expense_screen.h"

#include "fleet/alerts.h"
#include "fleet/expense_comparison_screen.h"
#include "reports/preview_dialog.h"
#include "store/columns.h"
#include "store/formats.h"
#include "store/money.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/list_panel.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace fleet {

using widgets::prompter;
using Button = widgets::Prompter::Button;
namespace column = store::columns::Voiture_consomation;

namespace {

// Amounts are kept as whole centimes, so this helper passes the centimes unit to the shared money
// formatter.
QString onScreen(qint64 centimes) {
    return store::money::onScreen(centimes, store::money::centimes);
}

} // namespace

ExpenseScreen::ExpenseScreen(const store::Workspace& workspace, store::Base& base,
                             const QString& languageCode, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode), expenses_(base),
      listing_(base) {
    setObjectName(QStringLiteral("expenses"));
    setWindowTitle(tr("Consommation de véhicule"));

    // The bar, and the line of the entry's own buttons under it.
    const auto button = [](const QString& text, const char* name) {
        auto* made = new QPushButton(text);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    QPushButton* quitButton = button(tr("Quitter"), "quit");
    QPushButton* newButton = button(tr("Nouvelle consommation"), "new");
    saveButton_ = button(tr("Enregistrer"), "save");
    saveButton_->setAutoDefault(true); // Enter after the last field lands on it and saves
    QPushButton* viewButton = button(tr("Voir consommation"), "view");
    QPushButton* modifyButton = button(tr("Modifier consommation"), "modify");
    cancelButton_ = button(tr("Annuler"), "cancel");
    // The delete button has an icon but no text, so its tooltip carries its name.
    auto* deleteButton = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    deleteButton->setObjectName(QStringLiteral("delete"));
    deleteButton->setToolTip(tr("Supprimer"));
    // setMode enables these only outside entry; save and cancel are handled there separately.
    browsingButtons_ = {quitButton, newButton, viewButton, modifyButton, deleteButton};
    auto* top = new widgets::TopBar(tr("Consommation de véhicule"));
    for (QWidget* widget : std::initializer_list<QWidget*>{quitButton, newButton, saveButton_})
        top->addButton(widget);
    auto* entryBar = new QHBoxLayout;
    auto* entryTitle = new QLabel(tr("Enregistrement les informations de la Consommation"));
    entryTitle->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    entryBar->addWidget(entryTitle, 1);
    for (QPushButton* widget : {viewButton, modifyButton, cancelButton_})
        entryBar->addWidget(widget);

    // The entry: the vehicle chosen with its registration, label and photo, then the expense's fields.
    vehicle_ = new QComboBox;
    vehicle_->setObjectName(QString(column::cod_mat));
    vehicle_->setMinimumWidth(260);
    // The filter lets eventFilter catch Enter here, because this combo is not one of the panel's
    // own fields.
    vehicle_->installEventFilter(this);
    fields_ = new widgets::FieldPanel(expenseTable(), {QString(column::typ_con), QString(column::dat_con),
                                                       QString(column::pri_con), QString(column::obs_con)});
    // The vehicle combo becomes the form's first row, captioned with the table's label for
    // cod_mat, so it reads like the panel's own fields.
    fields_->layOutAsForm(expenseTable().label(*expenseTable().field(QString(column::cod_mat))), vehicle_);
    fields_->setMinimumWidth(460);
    registration_ = new QLabel;
    registration_->setObjectName(QStringLiteral("registration"));
    model_ = new QLabel;
    model_->setObjectName(QStringLiteral("model"));
    for (QLabel* label : {registration_, model_})
        label->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    photo_ = new widgets::ImageField;
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setFixedSize(220, 150);
    auto* vehicleBox = new QVBoxLayout;
    vehicleBox->addWidget(registration_);
    vehicleBox->addWidget(model_);
    vehicleBox->addWidget(photo_);
    vehicleBox->addStretch(1);
    entryFields_ = new QWidget;
    auto* entryFieldsLayout = new QHBoxLayout(entryFields_);
    entryFieldsLayout->setContentsMargins(0, 0, 0, 0);
    entryFieldsLayout->addWidget(fields_, 1);
    entryFieldsLayout->addLayout(vehicleBox);
    observation_ = new QPlainTextEdit;
    observation_->setObjectName(QStringLiteral("observation"));
    // Read-only and reached only by click, so Tab skips it. showFocused fills it with the focused
    // row's observation.
    observation_->setReadOnly(true);
    observation_->setFocusPolicy(Qt::ClickFocus);
    auto* observations = new QGroupBox(tr("Observations"));
    auto* observationsLayout = new QVBoxLayout(observations);
    observationsLayout->addWidget(observation_);
    entryArea_ = new QWidget;
    auto* entryLayout = new QHBoxLayout(entryArea_);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(entryFields_, 3);
    entryLayout->addWidget(observations, 1);
    entryArea_->setMaximumHeight(260);

    // The period bar.
    from_ = new widgets::DateField(QStringLiteral("from"), QDate::currentDate());
    to_ = new widgets::DateField(QStringLiteral("to"), QDate::currentDate());
    QPushButton* searchButton = button(tr("Recherche"), "search");
    printButton_ = new QToolButton;
    printButton_->setObjectName(QStringLiteral("print"));
    printButton_->setText(tr("Impression liste de consommation"));
    printButton_->setPopupMode(QToolButton::InstantPopup);
    auto* printMenu = new QMenu(this);
    printMenu->addAction(tr("Tous les Consomations "), this, &ExpenseScreen::printAll)
        ->setObjectName(QStringLiteral("printAll"));
    printMenu->addAction(tr("Par véhicule "), this, &ExpenseScreen::printVehicle)
        ->setObjectName(QStringLiteral("printVehicle"));
    printButton_->setMenu(printMenu);
    // Disabled until a search finds at least one row.
    printButton_->setEnabled(false);
    // Its item data is a registration. It feeds both the per-vehicle print and the comparison
    // dialog.
    printedVehicle_ = new QComboBox;
    printedVehicle_->setObjectName(QStringLiteral("printedVehicle"));
    printedVehicle_->setMinimumWidth(220);
    QPushButton* compareButton = button(tr("Calculez la différence"), "compare");
    periodBar_ = new QWidget;
    auto* period = new QHBoxLayout(periodBar_);
    period->setContentsMargins(0, 0, 0, 0);
    period->addWidget(new QLabel(tr("Date début")));
    period->addWidget(from_);
    period->addWidget(new QLabel(tr("Date fin")));
    period->addWidget(to_);
    period->addWidget(searchButton);
    period->addWidget(printButton_);
    period->addSpacing(12);
    period->addWidget(new QLabel(tr("Choix N°vehicule ")));
    period->addWidget(printedVehicle_);
    period->addWidget(compareButton);
    period->addStretch(1);

    // The list, its group sums beside it when a column groups it, and "Supprimer" at its side.
    list_ = new widgets::ListPanel(listing_);
    // The footer shows the pri_con sum of the rows the filter keeps, and their count padded to two
    // digits, so 7 rows show "07".
    list_->setFooter([](const store::Totals& totals) {
        return tr("%1    Nbre= %2")
            .arg(onScreen(totals.sums.value(QString(column::pri_con))))
            .arg(totals.count, 2, 10, QLatin1Char('0'));
    });
    groupBy_ = new QComboBox;
    groupBy_->setObjectName(QStringLiteral("groupBy"));
    // This first item has no data, so showGroups reads an empty column and hides the group table.
    groupBy_->addItem(tr("Sans regroupement"));
    groupBy_->addItem(tr("Par véhicule"), QString(column::cod_mat));
    groupBy_->addItem(tr("Par type de consommation"), QString(column::typ_con));
    groupBy_->addItem(tr("Par date"), QString(column::dat_con));
    groupRows_ = new QStandardItemModel(this);
    groups_ = new widgets::RecordGrid;
    groups_->setObjectName(QStringLiteral("groups"));
    groups_->setModel(groupRows_);
    groups_->setMinimumWidth(320);
    groups_->hide();
    auto* side = new QVBoxLayout;
    side->addWidget(deleteButton);
    side->addStretch(1);
    auto* groupColumn = new QVBoxLayout;
    groupColumn->addWidget(groupBy_);
    groupColumn->addWidget(groups_, 1);
    groupColumn->addStretch(0); // keeps the choice at the top while no group is shown
    auto* body = new QHBoxLayout;
    body->addWidget(list_, 3);
    body->addLayout(groupColumn, 1);
    body->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(6, 0, 6, 6);
    content->addLayout(entryBar);
    content->addWidget(entryArea_);
    content->addWidget(periodBar_);
    content->addLayout(body, 1);
    layout->addLayout(content, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton, &QPushButton::clicked, this, &ExpenseScreen::newExpense);
    connect(saveButton_, &QPushButton::clicked, this, &ExpenseScreen::save);
    connect(viewButton, &QPushButton::clicked, this, &ExpenseScreen::view);
    connect(modifyButton, &QPushButton::clicked, this, &ExpenseScreen::modify);
    connect(cancelButton_, &QPushButton::clicked, this, &ExpenseScreen::cancel);
    connect(deleteButton, &QPushButton::clicked, this, &ExpenseScreen::removeCurrent);
    connect(searchButton, &QPushButton::clicked, this, &ExpenseScreen::search);
    connect(printButton_, &QToolButton::clicked, this, &ExpenseScreen::search);
    connect(compareButton, &QPushButton::clicked, this, [this] {
        // Made anew at each opening, as the vehicle and period it starts from.
        auto* comparison = new ExpenseComparisonScreen(workspace_, base_, languageCode_, this);
        // The dialog is preset only when a vehicle is chosen in the print combo; otherwise it
        // opens with its own default.
        if (const QString mate = printedVehicle_->currentData().toString(); !mate.isEmpty())
            comparison->chooseVehicle(mate);
        widgets::runModal(comparison);
    });
    connect(vehicle_, &QComboBox::currentIndexChanged, this, &ExpenseScreen::vehicleChosen);
    // Focus on save plus its autoDefault lets a second Enter after the last field store the entry.
    connect(fields_, &widgets::FieldPanel::lastFieldDone, saveButton_, [this] { saveButton_->setFocus(); });
    // Enter walks from "Date début" to "Date fin" and then to the search button. Because that
    // button is autoDefault, one more Enter runs the search.
    connect(from_, &widgets::DateField::returnPressed, to_, [this] { to_->lineEdit()->setFocus(); });
    connect(to_, &widgets::DateField::returnPressed, searchButton,
            [searchButton] { searchButton->setFocus(); });
    searchButton->setAutoDefault(true);
    connect(list_, &widgets::ListPanel::currentChanged, this, &ExpenseScreen::showFocused);
    connect(groupBy_, &QComboBox::currentIndexChanged, this, &ExpenseScreen::showGroups);

    // Refilling the combos fires vehicleChosen through the connection above, and the final index
    // of -1 leaves the registration, label and photo empty.
    fillVehicles();
    setMode(Mode::Browsing);
    list_->refresh();
}

ExpenseScreen::~ExpenseScreen() = default;

QVariant ExpenseScreen::currentKey() const {
    return list_->currentKey();
}

// Both combos carry the registration as item data but show different text, so callers always read
// currentData and never the text.
void ExpenseScreen::fillVehicles() {
    vehicle_->clear();
    printedVehicle_->clear();
    for (const VehicleChoice& vehicle : expenses_.vehicles()) {
        // The registration isolated: an Arabic label must not carry it to its other side.
        vehicle_->addItem(vehicle.mode + QStringLiteral("  (") + QChar(0x2066) + vehicle.mate +
                              QChar(0x2069) + QLatin1Char(')'),
                          vehicle.mate);
        // The label is wrapped in a first-strong isolate so that an Arabic label keeps its own
        // direction after the registration.
        printedVehicle_->addItem(
            vehicle.mate + QStringLiteral("  ") + QChar(0x2068) + vehicle.mode + QChar(0x2069), vehicle.mate);
    }
    vehicle_->setCurrentIndex(-1);
    printedVehicle_->setCurrentIndex(-1);
}

// Browsing hides the entry area and enables the list. Entry shows the fields, hides the period bar
// and locks the list, leaving only save and cancel active. Viewing shows the entry area without
// its fields, so only the observation box appears beside the list.
void ExpenseScreen::setMode(Mode mode) {
    mode_ = mode;
    const bool entry = mode == Mode::Entry;
    for (QPushButton* widget : std::as_const(browsingButtons_))
        widget->setEnabled(!entry);
    saveButton_->setEnabled(entry);
    // From viewing too, "Annuler" goes back to the plain list.
    cancelButton_->setEnabled(mode != Mode::Browsing);
    entryArea_->setVisible(mode != Mode::Browsing);
    entryFields_->setVisible(entry);
    periodBar_->setVisible(!entry);
    list_->setEnabled(!entry);
    groupBy_->setEnabled(!entry);
}

// An empty registration clears the photo without asking Alerts. The label is found by scanning the
// vehicle list, and if two entries share a registration the last one wins.
void ExpenseScreen::vehicleChosen() {
    const QString mate = vehicle_->currentData().toString();
    registration_->setText(mate);
    QString label;
    for (const VehicleChoice& vehicle : expenses_.vehicles()) {
        if (vehicle.mate == mate)
            label = vehicle.mode;
    }
    model_->setText(label);
    photo_->setBytes(mate.isEmpty() ? QByteArray() : Alerts(base_).photoOf(mate));
}

void ExpenseScreen::showFocused() {
    observation_->setPlainText(list_->currentRow().value(QString(column::obs_con)).toString());
}

// The table is emptied on every call and rebuilt from the list's current filter, so the group sums
// follow the period last searched. The "Sans regroupement" item, which has no data, hides it.
void ExpenseScreen::showGroups() {
    const QString field = groupBy_->currentData().toString();
    groups_->setVisible(!field.isEmpty());
    groupRows_->clear();
    if (field.isEmpty())
        return;
    groupRows_->setHorizontalHeaderLabels({groupBy_->currentText(), tr("Nbre"), tr("Total Location")});
    for (const auto& [value, totals] : listing_.groupTotals(list_->filter(), field)) {
        // Dates arrive as ISO text and are shown in the store's date format. Other columns are
        // shown as they arrive.
        const QString shown = field == QString(column::dat_con)
                                  ? store::formats::showDate(QDate::fromString(value.toString(), Qt::ISODate))
                                  : value.toString();
        auto* amount = new QStandardItem(onScreen(totals.sums.value(QString(column::pri_con))));
        amount->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        groupRows_->appendRow(
            {new QStandardItem(shown),
             new QStandardItem(QStringLiteral("%1").arg(totals.count, 2, 10, QLatin1Char('0'))), amount});
    }
}

// With no vehicle chosen, the combo's current data is an invalid QVariant, and the record gets
// that value for cod_mat.
store::Record ExpenseScreen::typed() const {
    store::Record record = fields_->record();
    record.insert(QString(column::cod_mat), vehicle_->currentData());
    return record;
}

// Only an entry can have changes, measured against the snapshot taken when it began, so opening an
// entry and leaving it untouched asks nothing on close.
bool ExpenseScreen::hasChanges() const {
    return mode_ == Mode::Entry && typed() != entered_;
}

void ExpenseScreen::newExpense() {
    // An invalid key makes write add a new expense instead of updating one.
    entryKey_ = QVariant();
    fields_->clear();
    vehicle_->setCurrentIndex(-1);
    setMode(Mode::Entry);
    // The snapshot is taken after clearing, so an untouched blank entry does not count as a
    // change.
    entered_ = typed();
    vehicle_->setFocus();
}

void ExpenseScreen::modify() {
    const QVariant key = currentKey();
    // An invalid key, as with an empty list, and a key that no longer loads both end in the same
    // "nothing to change" message.
    const std::optional<store::Record> expense = key.isValid() ? expenses_.load(key) : std::nullopt;
    if (!expense) {
        prompter().error(this, tr("Message"), Expenses::nothingToChange());
        return;
    }
    entryKey_ = key;
    fields_->setRecord(*expense);
    const QString mate = expense->value(QString(column::cod_mat)).toString();
    int index = vehicle_->findData(mate);
    if (index < 0 && !mate.isEmpty()) {
        // A vehicle since taken out of the register: the expense keeps it.
        vehicle_->addItem(mate, mate);
        index = vehicle_->count() - 1;
    }
    vehicle_->setCurrentIndex(index);
    setMode(Mode::Entry);
    // The snapshot is taken after loading, so only edits made after this point count as changes.
    entered_ = typed();
    vehicle_->setFocus();
}

// The panel's own problems come first. Then expenses_.check adds its problems, given entryKey_ so
// it knows which expense, if any, is being changed. A Problem converts to true when something is
// wrong.
store::Problem ExpenseScreen::checked(store::Record* expense) const {
    store::Problem problem;
    *expense = fields_->record(&problem);
    expense->insert(QString(column::cod_mat), vehicle_->currentData());
    problem.add(expenses_.check(*expense, entryKey_));
    return problem;
}

// For a modify, the key stays the one loaded. For an add, expenses_.add fills in the new rowid.
store::Problem ExpenseScreen::write(const store::Record& expense, QVariant* key) {
    *key = entryKey_;
    return key->isValid() ? expenses_.update(*key, expense) : expenses_.add(expense, key);
}

// The vehicle combo is not one of the panel's fields, so a problem on cod_mat needs focus moved to
// it here.
void ExpenseScreen::tell(const store::Problem& problem) {
    fields_->tell(problem, this);
    if (problem.column == QString(column::cod_mat))
        vehicle_->setFocus();
}

// Runs in this order: check, confirm, write, refresh, then offer another entry. If the
// confirmation is declined, focus goes back to the type field and the entry stays open.
bool ExpenseScreen::save() {
    if (mode_ != Mode::Entry)
        return false;
    // Checked before asking: a question answered only to be refused after would be a trap.
    store::Record expense;
    if (const store::Problem problem = checked(&expense)) {
        tell(problem);
        return false;
    }
    if (prompter().question(this, tr("Message"), Expenses::saveQuestion(), {Button::Ok, Button::Cancel}) !=
        Button::Ok) {
        fields_->focusField(QString(column::typ_con));
        return false;
    }
    QVariant key;
    if (const store::Problem problem = write(expense, &key)) {
        tell(problem);
        return false;
    }
    // The refresh lands on the stored row, so a following cancel keeps it focused.
    list_->refresh(key);
    showGroups();
    if (prompter().question(this, tr("Message"), Expenses::anotherQuestion(), {Button::Ok, Button::Cancel}) ==
        Button::Ok)
        newExpense();
    else
        cancel();
    return true;
}

void ExpenseScreen::cancel() {
    // Leaving a modify returns to the expense being changed. Otherwise the focused row is kept.
    const QVariant key = mode_ == Mode::Entry && entryKey_.isValid() ? entryKey_ : currentKey();
    setMode(Mode::Browsing);
    // Dropping the condition brings back the whole list, undoing any period search.
    list_->setCondition({});
    list_->refresh(key);
    showGroups();
    list_->grid()->view()->setFocus();
}

void ExpenseScreen::removeCurrent() {
    const QVariant key = currentKey();
    if (!key.isValid() || key.isNull()) {
        prompter().error(this, tr("Message"), Expenses::nothingToDelete());
        return;
    }
    if (prompter().question(this, tr("Message"), Expenses::deleteQuestion(), {Button::Ok, Button::Cancel}) !=
        Button::Ok)
        return;
    // The neighbour is read before the removal, so focus lands next to the deleted row. The screen
    // resets to browsing even when the removal fails.
    const QVariant next = list_->neighbourKey();
    if (const store::Problem problem = expenses_.remove(key))
        prompter().error(this, tr("Message"), problem.message);
    setMode(Mode::Browsing);
    list_->setCondition({});
    list_->refresh(next);
    showGroups();
    list_->grid()->view()->setFocus();
}

void ExpenseScreen::view() {
    setMode(Mode::Viewing);
    showFocused();
    list_->grid()->view()->setFocus();
}

void ExpenseScreen::search() {
    // Both dates are included. If none of the rows fall in the period, the message is shown, the
    // condition is dropped so the whole list returns, and the print button keeps its earlier
    // state.
    const store::Filter period = listing_.period(from_->date(), to_->date());
    list_->setCondition(period);
    if (list_->totals().count == 0) {
        prompter().error(this, tr("Message"), Expenses::nothingInPeriod());
        list_->setCondition({});
        showGroups();
        from_->lineEdit()->setFocus();
        return;
    }
    showGroups();
    printButton_->setEnabled(true);
    printButton_->setFocus();
}

void ExpenseScreen::printAll() {
    // Only the two dates shape this report; the list's condition and grouping play no part.
    const reports::Report report = expenses_.printedList(from_->date(), to_->date(), QDate::currentDate());
    reports::showPreview(workspace_, languageCode_, report, tr("Liste de consommation"), this);
}

void ExpenseScreen::printVehicle() {
    QString problem;
    const std::optional<reports::Report> report =
        expenses_.printedVehicleList(printedVehicle_->currentData().toString(), from_->date(), to_->date(),
                                     QDate::currentDate(), &problem);
    // Any reason the report could not be made comes back in problem and is shown as a warning,
    // with focus returned to the vehicle choice.
    if (!report) {
        prompter().warning(this, tr("Message"), problem);
        printedVehicle_->setFocus();
        return;
    }
    reports::showPreview(workspace_, languageCode_, *report,
                         tr("Consommation %1").arg(printedVehicle_->currentData().toString()), this);
    // After the preview the period condition is dropped and the group sums are rebuilt to match.
    list_->setCondition({});
    showGroups();
}

bool ExpenseScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the vehicle's list goes on to the kind of expense, as in the fields after it.
    if (watched == vehicle_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            fields_->focusField(QString(column::typ_con));
            // Returning true consumes the key, so the combo never handles the Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Only an entry with changes asks before closing. "Yes" stores without the save question, and any
// problem keeps the window open. "No" closes and drops the changes. Any other answer cancels the
// close.
void ExpenseScreen::closeEvent(QCloseEvent* event) {
    if (hasChanges()) {
        switch (prompter().askToSaveChanges(this)) {
        case Button::Yes: {
            store::Record expense;
            QVariant key;
            store::Problem problem = checked(&expense);
            if (!problem)
                problem = write(expense, &key);
            if (problem) {
                tell(problem);
                event->ignore();
                return;
            }
            break;
        }
        case Button::No:
            break;
        default:
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

} // namespace fleet
