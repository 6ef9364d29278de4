#pragma once

#include "store/table.h"

#include <QList>
#include <QSqlQueryModel>
#include <QString>

namespace store {

// A query shown as a grid: the columns picked by name, captioned and formatted for the eye (dates
// dd/MM/yyyy, amounts #,##0.00). Rows are read lazily, as the grid scrolls.
class ColumnsModel : public QSqlQueryModel {
    Q_OBJECT

public:
    // Money: a REAL column in dinars; Dinars and TenThousandths: the integer columns of those units.
    enum class Format { Text, Date, Money, Whole, Dinars, TenThousandths };
    struct Column {
        QString field;   // as the query names it
        QString caption; // in the interface language
        Format format = Format::Text;
    };

    explicit ColumnsModel(QList<Column> columns, QObject* parent = nullptr);
    // The grid of a table description, captioned in the interface language.
    explicit ColumnsModel(const TableDescription& description, QObject* parent = nullptr);

    // The value of `field` in `row`, as stored.
    QVariant raw(int row, const QString& field) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Column> columns_;
};

} // namespace store
