// The fleet's alerts: the due rules as one table of cases (the board's counts and the lists' rows agree),
// the dashboard's rows shown and hidden, the board armed again when a list closes, a failure said once,
// and the vehicles-out panels for a client's and a company's contract.
#include "fleet/alert_board.h"
#include "fleet/alert_list.h"
#include "fleet/alerts.h"
#include "shell/main_window.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/record_grid.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

using fleet::Alert;
using fleet::Alerts;

// Declaring the metatype lets QList<Alert> serve as a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<fleet::Alert>)

class TestAlerts : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    // The day lengths in the cases are measured from this fixed day: 2027-01-01 is 20 days after
    // it, and 2026-12-02 is 10 days before it.
    const QDate today_{2026, 12, 12};

    void run(const QString& sql) const { testing::execute(*base_, sql); }
    // Gathers the first column of each row of one alert's list, in the order the query returns
    // them, for today_.
    QStringList listed(Alert alert) const {
        QStringList registrations;
        for (QSqlQuery query = Alerts(*base_).list(alert, today_); query.next();)
            registrations << query.value(0).toString();
        return registrations;
    }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // One vehicle, in service and available unless the case says otherwise; which alerts it falls under.
    void dueRules_data() {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QList<Alert>>("due");
        // The vehicle starts out available, so Available is due in every row except out.
        const QList<Alert> available{Alert::Available};
        QTest::newRow("nothing due") << "" << available;
        QTest::newRow("out") << "despo = 0" << QList<Alert>{Alert::Out};
        // choix = 0 still counts the vehicle as Available but leaves it out of that list, which
        // dueRules works out through inService.
        QTest::newRow("available, out of service") << "choix = 0" << available; // counted, not listed
        // A margin of 0 turns the chain alert off even when the mileage has been reached.
        QTest::newRow("chain margin 0") << "ale_che = 0, c_kelo_act = 40400, c_pro_kelo = 40400" << available;
        // The chain alert is due when c_pro_kelo − c_kelo_act is no more than ale_che. Here 40400
        // − 40000 leaves 400, so a margin of 400 or 500 is due and one of 300 is not, and a
        // vehicle already past 40400 is due too.
        QTest::newRow("chain left = margin") << "ale_che = 400, c_kelo_act = 40000, c_pro_kelo = 40400"
                                             << QList<Alert>{Alert::Available, Alert::Chain};
        QTest::newRow("chain 500 before 400 left") << "ale_che = 500, c_kelo_act = 40000, c_pro_kelo = 40400"
                                                   << QList<Alert>{Alert::Available, Alert::Chain};
        QTest::newRow("chain passed") << "ale_che = 400, c_kelo_act = 41000, c_pro_kelo = 40400"
                                      << QList<Alert>{Alert::Available, Alert::Chain};
        QTest::newRow("chain far") << "ale_che = 300, c_kelo_act = 40000, c_pro_kelo = 40400" << available;
        // The oil alert follows the same rule with z_pro_kelo and Ale_vid: 40500 − 40000 leaves
        // 500, which is within 500.
        QTest::newRow("oil left = margin") << "Ale_vid = 500, c_kelo_act = 40000, z_pro_kelo = 40500"
                                           << QList<Alert>{Alert::Available, Alert::Oil};
        QTest::newRow("oil margin 0") << "Ale_vid = 0, c_kelo_act = 41000, z_pro_kelo = 40500" << available;
        // Insurance is due when the days left up to da_fi_as are no more than alr_as. An end date
        // already passed is due even with margin 0; 20 days is due at margin 20 but not at 19; and
        // a NULL end date is never due.
        QTest::newRow("insurance ends today, margin 0")
            << "da_fi_as = '2026-12-12', alr_as = 0" << QList<Alert>{Alert::Available, Alert::Insurance};
        QTest::newRow("insurance ended")
            << "da_fi_as = '2026-11-30', alr_as = 0" << QList<Alert>{Alert::Available, Alert::Insurance};
        QTest::newRow("insurance in 20 days, margin 20")
            << "da_fi_as = '2027-01-01', alr_as = 20" << QList<Alert>{Alert::Available, Alert::Insurance};
        QTest::newRow("insurance in 20 days, margin 19")
            << "da_fi_as = '2027-01-01', alr_as = 19" << available;
        QTest::newRow("insurance without end date") << "da_fi_as = NULL, alr_as = 30" << available;
        // Inspection follows the insurance rule with da_fi_sc and alr_sc.
        QTest::newRow("inspection in 20 days, margin 20")
            << "da_fi_sc = '2027-01-01', alr_sc = 20" << QList<Alert>{Alert::Available, Alert::Inspection};
        QTest::newRow("inspection without end date") << "da_fi_sc = NULL, alr_sc = 30" << available;
    }

    void dueRules() {
        QFETCH(QString, columns);
        QFETCH(QList<Alert>, due);
        run("INSERT INTO vehicule (mate, mode, type, coul, choix, despo) VALUES ('16-123-45', 'Symbol', "
            "'Berline', "
            "'Blanc', 1, 1)");
        if (!columns.isEmpty())
            run("UPDATE vehicule SET " + columns);
        // Whether the vehicle is in service is read from the case's own column text.
        const bool inService = !columns.contains("choix = 0");
        QString problem;
        const auto counts = Alerts(*base_).counts(today_, &problem);
        // counts fails with problem filled in, and the test stops on that text.
        QVERIFY2(counts, qPrintable(problem));
        for (Alert alert : fleet::allAlerts) {
            const bool counted = due.contains(alert);
            // The counts are indexed by the alert's value. Each one must be exactly 1 or 0, and
            // its list must agree, except Available for a vehicle out of service.
            QCOMPARE((*counts)[std::size_t(alert)], counted ? 1 : 0);
            const bool shownInList = counted && (alert != Alert::Available || inService);
            QCOMPARE(listed(alert), shownInList ? QStringList{"16-123-45"} : QStringList{});
        }
    }

    void daysLeftAreListed() {
        // Both rows are due: A has 20 days left within a margin of 30, and B ended 10 days ago
        // with a margin of 0. nbrjoure carries the signed day count.
        run("INSERT INTO vehicule (mate, despo, da_fi_as, alr_as) VALUES ('A', 1, '2027-01-01', 30), "
            "('B', 1, '2026-12-02', 0)");
        QSqlQuery query = Alerts(*base_).list(Alert::Insurance, today_);
        QVERIFY(query.next());
        QCOMPARE(query.value("nbrjoure").toInt(), 20);
        QVERIFY(query.next());
        QCOMPARE(query.value("nbrjoure").toInt(), -10);
    }

    // The rows appear with their counts once the board is refreshed; a row at 0 stays hidden.
    void boardRows() {
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        window.refreshAlerts();
        for (Alert alert : fleet::allAlerts)
            QVERIFY(!window.alertBoard()->isShown(alert));
        run("INSERT INTO vehicule (mate, despo, choix, ale_che, c_kelo_act, c_pro_kelo) VALUES "
            "('A', 0, 1, 0, 0, 0), ('B', 0, 1, 0, 0, 0), ('C', 1, 0, 100, 1000, 1050)");
        window.refreshAlerts();
        QVERIFY(window.alertBoard()->isShown(Alert::Out));
        QCOMPARE(window.alertBoard()->countText(Alert::Out), QString("2"));
        QCOMPARE(window.alertBoard()->countText(Alert::Available), QString("1"));
        QCOMPARE(window.alertBoard()->countText(Alert::Chain), QString("1"));
        QVERIFY(!window.alertBoard()->isShown(Alert::Oil));
        QVERIFY(!window.alertBoard()->isShown(Alert::Insurance));
        QVERIFY(!window.alertBoard()->isShown(Alert::Departures));

        // A row's picture opens its list; closing the list arms the board again.
        QString caption;
        // The handler records the title of the modal list. The click below returns once that list
        // has ended, and only then is alertsArmed checked.
        testing::whileModal([&](QWidget* modal) { caption = modal->windowTitle(); });
        window.alertBoard()->picture(Alert::Chain)->click();
        QCOMPARE(caption, QString("Changement Achant"));
        QVERIFY(window.alertsArmed());
    }

    // The counts and the lists never read a photo: the counts read their indexes alone, the lists the
    // columns stored before the photo. Counted in pages SQLite had to read from the file, the cache emptied
    // first.
    void countsSkipPhotos() {
        if (testing::testedEngine == store::Engine::Postgres)
            QSKIP("Counts SQLite's own page reads of a file base");
        // Each photo is 3 MiB, so reading even one would cost far more pages than the limit of 100
        // allows.
        const QByteArray photo(3 * 1024 * 1024, 'J');
        for (const char* mate : {"A", "B"}) {
            QSqlQuery insert(base_->database());
            insert.prepare("INSERT INTO vehicule (mate, choix, despo, ale_che, c_pro_kelo, c_kelo_act, "
                           "da_fi_as, alr_as, "
                           "PHOTO) VALUES (?, 1, 1, 500, 10000, 9800, '2026-12-20', 10, ?)");
            insert.addBindValue(QString(mate));
            insert.addBindValue(photo);
            QVERIFY(insert.exec());
        }
        const QString path = base_->filePath();
        delete base_;
        base_ = new store::Base;
        // Reopening the base drops whatever the inserts left cached.
        QCOMPARE(base_->open(path), QString());
        // Qt's SQLite driver hands back its sqlite3 pointer inside a QVariant, and the page
        // counters below are read from it.
        auto* handle = *static_cast<sqlite3* const*>(base_->database().driver()->handle().constData());
        QVERIFY(handle);
        // shrink_memory empties the page cache, so every page the counts need is read from the
        // file and counted as a miss.
        QVERIFY(QSqlQuery(base_->database()).exec("PRAGMA shrink_memory"));
        int missed = 0, highest = 0;
        // The last argument of 1 resets the miss counter after reading it, and the later call with
        // 0 reads the total without resetting.
        QCOMPARE(sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &missed, &highest, 1), SQLITE_OK);
        QString problem;
        const auto counts = Alerts(*base_).counts(today_, &problem);
        QVERIFY2(counts, qPrintable(problem));
        // Both vehicles are due: the chain has 10000 − 9800 = 200 km left within 500, and the
        // insurance ends 8 days after today_, within 10.
        QCOMPARE((*counts)[std::size_t(Alert::Chain)], 2);
        QCOMPARE((*counts)[std::size_t(Alert::Insurance)], 2);
        QCOMPARE(sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &missed, &highest, 0), SQLITE_OK);
        QVERIFY2(missed < 100, qPrintable(QString("%1 pages read for the counts").arg(missed)));
        QVERIFY(QSqlQuery(base_->database()).exec("PRAGMA shrink_memory"));
        QCOMPARE(sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &missed, &highest, 1), SQLITE_OK);
        for (const Alert alert : {Alert::Available, Alert::Chain, Alert::Insurance})
            QCOMPARE(listed(alert).size(), 2);
        QCOMPARE(sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &missed, &highest, 0), SQLITE_OK);
        QVERIFY2(missed < 100, qPrintable(QString("%1 pages read for the lists").arg(missed)));
    }

    // The bookings leaving on the day: counted and listed with their customer, whatever else is booked.
    void departuresOfTheDay_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("listed"); // registration, customer's name
        // Only bookings whose dat_res is the day leave on it. The C booking that began the day
        // before is still out on today_ but is not listed. A client shows as its nom and prenom,
        // and a company as its nom_soc, in the nom column.
        QTest::newRow("today") << today_ << QStringList{"A BENALI AMINE", "B SONATRACH"};
        QTest::newRow("tomorrow") << today_.addDays(1) << QStringList{"C HADJ SARA"};
        QTest::newRow("a day without") << today_.addDays(2) << QStringList{};
    }

    void departuresOfTheDay() {
        QFETCH(QDate, day);
        QFETCH(QStringList, listed);
        run("INSERT INTO vehicule (mate, mode, despo) VALUES ('A', 'Symbol', 1), ('B', 'Logan', 1), "
            "('C', 'Picanto', 1)");
        run("INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'BENALI', 'AMINE'), "
            "('P\\0002', 'HADJ', 'SARA')");
        run("INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SONATRACH')");
        // Leaving today (two), tomorrow, and one that left yesterday and is still out today.
        run("INSERT INTO reservation (mate, cod_cli, dat_res, dat_fin) VALUES "
            "('A', 'P\\0001', '2026-12-12', '2026-12-15'), ('B', 'S\\0001', '2026-12-12', '2026-12-13'), "
            "('C', 'P\\0002', '2026-12-13', '2026-12-20'), ('C', 'P\\0001', '2026-12-11', '2026-12-13')");
        QString problem;
        const auto counts = Alerts(*base_).counts(day, &problem);
        QVERIFY2(counts, qPrintable(problem));
        // The board's count must equal the number of rows listed.
        QCOMPARE((*counts)[std::size_t(Alert::Departures)], listed.size());
        QStringList rows;
        for (QSqlQuery query = Alerts(*base_).list(Alert::Departures, day); query.next();) {
            QCOMPARE(query.value("dat_res").toString(), day.toString(Qt::ISODate));
            rows << query.value("mate").toString() + ' ' + query.value("nom").toString();
        }
        QCOMPARE(rows, listed);
    }

    // A failing count is said once; the board is not armed again by it.
    void failureSaidOnce() {
        shell::MainWindow window(folder_->workspace(), *base_);
        // With vehicule renamed, the count query fails, which makes refreshAlerts show its message
        // and leave the board unarmed.
        run("ALTER TABLE vehicule RENAME TO vehicule_old");
        window.refreshAlerts();
        QVERIFY(prompter_->lastText().startsWith("Les alertes du parc n'ont pas pu être calculées"));
        QVERIFY(!window.alertsArmed());
        // The table's name is put back before cleanup.
        run("ALTER TABLE vehicule_old RENAME TO vehicule");
    }

    void vehiclesOutPanels() {
        run("INSERT INTO vehicule (mate, mode, despo) VALUES ('A', 'Symbol', 0), ('B', 'Logan', 0), "
            "('C', 'Picanto', 0)");
        run("INSERT INTO client (cod_cli, nom, prenom, gsm) VALUES ('P\\0001', 'BENALI', 'AMINE', "
            "'0550123456')");
        run("INSERT INTO Societe (cod_soc, res_soc, adr_soc) VALUES ('S\\0001', 'SARL EL BAHIA', 'ORAN')");
        // 26/00001 is open, with kelo_arr at 0. 25/00009 came back with kelo_arr equal to
        // kelo_dem, so it is not open.
        run("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, dat_con, jou_deb, jou_fin, joure, kelo_dem, "
            "kelo_arr) "
            "VALUES ('26/00001', 'A', 'P\\0001', '2026-12-01', '2026-12-01', '2026-12-04', 3, 1000, 0), "
            "('25/00009', 'A', 'P\\0001', '2025-01-01', '2025-01-01', '2025-01-02', 1, 900, 900)");
        // The company contract reuses the number 26/00001 for vehicle B and is open with kelo_arr
        // NULL.
        run("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, dat_con, joure, kelo_dem, kelo_arr) VALUES "
            "('26/00001', 'B', 'S\\0001', '2026-12-05', 5, 3000, NULL)");
        fleet::AlertList list(*base_, Alert::Out, today_);
        // The footer gives the three rows as two digits.
        QCOMPARE(list.grid()->footer(), QString("03"));
        // A: the client's contract (the one returned with equal mileage is not open).
        QCOMPARE(list.shown("cod_cont"), QString("26/00001"));
        QCOMPARE(list.shown("dat_con"), QString("01/12/2026"));
        QCOMPARE(list.shown("nom"), QString("BENALI"));
        QCOMPARE(list.shown("res_soc"), QString());
        // B: the company's.
        list.grid()->setCurrentRow(1);
        QCOMPARE(list.shown("joure"), QString("5"));
        QCOMPARE(list.shown("res_soc"), QString("SARL EL BAHIA"));
        QCOMPARE(list.shown("nom"), QString());
        // C: out with no contract.
        list.grid()->setCurrentRow(2);
        // A vehicle out with no contract shows zero placeholders instead of blanks.
        QCOMPARE(list.shown("cod_cont"), QString("00000000"));
        QCOMPARE(list.shown("jou_deb"), QString("00/00/0000"));
        QVERIFY(list.findChild<QWidget*>("severalOpen")->isHidden());

        // Two open contracts for one vehicle: the newest, and a word about it.
        run("UPDATE CONTRAT_CLI SET kelo_arr = 0 WHERE cod_cont = '25/00009'");
        // With kelo_arr 0, the 2025 contract is open too. The list keeps the newest contract and
        // shows the severalOpen notice.
        fleet::AlertList again(*base_, Alert::Out, today_);
        QCOMPARE(again.shown("cod_cont"), QString("26/00001"));
        QVERIFY(!again.findChild<QWidget*>("severalOpen")->isHidden());
    }
};

QTEST_MAIN(TestAlerts)
#include "test_alerts.moc"
