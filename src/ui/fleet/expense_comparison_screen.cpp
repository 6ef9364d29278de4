/*
 * Compares what one vehicle earned and spent over a period, in a dialog: company contracts,
 * individual contracts and expenses, each in its own list with a count and a sum, plus a totals
 * line and a revenue-minus-expenses difference. The vehicle and dates are chosen in a bar;
 * "Recherche" validates both dates, hands them to comparison_ and refreshes the three lists and
 * the totals, and printing runs that search first. Enter moves vehicle, start date, end date,
 * search, through an event filter and the date fields' returnPressed, so the keyboard walk ends on
 * pressing "Recherche".
 */
#include "fleet/expense_comparison_screen.h"

#include "fleet/expenses.h"
#include "reports/preview_dialog.h"
#include "store/columns.h"
#include "store/money.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace table = store::columns;

namespace fleet {

using widgets::prompter;

namespace {

// Amounts are held as integer centimes and formatted by the shared money helper.
QString onScreen(qint64 centimes) {
    return store::money::onScreen(centimes, store::money::centimes);
}

// An amount within a sentence, isolated left to right: under Arabic the minus sign of a loss stays before its
// digits.
QString inLine(qint64 centimes) {
    // The amount is wrapped in the Unicode left-to-right isolate and pop directional isolate
    // marks.
    return QChar(0x2066) + onScreen(centimes) + QChar(0x2069);
}

// A label or registration in the other script keeps its own order inside the line.
QString isolated(const QString& value) {
    // The first-strong isolate lets the value's own first strong letter set its direction, ended
    // by pop directional isolate.
    return QChar(0x2068) + value + QChar(0x2069);
}

} // namespace

ExpenseComparisonScreen::ExpenseComparisonScreen(const store::Workspace& workspace, store::Base& base,
                                                 const QString& languageCode, QWidget* parent)
    : QDialog(parent), workspace_(workspace), languageCode_(languageCode), comparison_(base) {
    setObjectName(QStringLiteral("expenseComparison"));
    const QString title = tr("Consommations et revenus par véhicule");
    setWindowTitle(title);

    auto* quit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    quit->setObjectName(QStringLiteral("quit"));
    auto* top = new widgets::TopBar(title);
    top->addButton(quit);

    // The vehicle and the period. Two vehicles of the same model are told apart by their registration.
    vehicle_ = new QComboBox;
    vehicle_->setObjectName(QStringLiteral("vehicle"));
    vehicle_->setMinimumWidth(260);
    // Each item shows the model and the registration, or the registration alone when the model is
    // empty, and carries the bare registration as its data, which chosenVehicle and chooseVehicle
    // work with.
    for (const VehicleChoice& choice : Expenses(base).vehicles())
        vehicle_->addItem(choice.mode.isEmpty()
                              ? isolated(choice.mate)
                              : isolated(choice.mode) + QStringLiteral(" — ") + isolated(choice.mate),
                          choice.mate);
    // Both dates start on today, so a first search covers the current day only.
    from_ = new widgets::DateField(QStringLiteral("from"), QDate::currentDate());
    to_ = new widgets::DateField(QStringLiteral("to"), QDate::currentDate());
    search_ = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), tr("Recherche"));
    search_->setObjectName(QStringLiteral("search"));
    auto* print = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("Impression"));
    print->setObjectName(QStringLiteral("print"));
    // Enter walks the fields; on a button it presses that button, never another one.
    for (QPushButton* button : {quit, search_, print})
        button->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    // The label is made the field's buddy, so its mnemonic focuses the field.
    const auto labelled = [bar](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        bar->addWidget(label);
        bar->addWidget(field);
        bar->addSpacing(12);
    };
    labelled(tr("Libellé véhicule"), vehicle_);
    labelled(tr("Date Début"), from_);
    labelled(tr("Date fin"), to_);
    bar->addWidget(search_);
    bar->addWidget(print);
    bar->addStretch(1);

    // The three boxes side by side, each with its count and its sum.
    const struct {
        Box box;
        QString caption;
        QString name;
        QLatin1String amount;
    } boxes[] = {
        {Box::CompanyContracts, tr("Chiffre d'affaires (Contrats avec les entreprises)"),
         QStringLiteral("companyContracts"), table::contrat_soc::Tot_loc},
        {Box::IndividualContracts, tr("Chiffre d'affaires (Contrats avec les particuliers)"),
         QStringLiteral("individualContracts"), table::CONTRAT_CLI::Tot_loc},
        {Box::Expenses, tr("Consommations"), QStringLiteral("expenses"), table::Voiture_consomation::pri_con},
    };
    auto* grids = new QHBoxLayout;
    for (const auto& box : boxes) {
        auto* list = new widgets::ListPanel(comparison_.box(box.box));
        list->setObjectName(box.name);
        const QString amount = box.amount;
        // The footer puts the box's sum of its own amount column before the count, which is padded
        // to two digits, e.g. 4 rows as "04".
        list->setFooter([amount](const store::Totals& totals) {
            return QStringLiteral("%1    %2")
                .arg(onScreen(totals.sums.value(amount)))
                .arg(totals.count, 2, 10, QLatin1Char('0'));
        });
        auto* frame = new QGroupBox(box.caption);
        auto* inner = new QVBoxLayout(frame);
        inner->addWidget(list);
        grids->addWidget(frame, 1);
        // The list is stored at the index of its Box value, the index grid() reads back.
        boxes_[size_t(box.box)] = list;
    }

    totals_ = new QLabel;
    totals_->setObjectName(QStringLiteral("totals"));
    difference_ = new QLabel;
    difference_->setObjectName(QStringLiteral("difference"));
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(totals_);
    totalsRow->addStretch(1);
    totalsRow->addWidget(difference_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(bar);
    body->addLayout(grids, 1);
    body->addLayout(totalsRow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addLayout(body, 1);
    resize(1200, 560);

    // The combo and the search button take Enter through eventFilter; the date fields pass it on
    // through their returnPressed signal.
    vehicle_->installEventFilter(this);
    search_->installEventFilter(this);
    // Enter in the start date moves to the end date, and Enter in the end date moves to the search
    // button.
    connect(from_, &widgets::DateField::returnPressed, this, [this] { to_->lineEdit()->setFocus(); });
    connect(to_, &widgets::DateField::returnPressed, search_, [this] { search_->setFocus(); });
    connect(search_, &QPushButton::clicked, this, &ExpenseComparisonScreen::search);
    connect(print, &QPushButton::clicked, this, &ExpenseComparisonScreen::print);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    // Nothing listed until "Recherche": the footers and totals say so.
    for (widgets::ListPanel* list : boxes_)
        list->refresh();
    showTotals();
    vehicle_->setFocus();
}

ExpenseComparisonScreen::~ExpenseComparisonScreen() = default;

widgets::RecordGrid* ExpenseComparisonScreen::grid(Box box) const {
    return boxes_[size_t(box)]->grid();
}

QString ExpenseComparisonScreen::totalsLine() const {
    return totals_->text() + QStringLiteral("    ") + difference_->text();
}

QString ExpenseComparisonScreen::chosenVehicle() const {
    return vehicle_->currentData().toString();
}

// A registration not in the combo gives index -1, which leaves no vehicle chosen and an empty
// chosenVehicle.
void ExpenseComparisonScreen::chooseVehicle(const QString& mate) {
    vehicle_->setCurrentIndex(vehicle_->findData(mate));
}

// Checks the start date, then the end date; the first one not acceptable is named with its typed
// text, takes focus, and stops the search with false, leaving the lists and comparison_ as they
// were.
bool ExpenseComparisonScreen::search() {
    for (widgets::DateField* field : {from_, to_}) {
        if (field->isAcceptable())
            continue;
        prompter().warning(
            this, QString(),
            tr("« %1 » : %2 n'est pas une date valide (jj/mm/aaaa).")
                .arg(field == from_ ? tr("Date Début") : tr("Date fin"), field->lineEdit()->displayText()));
        field->lineEdit()->setFocus();
        return false;
    }
    // The period goes to comparison_ before the refresh, so all three lists and the totals read
    // the same vehicle and dates.
    comparison_.choose(chosenVehicle(), from_->date(), to_->date());
    for (widgets::ListPanel* list : boxes_)
        list->refresh();
    showTotals();
    return true;
}

// The search runs first, so the printed report matches what is on screen; an invalid date stops
// printing with that warning.
void ExpenseComparisonScreen::print() {
    if (!search())
        return;
    QString problem;
    // The report is dated today; when none is returned, problem carries the reason shown.
    const std::optional<reports::Report> report = comparison_.printed(QDate::currentDate(), &problem);
    if (!report) {
        prompter().warning(this, QString(), problem);
        return;
    }
    // Titled by the vehicle: the name a PDF of it is offered under too.
    reports::showPreview(workspace_, languageCode_, *report,
                         QStringLiteral("%1 %2").arg(windowTitle(), comparison_.vehicle()), this);
}

// Each amount goes through inLine, so a negative sum keeps its minus sign before its digits in a
// right-to-left line; a negative difference is also shown in red.
void ExpenseComparisonScreen::showTotals() {
    const VehicleBalance balance = comparison_.balance();
    totals_->setText(tr("Entreprises : %1 DA    Particuliers : %2 DA    Consommations : %3 DA")
                         .arg(inLine(balance.companyRevenue), inLine(balance.individualRevenue),
                              inLine(balance.expenses)));
    difference_->setText(tr("Revenus − consommations : %1 DA").arg(inLine(balance.difference())));
    // A vehicle that cost more than it brought in is seen at once.
    difference_->setStyleSheet(balance.difference() < 0
                                   ? QStringLiteral("QLabel { font-weight: bold; color: #b03a2e; }")
                                   : QStringLiteral("QLabel { font-weight: bold; }"));
}

// Enter or the keypad Enter in the combo moves to the start date, and in the search button clicks
// it.
bool ExpenseComparisonScreen::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == vehicle_ || watched == search_) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == vehicle_)
                from_->lineEdit()->setFocus();
            else
                search_->click();
            // Returning true consumes the key, so the combo and the button never handle this Enter
            // themselves.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace fleet
