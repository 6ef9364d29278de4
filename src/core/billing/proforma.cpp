/*
 * Keeps a single proforma quotation in two tables: one addressee row in Soc_fac_pro and its lines
 * in Facure_pro, both read in rowid order. Each write runs in its own store::Transaction, tells it
 * which table it touched, and turns any SQL or commit error into a store::Problem worded as
 * store::Table words it. Unit prices travel in centimes while the column keeps whole dinars, so
 * lines() multiplies by 100 and storeLine() divides only after check() has refused centimes.
 * printed() reads the lines again with each vehicle's model, leaves out lines without a vehicle,
 * totals them with ProformaTotals and fills the facture_proforma report.
 */
#include "billing/proforma.h"

#include "customers/agency.h"
#include "store/formats.h"
#include "store/money.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace billing {

namespace {

const QString addresseeTable = QStringLiteral("Soc_fac_pro");
const QString linesTable = QStringLiteral("Facure_pro");

// TVA of 17 %, in hundredths.
constexpr qint64 tvaPercent = 17;

QString paper(qint64 centimes) {
    return store::money::onPaper(centimes, store::money::centimes);
}

// A minimum width of two, zero-padded: 7 gives "07", while 123 stays "123".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The message is translated in the store::Table context, so it shares the wording of the generic
// table writes; QT_TRANSLATE_NOOP at the call sites only marks it for extraction.
store::Problem failed(const char* what, const QSqlError& error) {
    return store::Problem::of(store::Table::tr(what).arg(store::explain(error)));
}

} // namespace

// With the rate at 17, a sum of 150 centimes gives (2550 + 50) / 100 = 26, the 25.5 rounded up,
// and a total of 176 with tax; without TVA the tax is 0 and both totals equal the sum.
ProformaTotals ProformaTotals::of(qint64 sum, bool withTva) {
    ProformaTotals totals;
    totals.withoutTax = sum;
    // Half a centime and more goes up (amounts are never negative).
    totals.tax = withTva ? (sum * tvaPercent + 50) / 100 : 0;
    totals.withTax = totals.withoutTax + totals.tax;
    return totals;
}

// Only the first row by rowid is read; an empty table gives an addressee whose name and address
// are both empty.
ProformaAddressee Proforma::addressee() const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT Nom_soc, Adr FROM Soc_fac_pro ORDER BY rowid LIMIT 1"), {});
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString()};
}

store::Problem Proforma::saveAddressee(const ProformaAddressee& addressee) {
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // The one row, whatever an older base held: the others would never be shown nor printed.
    QSqlQuery erase = store::runBound(base_, QStringLiteral("DELETE FROM Soc_fac_pro"), {});
    if (erase.lastError().isValid())
        return failed(QT_TRANSLATE_NOOP("store::Table", "L'enregistrement a échoué : %1"), erase.lastError());
    // Empty text is stored as NULL rather than as an empty string.
    const auto orNull = [](const QString& text) {
        return text.isEmpty() ? QVariant() : QVariant(text);
    };
    QSqlQuery insert =
        store::runBound(base_, QStringLiteral("INSERT INTO Soc_fac_pro (Nom_soc, Adr) VALUES (?, ?)"),
                        {orNull(addressee.name), orNull(addressee.address)});
    if (insert.lastError().isValid())
        return failed(QT_TRANSLATE_NOOP("store::Table", "L'enregistrement a échoué : %1"),
                      insert.lastError());
    write.touches(addresseeTable);
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

// PU is read in dinars and turned into centimes, so 4500 in the base becomes 450000 here; the
// rowid becomes the line's id, which storeLine and removeLine address it by.
QList<ProformaLine> Proforma::lines() const {
    QSqlQuery query = store::runBound(
        base_, QStringLiteral("SELECT rowid, mate, qtt, PU, jeur FROM Facure_pro ORDER BY rowid"), {});
    QList<ProformaLine> lines;
    while (query.next())
        lines.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toInt(),
                      query.value(3).toLongLong() * 100, query.value(4).toInt()});
    return lines;
}

// Runs before any transaction is opened, so a refused line costs no write; the first rule broken
// is the only one reported.
store::Problem Proforma::check(const ProformaLine& line) {
    if (line.quantity < 0 || line.days < 0 || line.quantity > largestCount || line.days > largestCount)
        return store::Problem::of(tr("La quantité et le nombre de jours vont de 0 à %1.").arg(largestCount));
    if (line.unitPrice < 0 || line.unitPrice > largestUnitPrice)
        return store::Problem::of(tr("Le prix unitaire va de 0.00 à %1.")
                                      .arg(store::money::onScreen(largestUnitPrice, store::money::centimes)));
    // PU is a decimal column, kept in whole dinars like an invoice's.
    if (line.unitPrice % 100 != 0)
        return store::Problem::of(tr("Le prix unitaire se compte en dinars entiers, sans centimes."));
    return {};
}

store::Problem Proforma::storeLine(ProformaLine& line) {
    if (store::Problem problem = check(line))
        return problem;
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // A blank vehicle is stored as NULL; printed() skips such a line and linesWithoutVehicle()
    // reports it.
    const QVariant vehicle = line.vehicle.trimmed().isEmpty() ? QVariant() : QVariant(line.vehicle);
    // An id of 0 means a new line, inserted; any other id updates the row of that rowid.
    QSqlQuery query =
        line.id == 0
            ? store::runBound(
                  // RETURNING, which both engines know: a server gives no last insert id of its own.
                  base_,
                  QStringLiteral(
                      "INSERT INTO Facure_pro (mate, qtt, PU, jeur) VALUES (?, ?, ?, ?) RETURNING rowid"),
                  {vehicle, line.quantity, line.unitPrice / 100, line.days})
            : store::runBound(
                  base_,
                  QStringLiteral("UPDATE Facure_pro SET mate = ?, qtt = ?, PU = ?, jeur = ? WHERE rowid = ?"),
                  {vehicle, line.quantity, line.unitPrice / 100, line.days, line.id});
    if (query.lastError().isValid())
        return failed(QT_TRANSLATE_NOOP("store::Table", "L'enregistrement a échoué : %1"), query.lastError());
    // The new rowid comes from the RETURNING row; if none is read, the id stays 0.
    const qint64 id = line.id == 0 ? (query.next() ? query.value(0).toLongLong() : 0) : line.id;
    query.finish(); // the statement is done: SQLite commits no write while one runs
    write.touches(linesTable);
    if (!write.commit())
        return store::Problem::of(store::Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    // Written back only after the commit succeeds, so a line whose commit failed keeps id 0 and is
    // inserted again on the next attempt.
    line.id = id;
    return {};
}

store::Problem Proforma::removeLine(qint64 id) {
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // Deleting an id no row has leaves the table as it was and is no problem.
    QSqlQuery erase = store::runBound(base_, QStringLiteral("DELETE FROM Facure_pro WHERE rowid = ?"), {id});
    if (erase.lastError().isValid())
        return failed(QT_TRANSLATE_NOOP("store::Table", "La suppression a échoué : %1"), erase.lastError());
    write.touches(linesTable);
    if (!write.commit())
        return store::Problem::of(store::Table::tr("La suppression a échoué : %1").arg(write.error()));
    return {};
}

bool Proforma::isEmpty() const {
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Soc_fac_pro) OR EXISTS (SELECT 1 FROM Facure_pro)"), {});
    // A query that yields no row counts as empty, as does a false answer.
    return !query.next() || !query.value(0).toBool();
}

store::Problem Proforma::erase() {
    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    // The addressee is deleted before the lines; the first failure returns before commit, so the
    // commit is never reached.
    for (const QString& table : {addresseeTable, linesTable}) {
        QSqlQuery erase = store::runBound(base_, QStringLiteral("DELETE FROM ") + table, {});
        if (erase.lastError().isValid())
            return failed(QT_TRANSLATE_NOOP("store::Table", "La suppression a échoué : %1"),
                          erase.lastError());
        write.touches(table);
    }
    if (!write.commit())
        return store::Problem::of(store::Table::tr("La suppression a échoué : %1").arg(write.error()));
    return {};
}

// Ordinals count from 1 in the stored rowid order, the order lines() returns them in.
QList<int> Proforma::linesWithoutVehicle() const {
    QList<int> ordinals;
    const QList<ProformaLine> stored = lines();
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i).vehicle.trimmed().isEmpty())
            ordinals << int(i) + 1;
    }
    return ordinals;
}

reports::Report Proforma::printed(bool withTva, const QDate& printedOn) const {
    // The LEFT JOIN keeps a line whose registration is not in vehicule; its model then reads as an
    // empty string.
    QSqlQuery query =
        store::runBound(base_,
                        QStringLiteral("SELECT f.mate, f.qtt, f.PU, f.jeur, v.mode "
                                       "FROM Facure_pro f LEFT JOIN vehicule v ON v.mate = f.mate "
                                       "ORDER BY f.rowid"),
                        {});
    reports::Report::Dataset lines;
    qint64 sum = 0;
    while (query.next()) {
        const QString vehicle = query.value(0).toString();
        if (vehicle.trimmed().isEmpty())
            continue; // a line never given its vehicle is not part of the quotation
        const int quantity = query.value(1).toInt();
        const qint64 unitPrice = query.value(2).toLongLong() * 100;
        const int days = query.value(3).toInt();
        const qint64 amount = ProformaLine::amountOf(unitPrice, quantity, days);
        sum += amount;
        lines << reports::Report::Row{
            {QStringLiteral("num"), lines.size() + 1}, {QStringLiteral("nom_mat"), query.value(4).toString()},
            {QStringLiteral("mate"), vehicle},         {QStringLiteral("qtt"), twoDigits(quantity)},
            {QStringLiteral("PU"), paper(unitPrice)},  {QStringLiteral("jeur"), twoDigits(days)},
            {QStringLiteral("tot"), paper(amount)}};
    }
    const ProformaAddressee to = addressee();
    const ProformaTotals totals = ProformaTotals::of(sum, withTva);

    reports::Report report;
    report.templateName = QStringLiteral("facture_proforma");
    report.datasets.insert(QStringLiteral("Agence"), customers::agencyDataset(base_.database()));
    report.datasets.insert(linesTable, lines);
    report.datasets.insert(QStringLiteral("fac_so_m"),
                           {{{QStringLiteral("Nom_soc"), to.name}, {QStringLiteral("Adr"), to.address}}});
    report.datasets.insert(QStringLiteral("totaux"),
                           {{{QStringLiteral("ht"), paper(totals.withoutTax)},
                             {QStringLiteral("tva"), paper(totals.tax)},
                             {QStringLiteral("ttc"), paper(totals.withTax)},
                             {QStringLiteral("date"), store::formats::date(QDateTime(printedOn, QTime(0, 0)),
                                                                           QStringLiteral("yyyy.mm.dd"))}}});
    // With TVA, Page2 is hidden and Page1 printed; without it, the reverse.
    report.hidden << (withTva ? QStringLiteral("Page2") : QStringLiteral("Page1"));
    return report;
}

QString Proforma::eraseQuestion() {
    return tr("Voulez-vous effacer cette facture proforma : l'entreprise, l'adresse et toutes les lignes ?");
}

QString Proforma::linesLeftOut(const QList<int>& ordinals) {
    QStringList numbers;
    for (int ordinal : ordinals)
        numbers << QString::number(ordinal);
    // One ordinal takes the singular sentence; any other count takes the plural one, the ordinals
    // joined by ", ".
    return ordinals.size() == 1
               ? tr("La ligne %1 n'a pas de véhicule : elle ne sera pas imprimée.").arg(numbers.first())
               : tr("Les lignes %1 n'ont pas de véhicule : elles ne seront pas imprimées.")
                     .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace billing
