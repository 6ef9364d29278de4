#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/columns_model.h"
#include "store/listing.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <QString>

namespace billing {

// The vehicule table as the price list edits it: the four rates in whole dinars (JOU a day of 24 hours, SEM a
// week, MOI a month, ANS a year) and the remark OBS, the vehicle named by its registration. Nothing else of
// the vehicle is written here.
const store::TableDescription& rateTable();

// The rates of the active fleet (the vehicles in service, choix = 1), which the vehicle register keeps: read
// in registration order, changed one vehicle at a time, and printed as the agency's price list.
class PriceList : public store::Listing {
    Q_DECLARE_TR_FUNCTIONS(billing::PriceList)

public:
    explicit PriceList(store::Base& base) : base_(base), rows_(base, rateTable()) {}

    // "Immatricule", "Libellé vehicule", "Jour 24h", "Semaine", "Mois", "Année" (whole dinars shown
    // #,##0.00), "Observation".
    QList<store::Column> columns() const override;
    QString keyField() const override;
    // The active vehicles by registration, read through the index of the active fleet; a filter narrows them.
    QSqlQuery rows(const store::Filter& filter) const override;
    store::Totals totals(const store::Filter& filter) const override;
    std::optional<int> position(const QVariant& key, const store::Filter& filter, int count) const override;

    // A column the price list lets the user change: a rate or the remark.
    static bool isEditable(const QString& field);
    static bool isRate(const QString& field);
    // What is typed in a rate's cell, as the record holds it: whole dinars (qint64), none for an empty
    // cell. Decimals ("4500.00" aside), letters, a negative amount or one beyond what the column keeps are
    // refused, naming the rate, and give nothing.
    static QVariant typedRate(const QString& field, const QVariant& typed, store::Problem* problem);

    // Every reason the rates and remark cannot be stored (each under its column); empty when they can.
    store::Problem check(const store::Record& rates) const;
    // Stores the rates and remark present in `rates` for the vehicle registered `mate`, in one write; the
    // other columns of the vehicle stay as they are. Nothing is stored when check() objects, or when the
    // vehicle is gone.
    store::Problem write(const QString& mate, const store::Record& rates);

    // The printed price list, template Tarif:
    //   Tarif   one row per active vehicle, in registration order: every column of vehicule but the photo
    //           (dates dd/MM/yyyy, mileages whole), the rates #,##0.00 also under jou, sem, moi and ans, the
    //           remark also under obs, the type also under tYPE
    //   Agence  the agency's letterhead (as every document's)
    reports::Report printed() const;

private:
    store::Base& base_;
    store::Table rows_;
};

// The price list's grid, edited in place: the rates and the remark of each row can be typed over; the
// registration and the model cannot. A value the list refuses is told through refused() and the cell keeps
// what it showed. What is typed on a row is held here, shown as typed, until write() stores it (the screen
// does so when the row is left); a row whose write failed keeps what was typed.
class PriceListModel : public store::ColumnsModel {
    Q_OBJECT

public:
    explicit PriceListModel(PriceList& prices, QObject* parent = nullptr);

    QVariant raw(int row, const QString& field) const override;
    QVariantMap rowAt(int row) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The vehicle shown on the row; empty for none.
    QString mateAt(int row) const;
    // Something typed for the vehicle is not stored yet.
    bool isUnsaved(const QString& mate) const { return unsaved_.contains(mate); }
    bool hasUnsaved() const { return !unsaved_.isEmpty(); }
    QStringList unsaved() const { return QStringList(unsaved_.cbegin(), unsaved_.cend()); }

    // Stores what was typed for the vehicle; nothing to store is no problem. On failure what was typed stays.
    store::Problem write(const QString& mate);
    // Forgets what was typed for the vehicle and shows its stored values again.
    void revert(const QString& mate);

signals:
    // A typed value was refused: why, as a sentence for the user.
    void refused(const QString& message);

private:
    PriceList& prices_;
    // What each vehicle shows beyond its stored values: typed and not yet stored (unsaved_), or stored since
    // the rows were read. Forgotten for stored values once the rows are read again.
    QMap<QString, store::Record> typed_;
    QSet<QString> unsaved_;
};

} // namespace billing
