#pragma once

#include "store/column.h"
#include "store/table.h"

#include <QList>
#include <QSqlQueryModel>
#include <QString>

namespace store {

// A query shown as a grid: the columns picked by field, captioned and read as their description says
// (dates dd/MM/yyyy, amounts #,##0.00, flags as ticks). Rows are read lazily, as the grid scrolls.
class ColumnsModel : public QSqlQueryModel {
    Q_OBJECT

public:
    // The header's data under this role is the column's field: what a search row keys what is typed by.
    static constexpr int FieldRole = Qt::UserRole + 1;

    explicit ColumnsModel(QList<Column> columns, QObject* parent = nullptr);
    // The grid of a table description, captioned in the interface language.
    explicit ColumnsModel(const TableDescription& description, QObject* parent = nullptr)
        : ColumnsModel(description.columns(), parent) {}

    const QList<Column>& columns() const { return columns_; }
    // The value of `field` in `row`, as stored.
    virtual QVariant raw(int row, const QString& field) const;
    // The row's columns (and any other field the query gives), as stored.
    virtual QVariantMap rowAt(int row) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Column> columns_;
};

} // namespace store
