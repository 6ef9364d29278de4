#include "fleet/vehicles.h"

#include "store/formats.h"
#include "store/schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace fleet {

namespace {

QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(store::formats::isoDate(date)) : QVariant();
}

QVariant optionalValue(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant();
}

std::optional<qint64> optionalFrom(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

Vehicle fromQuery(const QSqlQuery& query) {
    Vehicle v;
    v.id = query.value(QStringLiteral("rowid")).toLongLong();
    v.mate = query.value(QStringLiteral("mate")).toString();
    v.n_sha = query.value(QStringLiteral("n_sha")).toString();
    v.type = query.value(QStringLiteral("type")).toString();
    v.mode = query.value(QStringLiteral("mode")).toString();
    v.coul = query.value(QStringLiteral("coul")).toString();
    v.carb = query.value(QStringLiteral("carb")).toString();
    v.forc = optionalFrom(query.value(QStringLiteral("forc")));
    v.nbr_pla = optionalFrom(query.value(QStringLiteral("nbr_pla")));
    v.despo = query.value(QStringLiteral("despo")).toInt() != 0;
    v.choix = query.value(QStringLiteral("choix")).toInt() != 0;
    v.photo = query.value(QStringLiteral("PHOTO")).toByteArray();
    v.insuranceFrom = store::formats::fromIso(query.value(QStringLiteral("DA_db_as")).toString());
    v.insuranceTo = store::formats::fromIso(query.value(QStringLiteral("da_fi_as")).toString());
    v.inspectionFrom = store::formats::fromIso(query.value(QStringLiteral("da_db_sa")).toString());
    v.inspectionTo = store::formats::fromIso(query.value(QStringLiteral("da_fi_sc")).toString());
    v.insuranceAlert = optionalFrom(query.value(QStringLiteral("alr_as")));
    v.inspectionAlert = optionalFrom(query.value(QStringLiteral("alr_sc")));
    v.initialMileage = query.value(QStringLiteral("c_kelo_ini")).toDouble();
    v.currentMileage = query.value(QStringLiteral("c_kelo_act")).toDouble();
    v.chainInterval = query.value(QStringLiteral("c_nbr_kelo")).toDouble();
    v.chainNextDue = query.value(QStringLiteral("c_pro_kelo")).toDouble();
    v.chainAlert = query.value(QStringLiteral("ale_che")).toLongLong();
    v.oilInterval = query.value(QStringLiteral("z_nbr_kelo")).toDouble();
    v.oilNextDue = query.value(QStringLiteral("z_pro_kelo")).toDouble();
    v.oilAlert = query.value(QStringLiteral("Ale_vid")).toLongLong();
    return v;
}

const QString selectVehicle = QStringLiteral("SELECT rowid, * FROM vehicule ");

} // namespace

std::optional<double> nextDueMileage(double currentMileage, double interval) {
    if (interval > 0 || currentMileage > 0)
        return currentMileage + interval;
    return std::nullopt;
}

double currentMileageAfterInitial(double currentMileage, double initialMileage) {
    return currentMileage == 0 ? initialMileage : currentMileage;
}

bool isValidPeriod(const QDate& from, const QDate& to) {
    if (!from.isValid())
        return true; // nothing, or an end alone
    return to.isValid() && to > from;
}

int VehicleRegistry::count() const {
    QSqlQuery query(base_.database());
    if (!query.exec(QStringLiteral("SELECT count(*) FROM vehicule")) || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool VehicleRegistry::isTaken(const QString& mate, qint64 except) const {
    QSqlQuery query(base_.database());
    query.prepare(QStringLiteral("SELECT count(*) FROM vehicule WHERE mate = ? AND rowid <> ?"));
    query.addBindValue(mate);
    query.addBindValue(except);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

std::optional<Vehicle> VehicleRegistry::load(qint64 id) const {
    QSqlQuery query(base_.database());
    query.prepare(selectVehicle + QStringLiteral("WHERE rowid = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return fromQuery(query);
}

std::optional<Vehicle> VehicleRegistry::loadByRegistration(const QString& mate) const {
    QSqlQuery query(base_.database());
    query.prepare(selectVehicle + QStringLiteral("WHERE mate = ?"));
    query.addBindValue(mate);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return fromQuery(query);
}

QString VehicleRegistry::problemWith(const Vehicle& v) const {
    if (v.mate.trimmed().isEmpty())
        return tr("Entrez le nemuro de voitures");
    if (isTaken(v.mate, v.id))
        return tr("Le nemuro de cette voiture existe déjà");
    const struct {
        const QString& value;
        const char* column;
        const char* label;
    } texts[] = {
        {v.mate, "mate", QT_TR_NOOP("Immatricule")},   {v.n_sha, "n_sha", QT_TR_NOOP("N° de serie")},
        {v.type, "type", QT_TR_NOOP("Type Vehicule")}, {v.mode, "mode", QT_TR_NOOP("Marque")},
        {v.coul, "coul", QT_TR_NOOP("Couleur")},       {v.carb, "carb", QT_TR_NOOP("Energie")},
    };
    for (const auto& text : texts) {
        const int limit = store::schema::textLimit(QStringLiteral("vehicule"), QLatin1String(text.column));
        if (limit > 0 && text.value.size() > limit)
            return tr("« %1 » : %2 caractères au plus.").arg(tr(text.label)).arg(limit);
    }
    if (v.forc && (*v.forc < 0 || *v.forc > 99))
        return tr("« %1 » : deux chiffres au plus.").arg(tr("La puissance"));
    if (v.nbr_pla && (*v.nbr_pla < 0 || *v.nbr_pla > 9))
        return tr("« %1 » : un chiffre au plus.").arg(tr("Nbre de places"));
    if (!isValidPeriod(v.insuranceFrom, v.insuranceTo) || !isValidPeriod(v.inspectionFrom, v.inspectionTo))
        return tr("Date de fin est inférieure à la date de début");
    return {};
}

QString VehicleRegistry::save(Vehicle& v) {
    if (const QString problem = problemWith(v); !problem.isEmpty())
        return problem;
    std::optional<Vehicle> before;
    if (v.id != 0) {
        before = load(v.id);
        if (!before)
            return tr("Ce véhicule n'existe plus.");
    }

    store::Transaction write(base_);
    if (!write.isActive())
        return write.error();
    QSqlQuery query(base_.database());
    const QString columns = QStringLiteral(
        "mate = :mate, n_sha = :n_sha, type = :type, mode = :mode, coul = :coul, forc = :forc, carb = :carb, "
        "nbr_pla = :nbr_pla, choix = 1, PHOTO = :photo, despo = :despo, DA_db_as = :DA_db_as, "
        "da_fi_as = :da_fi_as, da_db_sa = :da_db_sa, da_fi_sc = :da_fi_sc, alr_as = :alr_as, alr_sc = "
        ":alr_sc, "
        "c_kelo_ini = :c_kelo_ini, c_kelo_act = :c_kelo_act, c_nbr_kelo = :c_nbr_kelo, "
        "c_pro_kelo = :c_pro_kelo, ale_che = :ale_che, z_nbr_kelo = :z_nbr_kelo, z_pro_kelo = :z_pro_kelo, "
        "Ale_vid = :Ale_vid");
    qint64 id = v.id;
    if (!before) {
        // A new row first, then the same assignment as a change: one list of columns for both.
        if (!query.exec(QStringLiteral("INSERT INTO vehicule (choix) VALUES (1)")))
            return tr("Le véhicule n'a pas été enregistré : %1").arg(query.lastError().text());
        id = query.lastInsertId().toLongLong();
    }
    query.prepare(QStringLiteral("UPDATE vehicule SET ") + columns + QStringLiteral(" WHERE rowid = :id"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":mate"), v.mate);
    query.bindValue(QStringLiteral(":n_sha"), v.n_sha);
    query.bindValue(QStringLiteral(":type"), v.type);
    query.bindValue(QStringLiteral(":mode"), v.mode);
    query.bindValue(QStringLiteral(":coul"), v.coul);
    query.bindValue(QStringLiteral(":forc"), optionalValue(v.forc));
    query.bindValue(QStringLiteral(":carb"), v.carb);
    query.bindValue(QStringLiteral(":nbr_pla"), optionalValue(v.nbr_pla));
    query.bindValue(QStringLiteral(":photo"),
                    v.photo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(v.photo));
    query.bindValue(QStringLiteral(":despo"), v.despo ? 1 : 0);
    query.bindValue(QStringLiteral(":DA_db_as"), dateValue(v.insuranceFrom));
    query.bindValue(QStringLiteral(":da_fi_as"), dateValue(v.insuranceTo));
    query.bindValue(QStringLiteral(":da_db_sa"), dateValue(v.inspectionFrom));
    query.bindValue(QStringLiteral(":da_fi_sc"), dateValue(v.inspectionTo));
    query.bindValue(QStringLiteral(":alr_as"), optionalValue(v.insuranceAlert));
    query.bindValue(QStringLiteral(":alr_sc"), optionalValue(v.inspectionAlert));
    query.bindValue(QStringLiteral(":c_kelo_ini"), v.initialMileage);
    query.bindValue(QStringLiteral(":c_kelo_act"), v.currentMileage);
    query.bindValue(QStringLiteral(":c_nbr_kelo"), v.chainInterval);
    query.bindValue(QStringLiteral(":c_pro_kelo"), v.chainNextDue);
    query.bindValue(QStringLiteral(":ale_che"), v.chainAlert);
    query.bindValue(QStringLiteral(":z_nbr_kelo"), v.oilInterval);
    query.bindValue(QStringLiteral(":z_pro_kelo"), v.oilNextDue);
    query.bindValue(QStringLiteral(":Ale_vid"), v.oilAlert);
    if (!query.exec())
        return tr("Le véhicule n'a pas été enregistré : %1").arg(query.lastError().text());
    write.touches(QStringLiteral("vehicule"));

    // A new registration follows the vehicle into its contracts and expenses; reservations and invoice lines
    // keep the registration they were made with.
    if (before && before->mate != v.mate) {
        const struct {
            const char* table;
            const char* column;
        } carried[] = {{"CONTRAT_CLI", "mate"}, {"contrat_soc", "mate"}, {"Voiture_consomation", "cod_mat"}};
        for (const auto& c : carried) {
            query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                              .arg(QLatin1String(c.table), QLatin1String(c.column)));
            query.addBindValue(v.mate);
            query.addBindValue(before->mate);
            if (!query.exec())
                return tr("Le véhicule n'a pas été enregistré : %1").arg(query.lastError().text());
            write.touches(QLatin1String(c.table));
        }
    }
    if (!write.commit())
        return tr("Le véhicule n'a pas été enregistré : %1").arg(write.error());
    v.id = id;
    v.choix = true;
    return {};
}

QString VehicleRegistry::remove(qint64 id) {
    store::Transaction write(base_);
    QSqlQuery query(base_.database());
    query.prepare(QStringLiteral("DELETE FROM vehicule WHERE rowid = ?"));
    query.addBindValue(id);
    if (!query.exec())
        return query.lastError().text();
    write.touches(QStringLiteral("vehicule"));
    return write.commit() ? QString() : write.error();
}

QString VehicleRegistry::setInService(qint64 id, bool inService) {
    store::Transaction write(base_);
    QSqlQuery query(base_.database());
    query.prepare(QStringLiteral("UPDATE vehicule SET choix = ? WHERE rowid = ?"));
    query.addBindValue(inService ? 1 : 0);
    query.addBindValue(id);
    if (!query.exec())
        return query.lastError().text();
    write.touches(QStringLiteral("vehicule"));
    return write.commit() ? QString() : write.error();
}

} // namespace fleet
