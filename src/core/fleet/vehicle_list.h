#pragma once

#include "store/base.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QSqlQueryModel>

namespace fleet {

// The fleet as the register's grid shows it, read lazily: "Choix", "Libellé véhicule", "Couleur", the
// registration, "Type Vehicule", "Desponiple". Vehicles out are painted light yellow. "Choix" is the one cell
// the user changes, on any row: the change is stored at once, or refused and told through storeFailed().
class VehicleListModel : public QSqlQueryModel {
    Q_OBJECT

public:
    enum Column { Choice, Label, Colour, Registration, Type, Available, ColumnCount };
    static inline const QColor outColour{255, 255, 166};

    explicit VehicleListModel(store::Base& base, QObject* parent = nullptr);

    void reload();
    // The registration of the vehicle in `row`.
    QString mateAt(int row) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A "Choix" change could not be stored; the cell shows what is stored.
    void storeFailed(const QString& problem);

private:
    bool flag(int row, int column) const;

    store::Base& base_;
    QHash<int, bool> choices_; // row → "Choix" as stored since the rows were read
};

} // namespace fleet
