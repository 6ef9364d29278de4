/*
 * Decides whether a customer may rent on a given day. It reads the client or company row, then the
 * agency's first row for its licence and age rules. refusal runs the checks in a fixed order and
 * returns the first reason it meets; birthDate and wholeYears help with the free-text birth date
 * and the year counts.
 */
#include "customers/rental_checks.h"

#include "store/formats.h"
#include "store/table.h"

#include <QSqlQuery>

namespace customers {

QDate RentalChecks::birthDate(const QString& text) {
    const QString trimmed = text.trimmed();
    const QDate shown = store::formats::readDate(trimmed);
    // The text is trimmed so surrounding spaces spoil neither reading, and the displayed form is
    // tried before ISO.
    return shown.isValid() ? shown : store::formats::fromIso(trimmed);
}

int RentalChecks::wholeYears(const QDate& from, const QDate& day) {
    // Counts calendar years, then takes one off while the anniversary in day's year is still
    // ahead: from 15/03/2000 to 14/03/2024 gives 24, then 23.
    int years = day.year() - from.year();
    // QDate::addYears takes 29 February to the 28th of a common year, as the anniversaries are kept.
    if (from.addYears(years) > day)
        --years;
    return years;
}

QString RentalChecks::refusal(const store::Base& base, const QString& customer, const QDate& day) {
    QSqlQuery client = store::runBound(
        base, QStringLiteral("SELECT interdit, motif_int, dat_per, dat_nai FROM client WHERE cod_cli = ?"),
        {customer});
    // Not a client: only a company's mark can refuse, and a number known to neither table is let
    // through.
    if (!client.next()) {
        QSqlQuery company = store::runBound(
            base, QStringLiteral("SELECT interdit, motif_int FROM Societe WHERE cod_soc = ?"), {customer});
        if (company.next() && company.value(0).toInt() == 1)
            return tr("L'entreprise %1 est marquée « Ne pas louer » : %2")
                .arg(customer, company.value(1).toString().trimmed());
        return {};
    }
    if (client.value(0).toInt() == 1)
        return tr("Le client %1 est marqué « Ne pas louer » : %2")
            .arg(customer, client.value(1).toString().trimmed());

    QSqlQuery agency = store::runBound(
        base, QStringLiteral("SELECT ans_permis, age_min FROM Agence ORDER BY rowid LIMIT 1"), {});
    // With no agency row both rules read 0 and are skipped; isValid is true only when next()
    // reached that row.
    const int licenceYears = agency.next() ? agency.value(0).toInt() : 0;
    const int minimumAge = agency.isValid() ? agency.value(1).toInt() : 0;

    if (licenceYears > 0) {
        const QDate issued = store::formats::fromIso(client.value(2).toString());
        // dat_per is read as ISO only, and unlike the birth date, a missing or unreadable one
        // refuses the contract.
        if (!issued.isValid())
            return tr("La date du permis du client manque : l'agence demande un permis d'au moins %1 an(s). "
                      "Saisissez-la dans la fiche du client.")
                .arg(licenceYears);
        if (wholeYears(issued, day) < licenceYears)
            return tr("Le permis du client date du %1 : l'agence demande un permis d'au moins %2 an(s).")
                .arg(store::formats::showDate(issued))
                .arg(licenceYears);
    }
    if (minimumAge > 0) {
        const QDate born = birthDate(client.value(3).toString());
        // A birth date after the day is ignored rather than turned into a negative age that would
        // refuse.
        if (born.isValid() && born <= day && wholeYears(born, day) < minimumAge)
            return tr("Le client, né le %1, a %2 ans : l'agence demande un âge minimal de %3 ans.")
                .arg(store::formats::showDate(born))
                .arg(wholeYears(born, day))
                .arg(minimumAge);
    }
    return {};
}

} // namespace customers
