/*
 * Describes the vehicule table and provides small helpers for mileages and dated periods.
 * VehicleRegistry checks, saves, removes and counts vehicles by registration. save() trims the
 * registration, collects problems through problemWith(), and then writes inside one transaction. A
 * renamed vehicle carries its new registration into contracts, expenses and bookings within that
 * same transaction, so either all of them change or none is committed.
 */
#include "fleet/vehicles.h"

#include <QSqlError>
#include <QSqlQuery>

namespace fleet {

const store::TableDescription& vehicleTable() {
    static const store::TableDescription table = [] {
        using store::FieldKind;
        store::TableDescription d;
        d.table = QStringLiteral("vehicule");
        d.key = QStringLiteral("mate");
        d.context = "fleet::VehicleRegister";
        // Appends one field to the description being built. A limit of 0 is passed through as
        // given.
        const auto field = [&](const char* column, const char* label, FieldKind kind, int limit = 0) {
            d.fields.append({.column = QLatin1String(column), .label = label, .kind = kind, .limit = limit});
        };
        // Mileages and alert distances are kept as 0 rather than none: 0 means "no alert".
        const auto mileage = [&](const char* column, const char* label, bool computed = false) {
            // Every mileage is a whole number limited to 9, zeroed when empty. Only the current
            // and next mileages are marked computed.
            d.fields.append({.column = QLatin1String(column),
                             .label = label,
                             .kind = FieldKind::Whole,
                             .limit = 9,
                             .zeroWhenEmpty = true,
                             .computed = computed});
        };
        field("mate", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Immatricule"), FieldKind::Text);
        field("n_sha", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "N° de serie"), FieldKind::Text);
        field("type", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Type Vehicule"), FieldKind::Text);
        field("mode", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Marque"), FieldKind::Text);
        field("coul", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Couleur"), FieldKind::Text);
        field("forc", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "La puissance"), FieldKind::Whole, 2);
        field("carb", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Energie"), FieldKind::Choice);
        // Stored as written here; shown in the interface language.
        d.fields.last().choices = {QLatin1String(QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Essence")),
                                   QLatin1String(QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Diesel"))};
        field("nbr_pla", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Nbre de places"), FieldKind::Whole, 1);
        field("despo", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "disponible"), FieldKind::Flag);
        field("PHOTO", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Photo"), FieldKind::Image);
        field("DA_db_as", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Assurance : début"), FieldKind::Date);
        field("da_fi_as", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Assurance : fin"), FieldKind::Date);
        field("alr_as", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Alerte d'assurance"), FieldKind::Whole,
              2);
        field("da_db_sa", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Scanair : début"), FieldKind::Date);
        field("da_fi_sc", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Scanair : fin"), FieldKind::Date);
        field("alr_sc", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Alerte de scanair"), FieldKind::Whole,
              2);
        mileage("c_kelo_ini", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "kilométrage initial"));
        mileage("c_kelo_act", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "kilométrage actuel"), true);
        mileage("c_nbr_kelo",
                QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Nbr de kilomètre pour\nChanger la chaine"));
        mileage("ale_che", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Alert"));
        mileage("c_pro_kelo", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Prochaine kilométrage"), true);
        mileage("z_nbr_kelo",
                QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Nbr de kilomètre pour\nfaire le vidange"));
        mileage("Ale_vid", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Alert"));
        mileage("z_pro_kelo", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Prochaine kilométrage"), true);
        // In service or not: ticked in the grid, put back by every save.
        field("choix", QT_TRANSLATE_NOOP("fleet::VehicleRegister", "Choix"), FieldKind::Flag);
        return d;
    }();
    return table;
}

// Returns the next due mileage. For example, current 12000 with an interval of 5000 gives 17000.
// When neither value is positive, for example 0 and 0, there is no due mileage.
std::optional<double> nextDueMileage(double currentMileage, double interval) {
    if (interval > 0 || currentMileage > 0)
        return currentMileage + interval;
    return std::nullopt;
}

// A current mileage of 0 falls back to the initial one: 0 and 8000 give 8000.
double currentMileageAfterInitial(double currentMileage, double initialMileage) {
    return currentMileage == 0 ? initialMileage : currentMileage;
}

bool isValidPeriod(const QDate& from, const QDate& to) {
    if (!from.isValid())
        return true; // nothing, or an end alone
    // Both ends are needed and the end must fall after the start. A period that starts and ends on
    // the same day is refused.
    return to.isValid() && to > from;
}

int VehicleRegistry::count() const {
    return rows_.count();
}

bool VehicleRegistry::isTaken(const QString& mate, const QString& except) const {
    // With no exception a null is bound, so "CAST(? AS TEXT) IS NULL" holds and any row with this
    // registration counts as taken. Otherwise the row named by except is left out: saving "A" over
    // "A" is not taken.
    const QVariant other = except.isEmpty() ? QVariant() : QVariant(except);
    QSqlQuery query = store::runBound(
        base_,
        QStringLiteral("SELECT 1 FROM vehicule WHERE mate = ? AND (CAST(? AS TEXT) IS NULL OR mate <> ?)"),
        {mate, other, other});
    return query.next();
}

store::Problem VehicleRegistry::checkRegistration(const QString& mate, const QString& originalMate) const {
    // The registration is trimmed before it is checked and searched.
    if (mate.trimmed().isEmpty())
        return {QStringLiteral("mate"), tr("Entrez le nemuro de voitures")};
    if (isTaken(mate.trimmed(), originalMate))
        return {QStringLiteral("mate"), tr("Le nemuro de cette voiture existe déjà")};
    return {};
}

std::optional<store::Record> VehicleRegistry::load(const QString& mate) const {
    return rows_.load(mate);
}

int VehicleRegistry::position(const QString& mate) const {
    // Counts the rows with a smaller rowid, which gives the zero-based place in rowid order, the
    // order VehicleListModel reads. An unknown registration gives -1.
    QSqlQuery query =
        store::runBound(base_,
                        QStringLiteral("SELECT (SELECT count(*) FROM vehicule AS before WHERE "
                                       "before.rowid < vehicule.rowid) FROM vehicule WHERE mate = ?"),
                        {mate});
    return query.next() ? query.value(0).toInt() : -1;
}

store::Problem VehicleRegistry::problemWith(const store::Record& v, const QString& originalMate) const {
    store::Problem problems = checkRegistration(v.value(QStringLiteral("mate")).toString(), originalMate);
    problems.add(vehicleTable().check(v));
    // A value that does not hold a QDate counts as no date, so the period check passes for it.
    const auto date = [&](const char* column) {
        const QVariant value = v.value(QLatin1String(column));
        return value.typeId() == QMetaType::QDate ? value.toDate() : QDate();
    };
    for (const auto& [from, to] : {std::pair{"DA_db_as", "da_fi_as"}, std::pair{"da_db_sa", "da_fi_sc"}}) {
        // The problem is filed under the period's start column.
        if (!isValidPeriod(date(from), date(to)))
            problems.add({QLatin1String(from), tr("Date de fin est inférieure à la date de début")});
    }
    return problems;
}

store::Problem VehicleRegistry::save(store::Record v, const QString& originalMate) {
    v.insert(QStringLiteral("mate"), v.value(QStringLiteral("mate")).toString().trimmed());
    if (const store::Problem problem = problemWith(v, originalMate))
        return problem;
    // A vehicle being changed must still exist when it is saved.
    if (!originalMate.isEmpty() && !rows_.exists(originalMate))
        return store::Problem::of(tr("Ce véhicule n'existe plus."));
    // Its bookings follow a renamed vehicle, and they keep registrations of 12 characters at most.
    const QString renamed = v.value(QStringLiteral("mate")).toString();
    // Refused only when the vehicle is renamed, the new registration is longer than 12 characters,
    // and at least one booking holds the old one.
    if (!originalMate.isEmpty() && renamed != originalMate && renamed.size() > 12 &&
        store::runBound(base_, QStringLiteral("SELECT 1 FROM reservation WHERE mate = ?"), {originalMate})
            .next())
        return {QStringLiteral("mate"),
                tr("Ce véhicule est réservé : sa nouvelle immatricule ne peut avoir plus de 12 caractères.")};
    v.insert(QStringLiteral("choix"), true);

    store::Transaction write(base_);
    if (!write.isActive())
        return store::Problem::of(write.error());
    const auto failed = [](const QString& why) {
        return store::Problem::of(tr("Le véhicule n'a pas été enregistré : %1").arg(why));
    };
    // An empty originalMate means a new vehicle.
    if (const store::Problem problem =
            originalMate.isEmpty() ? rows_.insert(write, v) : rows_.change(write, v, originalMate))
        return problem;

    // A new registration follows the vehicle into its contracts, expenses and bookings; invoice lines keep
    // the registration they were printed with.
    const QString mate = v.value(QStringLiteral("mate")).toString();
    // A save that keeps the same registration changes nothing in the other tables.
    if (!originalMate.isEmpty() && mate != originalMate) {
        const struct {
            const char* table;
            const char* column;
        } carried[] = {{"CONTRAT_CLI", "mate"},
                       {"contrat_soc", "mate"},
                       {"Voiture_consomation", "cod_mat"},
                       {"reservation", "mate"}};
        // A single query is prepared again for each table and bound to the new and old
        // registrations.
        QSqlQuery query(base_.database());
        for (const auto& c : carried) {
            query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                              .arg(QLatin1String(c.table), QLatin1String(c.column)));
            query.addBindValue(mate);
            query.addBindValue(originalMate);
            // Returns before the commit, so none of the renaming is committed.
            if (!query.exec())
                return failed(store::explain(query.lastError()));
            write.touches(QLatin1String(c.table));
        }
    }
    if (!write.commit())
        return failed(write.error());
    return {};
}

QString VehicleRegistry::remove(const QString& mate) {
    // Returns the problem's message text. VehicleListModel::setData treats an empty text as
    // success.
    return rows_.remove(mate).message;
}

QString VehicleRegistry::setInService(const QString& mate, bool inService) {
    // Writes only the "choix" column of the vehicle mate.
    return rows_.update({{QStringLiteral("choix"), inService}}, mate).message;
}

} // namespace fleet
