/*
 * Provides the table model behind an invoice's line grid, its item delegate, and the set-up that
 * wires both to a RecordGrid. InvoiceLinesModel keeps one Row per line (the InvoiceLine, a touched
 * flag and a stored key) plus a list of vehicle choices used to check registrations and show their
 * labels; edits arrive through setData and raise dataChanged, lineEdited and linesChanged.
 * setUpLineGrid gives the delegate and an Enter filter on the view the same advance callback, run
 * whenever a cell is handed in with Enter or a vehicle is picked. nextCell works out, from the
 * current cell, the next editable cell or whether a new line is due.
 */
#include "billing/invoice_lines.h"

#include "billing/proforma.h"
#include "store/money.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace billing {

namespace {

using store::money::centimes;

// Quantity and days fit the small integers of their columns.
constexpr int countDigits = 4;

// Set on the vehicle editor while its closed list is browsed with the keyboard.
const char* const browsingProperty = "tavorin-browsing";

// Pads to at least two digits: 7 shows as "07", while 123 stays "123".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

InvoiceLinesModel::InvoiceLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

// Rows are removed and cells changed, never the model reset: a reset would give the grid's columns back
// their default sizes.
void InvoiceLinesModel::setVehicles(const QList<Choice>& vehicles) {
    // Only the Model column's labels depend on this list; a line whose registration is no longer
    // in it keeps that registration and shows an empty model.
    vehicles_ = vehicles;
    if (!rows_.isEmpty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, ColumnCount - 1));
}

// The table is flat: any valid parent has no rows or columns.
int InvoiceLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int InvoiceLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Looks the registration up in the vehicle list, first match winning; an unknown one gives an
// empty label.
QString InvoiceLinesModel::modelOf(const QString& registration) const {
    for (const Choice& vehicle : vehicles_) {
        if (vehicle.code == registration)
            return vehicle.label;
    }
    return {};
}

QVariant InvoiceLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const InvoiceLine& line = rows_.at(index.row()).line;
    // Every column from Quantity on is aligned right, which relies on the numeric columns
    // following Quantity in the column enumeration.
    if (role == Qt::TextAlignmentRole)
        return int(index.column() >= Quantity ? Qt::AlignRight | Qt::AlignVCenter
                                              : Qt::AlignLeading | Qt::AlignVCenter);
    // Uneditable cells are greyed only while the grid can be edited; a read-only grid shows no
    // grey.
    if (role == Qt::BackgroundRole && !readOnly_ && !isEditable(index.column()))
        return QColor(0xee, 0xee, 0xee);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // EditRole gives the raw values an editor starts from, DisplayRole the formatted ones.
    const bool editing = role == Qt::EditRole;
    switch (index.column()) {
    case Registration:
        return line.vehicle;
    case Model:
        // The Model cell edits the registration, which the vehicle combo matches with findData,
        // while it shows the model's label.
        return editing ? QVariant(line.vehicle) : QVariant(modelOf(line.vehicle));
    case Quantity:
        // A quantity of 5 shows as "05" but is edited as "5".
        return editing ? QString::number(line.quantity) : twoDigits(line.quantity);
    case UnitPrice:
        return editing ? store::money::forEditing(line.unitPrice, centimes)
                       : store::money::onScreen(line.unitPrice, centimes);
    case Days:
        return editing ? QString::number(line.days) : twoDigits(line.days);
    case Amount:
        // Amount is computed on each read and has no edit form, since the column is never
        // editable.
        return store::money::onScreen(amountOf(line), centimes);
    default:
        return {};
    }
}

QVariant InvoiceLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and other roles are left to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Registration:
        return tr("N° véhicule");
    case Model:
        return tr("Libellé véhicule");
    case Quantity:
        return tr("Quantité");
    case UnitPrice:
        return tr("Prix unitaire");
    case Days:
        return tr("Nbre des jours");
    case Amount:
        return tr("Montant");
    default:
        return {};
    }
}

qint64 InvoiceLinesModel::amountOf(const InvoiceLine& line) const {
    // Which of the two amount rules applies is set by setAmountCountsQuantity; sum() follows the
    // same choice.
    return amountCountsQuantity_ ? ProformaLine::amountOf(line.unitPrice, line.quantity, line.days)
                                 : line.amount();
}

void InvoiceLinesModel::setAmountCountsQuantity(bool counts) {
    amountCountsQuantity_ = counts;
    // Only the Amount column depends on this flag, so only it is announced.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, Amount), index(int(rows_.size()) - 1, Amount));
}

void InvoiceLinesModel::setKey(int row, qint64 key) {
    // A row out of range is ignored without notice.
    if (row >= 0 && row < rows_.size())
        rows_[row].key = key;
}

bool InvoiceLinesModel::isEditable(int column) {
    // Registration and Amount are shown but never typed; the Model column is where the vehicle is
    // chosen.
    return column == Model || column == Quantity || column == UnitPrice || column == Days;
}

Qt::ItemFlags InvoiceLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !readOnly_ && isEditable(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool InvoiceLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Any refusal returns false and leaves the row untouched, so the editor's text is dropped and
    // the cell keeps its value.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rows_.size())
        return false;
    Row& row = rows_[index.row()];
    const QString typed = value.toString().trimmed();
    switch (index.column()) {
    // An empty entry is accepted and clears the line's vehicle.
    case Model:
        // Any vehicle of the register, a model typed or not.
        if (!typed.isEmpty() &&
            std::none_of(vehicles_.cbegin(), vehicles_.cend(),
                         [&typed](const Choice& vehicle) { return vehicle.code == typed; }))
            return false;
        row.line.vehicle = typed;
        break;
    case Quantity:
    case Days: {
        bool ok = false;
        // Empty or non-numeric text fails toInt and is refused, and so is a negative count; the
        // editor's validator already limits counts to countDigits digits, at most 9999.
        const int count = typed.toInt(&ok);
        if (!ok || count < 0)
            return false;
        (index.column() == Quantity ? row.line.quantity : row.line.days) = count;
        break;
    }
    case UnitPrice: {
        // Centimes are kept as typed, for the save to refuse them naming the line rather than losing them.
        const std::optional<qint64> price = store::money::read(typed, centimes);
        // Text that store::money cannot read, or a negative price, is refused.
        if (!price || *price < 0)
            return false;
        row.line.unitPrice = *price;
        break;
    }
    default:
        return false;
    }
    // The touched flag marks the line as typed; lines() and hasTypedLines() go by it.
    row.touched = true;
    // The whole row is announced because the Model label and the Amount follow from the cell that
    // changed.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    emit lineEdited(index.row());
    emit linesChanged();
    return true;
}

void InvoiceLinesModel::clear() {
    if (!rows_.isEmpty()) {
        beginRemoveRows({}, 0, int(rows_.size()) - 1);
        rows_.clear();
        endRemoveRows();
    }
    // linesChanged is emitted even when there was nothing to remove.
    emit linesChanged();
}

void InvoiceLinesModel::setLines(const QList<InvoiceLine>& lines, const QList<qint64>& keys) {
    // Loaded lines all count as typed, and a line with no key at its index gets 0: three lines
    // with two keys give the third the key 0.
    beginResetModel();
    rows_.clear();
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows_.append({lines.at(i), true, keys.value(i)});
    endResetModel();
    emit linesChanged();
}

int InvoiceLinesModel::appendLine() {
    const int row = int(rows_.size());
    beginInsertRows({}, row, row);
    // A new line starts untouched, so lines() leaves it out while it is the last and nothing has
    // been typed into it.
    rows_.append({InvoiceLine{{}, 1, 0, 1}, false});
    endInsertRows();
    emit linesChanged();
    return row;
}

void InvoiceLinesModel::removeLine(int row) {
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    emit linesChanged();
}

QList<InvoiceLine> InvoiceLinesModel::lines() const {
    // Only untouched rows at the end are dropped; an untouched row between typed ones is kept.
    // Rows typed, untouched, typed, untouched give the first three.
    qsizetype end = rows_.size();
    while (end > 0 && !rows_.at(end - 1).touched)
        --end;
    QList<InvoiceLine> kept;
    for (qsizetype row = 0; row < end; ++row)
        kept.append(rows_.at(row).line);
    return kept;
}

bool InvoiceLinesModel::hasTypedLines() const {
    for (const Row& row : rows_) {
        if (row.touched)
            return true;
    }
    return false;
}

qint64 InvoiceLinesModel::sum() const {
    // Every row is summed, touched or not.
    qint64 sum = 0;
    for (const Row& row : rows_)
        sum += amountOf(row.line);
    return sum;
}

NextCell nextCell(const InvoiceLinesModel& lines, const QModelIndex& current) {
    const int row = current.isValid() ? current.row() : 0;
    // On the Model cell of a line other than the first that isTyped reports as not typed, there is
    // nowhere to go.
    if (current.isValid() && current.column() == InvoiceLinesModel::Model && !lines.isTyped(row) && row > 0)
        return {};
    // The cells in the order they are typed, as the columns are laid out.
    for (int column = (current.isValid() ? current.column() : -1) + 1;
         column < InvoiceLinesModel::ColumnCount; ++column) {
        if (InvoiceLinesModel::isEditable(column))
            return {NextCell::Cell, row, column};
    }
    // Past the row's last editable column, the move goes to the next line's Model cell.
    if (row + 1 < lines.rowCount())
        return {NextCell::Cell, row + 1, InvoiceLinesModel::Model};
    // After the last line: a new one, unless that line was not begun.
    return lines.isTyped(row) ? NextCell{NextCell::NewLine} : NextCell{};
}

namespace {

// Enter on a cell of the grid, no editor open: the cell is typed when it can be, else on to the next one.
class EnterOnLineGrid : public QObject {
public:
    EnterOnLineGrid(QTableView* view, std::function<void()> advance)
        : QObject(view), view_(view), advance_(std::move(advance)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only keys on the view itself are handled here; an open editor is a separate widget, and
        // its keys go to the delegate's own filter.
        if (watched != view_ || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const QModelIndex current = view_->currentIndex();
        if (current.isValid() && InvoiceLinesModel::isEditable(current.column()))
            view_->edit(current);
        else if (advance_)
            advance_();
        // Enter is consumed either way, so the view's default Enter handling never runs.
        return true;
    }

private:
    QTableView* view_;
    std::function<void()> advance_;
};

} // namespace

LineButtons setUpLineGrid(widgets::RecordGrid& grid, InvoiceLinesModel& lines, std::function<void()> advance,
                          const QList<std::pair<int, int>>& widths) {
    QTableView* view = grid.view();
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::EditKeyPressed);
    // The delegate gets a copy of `advance` before the filter below takes it by move; swapping
    // these two lines would leave the delegate an empty callback.
    view->setItemDelegate(new InvoiceLineDelegate(lines, advance, view));
    view->installEventFilter(new EnterOnLineGrid(view, std::move(advance)));
    grid.setModel(&lines);
    QHeaderView* columns = view->horizontalHeader();
    // Each listed column gets a fixed width that the user cannot drag.
    for (const auto& [column, width] : widths) {
        columns->setSectionResizeMode(column, QHeaderView::Fixed);
        columns->resizeSection(column, width);
    }
    // The buttons come back unconnected and without a parent; the caller places the layout and
    // connects them.
    LineButtons buttons;
    buttons.add = new QToolButton;
    buttons.add->setObjectName(QStringLiteral("addLine"));
    buttons.add->setText(QStringLiteral("+"));
    // The tooltips are translated under the invoice screen's context, so they share its
    // translations.
    buttons.add->setToolTip(QCoreApplication::translate("billing::InvoiceScreen", "Ajouter une ligne"));
    buttons.remove = new QToolButton;
    buttons.remove->setObjectName(QStringLiteral("removeLine"));
    buttons.remove->setText(QStringLiteral("−"));
    buttons.remove->setToolTip(QCoreApplication::translate("billing::InvoiceScreen", "Supprimer la ligne"));
    buttons.layout = new QHBoxLayout;
    buttons.layout->addWidget(buttons.add);
    buttons.layout->addWidget(buttons.remove);
    buttons.layout->addStretch(1);
    return buttons;
}

InvoiceLineDelegate::InvoiceLineDelegate(const InvoiceLinesModel& model, std::function<void()> advance,
                                         QObject* parent)
    : QStyledItemDelegate(parent), model_(model), advance_(std::move(advance)) {}

QWidget* InvoiceLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    switch (index.column()) {
    case InvoiceLinesModel::Model: {
        // Each item reads "model  (registration)" with the registration isolated left to right,
        // and carries the bare registration as its data.
        auto* vehicles = new QComboBox(parent);
        vehicles->setObjectName(QStringLiteral("vehicleChoice"));
        // The model first, as the column shows it; the registration tells two of the same model apart.
        for (const Choice& vehicle : model_.vehicles())
            vehicles->addItem(vehicle.label + QStringLiteral("  (") + QChar(0x2066) + vehicle.code +
                                  QChar(0x2069) + QLatin1Char(')'),
                              vehicle.code);
        vehicles->setMaxVisibleItems(15);
        // A vehicle picked from the list is taken at once, and the line goes on to its quantity. One reached
        // with the arrows or by typing its first letters is only the one in sight: Enter takes it.
        connect(vehicles, &QComboBox::activated, this, [this, vehicles] {
            // The browsing flag is set by eventFilter from the last key pressed on this combo.
            if (vehicles->property(browsingProperty).toBool())
                return;
            // createEditor is const while the signals are not, hence the casts; the data is
            // committed before the editor is closed, then the line moves on.
            emit const_cast<InvoiceLineDelegate*>(this)->commitData(vehicles);
            emit const_cast<InvoiceLineDelegate*>(this)->closeEditor(vehicles, NoHint);
            if (advance_)
                advance_();
        });
        return vehicles;
    }
    case InvoiceLinesModel::Quantity:
    case InvoiceLinesModel::Days:
    case InvoiceLinesModel::UnitPrice: {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("lineValue"));
        edit->setAlignment(Qt::AlignRight);
        const bool amount = index.column() == InvoiceLinesModel::UnitPrice;
        // A price may hold up to 20 digits, spaces, commas and dots; a count only up to
        // countDigits digits. Empty text passes the validator, but setData refuses it.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(amount ? QStringLiteral("[0-9 ,.]{0,20}")
                                      : QStringLiteral("[0-9]{0,%1}").arg(countDigits)),
            edit));
        return edit;
    }
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void InvoiceLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* vehicles = qobject_cast<QComboBox*>(editor)) {
        // A registration missing from the list leaves the combo with no current item, and
        // setModelData then writes nothing, so the line keeps its vehicle.
        vehicles->setCurrentIndex(vehicles->findData(index.data(Qt::EditRole)));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        // The whole value is selected so that typing replaces it.
        edit->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void InvoiceLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    if (auto* vehicles = qobject_cast<QComboBox*>(editor)) {
        // With no vehicle chosen, the cell is left as it was.
        if (vehicles->currentIndex() >= 0)
            model->setData(index, vehicles->currentData(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool InvoiceLineDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (qobject_cast<QComboBox*>(editor)) {
            // Keys that open the list lead to a pick; any other browses the closed list.
            const bool opens =
                key == Qt::Key_F4 || key == Qt::Key_Space ||
                ((key == Qt::Key_Down || key == Qt::Key_Up) && press->modifiers().testFlag(Qt::AltModifier));
            // F4, Space and Alt with an arrow open the list, so the next activation is a real
            // pick; any other key marks the closed list as browsed, and its activation is then
            // ignored until Enter.
            editor->setProperty(browsingProperty, !opens);
        }
        // Enter hands in and closes any editor, combo or line edit alike, then moves on; returning
        // true keeps the base class from handling it again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            if (advance_)
                advance_();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace billing
