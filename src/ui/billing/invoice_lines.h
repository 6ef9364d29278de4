#pragma once

#include "billing/invoices.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include <functional>
#include <utility>

class QHBoxLayout;
class QToolButton;

namespace widgets {
class RecordGrid;
}

namespace billing {

// The lines of an invoice being typed, held here until it is saved: the vehicle (its registration shown
// beside the model chosen), quantity, unit price, days, and the amount computed from them. A proforma's lines
// use it too, each with the key of its stored row, their amount counting the quantity.
class InvoiceLinesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Registration, Model, Quantity, UnitPrice, Days, Amount, ColumnCount };

    explicit InvoiceLinesModel(QObject* parent = nullptr);

    // The vehicles a line may name (registration → model), offered by the model column.
    void setVehicles(const QList<Choice>& vehicles);
    const QList<Choice>& vehicles() const { return vehicles_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The model column takes a registration; the price a typed amount; quantity and days whole numbers.
    // Anything else is refused and the line keeps its value.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static bool isEditable(int column);
    // Shown only: no cell is edited, and none is greyed as computed.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The amount is quantity × days × unit price (a proforma's) rather than days × unit price.
    void setAmountCountsQuantity(bool counts);

    void clear();
    // Lines as stored, shown as they are (a vehicle since deleted included), each with the key of its stored
    // row when given.
    void setLines(const QList<InvoiceLine>& lines, const QList<qint64>& keys = {});
    // A new line (one vehicle for one day, no price yet) at the end; its row.
    int appendLine();
    void removeLine(int row);

    // The lines as they would be stored, line n on row n - 1: the lines appended after the last one typed
    // and never touched are left out, as lines that were never begun.
    QList<InvoiceLine> lines() const;
    // Something was typed on the row.
    bool isTyped(int row) const { return row >= 0 && row < rows_.size() && rows_.at(row).touched; }
    InvoiceLine line(int row) const {
        return row >= 0 && row < rows_.size() ? rows_.at(row).line : InvoiceLine{};
    }
    // The key of the row's stored line; 0 while it is not stored.
    qint64 key(int row) const { return row >= 0 && row < rows_.size() ? rows_.at(row).key : 0; }
    void setKey(int row, qint64 key);
    // The row's amount, in centimes.
    qint64 amount(int row) const { return amountOf(line(row)); }
    // A line was typed: there is something to save or to lose.
    bool hasTypedLines() const;
    // Sum of the amounts, in centimes.
    qint64 sum() const;

signals:
    // What is typed changed (a line added, edited or removed).
    void linesChanged();
    // A value typed on the row was taken.
    void lineEdited(int row);

private:
    struct Row {
        InvoiceLine line;
        bool touched = false;
        qint64 key = 0;
    };
    QString modelOf(const QString& registration) const;
    qint64 amountOf(const InvoiceLine& line) const;

    QList<Row> rows_;
    QList<Choice> vehicles_;
    bool readOnly_ = false;
    bool amountCountsQuantity_ = false;
};

// Where Enter leads from the cell `current` of a line grid: the next cell to type, a new line after the last
// one typed, or nowhere when the lines are done (Enter on the vehicle of a line not begun, after the first).
struct NextCell {
    enum Kind { Cell, NewLine, Done };
    Kind kind = Done;
    int row = -1;
    int column = -1;
};
NextCell nextCell(const InvoiceLinesModel& lines, const QModelIndex& current);

// The line grid of an invoice or a proforma made ready for typing: cell by cell, with the line editors, any
// key starting to type, Enter typing the cell or calling `advance` to move on; the columns of `widths`
// (column, pixels) sized once, since the grid would fit them to their first lines, too narrow for what comes
// next. Gives its "+" and "−" buttons, laid out in `layout`, for the screen to connect.
struct LineButtons {
    QToolButton* add = nullptr;
    QToolButton* remove = nullptr;
    QHBoxLayout* layout = nullptr;
};
LineButtons setUpLineGrid(widgets::RecordGrid& grid, InvoiceLinesModel& lines, std::function<void()> advance,
                          const QList<std::pair<int, int>>& widths);

// The editors of the line grid: a drop-down of the vehicles by model, whole numbers, amounts. Enter in an
// editor commits it and calls `advance`, which moves on to the next cell.
class InvoiceLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    InvoiceLineDelegate(const InvoiceLinesModel& model, std::function<void()> advance,
                        QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    const InvoiceLinesModel& model_;
    std::function<void()> advance_;
};

} // namespace billing
