/*
 * Keeps a proforma invoice on screen in step with the base through Proforma. reload() fills the
 * two addressee fields and the line model from what is stored, and each edit is written back at
 * once: the addressee when a field is left and again before moving to the lines, printing or
 * closing, and each line through lineEdited() as the model reports it. A write the base refuses is
 * told to the user; for a line it is also undone by a reload on the next turn of the event loop.
 * The base's line keys travel beside the shown lines in the model, so that a stored line can later
 * be updated or removed, while a key of 0 marks a line never stored. Enter carries the user from
 * the name to the address, then into the grid, where advance() and nextCell() walk the cells and
 * end on the TVA print button.
 */
#include "billing/proforma_screen.h"

#include "billing/invoice_lines.h"
#include "fleet/expenses.h"
#include "reports/preview_dialog.h"
#include "store/columns.h"
#include "store/money.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace billing {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// The lengths of Soc_fac_pro's columns: a longer text is stopped as it is typed, never cut when stored.
constexpr int nameLength = 100;
constexpr int addressLength = 50;

// Puts a stored line into the shape the shared line model shows, leaving its id out; reload()
// hands the ids to the model separately as keys.
InvoiceLine shownLine(const ProformaLine& line) {
    return {line.vehicle, line.quantity, line.unitPrice, line.days};
}

} // namespace

ProformaScreen::ProformaScreen(const store::Workspace& workspace, store::Base& base,
                               const QString& languageCode, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode), proforma_(base) {
    setObjectName(QStringLiteral("proforma"));
    setWindowTitle(tr("Facture proforma"));

    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    // Kept as a member because advance() moves the focus here once the lines are done.
    withTva_ = new QPushButton(tr("Facture avec TVA"));
    withTva_->setObjectName(QStringLiteral("withTva"));
    auto* withoutTva = new QPushButton(tr("Facture sans TVA"));
    withoutTva->setObjectName(QStringLiteral("withoutTva"));
    auto* top = new widgets::TopBar(tr("Creation Facture proformat"));
    top->addButton(quitButton);
    top->addButton(withTva_);
    top->addButton(withoutTva);

    // The addressee.
    name_ = new QLineEdit;
    name_->setObjectName(store::columns::Soc_fac_pro::Nom_soc);
    name_->setMaxLength(nameLength);
    address_ = new QLineEdit;
    address_->setObjectName(store::columns::Soc_fac_pro::Adr);
    address_->setMaxLength(addressLength);
    auto* eraseButton = new QPushButton(tr("annuler"));
    eraseButton->setObjectName(QStringLiteral("erase"));
    eraseButton->setToolTip(tr("اضغط هنا من  أجل  مسح الفاتورة"));
    auto* addressee = new QHBoxLayout;
    // Each field gets a label whose buddy it is; the stretch given gives the name 3 parts of the
    // row's extra width against 2 for the address.
    const auto labelled = [addressee](const QString& caption, QWidget* field, int stretch) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        addressee->addWidget(label);
        addressee->addWidget(field, stretch);
        addressee->addSpacing(12);
    };
    labelled(tr("Entreprise"), name_, 3);
    labelled(tr("Adresse"), address_, 2);
    addressee->addWidget(eraseButton);

    // The lines, the model first as the proforma names a vehicle by it.
    lines_ = new InvoiceLinesModel(this);
    lines_->setAmountCountsQuantity(true);
    lineGrid_ = new widgets::RecordGrid;
    lineGrid_->setObjectName(QStringLiteral("lineGrid"));
    // The callback given is what Enter in the grid runs, so the walk through the cells is this
    // screen's advance().
    const LineButtons lineButtons = setUpLineGrid(*lineGrid_, *lines_, [this] { advance(); },
                                                  {{InvoiceLinesModel::Model, 300},
                                                   {InvoiceLinesModel::Registration, 130},
                                                   {InvoiceLinesModel::Quantity, 90},
                                                   {InvoiceLinesModel::UnitPrice, 150},
                                                   {InvoiceLinesModel::Days, 120}});
    QHeaderView* columns = lineGrid_->view()->horizontalHeader();
    // Only the visual place moves: the model column keeps its index, so editCell(row,
    // InvoiceLinesModel::Model) still reaches the vehicle cell now shown first.
    columns->moveSection(columns->visualIndex(InvoiceLinesModel::Model), 0);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(addressee);
    body->addWidget(lineGrid_, 1);
    body->addLayout(lineButtons.layout);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addLayout(body, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(withTva_, &QPushButton::clicked, this, [this] { print(true); });
    connect(withoutTva, &QPushButton::clicked, this, [this] { print(false); });
    connect(eraseButton, &QPushButton::clicked, this, &ProformaScreen::erase);
    // The lambda is tied to address_ as its context object, so the connection ends when that field
    // is destroyed.
    connect(name_, &QLineEdit::returnPressed, address_, [this] {
        address_->setFocus();
        address_->selectAll();
    });
    connect(address_, &QLineEdit::returnPressed, this, &ProformaScreen::goToLines);
    // Left by the mouse as well as by Enter: what was typed is kept.
    connect(name_, &QLineEdit::editingFinished, this, &ProformaScreen::saveAddressee);
    connect(address_, &QLineEdit::editingFinished, this, &ProformaScreen::saveAddressee);
    // Each edited row is written to the base as soon as the model reports it, not when the screen
    // closes.
    connect(lines_, &InvoiceLinesModel::lineEdited, this, &ProformaScreen::lineEdited);
    connect(lines_, &InvoiceLinesModel::linesChanged, this, &ProformaScreen::linesChanged);
    connect(lineButtons.add, &QToolButton::clicked, this, &ProformaScreen::appendLine);
    connect(lineButtons.remove, &QToolButton::clicked, this, &ProformaScreen::removeCurrentLine);

    // The fields and lines are filled before the name takes the focus, so the stored text is there
    // to be typed over.
    reload();
    name_->setFocus();
}

ProformaScreen::~ProformaScreen() {
    // The fields lose their focus as they are torn down: they must not call back into a screen that is going.
    disconnect(name_, nullptr, this, nullptr);
    disconnect(address_, nullptr, this, nullptr);
    // What was typed last is kept even without a close; a refusal is told by closeEvent(), not here.
    const ProformaAddressee typed{name_->text(), address_->text()};
    // Compared first so that closing with an unchanged addressee makes no write.
    if (typed != proforma_.addressee())
        proforma_.saveAddressee(typed);
}

// What the base holds, as the screen opens or after a write it refused.
void ProformaScreen::reload() {
    const ProformaAddressee stored = proforma_.addressee();
    name_->setText(stored.name);
    address_->setText(stored.address);
    QList<Choice> vehicles;
    for (const fleet::VehicleChoice& vehicle : fleet::vehicleChoices(base_))
        vehicles.append({vehicle.mate, vehicle.mode});
    lines_->setVehicles(vehicles);
    QList<InvoiceLine> shown;
    QList<qint64> keys;
    for (const ProformaLine& line : proforma_.lines()) {
        shown << shownLine(line);
        keys << line.id;
    }
    lines_->setLines(shown, keys);
}

bool ProformaScreen::saveAddressee() {
    const ProformaAddressee typed{name_->text(), address_->text()};
    // Returning true when nothing differs lets this run on every editingFinished and again before
    // the lines, printing or closing, without repeated writes.
    if (typed == proforma_.addressee())
        return true;
    if (const store::Problem problem = proforma_.saveAddressee(typed)) {
        prompter().error(this, QString(), problem.message);
        return false;
    }
    return true;
}

void ProformaScreen::lineEdited(int row) {
    const InvoiceLine shown = lines_->line(row);
    // A row whose key is 0 has never been stored. After a successful store the row takes line.id
    // as its key; removeCurrentLine() asks before removing only a row whose key is not 0.
    ProformaLine line{lines_->key(row), shown.vehicle, shown.quantity, shown.unitPrice, shown.days};
    if (const store::Problem problem = proforma_.storeLine(line)) {
        // Said and undone once the editor that typed it has closed: the grid shows what the base holds.
        QTimer::singleShot(0, this, [this, message = problem.message] {
            reload();
            prompter().error(this, QString(), message);
        });
        return;
    }
    lines_->setKey(row, line.id);
}

void ProformaScreen::linesChanged() {
    // Recomputed on every change of the lines, so the footer always shows the model's current sum.
    lineGrid_->setFooter(
        tr("Montant : %1").arg(store::money::onScreen(lines_->sum(), store::money::centimes)));
}

void ProformaScreen::editCell(int row, int column) {
    QTableView* view = lineGrid_->view();
    const QModelIndex index = lines_->index(row, column);
    // An invalid index (no such row or column) leaves the focus where it was and opens no editor.
    if (!index.isValid())
        return;
    // The view takes the focus before the editor opens, so the editor that edit() opens receives
    // the keys.
    view->setFocus();
    view->setCurrentIndex(index);
    view->scrollTo(index);
    view->edit(index);
}

void ProformaScreen::goToLines() {
    // A refused addressee keeps the user in the field, with the error already shown.
    if (!saveAddressee())
        return;
    // The first line still without a vehicle, or a new one after the others.
    for (int row = 0; row < lines_->rowCount(); ++row) {
        // With rows holding vehicles A, none and B, the editor opens on the model cell of row 1.
        if (lines_->line(row).vehicle.isEmpty()) {
            editCell(row, InvoiceLinesModel::Model);
            return;
        }
    }
    appendLine();
}

void ProformaScreen::appendLine() {
    // appendLine() returns the new row's index, and typing starts on its vehicle.
    editCell(lines_->appendLine(), InvoiceLinesModel::Model);
}

void ProformaScreen::advance() {
    // The choice rests only on the model's lines and the cell Enter was pressed in.
    const NextCell next = nextCell(*lines_, lineGrid_->view()->currentIndex());
    switch (next.kind) {
    case NextCell::Cell:
        editCell(next.row, next.column);
        return;
    case NextCell::NewLine:
        appendLine();
        return;
    case NextCell::Done:
        // The lines are done: printing comes next.
        withTva_->setFocus();
        return;
    }
}

void ProformaScreen::removeCurrentLine() {
    const int row = lineGrid_->currentRow();
    // No focused row: nothing to remove.
    if (row < 0)
        return;
    // A line never stored is dropped from the grid without a question and without touching the
    // base.
    if (const qint64 key = lines_->key(row); key != 0) {
        // Rows are counted from 1 in the question, so the first line is "ligne 1".
        if (prompter().question(this, QString(), tr("Voulez-vous supprimer la ligne %1 ?").arg(row + 1),
                                {Button::Yes, Button::No}) != Button::Yes)
            return;
        if (const store::Problem problem = proforma_.removeLine(key)) {
            prompter().error(this, QString(), problem.message);
            return;
        }
    }
    lines_->removeLine(row);
    // Removing row 2, the last of three, leaves two rows and focuses qMin(2, 1) = 1; removing the
    // only row gives -1, so no row is focused.
    lineGrid_->setCurrentRow(qMin(row, lines_->rowCount() - 1));
}

void ProformaScreen::erase() {
    // Nothing on screen and nothing stored: there is nothing to erase, so no question is asked.
    const bool typed = !name_->text().isEmpty() || !address_->text().isEmpty() || lines_->rowCount() > 0;
    if (!typed && proforma_.isEmpty())
        return;
    if (prompter().question(this, QString(), Proforma::eraseQuestion(), {Button::Yes, Button::No}) !=
        Button::Yes)
        return;
    if (const store::Problem problem = proforma_.erase()) {
        prompter().error(this, QString(), problem.message);
        return;
    }
    // The emptied proforma is read back from the base rather than cleared field by field.
    reload();
    name_->setFocus();
}

void ProformaScreen::print(bool withTva) {
    // Printing waits for the addressee to be stored, since the report is built from the base.
    if (!saveAddressee())
        return;
    // This is only a warning: printing still goes ahead afterwards.
    if (const QList<int> leftOut = proforma_.linesWithoutVehicle(); !leftOut.isEmpty())
        prompter().warning(this, QString(), Proforma::linesLeftOut(leftOut));
    reports::showPreview(workspace_, languageCode_, proforma_.printed(withTva, QDate::currentDate()),
                         tr("Facture proforma"), this);
}

void ProformaScreen::closeEvent(QCloseEvent* event) {
    // What was typed last is kept; a base that refuses it (read-only, full) is told, and does not keep the
    // user in the screen.
    saveAddressee();
    QWidget::closeEvent(event);
}

} // namespace billing
