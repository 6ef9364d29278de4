/*
 * Runs the invoice screen: a list tab of stored invoices and an entry tab where one is typed
 * (number, date, customer, then lines held in an InvoiceLinesModel grid). setEntering switches
 * between the tabs, enabling only one and showing only that tab's bar buttons. Typing moves on by
 * Enter: number, date, customer, then goToLines, then advance from cell to cell as nextCell
 * decides, ending on the save button. save checks the draft, asks before adding lines to an
 * invoice with the same number and date, stores it and returns to the list with that invoice
 * selected. Printing, deleting and the detail dialog act on the list's current row, named by its
 * number and date together.
 */
#include "billing/invoice_screen.h"

#include "billing/invoice_lines.h"
#include "reports/preview_dialog.h"
#include "store/columns.h"
#include "store/formats.h"
#include "store/money.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// The key the list is refreshed to: the ISO date, a space, then the number. It carries the same
// number and date pair that exists, remove and printed take.
QString keyOf(const QString& number, const QDate& date) {
    return store::formats::isoDate(date) + QLatin1Char(' ') + number;
}

// Amounts are held as whole centimes everywhere on the screen; this only formats them for display.
QString onScreen(qint64 centimes) {
    return store::money::onScreen(centimes, store::money::centimes);
}

} // namespace

InvoiceScreen::InvoiceScreen(const store::Workspace& workspace, store::Base& base,
                             const QString& languageCode, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode), invoices_(base),
      listing_(base) {
    setObjectName(QStringLiteral("invoices"));
    setWindowTitle(tr("Saiise Facture"));

    // The bar: the buttons of the tab that is open.
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    auto* newButton = new QPushButton(tr("Nouveau"));
    newButton->setObjectName(QStringLiteral("new"));
    auto* deleteButton = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    deleteButton->setObjectName(QStringLiteral("delete"));
    deleteButton->setToolTip(tr("Supprimer"));
    saveButton_ = new QPushButton(tr("Enregistrer"));
    saveButton_->setObjectName(QStringLiteral("save"));
    // Stays disabled until linesChanged finds a typed line.
    saveButton_->setEnabled(false);
    saveButton_->setAutoDefault(true); // Enter after the last line lands on it and saves
    auto* cancelButton = new QPushButton(tr("Annuler"));
    cancelButton->setObjectName(QStringLiteral("cancel"));
    // setEntering shows one of these sets and hides the other, so both sit on the same bar. Each
    // set has its own print button, since print first stores an invoice being typed.
    listButtons_ = {newButton, makePrintButton(QStringLiteral("printList")), deleteButton};
    entryButtons_ = {saveButton_, cancelButton, makePrintButton(QStringLiteral("printEntry"))};
    auto* top = new widgets::TopBar(tr("Saiise Facture"));
    top->addButton(quitButton);
    for (QWidget* button : listButtons_ + entryButtons_)
        top->addButton(button);

    // The list tab.
    list_ = new widgets::ListPanel(listing_);
    list_->enableSearch(tr("Recherche"));
    // The count is padded to two digits (7 shows as "07"). The amount is the listing's sum in
    // centimes, formatted by onScreen.
    list_->setFooter([](const store::Totals& totals) {
        return tr("Nbr : %1    Montant : %2")
            .arg(totals.count, 2, 10, QLatin1Char('0'))
            .arg(onScreen(totals.sums.value(InvoiceList::amountField)));
    });
    connect(list_->grid()->view(), &QTableView::doubleClicked, this, &InvoiceScreen::showDetail);

    // The entry tab: the header, then the lines.
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    // The separator is a "/" of its own, whatever the system's date settings say.
    number_->setInputMask(QStringLiteral("99/9999"));
    // Kept left to right so the digits and the "/" keep their order whatever direction the screen
    // is laid out in.
    number_->setLayoutDirection(Qt::LeftToRight);
    number_->setMaximumWidth(110);
    date_ = new widgets::DateField;
    date_->setObjectName(QStringLiteral("date"));
    customer_ = new QComboBox;
    customer_->setObjectName(QStringLiteral("customer"));
    customer_->setEditable(true);
    // NoInsert: text typed and confirmed never becomes a new customer item. chosenCustomer
    // resolves it against the existing items instead.
    customer_->setInsertPolicy(QComboBox::NoInsert);
    customer_->setMinimumWidth(320);
    customer_->setMaxVisibleItems(15);
    // A popup of customers whose label contains the typed text, in any case. goToLines reads this
    // completer's model to take a single match.
    customer_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    customer_->completer()->setFilterMode(Qt::MatchContains);
    customer_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    auto* header = new QHBoxLayout;
    // The buddy lets the label's shortcut focus its field. A stretch of 1 gives the customer field
    // the spare width.
    const auto labelled = [header](const QString& caption, QWidget* field, int stretch = 0) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        header->addWidget(label);
        header->addWidget(field, stretch);
        header->addSpacing(12);
    };
    labelled(tr("Numero  Facture"), number_);
    labelled(tr("Date  Facture"), date_);
    labelled(tr("Doit"), customer_, 1);

    lines_ = new InvoiceLinesModel(this);
    lineGrid_ = new widgets::RecordGrid;
    lineGrid_->setObjectName(QStringLiteral("lineGrid"));
    // The Amount column is not in the widths, so the grid sizes it itself.
    const LineButtons lineButtons = setUpLineGrid(*lineGrid_, *lines_, [this] { advance(); },
                                                  {{InvoiceLinesModel::Registration, 120},
                                                   {InvoiceLinesModel::Model, 260},
                                                   {InvoiceLinesModel::Quantity, 80},
                                                   {InvoiceLinesModel::UnitPrice, 130},
                                                   {InvoiceLinesModel::Days, 110}});

    auto* entry = new QWidget;
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(lineGrid_, 1);
    entryLayout->addLayout(lineButtons.layout);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->addTab(list_, tr("Liste des Factures"));
    tabs_->addTab(entry, tr("Saisise  Facture"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(tabs_, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton, &QPushButton::clicked, this, &InvoiceScreen::newInvoice);
    connect(deleteButton, &QPushButton::clicked, this, &InvoiceScreen::removeCurrent);
    connect(saveButton_, &QPushButton::clicked, this, &InvoiceScreen::save);
    connect(cancelButton, &QPushButton::clicked, this, &InvoiceScreen::cancel);
    // Enter moves on from a number half typed too (the mask keeps its own Enter for a whole one): the save
    // says what is wrong with it.
    number_->installEventFilter(this);
    connect(date_, &widgets::DateField::returnPressed, customer_, [this] {
        customer_->setFocus();
        customer_->lineEdit()->selectAll(); // typing replaces the customer of the invoice before
    });
    connect(customer_->lineEdit(), &QLineEdit::returnPressed, this, &InvoiceScreen::goToLines);
    connect(lines_, &InvoiceLinesModel::linesChanged, this, &InvoiceScreen::linesChanged);
    // Column 1 is Model: a new line opens on the choice of vehicle.
    connect(lineButtons.add, &QToolButton::clicked, this, [this] { editCell(lines_->appendLine(), 1); });
    connect(lineButtons.remove, &QToolButton::clicked, this, [this] {
        const int row = lineGrid_->currentRow();
        if (row < 0)
            return;
        // Only a typed line needs confirming; an untouched one goes without a question.
        if (lines_->isTyped(row) &&
            prompter().question(this, QString(), tr("Voulez-vous supprimer la ligne %1 ?").arg(row + 1),
                                {Button::Yes, Button::No}) != Button::Yes)
            return;
        lines_->removeLine(row);
        // The selection stays at the same index, or moves to the new last row. Removing row 3 of 4
        // rows leaves 3 rows, and qMin(3, 2) selects row 2. When no row is left this gives -1.
        lineGrid_->setCurrentRow(qMin(row, lines_->rowCount() - 1));
    });

    // Starts on the list. linesChanged sets the save button and footer once, because the model
    // only signals on later changes.
    setEntering(false);
    linesChanged();
    refresh();
}

InvoiceScreen::~InvoiceScreen() = default;

QToolButton* InvoiceScreen::makePrintButton(const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(tr("Facture"));
    button->setPopupMode(QToolButton::InstantPopup);
    // The menu belongs to the screen, so that it keeps the usual colours over the coloured bar.
    auto* menu = new QMenu(this);
    // Both actions call print, differing only in whether the invoice shows TVA.
    menu->addAction(tr("Facture avec TVA"), this, [this] { print(true); })
        ->setObjectName(QStringLiteral("withTva"));
    menu->addSeparator();
    menu->addAction(tr("Facture sans TVA"), this, [this] { print(false); })
        ->setObjectName(QStringLiteral("withoutTva"));
    button->setMenu(menu);
    return button;
}

widgets::RecordGrid* InvoiceScreen::list() const {
    return list_->grid();
}

bool InvoiceScreen::isEntering() const {
    // Index 1 is the entry tab, the second one added.
    return tabs_->currentIndex() == 1;
}

QString InvoiceScreen::currentNumber() const {
    // Empty when the list has no current row; refuseWhenEmpty and showDetail rely on that.
    return list_->currentRow().value(store::columns::Facture::cod_fac).toString();
}

QDate InvoiceScreen::currentDate() const {
    // The date is held in the row as ISO text.
    return QDate::fromString(list_->currentRow().value(store::columns::Facture::date_fac).toString(),
                             Qt::ISODate);
}

// Returns a customer code, or an empty string when the text names none. An item picked from the
// list gives its own code. Otherwise the trimmed text is compared with each code, and the
// untrimmed text with each label, both ignoring case. So typing "c12" finds the customer coded
// "C12".
QString InvoiceScreen::chosenCustomer() const {
    const QString typed = customer_->currentText().trimmed();
    if (typed.isEmpty())
        return {};
    const int index = customer_->currentIndex();
    if (index >= 0 && customer_->itemText(index) == customer_->currentText())
        return customer_->itemData(index).toString();
    // A code typed alone, or a name typed whole.
    for (int i = 0; i < customer_->count(); ++i) {
        const QString code = customer_->itemData(i).toString();
        if (code.compare(typed, Qt::CaseInsensitive) == 0 ||
            customer_->itemText(i).compare(customer_->currentText(), Qt::CaseInsensitive) == 0)
            return code;
    }
    return {};
}

void InvoiceScreen::chooseCustomer(const QString& code) {
    // findData gives -1 for a code not offered, which leaves the field with no item chosen.
    customer_->setCurrentIndex(customer_->findData(code));
}

void InvoiceScreen::setEntering(bool entering) {
    // Only one tab is enabled, so the tabs can't be switched by clicking; only the buttons below
    // move between them.
    tabs_->setTabEnabled(0, !entering);
    tabs_->setTabEnabled(1, entering);
    tabs_->setCurrentIndex(entering ? 1 : 0);
    for (QWidget* button : std::as_const(listButtons_))
        button->setVisible(!entering);
    for (QWidget* button : std::as_const(entryButtons_))
        button->setVisible(entering);
}

void InvoiceScreen::refresh(const QString& number, const QDate& date) {
    // With no number a null key is passed, leaving the choice of row to the list.
    list_->refresh(number.isEmpty() ? QVariant() : QVariant(keyOf(number, date)));
}

void InvoiceScreen::newInvoice() {
    // Customers and vehicles read anew: one added since the screen opened is offered too.
    const QString chosen = chosenCustomer();
    customer_->clear();
    // Each item carries its code under Qt::UserRole. That is the role itemData and findData read
    // by default.
    auto* customers = new QStandardItemModel(customer_);
    for (const Choice& customer : invoices_.customers()) {
        auto* item = new QStandardItem(customer.label);
        item->setData(customer.code, Qt::UserRole);
        customers->appendRow(item);
    }
    customer_->setModel(customers);
    // The completer shares the same model, so a completion also carries its code for goToLines.
    customer_->completer()->setModel(customers);
    chooseCustomer(chosen);
    lines_->setVehicles(invoices_.vehicles());
    // Only the lines are cleared; the number and date are left as they were last typed.
    lines_->clear();
    setEntering(true);
    number_->setFocus();
    // Typing into the mask starts from its first digit.
    number_->setCursorPosition(0);
}

void InvoiceScreen::linesChanged() {
    saveButton_->setEnabled(lines_->hasTypedLines());
    lineGrid_->setFooter(tr("Montant : %1").arg(onScreen(lines_->sum())));
}

// An index out of range (a row of -1, for instance) opens nothing. The view takes focus first so
// that the editor opens in it.
void InvoiceScreen::editCell(int row, int column) {
    QTableView* view = lineGrid_->view();
    const QModelIndex index = lines_->index(row, column);
    if (!index.isValid())
        return;
    view->setFocus();
    view->setCurrentIndex(index);
    view->scrollTo(index);
    view->edit(index);
}

void InvoiceScreen::goToLines() {
    // Text was typed but names no customer exactly. The completer is filtered by it: exactly one
    // match is taken; otherwise the popup is shown and focus stays on the customer.
    if (chosenCustomer().isEmpty() && !customer_->currentText().trimmed().isEmpty()) {
        // Part of a name or code typed: the one customer it names is taken; several are offered to choose.
        QAbstractItemModel* matches = customer_->completer()->completionModel();
        customer_->completer()->setCompletionPrefix(customer_->currentText());
        if (matches->rowCount() != 1) {
            customer_->completer()->complete();
            return;
        }
        chooseCustomer(matches->index(0, 0).data(Qt::UserRole).toString());
    }
    // The first line still without a vehicle, or a new one after those typed.
    for (int row = 0; row < lines_->rowCount(); ++row) {
        // A row with no registration has no vehicle chosen yet.
        if (lines_->index(row, InvoiceLinesModel::Registration).data().toString().isEmpty()) {
            editCell(row, InvoiceLinesModel::Model);
            return;
        }
    }
    editCell(lines_->appendLine(), InvoiceLinesModel::Model);
}

void InvoiceScreen::advance() {
    // nextCell decides from the cell being edited; this only carries out its choice.
    const NextCell next = nextCell(*lines_, lineGrid_->view()->currentIndex());
    switch (next.kind) {
    case NextCell::Cell:
        editCell(next.row, next.column);
        return;
    case NextCell::NewLine:
        editCell(lines_->appendLine(), InvoiceLinesModel::Model);
        return;
    case NextCell::Done:
        // The lines are done: saving comes next.
        saveButton_->setFocus();
        return;
    }
}

bool InvoiceScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter is handled here before the masked field sees it, so a half-typed number moves on too.
    // Returning true stops the field from handling it.
    if (watched == number_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            date_->lineEdit()->setFocus();
            date_->lineEdit()->selectAll(); // typing replaces the date of the invoice before
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool InvoiceScreen::save() {
    if (!isEntering())
        return false;
    // lines() already leaves out trailing lines that were appended but never touched.
    const InvoiceDraft draft{number_->text(), date_->date(), chosenCustomer(), lines_->lines()};
    // A problem tests true when the draft is refused. All its messages are shown, one per line.
    if (const store::Problem problem = invoices_.check(draft)) {
        QStringList said;
        for (const auto& [column, message] : problem.all())
            said << message;
        prompter().error(this, tr("Message"), said.join(QLatin1Char('\n')));
        const QString first = problem.column;
        // A column such as "line3" puts the cursor on row 2, the third line, at its vehicle. Any
        // other column sends focus back to the number.
        if (first.startsWith(QLatin1String("line")))
            editCell(first.mid(4).toInt() - 1, InvoiceLinesModel::Model);
        else
            number_->setFocus();
        return false;
    }
    bool addToStored = false;
    // An invoice with the same number and date is only added to after a yes. A no returns to the
    // number so it can be changed.
    if (invoices_.exists(draft.number, draft.date)) {
        if (prompter().question(this, QString(),
                                tr("La facture N° %1 du %2 existe déjà. Voulez-vous lui ajouter ces lignes ?")
                                    .arg(draft.number, store::formats::showDate(draft.date)),
                                {Button::Yes, Button::No}) != Button::Yes) {
            number_->setFocus();
            return false;
        }
        addToStored = true;
    }
    // A failed store keeps the entry open with its lines intact.
    if (const store::Problem problem = invoices_.save(draft, addToStored)) {
        prompter().error(this, tr("Message"), problem.message);
        return false;
    }
    // Cleared before leaving the entry, so hasChanges is false afterwards. The refresh selects the
    // invoice just stored.
    lines_->clear();
    setEntering(false);
    refresh(draft.number, draft.date);
    list_->grid()->view()->setFocus();
    return true;
}

void InvoiceScreen::cancel() {
    // Discards the typed lines without asking and returns to the row that was current before.
    lines_->clear();
    setEntering(false);
    refresh(currentNumber(), currentDate());
    list_->grid()->view()->setFocus();
}

bool InvoiceScreen::hasChanges() const {
    return isEntering() && lines_->hasTypedLines();
}

void InvoiceScreen::closeEvent(QCloseEvent* event) {
    if (hasChanges()) {
        // Yes stores, and stays open if the save is refused. No discards the lines and closes. Any
        // other answer keeps the screen open.
        switch (prompter().askToSaveChanges(this)) {
        case Button::Yes:
            if (!save()) {
                event->ignore();
                return;
            }
            break;
        case Button::No:
            lines_->clear();
            break;
        default:
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

bool InvoiceScreen::refuseWhenEmpty(const QString& message) {
    // True means the user was warned and the caller must stop.
    if (!currentNumber().isEmpty())
        return false;
    prompter().warning(this, QString(), message);
    return true;
}

void InvoiceScreen::print(bool withTva) {
    // From the entry, the invoice typed is the one meant: it is stored first.
    if (isEntering()) {
        // From the entry, nothing typed means nothing to print, and no question is asked. After a
        // successful save the list's current row is the stored invoice, so the lines below print
        // it.
        if (!lines_->hasTypedLines() ||
            prompter().question(this, QString(),
                                tr("La facture doit être enregistrée avant d'être imprimée. L'enregistrer "
                                   "maintenant ?"),
                                {Button::Yes, Button::No}) != Button::Yes)
            return;
        if (!save())
            return;
    }
    if (refuseWhenEmpty(tr("Aucune facture n'est choisie pour l'impression.")))
        return;
    QString problem;
    // An empty result comes with the reason written into problem.
    const std::optional<reports::Report> report =
        invoices_.printed(currentNumber(), currentDate(), withTva, languageCode_, &problem);
    if (!report) {
        prompter().warning(this, QString(), problem);
        return;
    }
    reports::showPreview(workspace_, languageCode_, *report, tr("Facture %1").arg(currentNumber()), this);
}

void InvoiceScreen::removeCurrent() {
    if (refuseWhenEmpty(tr("Aucune facture n'est choisie pour la suppression.")))
        return;
    if (prompter().question(this, tr("Attention "), Invoices::deleteQuestion(),
                            {Button::Ok, Button::Cancel}) != Button::Ok)
        return;
    // Taken before the removal, so that after it the list can select the row beside the deleted
    // one. The list is refreshed even when the removal fails.
    const QVariant next = list_->neighbourKey();
    if (const store::Problem problem = invoices_.remove(currentNumber(), currentDate()))
        prompter().error(this, QString(), problem.message);
    list_->refresh(next);
    list_->grid()->view()->setFocus();
}

void InvoiceScreen::showDetail() {
    if (currentNumber().isEmpty())
        return;
    // Made anew each time: it shows the invoice as it is stored now.
    widgets::runModal(new InvoiceDetail(invoices_, currentNumber(), currentDate(), this));
}

InvoiceDetail::InvoiceDetail(const Invoices& invoices, const QString& number, const QDate& date,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("invoiceDetail"));
    setWindowTitle(tr("Détail de Facture"));
    // When the invoice can't be loaded, the customer is blank and no lines are shown.
    const std::optional<InvoiceDraft> invoice = invoices.load(number, date);

    auto* form = new QFormLayout;
    const auto shown = [form](const QString& caption, const QString& value, const char* name) {
        auto* line = new QLineEdit(value);
        line->setObjectName(QLatin1String(name));
        widgets::setReadOnly(line, true);
        form->addRow(caption, line);
    };
    shown(tr("Numero  Facture"), number, "number");
    shown(tr("Date  Facture"), store::formats::showDate(date), "date");
    shown(tr("Doit"), invoice ? invoices.customerName(invoice->customer) : QString(), "customer");

    // A read-only model of its own. Given the vehicles, the model column can show their names.
    auto* model = new InvoiceLinesModel(this);
    model->setVehicles(invoices.vehicles());
    model->setReadOnly(true);
    if (invoice)
        model->setLines(invoice->lines);
    grid_ = new widgets::RecordGrid;
    grid_->setObjectName(QStringLiteral("detailGrid"));
    grid_->setModel(model);
    grid_->setFooter(tr("Montant : %1").arg(onScreen(model->sum())));

    auto* close = new QPushButton(tr("Fermer"));
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    // The starting size of the dialog.
    resize(820, 460);
}

} // namespace billing
