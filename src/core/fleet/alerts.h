#pragma once

#include "store/base.h"
#include "store/listing.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQueryModel>
#include <QVariantMap>

#include <array>
#include <optional>

namespace fleet {

// What the dashboard counts about the fleet, in the order its rows stack.
enum class Alert { Out, Available, Chain, Oil, Insurance, Inspection, Departures };
inline constexpr std::array allAlerts = {Alert::Out,       Alert::Available,  Alert::Chain,     Alert::Oil,
                                         Alert::Insurance, Alert::Inspection, Alert::Departures};
inline constexpr std::size_t alertCount = allAlerts.size();
using AlertCounts = std::array<int, alertCount>;

// The one place that says which vehicle is due for what. A vehicle is out when it is not available
// (despo false); available when despo is true (its list shows only those in service: choix true); due for
// its chain or oil change when it has a margin and the distance left to the change is at most that margin
// (a change already passed counts); due for its insurance or inspection when the days left to the end of
// the period are at most its margin (an ended period counts, an empty end date never does). The departures
// are the bookings whose first day is today, whatever their vehicle's state. The board's counts and the
// lists' rows come from the same conditions.
class Alerts {
    Q_DECLARE_TR_FUNCTIONS(fleet::Alerts)

public:
    explicit Alerts(store::Base& base) : base_(base) {}

    // The counts, `today` taken once for all of them; nothing, with the reason, when the base fails.
    std::optional<AlertCounts> counts(const QDate& today, QString* problem) const;
    int count(Alert alert, const QDate& today) const;

    // The vehicles behind an alert, by registration: mate, type, mode, coul, despo, ale_che, Ale_vid and, for
    // insurance and inspection, nbrjoure (the days left, negative once ended). The departures: mate, mode,
    // cod_cli, nom (the client's or the company's name), dat_res, dat_fin.
    QSqlQuery list(Alert alert, const QDate& today) const;
    // The grid's columns for the alert's list.
    static QList<store::Column> columns(Alert alert);

    // The open contract of a vehicle out, with its holder: the client's or the company's row. When the data
    // holds more than one open contract for the vehicle, the newest is given and `several` says so.
    struct OutOn {
        QVariantMap contract;
        QVariantMap client;
        QVariantMap company;
        bool several = false;
    };
    OutOn outOn(const QString& registration) const;

    QByteArray photoOf(const QString& registration) const;

private:
    store::Base& base_;
};

// The vehicles behind an alert as their list shows them, `today` fixed: the board's day.
class AlertListing : public store::Listing {
public:
    AlertListing(const Alerts& alerts, Alert alert, const QDate& today)
        : alerts_(alerts), alert_(alert), today_(today) {}

    QList<store::Column> columns() const override { return Alerts::columns(alert_); }
    QString keyField() const override { return QStringLiteral("mate"); }
    QSqlQuery rows(const store::Filter& filter) const override;
    store::Totals totals(const store::Filter& filter) const override;

private:
    const Alerts& alerts_;
    Alert alert_;
    QDate today_;
};

} // namespace fleet
