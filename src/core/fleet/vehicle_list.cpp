/*
 * Shows the vehicle register as a read-only query model in rowid order, with two cells shown as
 * check boxes. "Choix" is the only editable cell. Each change is written at once through
 * VehicleRegistry::setInService. Because the query is not read again, the stored value is cached
 * by row in choices_, and flag() gives the cache priority over the query's value. reload() drops
 * the cache together with the old rows.
 */
#include "fleet/vehicle_list.h"

#include "fleet/vehicles.h"

#include <QColor>
#include <QSqlQuery>
#include <QSqlRecord>

namespace fleet {

VehicleListModel::VehicleListModel(store::Base& base, QObject* parent) : QSqlQueryModel(parent), base_(base) {
    reload();
}

// The cache is keyed by row number in the old result, so it must be cleared when the rows are read
// again.
void VehicleListModel::reload() {
    choices_.clear();
    setQuery(
        QSqlQuery(QStringLiteral("SELECT choix, mode, coul, mate, type, despo FROM vehicule ORDER BY rowid"),
                  base_.database()));
}

QString VehicleListModel::mateAt(int row) const {
    return QSqlQueryModel::data(index(row, Registration), Qt::EditRole).toString();
}

int VehicleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ColumnCount);
}

// A cached "Choix" overrides the query's value. Any other flag is true when its column reads as
// non-zero.
bool VehicleListModel::flag(int row, int column) const {
    if (column == Choice && choices_.contains(row))
        return choices_.value(row);
    return QSqlQueryModel::data(index(row, column)).toInt() != 0;
}

QVariant VehicleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const bool isFlag = index.column() == Choice || index.column() == Available;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Flag cells show no text, only their check state.
        return isFlag ? QVariant() : QSqlQueryModel::data(index, role);
    case Qt::CheckStateRole:
        return isFlag ? QVariant(flag(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked)
                      : QVariant();
    case Qt::BackgroundRole:
        // A vehicle that is not available is painted outColour, with black text.
        return flag(index.row(), Available) ? QVariant() : QVariant(outColour);
    case Qt::ForegroundRole:
        return flag(index.row(), Available) ? QVariant() : QVariant(QColor(Qt::black));
    default:
        return QSqlQueryModel::data(index, role);
    }
}

// Only check-state changes of "Choix" are accepted. On failure storeFailed() is emitted and
// nothing is cached, so the cell keeps the stored value.
bool VehicleListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Choice || role != Qt::CheckStateRole)
        return false;
    // Only Qt::Checked counts as in service. A partial check reads as not in service.
    const bool inService = value.toInt() == Qt::Checked;
    if (const QString problem = VehicleRegistry(base_).setInService(mateAt(index.row()), inService);
        !problem.isEmpty()) {
        emit storeFailed(problem);
        return false;
    }
    choices_.insert(index.row(), inService);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags VehicleListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QSqlQueryModel::flags(index);
    if (index.column() == Choice)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant VehicleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QSqlQueryModel::headerData(section, orientation, role);
    switch (section) {
    case Choice:
        return tr("Choix");
    case Label:
        return tr("Libellé véhicule");
    case Colour:
        return tr("Couleur");
    case Registration:
        return tr("N° de serie");
    case Type:
        return tr("Type Vehicule");
    case Available:
        return tr("Desponiple");
    default:
        return {};
    }
}

} // namespace fleet
