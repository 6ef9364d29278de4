#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/listing.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace billing {

// One line of an invoice: a vehicle rented for some days.
struct InvoiceLine {
    QString vehicle; // mate
    int quantity = 0;
    // In centimes, as typed: the base keeps whole dinars, so a price with centimes is refused rather than
    // rounded.
    qint64 unitPrice = 0;
    int days = 0;

    // Days × unit price, in centimes; the quantity does not enter it.
    qint64 amount() const { return unitPrice * days; }
};

// An invoice as it is typed: its identity is its number and date together.
struct InvoiceDraft {
    QString number; // cod_fac, "99/9999"
    QDate date;
    QString customer; // a client's cod_cli or a company's cod_soc
    QList<InvoiceLine> lines;
};

// What an invoice comes to, in centimes. The TVA is 19 % of whole dinars, so it falls on the centime and
// needs no rounding.
struct InvoiceTotals {
    qint64 withoutTax = 0;
    qint64 tax = 0;
    qint64 withTax = 0;

    static InvoiceTotals of(qint64 sumInDinars, bool withTva);
};

// How amounts are spelled in French words, as the agency chooses (Agence.orth_mont).
enum class FrenchSpelling {
    Customary, // NumdFr, as the invoices have always printed them (DEUX MILLES); orth_mont none or 0
    Standard,  // amountInStandardFrench (DEUX MILLE); orth_mont 1
};

// The amount in words in the language of the interface: NumdAr under "AR", French in `spelling` otherwise.
QString amountInWords(qint64 centimes, const QString& languageCode,
                      FrenchSpelling spelling = FrenchSpelling::Customary);

// A customer or a vehicle as a drop-down offers it: its code and what is shown of it.
struct Choice {
    QString code;
    QString label;
};

// The invoices, kept one row per line in Facture.
class Invoices {
    Q_DECLARE_TR_FUNCTIONS(billing::Invoices)

public:
    explicit Invoices(store::Base& base) : base_(base) {}

    // Two digits, "/", four digits.
    static bool isWellFormedNumber(const QString& number);

    // Every reason the draft cannot be stored, all at once: the header under "number", "date" or "customer",
    // each wrong line under "line<n>" (n counted from 1).
    store::Problem check(const InvoiceDraft& draft) const;

    // An invoice with this number and date is stored: saving the draft would add its lines to it, which the
    // screen asks about first.
    bool exists(const QString& number, const QDate& date) const;

    // Stores every line of the draft in one transaction, or none. An invoice already stored under the same
    // number and date is refused unless `addToStored`, which adds the lines to it.
    store::Problem save(const InvoiceDraft& draft, bool addToStored);

    // Deletes every line of the invoice, in one transaction.
    store::Problem remove(const QString& number, const QDate& date);

    // The lines of a stored invoice, in the order they were stored, with its customer; none when it is not.
    std::optional<InvoiceDraft> load(const QString& number, const QDate& date) const;

    // The printed invoice with or without TVA, its words in the language `languageCode` names ("FR", "AR"),
    // French ones in the agency's spelling.
    // The page of its addressee's kind is printed, the other hidden ("Page1" the company's, "Page2" the
    // client's); nothing, with the reason in `problem`, when the invoice is not stored or its customer is
    // neither a client nor a company.
    std::optional<reports::Report> printed(const QString& number, const QDate& date, bool withTva,
                                           const QString& languageCode, QString* problem) const;

    // Every client, then every company, by code, shown with the code before the name: two customers of the
    // same name are told apart.
    QList<Choice> customers() const;
    // Every vehicle, by model and registration: its registration and its model.
    QList<Choice> vehicles() const;
    // The customer's name as the detail of an invoice shows it: a company's, or a client's name and first
    // name; empty when the code is neither.
    QString customerName(const QString& code) const;

    static QString headerMissing();
    static QString numberWrong();
    static QString alreadyStored(const QString& number, const QDate& date);
    static QString deleteQuestion();

private:
    store::Base& base_;
};

// The invoices as their list shows them: one row per number and date, with the sum of its lines, by date.
class InvoiceList : public store::Listing {
    Q_DECLARE_TR_FUNCTIONS(billing::InvoiceList)

public:
    explicit InvoiceList(const store::Base& base) : base_(base) {}

    // The field of an invoice's sum, in its rows and its totals.
    static constexpr QLatin1String amountField{"montant"};

    QList<store::Column> columns() const override;
    // Number and date together ("yyyy-MM-dd cod_fac"): a number alone may be used on several days.
    QString keyField() const override { return QStringLiteral("invoice"); }
    QSqlQuery rows(const store::Filter& filter) const override;
    store::Totals totals(const store::Filter& filter) const override;
    // Read by page in both directions of the index on (date_fac, cod_fac): the newest invoices, at the end,
    // are as quick to show as the first ones.
    bool readsByPage() const override { return true; }
    QSqlQuery page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                   const store::Anchor& anchor) const override;
    std::optional<int> position(const QVariant& key, const store::Filter& filter, int count) const override;
    store::Filter period(const QDate& from, const QDate& to) const override {
        return store::periodOf(QStringLiteral("date_fac"), from, to);
    }

private:
    // The invoices' `columns`, one row each, those the filter keeps; `where` narrows the lines first.
    QString grouped(const QString& columns, const store::Filter& filter, const QString& where = {}) const;

    const store::Base& base_;
};

} // namespace billing
