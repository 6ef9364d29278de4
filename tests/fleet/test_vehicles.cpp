// The vehicle rules: next-due mileages, periods, registrations kept unique and carried when they change.
#include "fleet/vehicles.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using fleet::VehicleRegistry;
using store::Record;

namespace {

// Returns -1 when the query fails or returns no row, so a broken query never matches an expected
// count of 0 or more.
int countWhere(const store::Base& base, const QString& sql) {
    QSqlQuery query(base.database());
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Fails the running test with the driver's error text when the statement does not execute.
void exec(const store::Base& base, const QString& sql) {
    QSqlQuery query(base.database());
    QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
}

// The smallest record the tests save: a registration and a make.
Record named(const QString& mate) {
    return {{"mate", mate}, {"mode", "Renault Symbol"}};
}

} // namespace

// Drives VehicleRegistry and the free mileage and period rules directly against a fresh base, with
// no widgets.
class TestVehicles : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    void cleanup() {
        delete base_;
        delete folder_;
    }

    // Rows give current + interval, for example 12000 + 5000 = 17000. A zero interval gives the
    // current value. The row with both values at zero expects an empty result, written -1.
    void nextDueMileage_data() {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("next"); // -1: the shown value stays
        QTest::newRow("new vehicle, oil every 5000") << 12000.0 << 5000.0 << 17000.0;
        QTest::newRow("no mileage yet") << 0.0 << 5000.0 << 5000.0;
        QTest::newRow("interval emptied") << 12000.0 << 0.0 << 12000.0;
        QTest::newRow("nothing at all") << 0.0 << 0.0 << -1.0;
    }

    void nextDueMileage() {
        QFETCH(double, current);
        QFETCH(double, interval);
        QFETCH(double, next);
        const auto due = fleet::nextDueMileage(current, interval);
        // value_or(-1) maps the empty optional to the -1 written in the table.
        QCOMPARE(due.value_or(-1.0), next);
    }

    // A zero current mileage takes the initial one; a non-zero current mileage is kept.
    void currentMileageStartsAtTheInitialOne() {
        QCOMPARE(fleet::currentMileageAfterInitial(0, 12000), 12000.0);
        QCOMPARE(fleet::currentMileageAfterInitial(15300, 12000), 15300.0); // driven since: kept
    }

    // An end date alone is valid and a start alone is not. When both are set, the end must fall
    // strictly after the start, so the same day fails.
    void periods_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("valid");
        const QDate day(2024, 1, 1);
        QTest::newRow("both empty") << QDate() << QDate() << true;
        QTest::newRow("end only") << QDate() << day << true;
        QTest::newRow("start only") << day << QDate() << false;
        QTest::newRow("same day") << day << day << false;
        QTest::newRow("end after start") << day << day.addYears(1) << true;
        QTest::newRow("end before start") << day << day.addDays(-1) << false;
    }

    void periods() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, valid);
        QCOMPARE(fleet::isValidPeriod(from, to), valid);
    }

    // Registrations are compared without regard to case, and a quote is stored as an ordinary
    // character. The second argument of save is the vehicle's previous registration: renaming onto
    // another vehicle's registration is refused, while resaving under its own registration in
    // another case updates the row. That leaves 2 rows.
    void registrationsStayUnique() {
        VehicleRegistry registry(*base_);
        QCOMPARE(registry.save(named("16-ab-123")).message, QString());
        QVERIFY(registry.load("16-ab-123"));
        // another case is the same registration
        QCOMPARE(registry.save(named("16-AB-123")).message,
                 QString("Le nemuro de cette voiture existe déjà"));
        QCOMPARE(registry.save(named("O'Brien 7")).message, QString()); // a quote is just a character
        QVERIFY(registry.isTaken("o'brien 7"));
        QCOMPARE(registry.save(named("16-AB-123"), "O'Brien 7").message,
                 QString("Le nemuro de cette voiture existe déjà"));
        // its own registration, other case
        QCOMPARE(registry.save(named("16-AB-123"), "16-ab-123").message, QString());
        QCOMPARE(registry.count(), 2);
    }

    // Each row names the column set, the column blamed and the message. The limits are:
    // registration 15 characters, make 50 characters (50 Arabic letters pass, so characters are
    // counted), power up to 99, seats up to 9, a whitespace-only registration counted as empty,
    // and a period error blamed on its start column. A row with empty strings expects success.
    void valuesThatDoNotFitAreRefused_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("said");
        QTest::newRow("registration") << "mate" << QVariant(QString(16, 'X')) << "mate"
                                      << "« Immatricule » : 15 caractères au plus.";
        QTest::newRow("make") << "mode" << QVariant(QString(51, 'x')) << "mode"
                              << "« Marque » : 50 caractères au plus.";
        QTest::newRow("make, 50 Arabic letters") << "mode" << QVariant(QString(50, QChar(0x0628))) << ""
                                                 << "";
        QTest::newRow("power") << "forc" << QVariant(100) << "forc"
                               << "« La puissance » : deux chiffres au plus.";
        QTest::newRow("seats") << "nbr_pla" << QVariant(10) << "nbr_pla"
                               << "« Nbre de places » : un chiffre au plus.";
        QTest::newRow("insurance") << "da_fi_as" << QVariant(QDate(2024, 1, 1)) << "DA_db_as"
                                   << "Date de fin est inférieure à la date de début";
        QTest::newRow("empty registration") << "mate" << QVariant("  ") << "mate"
                                            << "Entrez le nemuro de voitures";
    }

    void valuesThatDoNotFitAreRefused() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, focus);
        QFETCH(QString, said);
        Record v = named("A-1");
        if (column == "da_fi_as") // a period that ends the day it starts
            v.insert("DA_db_as", QDate(2024, 1, 1));
        v.insert(column, value);
        const store::Problem problem = VehicleRegistry(*base_).save(v);
        QCOMPARE(problem.message, said);
        QCOMPARE(problem.column, focus); // the screen focuses that field
        // A refused save writes no row; an accepted one writes exactly one.
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM vehicule"), said.isEmpty() ? 1 : 0);
    }

    // save puts choix back to 1 and keeps columns the record does not carry (JOU, OBS, cat) while
    // it adds coul. setInService(false) clears choix again, and an empty string means success.
    void savePutsTheVehicleBackInServiceAndKeepsWhatTheRegisterDoesNotShow() {
        VehicleRegistry registry(*base_);
        QCOMPARE(registry.save(named("A-1")).message, QString());
        exec(*base_, "UPDATE vehicule SET choix = 0, JOU = 4500, OBS = 'climatisée', cat = 'B'");
        auto loaded = registry.load("A-1");
        QVERIFY(loaded && !loaded->value("choix").toBool());
        loaded->insert("coul", "Blanc");
        QCOMPARE(registry.save(*loaded, "A-1").message, QString());
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM vehicule WHERE choix = 1 AND JOU = 4500 AND "
                                    "OBS = 'climatisée' AND cat = 'B' AND coul = 'Blanc'"),
                 1);
        QCOMPARE(registry.setInService("A-1", false), QString());
        QVERIFY(!registry.load("A-1")->value("choix").toBool());
    }

    // A rename carries the registration into client and company contracts, consumption rows
    // (column cod_mat) and reservations. Invoices and pro-forma invoices keep the old
    // registration, and rows of other vehicles are left untouched.
    void aNewRegistrationFollowsTheVehicle() {
        VehicleRegistry registry(*base_);
        QCOMPARE(registry.save(named("AB-123")).message, QString());
        for (const char* sql :
             {"INSERT INTO CONTRAT_CLI (cod_cont, mate) VALUES ('26/00001', 'AB-123'), ('26/00002', "
              "'AB-123')",
              "INSERT INTO contrat_soc (cod_cont, mate) VALUES ('26/00001', 'AB-123')",
              "INSERT INTO Voiture_consomation (cod_mat, typ_con) VALUES ('AB-123', 'Pneus')",
              "INSERT INTO reservation (mate) VALUES ('AB-123')",
              "INSERT INTO Facture (mate) VALUES ('AB-123')",
              "INSERT INTO Facure_pro (mate) VALUES ('AB-123')",
              "INSERT INTO CONTRAT_CLI (cod_cont, mate) VALUES ('26/00003', 'XY-999')"})
            exec(*base_, sql);

        QCOMPARE(registry.save(named("AB-124"), "AB-123").message, QString());
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM CONTRAT_CLI WHERE mate = 'AB-124'"), 2);
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM contrat_soc WHERE mate = 'AB-124'"), 1);
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM Voiture_consomation WHERE cod_mat = 'AB-124'"), 1);
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM reservation WHERE mate = 'AB-124'"), 1);
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM CONTRAT_CLI WHERE mate = 'XY-999'"), 1);
        for (const char* table : {"Facture", "Facure_pro"})
            QCOMPARE(countWhere(*base_, QString("SELECT count(*) FROM %1 WHERE mate = 'AB-123'").arg(table)),
                     1);
    }

    // With a reservation on file, a new registration is limited to 12 characters: "AB-123-456789"
    // has 13 and is refused with the reservation left unchanged, while "AB-123-45678" has 12 and
    // is accepted and carried over.
    void aBookedVehicleKeepsARegistrationItsBookingsCanHold() {
        VehicleRegistry registry(*base_);
        QCOMPARE(registry.save(named("AB-123")).message, QString());
        exec(*base_, "INSERT INTO reservation (mate) VALUES ('AB-123')");
        const store::Problem problem = registry.save(named("AB-123-456789"), "AB-123");
        QCOMPARE(problem.column, QString("mate"));
        QCOMPARE(
            problem.message,
            QString(
                "Ce véhicule est réservé : sa nouvelle immatricule ne peut avoir plus de 12 caractères."));
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM reservation WHERE mate = 'AB-123'"), 1);
        QCOMPARE(registry.save(named("AB-123-45678"), "AB-123").message, QString());
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM reservation WHERE mate = 'AB-123-45678'"), 1);
    }

    // UPDATE is made to fail on the last table to be carried. The save reports the error, and the
    // vehicle keeps its old registration and null colour, and its contract still names AB-123, so
    // nothing from the save is left applied.
    void aRenameThatCannotBeCarriedChangesNothing() {
        VehicleRegistry registry(*base_);
        QCOMPARE(registry.save(named("AB-123")).message, QString());
        exec(*base_, "INSERT INTO CONTRAT_CLI (cod_cont, mate) VALUES ('26/00001', 'AB-123')");
        exec(*base_, "INSERT INTO Voiture_consomation (cod_mat) VALUES ('AB-123')");
        // The last table refuses the change: the vehicle and the contracts must stay as they were.
        QVERIFY(testing::refuseWrites(*base_, "Voiture_consomation", "UPDATE"));
        Record v = named("AB-124");
        v.insert("coul", "Rouge");
        const QString problem = registry.save(v, "AB-123").message;
        QVERIFY2(problem.startsWith("Le véhicule n'a pas été enregistré : "), qPrintable(problem));
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM vehicule WHERE mate = 'AB-123' AND coul IS NULL"),
                 1);
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM CONTRAT_CLI WHERE mate = 'AB-123'"), 1);
    }

    // remove returns an empty string on success. It deletes the vehicle row even though a contract
    // names it, and the contract stays.
    void deletingLeavesContractsAlone() {
        VehicleRegistry registry(*base_);
        Record v = named("AB-123");
        v.insert("despo", false);
        QCOMPARE(registry.save(v).message, QString());
        exec(*base_, "INSERT INTO CONTRAT_CLI (cod_cont, mate, kelo_arr) VALUES ('26/00001', 'AB-123', 0)");
        QCOMPARE(registry.remove("AB-123"), QString());
        QCOMPARE(registry.count(), 0);
        QCOMPARE(countWhere(*base_, "SELECT count(*) FROM CONTRAT_CLI"), 1);
    }
};

// No QApplication with widgets is needed, since nothing here is shown.
QTEST_GUILESS_MAIN(TestVehicles)
#include "test_vehicles.moc"
