#include "store/columns_model.h"

#include "store/formats.h"
#include "store/money.h"

#include <QSqlRecord>

#include <algorithm>

namespace store {

ColumnsModel::ColumnsModel(QList<Column> columns, QObject* parent)
    : QSqlQueryModel(parent), columns_(std::move(columns)) {}

namespace {

QList<ColumnsModel::Column> columnsOf(const TableDescription& description) {
    QList<ColumnsModel::Column> columns;
    for (const GridColumn& column : description.grid) {
        ColumnsModel::Format format = ColumnsModel::Format::Text;
        switch (column.format) {
        case GridColumn::Format::Date:
            format = ColumnsModel::Format::Date;
            break;
        case GridColumn::Format::Money:
            format = ColumnsModel::Format::Money;
            break;
        case GridColumn::Format::Whole:
            format = ColumnsModel::Format::Whole;
            break;
        case GridColumn::Format::Text:
        case GridColumn::Format::Flag:
            break;
        }
        columns.append({column.column, description.caption(column), format});
    }
    return columns;
}

} // namespace

ColumnsModel::ColumnsModel(const TableDescription& description, QObject* parent)
    : ColumnsModel(columnsOf(description), parent) {}

QVariant ColumnsModel::raw(int row, const QString& field) const {
    // Straight from the query: record(row) would go through data(), which shows rather than stores.
    const int column = record().indexOf(field);
    if (column < 0 || row < 0)
        return {};
    return QSqlQueryModel::data(createIndex(row, column), Qt::EditRole);
}

int ColumnsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ColumnsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size())
        return {};
    const Column& column = columns_.at(index.column());
    if (role == Qt::TextAlignmentRole && column.format != Format::Text && column.format != Format::Date)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const QVariant value = raw(index.row(), column.field);
    if (value.isNull())
        return QString();
    switch (column.format) {
    case Format::Date:
        return formats::showDate(formats::fromIso(value.toString()));
    case Format::Money:
        return formats::money(value.toDouble());
    case Format::Whole:
        return QString::number(qRound64(value.toDouble()));
    case Format::Dinars:
        return money::onScreen(value.toLongLong(), money::dinars);
    case Format::TenThousandths:
        return money::onScreen(value.toLongLong(), money::tenThousandths);
    case Format::Text:
        break;
    }
    // Numbers, codes and telephone numbers keep their left-to-right order inside a right-to-left grid.
    const QString text = value.toString();
    const bool rightToLeft = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    return rightToLeft ? text : QChar(0x2066) + text + QChar(0x2069);
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
        return columns_.at(section).caption;
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace store
