#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

namespace billing {

// The one proforma being drawn up: the company it is made out to (Soc_fac_pro, one row).
struct ProformaAddressee {
    QString name;    // Nom_soc
    QString address; // Adr

    bool isEmpty() const { return name.isEmpty() && address.isEmpty(); }
    bool operator==(const ProformaAddressee&) const = default;
};

// One line of the proforma (a row of Facure_pro): vehicles of one model for some days.
struct ProformaLine {
    qint64 id = 0;   // its rowid, which also gives the lines their order; 0 until it is stored
    QString vehicle; // mate; empty while none is chosen
    int quantity = 1;
    qint64 unitPrice = 0; // centimes, of whole dinars (PU keeps dinars)
    int days = 1;

    // Unlike an invoice's, the amount of a proforma line counts every vehicle: quantity × days × unit price,
    // in centimes.
    static qint64 amountOf(qint64 unitPrice, int quantity, int days) { return unitPrice * quantity * days; }
    qint64 amount() const { return amountOf(unitPrice, quantity, days); }
};

// What a proforma comes to, in centimes. The TVA is 17 % of the sum of the lines, rounded half up to the
// centime once, on the sum (never line by line); the total is the sum plus that TVA, so that the three
// printed amounts always add up.
struct ProformaTotals {
    qint64 withoutTax = 0;
    qint64 tax = 0;
    qint64 withTax = 0;

    static ProformaTotals of(qint64 sum, bool withTva);
};

// The proforma as it is kept between runs: scratch rows written as they are typed, erased only on request.
class Proforma {
    Q_DECLARE_TR_FUNCTIONS(billing::Proforma)

public:
    // Quantity and days are small integers in the base; a line's amount stays far from qint64's limit.
    static constexpr int largestCount = 9'999;
    static constexpr qint64 largestUnitPrice = 9'999'999'900; // centimes: 99,999,999.00 DA

    explicit Proforma(store::Base& base) : base_(base) {}

    // The stored addressee (the first row, should a base hold more); empty when there is none.
    ProformaAddressee addressee() const;
    // Makes `addressee` the one row of Soc_fac_pro, in one transaction.
    store::Problem saveAddressee(const ProformaAddressee& addressee);

    // The stored lines, in the order they were added.
    QList<ProformaLine> lines() const;
    // Why the line cannot be stored (a count or a price beyond its limit, negative values); empty when it
    // can.
    static store::Problem check(const ProformaLine& line);
    // Stores a line not yet stored (id 0) at the end, and gives it its id; or changes the stored one.
    store::Problem storeLine(ProformaLine& line);
    store::Problem removeLine(qint64 id);

    // Nothing is stored: no addressee row, no line.
    bool isEmpty() const;
    // Erases the addressee and every line, in one transaction: all of it or nothing.
    store::Problem erase();

    // The ordinals (from 1) of the stored lines that name no vehicle: they are left out of the printout.
    QList<int> linesWithoutVehicle() const;

    // The printed proforma (template facture_proforma): the agency, the addressee (fac_so_m), the lines with
    // a vehicle (Facure_pro, numbered from 1), and the totals (totaux: ht, tva, ttc, and the printing day
    // `date`, "yyyy.mm.dd"). With TVA the page without it ("Page2") is hidden, without TVA the page with it
    // ("Page1").
    reports::Report printed(bool withTva, const QDate& printedOn) const;

    static QString eraseQuestion();
    static QString linesLeftOut(const QList<int>& ordinals);

private:
    store::Base& base_;
};

} // namespace billing
