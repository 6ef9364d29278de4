/*
 * Builds the printed journal. printed first counts what the screen's filter keeps, through the
 * same JournalList condition, and refuses with a message when that is nothing or above limit.
 * Otherwise each entry becomes a lignes row with its touched columns nested under it. The filter,
 * the print date and the count go to Journal, and the agency's row goes to Agence.
 */
#include "staff/journal_report.h"

#include "customers/agency.h"
#include "store/formats.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace staff {

namespace {

// A stored time in the form yyyy-MM-ddTHH:mm:ss comes out as dd/MM/yyyy HH:mm:ss; text that does
// not parse is printed as it is.
QString shownTime(const QString& when) {
    const QDateTime moment = QDateTime::fromString(when, Qt::ISODate);
    return moment.isValid() ? moment.toString(u"dd/MM/yyyy HH:mm:ss"_s) : when;
}

} // namespace

QString JournalReport::tooMany(int count) {
    return tr("Le journal choisi compte %1 modifications : au-delà de %2, il ne s'imprime pas. Réduisez la "
              "période ou choisissez un utilisateur, une table ou une clé.")
        .arg(count)
        .arg(limit);
}

QString JournalReport::nothingToPrint() {
    return tr("Aucune modification ne répond à ce filtre : rien à imprimer.");
}

std::optional<reports::Report> JournalReport::printed(const JournalFilter& filter, const QDate& printedOn,
                                                      QString* problem) const {
    const JournalList list(base_);
    // Counting first means an oversized journal is refused before any entry is read; the 5000-row
    // limit also caps what entries returns.
    const int count = list.totals(list.filterOf(filter)).count;
    if (count == 0 || count > limit) {
        if (problem)
            *problem = count == 0 ? nothingToPrint() : tooMany(count);
        return std::nullopt;
    }
    reports::Report::Dataset lines;
    for (const JournalEntry& entry : list.entries(filter, limit)) {
        QVariantList columns;
        for (const JournalEntry::Line& line : entry.lines())
            columns << QVariantMap{
                {u"colonne"_s, line.column}, {u"avant"_s, line.before}, {u"apres"_s, line.after}};
        // An empty signer is printed as the nobody mark, the same mark the user filter takes for
        // changes made while nobody was signed in.
        lines << reports::Report::Row{{u"quand"_s, shownTime(entry.when)},
                                      {u"qui"_s, entry.who.isEmpty() ? JournalList::nobody() : entry.who},
                                      {u"tabl"_s, entry.table},
                                      {u"cle"_s, entry.key},
                                      {u"operation"_s, JournalList::operationName(entry.operation)},
                                      {u"colonnes"_s, columns}};
    }
    // The filter's nobody mark prints as a word, and an empty user prints as all users.
    QString user = filter.user.trimmed();
    if (user == JournalList::nobody())
        user = tr("(personne)");
    reports::Report report;
    report.templateName = u"Journal"_s;
    report.datasets.insert(u"lignes"_s, lines);
    report.datasets.insert(
        u"Journal"_s, {{{u"du"_s, filter.from.isValid() ? store::formats::showDate(filter.from) : QString()},
                        {u"au"_s, filter.to.isValid() ? store::formats::showDate(filter.to) : QString()},
                        {u"utilisateur"_s, user.isEmpty() ? tr("(tous)") : user},
                        {u"table"_s, filter.table.isEmpty() ? tr("(toutes)") : filter.table},
                        {u"cle"_s, filter.key.trimmed()},
                        {u"date"_s, store::formats::showDate(printedOn)},
                        {u"nombre"_s, QString::number(count)}}});
    report.datasets.insert(u"Agence"_s, customers::agencyDataset(base_.database()));
    return report;
}

} // namespace staff
