/*
 * Shows an SQL query as a grid through a fixed list of Column descriptions. Each grid column is
 * tied to a query field by name, not by position. Each cell is read as stored straight from
 * QSqlQueryModel and then shaped for display by the column's onScreen(). raw() and rowAt() skip
 * that shaping and give callers the stored values.
 */
#include "store/columns_model.h"

#include <QSqlRecord>

#include <algorithm>

namespace store {

ColumnsModel::ColumnsModel(QList<Column> columns, QObject* parent)
    : QSqlQueryModel(parent), columns_(std::move(columns)) {}

QVariant ColumnsModel::raw(int row, const QString& field) const {
    // Straight from the query: record(row) would go through data(), which shows rather than stores.
    const int column = record().indexOf(field);
    if (column < 0 || row < 0)
        return {};
    // Calls the base class with EditRole so the overridden data() below is not involved.
    return QSqlQueryModel::data(createIndex(row, column), Qt::EditRole);
}

QVariantMap ColumnsModel::rowAt(int row) const {
    QVariantMap values;
    if (row < 0 || row >= rowCount())
        return values;
    const QSqlRecord fields = record();
    const QStringList names = fieldNames(fields, query().lastQuery(), query().driver());
    for (int i = 0; i < fields.count(); ++i) {
        // A field to which fieldNames gives no name is left out of the map.
        if (!names.at(i).isEmpty())
            values.insert(names.at(i), QSqlQueryModel::data(createIndex(row, i), Qt::EditRole));
    }
    return values;
}

int ColumnsModel::columnCount(const QModelIndex& parent) const {
    // The grid has exactly as many columns as the description, whatever the query returns.
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ColumnsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size())
        return {};
    const Column& column = columns_.at(index.column());
    if (role == Qt::TextAlignmentRole && column.alignedRight())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // A flag gives only a check state, ticked when the stored value is 1, and nothing for any
    // other role.
    if (column.shown == Shown::Flag) {
        if (role == Qt::CheckStateRole)
            return raw(index.row(), column.field).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    const QVariant value = raw(index.row(), column.field);
    if (column.shown != Shown::Text)
        return column.onScreen(value);
    // Numbers, codes and telephone numbers keep their left-to-right order inside a right-to-left grid.
    const QString text = value.toString();
    if (text.isEmpty())
        return text;
    const bool rightToLeft = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
    // Text without any right-to-left letter is wrapped in a left-to-right isolate (U+2066 …
    // U+2069).
    return rightToLeft ? text : QChar(0x2066) + text + QChar(0x2069);
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < columns_.size()) {
        if (role == Qt::DisplayRole)
            return columns_.at(section).title();
        if (role == FieldRole)
            return columns_.at(section).field;
    }
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace store
