/*
 * Invoices are stored as one Facture row per line, keyed by date_fac and cod_fac, and are checked,
 * saved, loaded, deleted, printed and listed one per invoice. Amounts are held in centimes in
 * memory but in whole dinars in the PU and total columns, so save divides by 100 and load, printed
 * and totals multiply back. Invoices::save runs check first and writes every line inside one
 * transaction. printed builds the report datasets and spells the amount to pay through
 * amountInWords. InvoiceList wraps every query it runs around the SQL from grouped, so its filters
 * act on whole invoices.
 */
#include "billing/invoices.h"

#include "staff/rights.h"

#include "billing/amount_in_words.h"
#include "customers/agency.h"
#include "store/formats.h"
#include "store/money.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace billing {

namespace {

// The columns qtt and jeur are small integers.
constexpr int largestCount = 32'767;
// TVA of 19 %: a whole dinar gives 19 centimes of it.
constexpr qint64 tvaCentimesPerDinar = 19;

// Only the first row is read; an empty map means no row matched, which callers take as not found.
QVariantMap firstRow(const store::Base& base, const QString& sql, const QString& value) {
    QSqlQuery query = store::runBound(base, sql, {value});
    return query.next() ? store::fieldsOf(query) : QVariantMap();
}

QString paper(qint64 centimes) {
    return store::money::onPaper(centimes, store::money::centimes);
}

// The date is given a time of midnight so it can go where a date-time is expected.
QString printedDate(const QDate& date) {
    return store::formats::date(QDateTime(date, QTime(0, 0)), QStringLiteral("dd.mm.yyyy"));
}

} // namespace

// No rounding is needed because 19 % of a whole dinar is a whole number of centimes: 1234 DA gives
// withoutTax 123400, tax 23446 and withTax 146846 centimes.
InvoiceTotals InvoiceTotals::of(qint64 sumInDinars, bool withTva) {
    InvoiceTotals totals;
    totals.withoutTax = sumInDinars * 100;
    totals.tax = withTva ? sumInDinars * tvaCentimesPerDinar : 0;
    totals.withTax = totals.withoutTax + totals.tax;
    return totals;
}

// The French spelling choice is ignored for Arabic. Any code other than AR, in any case, gives
// French. For example, 146846 centimes becomes 1468.46 and is spelled with 46 centimes.
QString amountInWords(qint64 centimes, const QString& languageCode, FrenchSpelling spelling) {
    // Centimes over a hundred give the shortest decimal form, which the spelling rounds on exactly.
    const double amount = double(centimes) / 100.0;
    if (languageCode.compare(QLatin1String("AR"), Qt::CaseInsensitive) == 0)
        return NumdAr(amount);
    return spelling == FrenchSpelling::Standard ? amountInStandardFrench(amount) : NumdFr(amount);
}

// The pattern is anchored, so the number must be exactly two digits, a slash and four digits.
// "26/0042" passes, while "26/42" or a number with surrounding spaces fails.
bool Invoices::isWellFormedNumber(const QString& number) {
    static const QRegularExpression format(QStringLiteral("^[0-9]{2}/[0-9]{4}$"));
    return format.match(number).hasMatch();
}

// Every problem is collected rather than stopping at the first. Header problems are keyed "number"
// and line problems "lineN", counting lines from 1.
store::Problem Invoices::check(const InvoiceDraft& draft) const {
    store::Problem problems;
    // A masked field left empty still holds its separator.
    const QString number = draft.number.trimmed();
    // An empty number, a bare "/", an invalid date and a blank customer all give the same message.
    // The number's format is tested only once the header is complete, and on the untrimmed text.
    if (number.isEmpty() || number == QLatin1String("/") || !draft.date.isValid() ||
        draft.customer.trimmed().isEmpty())
        problems.add({QStringLiteral("number"), headerMissing()});
    else if (!isWellFormedNumber(draft.number))
        problems.add({QStringLiteral("number"), numberWrong()});
    if (draft.lines.isEmpty())
        problems.add({QStringLiteral("line1"), tr("La facture n'a aucune ligne.")});
    for (qsizetype i = 0; i < draft.lines.size(); ++i) {
        const InvoiceLine& line = draft.lines.at(i);
        const int ordinal = int(i) + 1;
        QString message;
        // Each line reports only its first failure, tested in this order: vehicle, negative
        // values, the smallint limit, then whole dinars. The price must be whole dinars because PU
        // is stored in dinars, so 150050 centimes would lose its 50 on saving.
        if (line.vehicle.trimmed().isEmpty())
            message = tr("Ligne %1 : aucun véhicule n'est choisi.").arg(ordinal);
        else if (line.quantity < 0 || line.unitPrice < 0 || line.days < 0)
            message = tr("Ligne %1 : la quantité, le prix unitaire et le nombre de jours ne peuvent être "
                         "négatifs.")
                          .arg(ordinal);
        else if (line.quantity > largestCount || line.days > largestCount)
            message = tr("Ligne %1 : la quantité et le nombre de jours ne dépassent pas %2.")
                          .arg(ordinal)
                          .arg(largestCount);
        else if (line.unitPrice % 100 != 0)
            message =
                tr("Ligne %1 : le prix unitaire se compte en dinars entiers, sans centimes.").arg(ordinal);
        if (!message.isEmpty())
            problems.add({QStringLiteral("line%1").arg(ordinal), message});
    }
    return problems;
}

// A single row with this date and number is enough to call the invoice stored.
bool Invoices::exists(const QString& number, const QDate& date) const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT 1 FROM Facture WHERE date_fac = ? AND cod_fac = ? LIMIT 1"),
        {store::formats::isoDate(date), number});
    return query.next();
}

// When addToStored is true the existence test is skipped, and the lines are added under the key of
// an invoice that may already be stored. Each early return leaves the write uncommitted.
store::Problem Invoices::save(const InvoiceDraft& draft, bool addToStored) {
    if (store::Problem problems = check(draft))
        return problems;
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // Looked at inside the write: another counter may have stored this invoice since the screen asked.
    if (!addToStored && exists(draft.number, draft.date))
        return {QStringLiteral("number"), alreadyStored(draft.number, draft.date)};
    const QString date = store::formats::isoDate(draft.date);
    // Each line becomes its own row repeating the number, date and customer. Price and amount are
    // divided by 100 into whole dinars.
    for (const InvoiceLine& line : draft.lines) {
        QSqlQuery insert = store::runBound(
            base_,
            QStringLiteral("INSERT INTO Facture (cod_fac, date_fac, cod_soc, mate, qtt, PU, jeur, total) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {draft.number, date, draft.customer, line.vehicle, line.quantity, line.unitPrice / 100, line.days,
             line.amount() / 100});
        if (insert.lastError().isValid())
            return store::Problem::of(
                store::Table::tr("L'enregistrement a échoué : %1").arg(store::explain(insert.lastError())));
    }
    write.touches(QStringLiteral("Facture"));
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

// The right to delete is checked before any transaction opens. Every line under the key is
// deleted. A key with no rows deletes nothing and still returns no problem.
store::Problem Invoices::remove(const QString& number, const QDate& date) {
    if (!staff::Rights::allow(base_, staff::Action::DeleteInvoice))
        return store::Problem::of(staff::Rights::refusal(staff::Action::DeleteInvoice));
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    QSqlQuery erase =
        store::runBound(base_, QStringLiteral("DELETE FROM Facture WHERE date_fac = ? AND cod_fac = ?"),
                        {store::formats::isoDate(date), number});
    if (erase.lastError().isValid())
        return store::Problem::of(
            store::Table::tr("La suppression a échoué : %1").arg(store::explain(erase.lastError())));
    write.touches(QStringLiteral("Facture"));
    if (!write.commit())
        return store::Problem::of(store::Table::tr("La suppression a échoué : %1").arg(write.error()));
    return {};
}

// Rows are read in rowid order so the lines come back in the order they were inserted. The
// customer is overwritten by each row, so the last row's code is kept. Prices are multiplied back
// into centimes, and a key with no rows gives nullopt.
std::optional<InvoiceDraft> Invoices::load(const QString& number, const QDate& date) const {
    QSqlQuery query = store::runBound(base_,
                                      QStringLiteral("SELECT cod_soc, mate, qtt, PU, jeur FROM Facture "
                                                     "WHERE date_fac = ? AND cod_fac = ? ORDER BY rowid"),
                                      {store::formats::isoDate(date), number});
    InvoiceDraft invoice{number, date, {}, {}};
    while (query.next()) {
        invoice.customer = query.value(0).toString();
        invoice.lines.append({query.value(1).toString(), query.value(2).toInt(),
                              query.value(3).toLongLong() * 100, query.value(4).toInt()});
    }
    if (invoice.lines.isEmpty())
        return std::nullopt;
    return invoice;
}

// The problem pointer may be null; refuse writes the reason only when it is given.
std::optional<reports::Report> Invoices::printed(const QString& number, const QDate& date, bool withTva,
                                                 const QString& languageCode, QString* problem) const {
    const auto refuse = [problem](const QString& why) {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // lib_veh is the vehicle's mode, and NULL when no vehicle carries the line's mate.
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT f.*, (SELECT mode FROM vehicule v WHERE v.mate = f.mate) AS lib_veh "
                       "FROM Facture f WHERE date_fac = ? AND cod_fac = ? ORDER BY f.rowid"),
        {store::formats::isoDate(date), number});
    reports::Report::Dataset lines;
    qint64 sum = 0;
    // sum stays in whole dinars. Each line's tax comes from its own total, and since the tax is 19
    // centimes per dinar exactly, the line taxes add up to the total tax.
    while (query.next()) {
        reports::Report::Row line = store::fieldsOf(query);
        const qint64 total = line.value(QStringLiteral("total")).toLongLong();
        sum += total;
        // Lines are numbered from 1 in the order read.
        line.insert(QStringLiteral("num"), lines.size() + 1);
        line.insert(QStringLiteral("date_fac"), printedDate(date));
        line.insert(QStringLiteral("PU"), paper(line.value(QStringLiteral("PU")).toLongLong() * 100));
        line.insert(QStringLiteral("total"), paper(total * 100));
        line.insert(QStringLiteral("tva"), paper(InvoiceTotals::of(total, withTva).tax));
        lines << line;
    }
    if (lines.isEmpty())
        return refuse(tr("La facture N° %1 du %2 n'existe pas.").arg(number, store::formats::showDate(date)));

    // The code is read from the first line and looked up among clients first. The Societe table is
    // queried only when no client has that code.
    const QString customer = lines.first().value(QStringLiteral("cod_soc")).toString();
    const QVariantMap client =
        firstRow(base_, QStringLiteral("SELECT * FROM client WHERE cod_cli = ?"), customer);
    const QVariantMap company =
        client.isEmpty()
            ? firstRow(base_, QStringLiteral("SELECT * FROM Societe WHERE cod_soc = ?"), customer)
            : QVariantMap();
    if (client.isEmpty() && company.isEmpty())
        return refuse(tr("Le code %1 de cette facture n'est ni celui d'un client ni celui d'une entreprise : "
                         "la facture ne peut être imprimée.")
                          .arg(customer));

    // The words are those of the amount to pay, as printed below the lines, in the agency's spelling (the
    // customary one when no agency is stored or it chose none).
    const reports::Report::Dataset agency = customers::agencyDataset(base_.database());
    // Only orth_mont equal to 1 selects the standard spelling. Any other value, or no agency row,
    // keeps the customary one.
    const FrenchSpelling spelling =
        !agency.isEmpty() && agency.first().value(QStringLiteral("orth_mont")).toInt() == 1
            ? FrenchSpelling::Standard
            : FrenchSpelling::Customary;
    const InvoiceTotals totals = InvoiceTotals::of(sum, withTva);
    // The words spell withTax, which equals withoutTax when withTva is false. The same text goes
    // into every line row and into the totals row.
    const QString words = amountInWords(totals.withTax, languageCode, spelling);
    for (reports::Report::Row& line : lines)
        line.insert(QStringLiteral("letre"), words);

    reports::Report report;
    report.templateName = QStringLiteral("Facture");
    report.datasets.insert(QStringLiteral("facte"), lines);
    report.datasets.insert(QStringLiteral("fcllient"),
                           client.isEmpty() ? reports::Report::Dataset{} : reports::Report::Dataset{client});
    report.datasets.insert(QStringLiteral("socite"), company.isEmpty() ? reports::Report::Dataset{}
                                                                       : reports::Report::Dataset{company});
    report.datasets.insert(QStringLiteral("Agence"), agency);
    report.datasets.insert(QStringLiteral("totaux"), {{{QStringLiteral("ht"), paper(totals.withoutTax)},
                                                       {QStringLiteral("tva"), paper(totals.tax)},
                                                       {QStringLiteral("ttc"), paper(totals.withTax)},
                                                       {QStringLiteral("letre"), words},
                                                       {QStringLiteral("cod_fac"), number},
                                                       {QStringLiteral("date_fac"), printedDate(date)}}});
    // With a client, Page1 is hidden; with a company, Page2 is hidden.
    report.hidden << (client.isEmpty() ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    return report;
}

// Each label is the code, two spaces, then the name between U+2068 and U+2069 (first strong
// isolate and pop directional isolate). Client names are trimmed so a missing first or last name
// leaves no stray space.
QList<Choice> Invoices::customers() const {
    // The codes differ by their letter, so clients come before companies in code order.
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT cod_cli, trim(coalesce(nom, '') || ' ' || coalesce(prenom, '')) FROM client "
                       "UNION ALL SELECT cod_soc, coalesce(nom_soc, '') FROM Societe ORDER BY 1"),
        {});
    QList<Choice> choices;
    while (query.next()) {
        const QString code = query.value(0).toString();
        // Isolated, so that an Arabic name does not carry the code to its other side.
        choices.append(
            {code, code + QStringLiteral("  ") + QChar(0x2068) + query.value(1).toString() + QChar(0x2069)});
    }
    return choices;
}

// Vehicles are ordered by mode and then by mate; a missing mode shows as empty.
QList<Choice> Invoices::vehicles() const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT mate, coalesce(mode, '') FROM vehicule ORDER BY mode, mate"), {});
    QList<Choice> choices;
    while (query.next())
        choices.append({query.value(0).toString(), query.value(1).toString()});
    return choices;
}

// A client gives "nom prenom" trimmed. Otherwise the company name is used, which is empty when
// neither table has the code.
QString Invoices::customerName(const QString& code) const {
    const QVariantMap client =
        firstRow(base_, QStringLiteral("SELECT nom, prenom FROM client WHERE cod_cli = ?"), code);
    if (!client.isEmpty())
        return (client.value(QStringLiteral("nom")).toString() + QLatin1Char(' ') +
                client.value(QStringLiteral("prenom")).toString())
            .trimmed();
    return firstRow(base_, QStringLiteral("SELECT nom_soc FROM Societe WHERE cod_soc = ?"), code)
        .value(QStringLiteral("nom_soc"))
        .toString();
}

QString Invoices::headerMissing() {
    return tr("Saiise le Némero Facture et Date Facture et Doir");
}

QString Invoices::numberWrong() {
    return tr("Le numéro de facture s'écrit NN/NNNN, par exemple 26/0042.");
}

QString Invoices::alreadyStored(const QString& number, const QDate& date) {
    return tr("La facture N° %1 du %2 existe déjà.").arg(number, store::formats::showDate(date));
}

QString Invoices::deleteQuestion() {
    return tr("Voulez vous cette supprimer facture");
}

// The amount is searched through the sum expression itself, so a filter on it lands in the HAVING
// clause of grouped.
QList<store::Column> InvoiceList::columns() const {
    using store::Shown;
    return store::withContext(
        {
            {QStringLiteral("cod_fac"), QT_TRANSLATE_NOOP("billing::InvoiceList", "Code Facture")},
            {QStringLiteral("date_fac"), QT_TRANSLATE_NOOP("billing::InvoiceList", "Date Facture"),
             Shown::Date},
            // Searched as the sum it is, which a HAVING may name in every engine (an alias it may not).
            {amountField, QT_TRANSLATE_NOOP("billing::InvoiceList", "Montant"), Shown::Dinars,
             QStringLiteral("sum(total)")},
        },
        "billing::InvoiceList");
}

namespace {

// What the list shows of an invoice, with its key.
const QString& listedColumns() {
    // The key is the ISO date, one space, then the number; position relies on this layout by
    // taking the first 10 characters as the date and everything from character 11 as the number.
    static const QString columns =
        QStringLiteral("date_fac || ' ' || cod_fac AS invoice, cod_fac, date_fac, sum(total) AS montant");
    return columns;
}

} // namespace

// One row per invoice, grouped in the order of the index on (date_fac, cod_fac, total): neither a sort nor a
// reading of the lines themselves. A filter is a condition on the grouped rows; the one on the date becomes a
// range of that index.
QString InvoiceList::grouped(const QString& columns, const store::Filter& filter,
                             const QString& where) const {
    // The where text limits the line rows before grouping, and the filter limits whole invoices
    // after it. Bound values must therefore list the where values first and the filter's second.
    QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Facture");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" GROUP BY date_fac, cod_fac");
    if (!filter.isEmpty())
        sql += QStringLiteral(" HAVING ") + filter.where;
    return sql;
}

QSqlQuery InvoiceList::rows(const store::Filter& filter) const {
    return store::runBound(base_,
                           grouped(listedColumns(), filter) + QStringLiteral(" ORDER BY date_fac, cod_fac"),
                           filter.values, true);
}

// fromEnd reverses the order so the offset counts from the newest invoice. The limit and offset
// are bound after the filter values, in placeholder order.
QSqlQuery InvoiceList::page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                            const store::Anchor& anchor) const {
    Q_UNUSED(count);
    Q_UNUSED(anchor);
    return store::runBound(base_,
                           grouped(listedColumns(), filter) +
                               (fromEnd ? QStringLiteral(" ORDER BY date_fac DESC, cod_fac DESC")
                                        : QStringLiteral(" ORDER BY date_fac, cod_fac")) +
                               QStringLiteral(" LIMIT ? OFFSET ?"),
                           filter.values + QVariantList{limit, offset});
}

// The result is the row's index in ascending date-then-number order, or -1 when the invoice is
// absent or fails the filter.
std::optional<int> InvoiceList::position(const QVariant& key, const store::Filter& filter, int count) const {
    // The key is "yyyy-MM-dd number".
    const QString text = key.toString();
    const QString date = text.left(10);
    const QString number = text.mid(11);
    const QVariantList self{date, number};
    // The invoices on one side of it, counted up to `bound`: a range of the index from its date on.
    const auto counted = [&](bool before, int bound) {
        const QString where = before ? QStringLiteral("date_fac <= ? AND (date_fac < ? OR cod_fac < ?)")
                                     : QStringLiteral("date_fac >= ? AND (date_fac > ? OR cod_fac > ?)");
        QSqlQuery query =
            store::runBound(base_,
                            QStringLiteral("SELECT count(*) FROM (%1 LIMIT ?) counted")
                                .arg(grouped(QStringLiteral("1"), filter, where)),
                            QVariantList{date, date, number} + filter.values + QVariantList{bound});
        return query.next() ? query.value(0).toInt() : -1;
    };
    QSqlQuery listed = store::runBound(
        base_, grouped(QStringLiteral("1"), filter, QStringLiteral("date_fac = ? AND cod_fac = ?")),
        self + filter.values);
    // The invoice must itself pass the filter; otherwise it has no position in the list.
    if (!listed.next())
        return -1;
    // Counted from the nearer end, which is most often the newest.
    constexpr int near = 512;
    // If fewer than 512 invoices follow, the index is count - 1 - after; for example, count 1000
    // and after 3 give 996. The result is clamped at 0 in case count is stale. after >= 0 rules
    // out a failed query.
    const int after = counted(false, near);
    if (after >= 0 && after < near)
        return qMax(0, count - 1 - after);
    // Otherwise the invoices before it are counted, and that count is its index. The bound of
    // count + 1 leaves room for every row.
    return counted(true, count + 1);
}

// The count is the number of grouped invoices. The summed dinars become centimes, and coalesce
// gives 0 when nothing matches.
store::Totals InvoiceList::totals(const store::Filter& filter) const {
    // The sums alone: the key of each invoice would be made for every row, only to be thrown away.
    QSqlQuery query =
        store::runBound(base_,
                        QStringLiteral("SELECT count(*), coalesce(sum(montant), 0) FROM (%1) invoices")
                            .arg(grouped(QStringLiteral("sum(total) AS montant"), filter)),
                        filter.values);
    store::Totals totals;
    if (query.next()) {
        totals.count = query.value(0).toInt();
        totals.sums.insert(amountField, query.value(1).toLongLong() * 100);
    }
    return totals;
}

} // namespace billing
