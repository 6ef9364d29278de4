/*
 * Reads the planning board from the base: the fleet's vehicles, filtered by model and by whether
 * each is out on a day, and the bars of contracts and bookings over a window of days. It then lays
 * those bars out as the printed board. Both contract tables are read alike through contractTables,
 * which gives each its table, customer column, bar kind and an SQL expression for the customer's
 * name. bars() feeds printed(), which gives each day of each vehicle to the first bar found
 * holding it and merges runs of days held by the same bar into one cell. today_ decides which open
 * contracts are overdue, so setToday must come before the reads it should affect.
 */
#include "contracts/planning.h"

#include "customers/agency.h"
#include "store/dialect.h"
#include "store/folding.h"
#include "store/formats.h"
#include "store/table.h"

#include <QSqlQuery>

#include <algorithm>

namespace contracts {

namespace {

using store::formats::fromIso;
using store::formats::isoDate;

// One contract table as the queries need it. The same SQL templates are filled with its names, so
// each table must have the columns used here: cod_cont, mate, jou_deb, jou_fin and kelo_arr.
struct ContractTable {
    const char* table;
    const char* customerColumn;
    PlanningBar::Kind kind;
    // A correlated subquery on the alias c. It gives NULL, read as an empty name, when no customer
    // row matches.
    QString customerName; // an SQL expression of the row c
};

const ContractTable contractTables[] = {
    {"CONTRAT_CLI", "cod_cli", PlanningBar::Kind::IndividualContract,
     QStringLiteral(
         "(SELECT coalesce(nom, '') || ' ' || coalesce(prenom, '') FROM client WHERE client.cod_cli "
         "= c.cod_cli)")},
    {"contrat_soc", "cod_soc", PlanningBar::Kind::CompanyContract,
     QStringLiteral("(SELECT nom_soc FROM Societe WHERE Societe.cod_soc = c.cod_soc)")},
};

// An arrival mileage of NULL or 0 means the return is not recorded yet.
bool isOpen(const QVariant& arrival) {
    return arrival.isNull() || arrival.toDouble() == 0;
}

} // namespace

// Falls back on the customer code when no name was found. A contract shows "number name"; a
// booking, which has no number, shows the name alone.
QString PlanningBar::label() const {
    const QString who = customerName.isEmpty() ? customer : customerName;
    return number.isEmpty() ? who : QStringLiteral("%1 %2").arg(number, who);
}

// today_ is fixed here, so a Planning kept past midnight keeps the old day until setToday is
// called.
Planning::Planning(store::Base& base) : base_(base), today_(QDate::currentDate()) {}

QList<PlanningRow> Planning::vehicles(const Filter& filter) const {
    QStringList conditions;
    QVariantList values;
    // The model is folded as searches fold it and matched as a part of v.mode. Its value is bound
    // first because its condition comes first in the WHERE.
    const QString model = store::foldForSearch(filter.model.trimmed());
    if (!model.isEmpty()) {
        conditions << store::dialect::containsFolded(QStringLiteral("v.mode"));
        values << model;
    }
    // With State::All or no valid day, no availability condition is added and every vehicle of the
    // model is listed.
    if (filter.state != State::All && filter.day.isValid()) {
        // Along (mate, jou_fin): a contract that leaves on or before the day and is back after it.
        QStringList out;
        for (const ContractTable& t : contractTables) {
            out << QStringLiteral("EXISTS (SELECT 1 FROM %1 c WHERE c.mate = v.mate AND c.jou_fin > ? AND "
                                  "c.jou_deb <= ?)")
                       .arg(QLatin1String(t.table));
            // Two values per table, in placeholder order. A contract back on the day itself does
            // not make the vehicle out that day, and a contract counts whether its return is
            // recorded or not.
            values << isoDate(filter.day) << isoDate(filter.day);
        }
        // Today, the vehicle's own flag says whether it is back from a contract past its day.
        if (filter.day == today_)
            out << QStringLiteral("v.despo = 0");
        // For Out on a day other than today this gives (EXISTS … OR EXISTS …); Free is the same
        // wrapped in NOT.
        const QString isOut = QStringLiteral("(%1)").arg(out.join(QStringLiteral(" OR ")));
        conditions << (filter.state == State::Out ? isOut : QStringLiteral("NOT %1").arg(isOut));
    }
    const QString where = conditions.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT v.mate, v.mode FROM vehicule v%1 ORDER BY v.mate").arg(where), values);
    QList<PlanningRow> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

// Contracts of both tables come first, then bookings. printed() depends on this order, because the
// first bar found keeps a shared day.
QList<PlanningBar> Planning::bars(const QDate& from, const QDate& to) const {
    QList<PlanningBar> bars;
    const auto contractBar = [&](const ContractTable& t, const QSqlQuery& query) {
        PlanningBar bar;
        bar.kind = t.kind;
        bar.number = query.value(0).toString();
        bar.vehicle = query.value(1).toString();
        bar.customer = query.value(2).toString();
        bar.first = fromIso(query.value(3).toString());
        bar.last = fromIso(query.value(4).toString());
        bar.returned = !isOpen(query.value(5));
        bar.customerName = query.value(6).toString().trimmed();
        // An open contract whose planned day is past is stretched to today and marked overdue.
        // Example: with today the 15th, a contract due on the 12th and not returned gets last =
        // the 15th.
        if (!bar.returned && bar.last.isValid() && bar.last < today_) {
            bar.overdue = true;
            bar.last = today_;
        }
        return bar;
    };
    for (const ContractTable& t : contractTables) {
        const QString columns =
            QStringLiteral("c.cod_cont, c.mate, c.%1, c.jou_deb, c.jou_fin, c.kelo_arr, %2")
                .arg(QLatin1String(t.customerColumn), t.customerName);
        // Along (jou_fin, jou_deb): the contracts back on or after the window's first day.
        QSqlQuery window =
            store::runBound(base_,
                            QStringLiteral("SELECT %1 FROM %2 c WHERE c.jou_fin >= ? AND c.jou_deb <= ?")
                                .arg(columns, QLatin1String(t.table)),
                            {isoDate(from), isoDate(to)});
        while (window.next())
            bars.append(contractBar(t, window));
        // A contract past its day is drawn up to today: those the window's days did not reach are found from
        // the vehicles still out, each on its latest contract, one step down (mate, jou_fin) each.
        if (from <= today_) {
            // Only vehicles flagged out (despo = 0) are looked at, each joined to its contract
            // with the latest jou_fin. The condition jou_fin < from leaves out the contracts the
            // window query already returned, so no bar is added twice, and the contract must still
            // be open.
            QSqlQuery overdue = store::runBound(
                base_,
                QStringLiteral("SELECT %1 FROM vehicule v JOIN %2 c ON c.mate = v.mate WHERE v.despo = 0 AND "
                               "c.jou_fin = (SELECT max(l.jou_fin) FROM %2 l WHERE l.mate = v.mate) AND "
                               "c.jou_fin < ? AND c.jou_deb <= ? AND (c.kelo_arr IS NULL OR c.kelo_arr = 0)")
                    .arg(columns, QLatin1String(t.table)),
                {isoDate(from), isoDate(to)});
            while (overdue.next())
                bars.append(contractBar(t, overdue));
        }
    }
    // Bookings overlapping the window, both ends inclusive. cod_cli is joined to both client and
    // Societe, because it may hold either code.
    QSqlQuery bookings = store::runBound(
        base_,
        QStringLiteral(
            "SELECT r.mate, r.cod_cli, r.dat_res, r.dat_fin, cl.nom, cl.prenom, s.nom_soc, r.note FROM "
            "reservation r LEFT JOIN client cl ON cl.cod_cli = r.cod_cli LEFT JOIN Societe s ON "
            "s.cod_soc = r.cod_cli WHERE r.dat_fin >= ? AND r.dat_res <= ?"),
        {isoDate(from), isoDate(to)});
    while (bookings.next()) {
        PlanningBar bar;
        bar.kind = PlanningBar::Kind::Reservation;
        bar.vehicle = bookings.value(0).toString();
        bar.customer = bookings.value(1).toString();
        bar.first = fromIso(bookings.value(2).toString());
        bar.last = fromIso(bookings.value(3).toString());
        // Uses the client's names when the code is a client's, and the company's name otherwise.
        // If both are empty, customerName stays empty and label() shows the code.
        const QString person =
            QStringLiteral("%1 %2").arg(bookings.value(4).toString(), bookings.value(5).toString()).trimmed();
        bar.customerName = person.isEmpty() ? bookings.value(6).toString() : person;
        bar.note = bookings.value(7).toString();
        bars.append(bar);
    }
    return bars;
}

namespace {

// What a cell of `span` days can show of a contract's number at the printed size, about `perDay`
// characters a day: the whole number, its sequence without the year, or nothing (the colour says enough).
QString printedNumber(const QString& number, int span, int perDay) {
    const int room = span * perDay;
    if (number.size() <= room)
        return number;
    // Without a '/', indexOf gives -1 and the whole number is kept. Leading zeros are dropped, but
    // at least one character stays. Example: "24/00123" in a one-day cell at 6 characters a day is
    // 8 long, so "123" is shown.
    QString sequence = number.mid(number.indexOf(QLatin1Char('/')) + 1);
    while (sequence.size() > 1 && sequence.startsWith(QLatin1Char('0')))
        sequence.remove(0, 1);
    return sequence.size() <= room ? sequence : QString();
}

} // namespace

// The days run from `from` through `to` inclusive, so 28 days from the 1st end on the 28th.
reports::Report Planning::printed(const QList<PlanningRow>& rows, const QDate& from, int days) const {
    const QDate to = from.addDays(days - 1);
    reports::Report report;
    report.templateName = QStringLiteral("Planning");
    report.datasets.insert(QStringLiteral("Agence"), customers::agencyDataset(base_.database()));
    // The day columns share what the registration and the model leave of the width.
    constexpr double dayColumns = 78.0;
    const reports::Report::Row period{{QStringLiteral("du"), store::formats::showDate(from)},
                                      {QStringLiteral("au"), store::formats::showDate(to)},
                                      {QStringLiteral("larg"), QString::number(dayColumns / days, 'f', 2)}};
    report.datasets.insert(QStringLiteral("Periode"), {period});
    reports::Report::Dataset header;
    for (int i = 0; i < days; ++i) {
        const QDate day = from.addDays(i);
        reports::Report::Row row{{QStringLiteral("jour"), day.toString(QStringLiteral("dd"))},
                                 {QStringLiteral("auj"), day == today_}};
        for (int weekday = 1; weekday <= 7; ++weekday)
            row.insert(QStringLiteral("j%1").arg(weekday), day.dayOfWeek() == weekday);
        header.append(row);
    }
    report.datasets.insert(QStringLiteral("Jours"), header);
    // Right-to-left templates list a row's cells in the order they are seen, the last day first.
    report.datasets.insert(QStringLiteral("JoursInv"),
                           reports::Report::Dataset(header.crbegin(), header.crend()));

    // Registrations are upper-cased here and at lookup, so a bar finds its line whatever the case
    // of its registration.
    QHash<QString, QList<PlanningBar>> byVehicle;
    for (const PlanningBar& bar : bars(from, to))
        byVehicle[bar.vehicle.toUpper()].append(bar);
    // About 170 characters across the days at the printed size: 6 a day over four weeks.
    const int perDay = std::max(2, 170 / std::max(days, 1));
    reports::Report::Dataset vehicles;
    for (const PlanningRow& line : rows) {
        const QList<PlanningBar> held = byVehicle.value(line.vehicle.toUpper());
        // owner[i] is the index in `held` of the bar drawn on day from + i, or -1 for a free day.
        QList<int> owner(days, -1);
        for (int b = 0; b < held.size(); ++b) {
            const PlanningBar& bar = held.at(b);
            // A bar holds up to the day before it is back, so a contract back on the 10th does not
            // meet one leaving on the 10th. An overdue bar holds through today, which its last
            // already is. Days outside the window are clipped.
            const QDate lastHeld = bar.overdue ? bar.last : bar.last.addDays(-1);
            for (QDate day = std::max(bar.first, from); day <= std::min(lastHeld, to); day = day.addDays(1)) {
                int& taken = owner[int(from.daysTo(day))];
                // Only a free day is taken, so the first bar listed keeps a shared day.
                if (taken < 0)
                    taken = b;
            }
        }
        QVariantList cells;
        // Consecutive days with the same owner become one cell of nb days, while each free day is
        // a cell of its own. Example: owners [-1, 0, 0, 1] give cells of 1, 2 and 1 days.
        for (int i = 0; i < days;) {
            int end = i + 1;
            if (owner.at(i) >= 0) {
                while (end < days && owner.at(end) == owner.at(i))
                    ++end;
            }
            QVariantMap cell{{QStringLiteral("nb"), end - i}};
            if (owner.at(i) < 0) {
                cell.insert(QStringLiteral("auj"), from.addDays(i) == today_);
            } else {
                const PlanningBar& bar = held.at(owner.at(i));
                const bool booking = bar.kind == PlanningBar::Kind::Reservation;
                // A booking shows R at any width; a contract shows its number, fitted by
                // printedNumber to the cell's end - i days.
                cell.insert(QStringLiteral("txt"),
                            booking ? QStringLiteral("R") : printedNumber(bar.number, end - i, perDay));
                cell.insert(QStringLiteral("cc"), bar.kind == PlanningBar::Kind::IndividualContract);
                cell.insert(QStringLiteral("cs"), bar.kind == PlanningBar::Kind::CompanyContract);
                cell.insert(QStringLiteral("r"), booking);
            }
            cells.append(cell);
            i = end;
        }
        // CasesInv holds the same cells last day first, matching JoursInv.
        vehicles.append(
            reports::Report::Row{{QStringLiteral("mate"), line.vehicle},
                                 {QStringLiteral("mode"), line.model},
                                 {QStringLiteral("Cases"), cells},
                                 {QStringLiteral("CasesInv"), QVariantList(cells.crbegin(), cells.crend())}});
    }
    report.datasets.insert(QStringLiteral("Vehicules"), vehicles);
    return report;
}

} // namespace contracts
