// Rental contracts: the numbering, the checks of the opening dialog, the price, the save (new, changed,
// refused when another contract took the number or the vehicle), the printed contract's data, and the
// dialog and the sheet as the agency uses them.
#include "contracts/contract_sheet.h"
#include "contracts/contracts.h"
#include "contracts/opening_dialog.h"
#include "customers/agency.h"
#include "customers/customer_file_screen.h"
#include "reports/preview_dialog.h"
#include "shell/main_window.h"
#include "store/dialect.h"
#include "store/formats.h"
#include "store/schema.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"

#include "store/schema.h"
#include <QComboBox>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>
#include <QToolButton>

#include <QtTest>

#include <atomic>
#include <thread>

using contracts::ContractDraft;
using contracts::Contracts;
using contracts::Kind;
using Button = widgets::Prompter::Button;

// Registers Kind with Qt's meta-type system so it can be a QTest data column in
// printedContract_data.
Q_DECLARE_METATYPE(contracts::Kind)

class TestContracts : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Created in init and deleted in cleanup, which QtTest runs around every test function and
    // every data row, so each starts on a new base in a new workspace.
    store::Base* base_ = nullptr;
    // Prompts go through this prompter. Answers are queued with answer() before the action that
    // prompts, lastText holds the last prompt's text, and cleanup fails if it counted an
    // unexpected prompt.
    testing::ScriptedPrompter* prompter_ = nullptr;

    // Runs a query on the test base through the helper and returns its value, as the count and
    // column checks below read it.
    QVariant value(const QString& sql) const { return testing::valueOf(*base_, sql); }
    void run(const QString& sql) const { testing::execute(*base_, sql); }
    // Inserts one row per number with only cod_cont set. The number is bound as a parameter and
    // the table name is spliced in. This fills the numbering without building whole contracts.
    void storeNumbers(const QString& table, const QStringList& numbers) const {
        for (const QString& number : numbers)
            testing::valueOf(*base_, QString("INSERT INTO %1 (cod_cont) VALUES (?)").arg(table), {number});
    }
    // The default draft is number 23/00001 for vehicle 16-123-45, which init leaves available at
    // 45200 km, with the customer code from init's row for the kind. It runs from 10 to 13 May
    // 2023 (3 days) at 2500 a day, so the total is 7500.
    ContractDraft newContract(Kind kind = Kind::Individual) const {
        ContractDraft draft;
        draft.kind = kind;
        draft.number = "23/00001";
        draft.vehicle = "16-123-45";
        draft.customer = kind == Kind::Individual ? "P\\0001" : "S\\0001";
        draft.start = QDate(2023, 5, 10);
        draft.end = QDate(2023, 5, 13);
        draft.contractDate = QDate(2023, 5, 10);
        draft.pricePerDay = 2500;
        return draft;
    }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // Every test starts from a freshly created base in the temporary workspace.
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        // Four vehicles cover the cases. 16-123-45 and 05-222-16 have choix 1 and despo 1.
        // 31-777-16 has despo 0 and 09-555-31 has choix 0, and the dialog must offer only the
        // first two.
        run("INSERT INTO vehicule (mate, mode, choix, despo, c_kelo_act) VALUES "
            "('16-123-45', 'Renault Symbol', 1, 1, 45200), ('31-777-16', 'Peugeot 208', 1, 0, 12000), "
            "('09-555-31', 'Dacia Logan', 0, 1, 80000), ('05-222-16', 'Kia Picanto', 1, 1, 3000)");
        // The backslash is doubled for C++, so the stored code is P\0001, the same as
        // newContract's customer.
        run("INSERT INTO client (cod_cli, nom, prenom, adre) VALUES ('P\\0001', 'بن علي', 'أمين', "
            "'5 نهج الصومام، وهران')");
        run("INSERT INTO Societe (cod_soc, nom_soc, mat_soc) VALUES ('S\\0001', 'SONATRACH', "
            "'000016001234567')");
        // Driver 007: his lei_che, ORAN, shows on the sheet when he is chosen, and HADJ prints on
        // a contract with a driver.
        run("INSERT INTO Chauffeur (cod_che, nom_che, pre_che, lei_che, dat_che) VALUES "
            "('007', 'HADJ', 'KARIM', 'ORAN', '13/05/1980')");
        // The agency record must save without a message before any test runs.
        QCOMPARE(customers::Agency(*base_).save({{"nom_com", "SAHEL AUTO"}, {"WILAYA", "ORAN"}}).message,
                 QString());
    }

    void cleanup() {
        // Checked before anything is deleted, so a prompt that no test scripted fails the test
        // that raised it.
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Each row stores numbers in both tables, then asks for a proposal dated today. A proposal
    // takes today's two-digit year and the highest five-digit part among well-formed numbers of
    // any year, plus one. When that highest part is 99999, the lowest unused part is offered, with
    // a notice for the individual kind.
    void numbering_data() {
        QTest::addColumn<QStringList>("individual");
        QTest::addColumn<QStringList>("company");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("proposedIndividual"); // empty: refused
        QTest::addColumn<QString>("proposedCompany");
        QTest::addColumn<QString>("noticeIndividual"); // what the user is told of the proposal
        QTest::newRow("empty tables") << QStringList{} << QStringList{} << QDate(2026, 12, 12) << "26/00001"
                                      << "26/00001"
                                      << "";
        // The sequence runs on across years: after 23/00041, a 2024 date gives 24/00042, not
        // 24/00001. The empty company table starts at 24/00001.
        QTest::newRow("year change") << QStringList{"23/00041"} << QStringList{} << QDate(2024, 1, 2)
                                     << "24/00042"
                                     << "24/00001"
                                     << "";
        // The five-digit part is compared whatever the year, so 22/00927 beats 23/00041 and the
        // proposal is 23/00928.
        QTest::newRow("several years") << QStringList{"22/00927", "23/00041"} << QStringList{"23/00005"}
                                       << QDate(2023, 6, 1) << "23/00928"
                                       << "23/00006"
                                       << "";
        // Only two digits, a slash and five digits count. A word, a letter among the digits, four
        // digits, a one-digit year or a missing slash are all passed over, leaving 23/00041.
        QTest::newRow("malformed passed over")
            << QStringList{"23/00041", "ABC", "23/0009x", "99/9999", "9/999999", "2300099"} << QStringList{}
            << QDate(2023, 6, 1) << "23/00042"
            << "23/00001"
            << "";
        // One typo at the end of the sequence does not stop the numbering: the lowest free number is offered.
        const QString lastTaken = "Le contrat 23/99999 porte le dernier numéro de la suite : le plus petit "
                                  "numéro libre est proposé à sa place. Vérifiez ce contrat s'il a été "
                                  "numéroté par erreur.";
        // 23/99999 is the highest, so there is no next part. Parts 1, 2, 3 and 99999 are taken,
        // whatever their year, so 4 is offered. The company's highest is 23/99998, so it simply
        // gets 26/99999.
        QTest::newRow("last number typed by mistake")
            << QStringList{"25/00001", "25/00002", "26/00003", "23/99999"} << QStringList{"23/99998"}
            << QDate(2026, 6, 1) << "26/00004"
            << "26/99999" << lastTaken;
        QTest::newRow("lowest free number")
            << QStringList{"25/00002", "23/99999"} << QStringList{} << QDate(2026, 6, 1) << "26/00001"
            << "26/00001" << lastTaken;
        // Parts 1, 2, 4 and 99999 are taken, so 3 fills the gap; the empty company table starts at
        // 00001.
        QTest::newRow("gap in the middle") << QStringList{"25/00001", "25/00002", "25/00004", "23/99999"}
                                           << QStringList{} << QDate(2026, 6, 1) << "26/00003"
                                           << "26/00001" << lastTaken;
        // "ALL" fills 24/00001 to 24/99999. No part is free, so nothing is proposed and a problem
        // is given instead.
        QTest::newRow("every number used") << QStringList{"ALL"} << QStringList{} << QDate(2026, 6, 1) << ""
                                           << "26/00001"
                                           << "";
    }

    void numbering() {
        QFETCH(QStringList, individual);
        QFETCH(QStringList, company);
        QFETCH(QDate, today);
        QFETCH(QString, proposedIndividual);
        QFETCH(QString, proposedCompany);
        QFETCH(QString, noticeIndividual);
        // A recursive statement counts i from 1 to 99999 and inserts '24/' followed by i
        // zero-padded to five digits, written in the engine's own dialect.
        if (individual == QStringList{"ALL"}) // every sequence, in one statement
            testing::execute(*base_,
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                             "99999) INSERT INTO CONTRAT_CLI (cod_cont) SELECT '24/' || " +
                                 store::dialect::zeroPadded("i", 5) + " FROM n");
        else
            storeNumbers("CONTRAT_CLI", individual);
        storeNumbers("contrat_soc", company);
        QString problem, notice;
        QCOMPARE(Contracts(*base_, Kind::Individual).proposeNumber(today, &problem, &notice),
                 proposedIndividual);
        // A problem is reported exactly when no number is proposed.
        QCOMPARE(problem.isEmpty(), !proposedIndividual.isEmpty());
        QCOMPARE(notice, noticeIndividual);
        problem.clear();
        // The company call passes no notice pointer, so only the individual notice is compared.
        QCOMPARE(Contracts(*base_, Kind::Company).proposeNumber(today, &problem), proposedCompany);
        QCOMPARE(problem, QString());
    }

    // One mapping between a contract's columns and its draft: every field goes to its column and back, the
    // customer under its kind's column, and only columns of the table are named.
    void theRecordMapsEveryFieldBothWays() {
        // 1 to 4 March 2026 is 3 days. contractRecord derives joure 3 and Tot_loc 2500.5 × 3 =
        // 7501.5 from the draft, which sets neither.
        for (const Kind kind : {Kind::Individual, Kind::Company}) {
            ContractDraft draft;
            draft.kind = kind;
            draft.number = "26/00042";
            draft.vehicle = "16-123-45";
            draft.customer = kind == Kind::Individual ? "P\\0001" : "S\\0001";
            draft.placeFrom = "ORAN";
            draft.placeTo = "وهران";
            draft.start = QDate(2026, 3, 1);
            draft.end = QDate(2026, 3, 4);
            draft.timeFrom = "08:30";
            draft.timeTo = "18:00";
            draft.pricePerDay = 2500.5;
            draft.contractDate = QDate(2026, 2, 28);
            draft.driver = "007";
            draft.remarks = "Siège bébé";
            draft.mileageOut = 45000;
            const store::Record record = contracts::contractRecord(draft);
            QCOMPARE(record.value(kind == Kind::Individual ? "cod_cli" : "cod_soc").toString(),
                     draft.customer);
            QCOMPARE(record.value("joure").toInt(), 3);
            QCOMPARE(record.value("Tot_loc").toDouble(), 7501.5);
            QStringList columns;
            // The kind's table schema; every key of the record must be one of its columns.
            for (const store::schema::Column& column :
                 store::schema::columns(contracts::contractTable(kind).table))
                columns << column.name;
            for (auto it = record.begin(); it != record.end(); ++it)
                QVERIFY2(columns.contains(it.key()), qPrintable(it.key()));
            ContractDraft back;
            back.kind = kind;
            // Reading the record into a fresh draft of the same kind and building the record again
            // must give the same record, so no field is lost or altered on the way back.
            contracts::applyContractRecord(back, record);
            QCOMPARE(contracts::contractRecord(back), record);
        }
    }

    // The proposal reads one entry of an index, however many contracts there are: the statement it runs,
    // as each engine plans it.
    void numberingReadsTheIndex() {
        const store::Engine engine = base_->engine();
        for (const QString table : {"CONTRAT_CLI", "contrat_soc"}) {
            QSqlQuery plan(base_->database());
            // Takes the maximum of the part from the fourth character onward, compared as bytes in
            // the engine's dialect, over numbers shaped NN/NNNNN.
            const QString sql =
                QString("SELECT max(%1) FROM %2 WHERE %3")
                    .arg(store::dialect::bytes(engine, "substr(cod_cont, 4)"), table,
                         store::dialect::matches(engine, "cod_cont", "[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]"));
            // Postgres takes EXPLAIN and returns one text column per plan line. The other engine
            // takes EXPLAIN QUERY PLAN, whose step text is in the fourth column.
            QVERIFY2(
                plan.exec((engine == store::Engine::Postgres ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql),
                qPrintable(plan.lastError().text()));
            QStringList steps;
            while (plan.next())
                steps << plan.value(engine == store::Engine::Postgres ? 0 : 3).toString();
            // The expected index is the lowercased table name plus _sequence, for example
            // contrat_cli_sequence. The pattern accepts "USING INDEX", "USING COVERING INDEX" and
            // "using contrat_cli_sequence", whatever the case.
            const QString index = table.toLower() + "_sequence";
            QVERIFY2(steps.join('\n').contains(QRegularExpression("using (covering )?(index )?" + index,
                                                                  QRegularExpression::CaseInsensitiveOption)),
                     qPrintable(steps.join('\n')));
        }
    }

    // days is the number of days from start to end: negative when the end comes first, 0 with no
    // end. total is days × price when days is positive and 0 otherwise.
    void pricing_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("total");
        QTest::newRow("2500 for 3 days") << QDate(2023, 5, 10) << QDate(2023, 5, 13) << 2500.0 << 3 << 7500.0;
        QTest::newRow("price 0") << QDate(2023, 5, 10) << QDate(2023, 5, 13) << 0.0 << 3 << 0.0;
        // 33.33 × 3 must give 99.99 to the centime.
        QTest::newRow("centimes stay exact")
            << QDate(2023, 5, 10) << QDate(2023, 5, 13) << 33.33 << 3 << 99.99;
        QTest::newRow("end before start") << QDate(2023, 5, 13) << QDate(2023, 5, 10) << 2500.0 << -3 << 0.0;
        QTest::newRow("no end") << QDate(2023, 5, 13) << QDate() << 2500.0 << 0 << 0.0;
    }

    void pricing() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(double, price);
        QFETCH(int, days);
        QFETCH(double, total);
        ContractDraft draft;
        draft.start = start;
        draft.end = end;
        draft.pricePerDay = price;
        QCOMPARE(draft.days(), days);
        QCOMPARE(draft.total(), total);
        // QCOMPARE on doubles tolerates tiny differences, so the total is also compared as text
        // with two decimals.
        QCOMPARE(QString::number(draft.total(), 'f', 2), QString::number(total, 'f', 2));
    }

    // "Valider" checks everything before anything happens.
    void openingRefusals_data() {
        // Each row holds "field=value", where an empty value clears the field. Dates are typed as
        // dd/MM/yyyy. The expected message and column are those of the first failing check.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("no vehicle") << "vehicle="
                                    << "vehicle"
                                    << "Choisissez le véhicule à louer.";
        QTest::newRow("no start") << "start="
                                  << "start"
                                  << "Donnez la date de début de la location.";
        QTest::newRow("no end") << "end="
                                << "end"
                                << "Donnez la date de fin de la location.";
        // An end on the start day is refused like an earlier end, and both refusals point at
        // start, not end.
        QTest::newRow("same day") << "end=10/05/2023"
                                  << "start"
                                  << "Il ya une erreur dans la date de reservation";
        QTest::newRow("end before start") << "end=01/05/2023"
                                          << "start"
                                          << "Il ya une erreur dans la date de reservation";
        // An empty number and a malformed one get the same format message.
        QTest::newRow("no number") << "number="
                                   << "number"
                                   << "Le numéro de contrat s'écrit AA/NNNNN, par exemple 24/00042.";
        QTest::newRow("malformed number") << "number=23-0001"
                                          << "number"
                                          << "Le numéro de contrat s'écrit AA/NNNNN, par exemple 24/00042.";
        QTest::newRow("number taken") << "number=22/00927"
                                      << "number"
                                      << "Le contrat N° 22/00927 existe déjà.";
        // 31-777-16 has despo 0 and 09-555-31 has choix 0, and both get the same message.
        QTest::newRow("vehicle out") << "vehicle=31-777-16"
                                     << "vehicle"
                                     << "Le véhicule 31-777-16 n'est plus disponible.";
        QTest::newRow("vehicle out of service") << "vehicle=09-555-31"
                                                << "vehicle"
                                                << "Le véhicule 09-555-31 n'est plus disponible.";
    }

    void openingRefusals() {
        QFETCH(QString, change);
        QFETCH(QString, field);
        QFETCH(QString, message);
        // Stored for the "number taken" row. The default number 23/00001 stays free for the other
        // rows.
        storeNumbers("CONTRAT_CLI", {"22/00927"});
        ContractDraft draft = newContract();
        // section splits on the first '=' only, so "end=10/05/2023" gives end and 10/05/2023.
        const QString name = change.section('=', 0, 0);
        const QString typed = change.section('=', 1);
        if (name == "vehicle")
            draft.vehicle = typed;
        else if (name == "number")
            draft.number = typed;
        else if (name == "start")
            draft.start = store::formats::readDate(typed);
        else
            draft.end = store::formats::readDate(typed);
        // Both the message and the column of the returned Problem must match the row.
        const store::Problem problem = Contracts(*base_, Kind::Individual).open(draft);
        QCOMPARE(problem.message, message);
        QCOMPARE(problem.column, field);
    }

    void openingTakesTheVehiclesMileage() {
        ContractDraft draft = newContract();
        // A Problem tests true when there is one, so !open means the draft was accepted. open also
        // fills mileageOut from the vehicle's c_kelo_act, and days comes out at 3.
        QVERIFY(!Contracts(*base_, Kind::Individual).open(draft));
        QCOMPARE(draft.mileageOut, qint64(45200));
        QCOMPARE(draft.days(), 3);
    }

    void saveNewMarksTheVehicleOut() {
        for (Kind kind : {Kind::Individual, Kind::Company}) {
            Contracts contracts(*base_, kind);
            ContractDraft draft = newContract(kind);
            // Each kind takes its own vehicle, because the first save leaves 16-123-45
            // unavailable.
            draft.vehicle = kind == Kind::Individual ? "16-123-45" : "05-222-16";
            draft.driver = "007";
            draft.placeFrom = "وهران";
            draft.timeFrom = "09:30";
            QVERIFY(!contracts.open(draft));
            QCOMPARE(contracts.save(draft).message, QString());
            // The kind's table, CONTRAT_CLI or contrat_soc, which each query below reads.
            const QString table = contracts.table();
            QCOMPARE(value(QString("SELECT count(*) FROM %1 WHERE cod_cont = '23/00001'").arg(table)).toInt(),
                     1);
            QCOMPARE(value(QString("SELECT Tot_loc FROM %1").arg(table)).toDouble(), 7500.0);
            QCOMPARE(value(QString("SELECT joure FROM %1").arg(table)).toInt(), 3);
            // The end date is stored as ISO text, whatever the printed pattern.
            QCOMPARE(value(QString("SELECT jou_fin FROM %1").arg(table)).toString(), QString("2023-05-13"));
            QCOMPARE(value(QString("SELECT lie_deb FROM %1").arg(table)).toString(), QString("وهران"));
            QCOMPARE(value(QString("SELECT kelo_arr FROM %1").arg(table)).toDouble(), 0.0);
            QCOMPARE(value(QString("SELECT Cod_che FROM %1").arg(table)).toString(), QString("007"));
            // Saving a new contract sets the vehicle's despo to 0.
            QCOMPARE(
                value(QString("SELECT despo FROM vehicule WHERE mate = '%1'").arg(draft.vehicle)).toInt(), 0);
        }
        // Both kinds hold 23/00001: numbers are per kind.
    }

    // Another sheet stored this number, or rented this vehicle, while this one was open: nothing is written.
    void saveRefusedWhenTakenMeanwhile() {
        Contracts contracts(*base_, Kind::Individual);
        ContractDraft first = newContract();
        QVERIFY(!contracts.open(first));
        // A copy under the same number but with the other available vehicle, so only the number
        // conflicts.
        ContractDraft second = first;
        second.vehicle = "05-222-16";
        QCOMPARE(contracts.save(first).message, QString());
        // save checks the number again when it writes, even though open had accepted it.
        QCOMPARE(contracts.save(second).message,
                 QString("Le contrat N° 23/00001 existe déjà : un autre contrat a pris ce numéro."));
        QCOMPARE(value("SELECT mate FROM CONTRAT_CLI WHERE cod_cont = '23/00001'").toString(),
                 QString("16-123-45"));
        // The refused save left 05-222-16 available, so none of its writes took place.
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '05-222-16'").toInt(), 1);

        // This draft has a new number but the same vehicle, now at despo 0, so the vehicle is
        // refused and the table keeps one row.
        ContractDraft third = first;
        third.number = "23/00002";
        QCOMPARE(
            contracts.save(third).message,
            QString("Le véhicule 16-123-45 n'est plus disponible : un autre contrat l'a loué entre-temps."));
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 1);
    }

    // Two counters renting one vehicle at once: the second save, made while the first is being written,
    // waits for it and is refused; the vehicle is out once, with one contract.
    void twoCountersRentOneVehicle() {
        {
            // The first counter marks the vehicle out and inserts its contract inside a
            // transaction that stays uncommitted until the other counter is saving.
            store::Transaction first(*base_);
            QVERIFY(first.isActive());
            run("UPDATE vehicule SET despo = 0 WHERE mate = '16-123-45'");
            run("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, kelo_arr) VALUES ('23/00001', "
                "'16-123-45', "
                "'P\\0001', 0)");
            QString refused;
            std::atomic<bool> saving = false;
            const QString path = base_->filePath(), service = base_->service();
            // The second counter is another thread with its own Base, opened on the same file, or
            // on the same server service when there is one, so it writes through a separate
            // connection.
            std::thread other([&] {
                store::Base counter;
                const QString opened = service.isEmpty() ? counter.open(path) : counter.openServer(service);
                if (!opened.isEmpty()) {
                    // An open failure is kept apart from a refusal so that the final check can
                    // tell the two apart.
                    refused = "not opened: " + opened;
                    return;
                }
                ContractDraft draft = newContract();
                draft.number = "23/00002";
                // Set just before save so the main thread knows the save has begun. The flag
                // cannot show that the save is blocked, which the Postgres wait below checks.
                saving = true;
                refused = Contracts(counter, Kind::Individual).save(draft).message;
            });
            // Until the other counter is inside its save: on a server, waiting for the vehicle's row.
            QDeadlineTimer deadline(10000);
            while (!saving && !deadline.hasExpired())
                QThread::msleep(10);
            if (base_->engine() == store::Engine::Postgres) {
                // A separate connection watches pg_stat_activity for a session waiting on a lock,
                // which shows that the other counter is blocked inside its save.
                QSqlDatabase watcher = QSqlDatabase::cloneDatabase(base_->database(), "watcher");
                QVERIFY(watcher.open());
                QSqlQuery waiting(watcher);
                while (
                    !deadline.hasExpired() &&
                    !(waiting.exec("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'") &&
                      waiting.next() && waiting.value(0).toInt() > 0))
                    QThread::msleep(10);
                QVERIFY(!deadline.hasExpired());
                watcher.close();
                // The handle is reset before removeDatabase because Qt warns, and keeps the
                // connection, while a QSqlDatabase on it is still alive.
                watcher = QSqlDatabase();
                QSqlDatabase::removeDatabase("watcher");
            }
            // Committing ends the first counter's transaction. The join comes only after it, since
            // the other thread may be waiting on that transaction.
            QVERIFY(first.commit());
            other.join();
            // refused must be a message from save, meaning neither an accepted save nor an open
            // failure.
            QVERIFY2(!refused.isEmpty() && !refused.startsWith("not opened"), qPrintable(refused));
        }
        // By now the transaction object is gone. The vehicle has one contract, and it is the first
        // counter's.
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI WHERE mate = '16-123-45'").toInt(), 1);
        QCOMPARE(value("SELECT cod_cont FROM CONTRAT_CLI").toString(), QString("23/00001"));
    }

    void saveRefusesWrongFields_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // The end is 9 May, before the 10 May start. The hour 25:10 does not exist. The place is
        // 26 Arabic letters, one over the 25-character limit, which counts characters, not bytes.
        QTest::newRow("return before start") << "end"
                                             << "Il ya une erreur dans la date de reservation";
        QTest::newRow("time") << "time"
                              << "« Heure départ » : 25:10 n'est pas une heure (hh:mm).";
        QTest::newRow("place too long") << "place"
                                        << "« Lieu de départ » : 25 caractères au plus.";
    }

    void saveRefusesWrongFields() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        ContractDraft draft = newContract();
        if (change == "end")
            draft.end = QDate(2023, 5, 9);
        else if (change == "time")
            draft.timeFrom = "25:10";
        else
            draft.placeFrom = QString(26, QChar(0x0648));
        // save is called without open, so it runs its own checks. The refusal writes nothing and
        // leaves the vehicle available.
        QCOMPARE(Contracts(*base_, Kind::Individual).save(draft).message, message);
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 0);
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 1);
    }

    // A contract changed after its return keeps the return, and its vehicle stays available.
    void modifiedContractKeepsItsReturn() {
        Contracts contracts(*base_, Kind::Individual);
        ContractDraft draft = newContract();
        QVERIFY(!contracts.open(draft));
        QCOMPARE(contracts.save(draft).message, QString());
        // These updates record a return by hand: arrival mileage, fuel, an amount, and the vehicle
        // available again.
        run("UPDATE CONTRAT_CLI SET kelo_arr = 45650, qtt_gaz = 20, mont_rota = 500");
        run("UPDATE vehicule SET despo = 1 WHERE mate = '16-123-45'");

        std::optional<ContractDraft> loaded = contracts.load("23/00001");
        QVERIFY(loaded);
        QVERIFY(loaded->stored);
        QCOMPARE(loaded->end, QDate(2023, 5, 13));
        QCOMPARE(loaded->mileageOut, qint64(45200));
        // Moving the end to 15 May makes 5 days, so Tot_loc becomes 5 × 2500 = 12500. The save
        // updates the one row instead of adding another, keeps the return columns and leaves the
        // vehicle available.
        loaded->end = QDate(2023, 5, 15);
        loaded->placeTo = "ALGER";
        QCOMPARE(contracts.save(*loaded).message, QString());
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 1);
        QCOMPARE(value("SELECT Tot_loc FROM CONTRAT_CLI").toDouble(), 12500.0);
        QCOMPARE(value("SELECT lie_fin FROM CONTRAT_CLI").toString(), QString("ALGER"));
        QCOMPARE(value("SELECT kelo_arr FROM CONTRAT_CLI").toDouble(), 45650.0);
        QCOMPARE(value("SELECT qtt_gaz FROM CONTRAT_CLI").toInt(), 20);
        QCOMPARE(value("SELECT mont_rota FROM CONTRAT_CLI").toInt(), 500);
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 1);
    }

    // The printed contract's data: what the templates of both languages name is there, dates in the
    // document's pattern, the driver only when asked for and named, the right block hidden.
    void printedContract_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("withDriver");
        QTest::newRow("individual with driver") << Kind::Individual << true;
        QTest::newRow("individual without driver") << Kind::Individual << false;
        QTest::newRow("company with driver") << Kind::Company << true;
        QTest::newRow("company without driver") << Kind::Company << false;
    }

    void printedContract() {
        QFETCH(Kind, kind);
        QFETCH(bool, withDriver);
        folder_->installTemplates();
        Contracts contracts(*base_, kind);
        QString problem;
        // printed refuses a number that is not stored yet, with this message.
        QVERIFY(!contracts.printed("23/00001", withDriver, &problem));
        QCOMPARE(problem, QString("Vous devez réserver contrat avant d'imprimer"));

        ContractDraft draft = newContract(kind);
        draft.driver = "007";
        draft.remarks = "Rayure portière avant";
        QVERIFY(!contracts.open(draft));
        QCOMPARE(contracts.save(draft).message, QString());
        const std::optional<reports::Report> report = contracts.printed("23/00001", withDriver, &problem);
        QVERIFY(report);
        const bool company = kind == Kind::Company;
        QCOMPARE(report->templateName, QString(company ? "Contrat_soc" : "Contrat"));
        const QString dataset = company ? "Contrat" : "Cont";
        const QVariantMap row = report->datasets.value(dataset).first();
        // The end date prints as dd.MM.yyyy for a company and yyyy.MM.dd for an individual.
        QCOMPARE(row.value("jou_fin").toString(), QString(company ? "13.05.2023" : "2023.05.13"));
        QCOMPARE(row.value("mate").toString(), QString("16-123-45"));
        // The row also carries the vehicle's row as a map under vehicule, which dotted tags read.
        QCOMPARE(row.value("vehicule").toMap().value("mate").toString(), QString("16-123-45"));
        QCOMPARE(row.value("obs").toString(), QString("Rayure portière avant"));
        QCOMPARE(row.value("kelo_dem").toString(), QString("45200"));
        // joure is printed with two digits.
        QCOMPARE(row.value("joure").toString(), QString("03"));
        QCOMPARE(row.value(company ? "nom_soc" : "nom").toString(),
                 QString(company ? "SONATRACH" : "بن علي"));
        // Cheff has the driver's row only when asked for, even though the contract names driver
        // 007 either way.
        QCOMPARE(report->datasets.value("Cheff").size(), withDriver ? 1 : 0);
        const QString hidden = company ? (withDriver ? "memo6" : "Rich1") : (withDriver ? "memo3" : "rich1");
        // hidden holds one name: memo6 or memo3 with a driver, Rich1 or rich1 without.
        QCOMPARE(report->hidden, QStringList{hidden});

        // Every tag of the templates names something the data gives.
        for (const QString& language : {QString("FR"), QString("AR"), QString()}) {
            const reports::Engine engine(folder_->workspace(), language);
            QFile file(engine.templatePath(report->templateName));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QString text = QString::fromUtf8(file.readAll());
            // Only Cont, Contrat and Cheff tags are checked, and the column may be a dotted path
            // such as vehicule.mate.
            static const QRegularExpression tag(
                QStringLiteral("\\{\\{[#^/]?\\s*(Cont|Contrat|Cheff)\\.([\\w.]+)\\s*\\}\\}"));
            for (const QRegularExpressionMatch& match : tag.globalMatch(text)) {
                // A Cheff tag must name one of the ten columns of a driver's row.
                if (match.captured(1) == "Cheff") {
                    QVERIFY2(QStringList({"cod_che", "nom_che", "pre_che", "dat_che", "lei_che", "adr",
                                          "num_per_che", "dat_per_che", "dai_per_che", "tel_che"})
                                 .contains(match.captured(2)),
                             qPrintable(match.captured()));
                    continue;
                }
                // A contract tag must use this kind's dataset name, so a template cannot read the
                // other kind's data.
                QCOMPARE(match.captured(1), dataset);
                const QStringList path = match.captured(2).split('.');
                const QVariant found = path.size() == 1 ? row.value(path.first())
                                                        : row.value(path.first()).toMap().value(path.last());
                // For a one-part path the row must have the key. For a dotted path the first part
                // must hold a map that contains the last part.
                QVERIFY2(row.contains(path.first()) &&
                             (path.size() == 1 || row.value(path.first()).toMap().contains(path.last())),
                         qPrintable(language + ": " + match.captured()));
            }
            QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
            if (out.isEmpty())
                out = folder_->root();
            QDir().mkpath(out);
            // The file name joins template, language and driver, for example
            // Contrat-AR-driver.pdf.
            const QString pdf =
                QString("%1/%2-%3-%4.pdf")
                    .arg(out, report->templateName, language.isEmpty() ? "built-in" : language,
                         withDriver ? "driver" : "no-driver");
            QCOMPARE(engine.writePdf(*report, pdf), QString());
            QCOMPARE(testing::pdfPages(pdf), 1);
            const QString printed = testing::pdfText(pdf);
            QVERIFY2(printed.contains("23/00001"), qPrintable(printed));
            // The driver's name, HADJ, prints exactly when a driver was asked for.
            QCOMPARE(printed.contains("HADJ"), withDriver);
        }
    }

    // The dialog: the proposal, only free vehicles, the linked period, a refusal that keeps it open.
    void openingDialog() {
        storeNumbers("CONTRAT_CLI", {"23/00041"});
        contracts::OpeningDialog dialog(*base_, Kind::Individual, "P\\0001");
        testing::ScreenProbe probe;
        probe.setScreen(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The proposal uses today's date, so the year's two digits come from the clock, and the
        // part follows the stored 23/00041.
        QCOMPARE(probe.line("number")->text(),
                 QString("%1/00042").arg(QDate::currentDate().year() % 100, 2, 10, QChar('0')));
        auto* vehicles = probe.find<QComboBox>("vehicle");
        QStringList offered;
        for (int i = 0; i < vehicles->count(); ++i)
            offered << vehicles->itemData(i).toString();
        // Only vehicles with choix 1 and despo 1 are offered, ordered by model, so Kia's 05-222-16
        // comes before Renault's 16-123-45.
        QCOMPARE(offered, QStringList({"05-222-16", "16-123-45"})); // by model: Kia, Renault
        // No vehicle is preselected, so Valider must refuse.
        QCOMPARE(vehicles->currentIndex(), -1);

        // The refusal goes through the prompter, and the dialog stays open with focus on the
        // vehicle list.
        probe.click("validate");
        QCOMPARE(prompter_->lastText(), QString("Choisissez le véhicule à louer."));
        QVERIFY(dialog.isVisible());
        QVERIFY(vehicles->hasFocus());

        vehicles->setCurrentIndex(1);
        QCOMPARE(probe.line("registration")->text(), QString("16-123-45"));
        // Return moves focus along the fields: vehicle, then start, days and end.
        QTest::keyClick(vehicles, Qt::Key_Return);
        QVERIFY(probe.line("start")->hasFocus());
        // The date is typed as digits in day, month, year order.
        probe.type("start", "10052023");
        probe.press("start");
        QVERIFY(probe.line("days")->hasFocus());
        // Typing the days fills the end date: 10 May plus 3 days is 13 May.
        QTest::keyClicks(probe.line("days"), "3");
        QCOMPARE(probe.find<widgets::DateField>("end")->date(), QDate(2023, 5, 13));
        probe.press("days");
        QVERIFY(probe.line("end")->hasFocus());
        probe.press("end"); // Enter in the end date validates
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.draft().vehicle, QString("16-123-45"));
        QCOMPARE(dialog.draft().days(), 3);
        QCOMPARE(dialog.draft().mileageOut, qint64(45200));
        // The one row is the stored 23/00041, so the dialog itself stored nothing.
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 1); // nothing stored by the dialog
    }

    // The sheet: its defaults, the total as the price is typed, the save question, the saved state, printing.
    void sheetStates() {
        folder_->installTemplates();
        ContractDraft draft = newContract();
        QVERIFY(!Contracts(*base_, Kind::Individual).open(draft));
        // The sheet opens in French on the draft that open accepted.
        contracts::ContractSheet sheet(folder_->workspace(), *base_, "FR", draft);
        testing::ScreenProbe probe;
        probe.setScreen(&sheet);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // Defaults: the departure place is ORAN and the departure time is an hh:mm value. The end
        // date is read-only, and printing is hidden until a save.
        QCOMPARE(probe.line("lie_deb")->text(), QString("ORAN"));
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(probe.line("heu_deb")->text()).hasMatch());
        QVERIFY(probe.line("jou_fin")->isReadOnly());
        QVERIFY(!probe.button("print")->isVisible());

        probe.type("mon_loc", "2500");
        // The total shows a comma for thousands and two decimals: 2500 × 3 = 7,500.00.
        QCOMPARE(probe.line("Tot_loc")->text(), QString("7,500.00"));
        // Four days move the end to 14 May and bring the total to 10,000.00.
        probe.type("joure", "4");
        QCOMPARE(probe.find<widgets::DateField>("jou_fin")->date(), QDate(2023, 5, 14));
        QCOMPARE(probe.line("Tot_loc")->text(), QString("10,000.00"));

        // Closing the remarks both hides the field and clears what was typed in it.
        probe.click("remarksToggle");
        QVERIFY(probe.line("obs")->isVisible());
        probe.type("obs", "Rayure");
        probe.click("remarksToggle");
        QVERIFY(!probe.line("obs")->isVisible());
        QCOMPARE(probe.line("obs")->text(), QString());

        auto* driver = probe.find<QComboBox>("Cod_che");
        // The driver fields stay disabled until the toggle is clicked.
        QVERIFY(!probe.find<QWidget>("driverGroup")->isEnabled());
        probe.click("driverToggle");
        driver->setCurrentIndex(driver->findText("007"));
        QCOMPARE(probe.line("driver_lei_che")->text(), QString("ORAN"));

        // Answering No to the save question stores nothing and puts focus back on the first field.
        prompter_->answer(Button::No);
        probe.click("save");
        QCOMPARE(prompter_->lastText(), QString("Voulez vous enregsitre des données "));
        QVERIFY(probe.line("lie_deb")->hasFocus());
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 0);

        // Answering Yes stores the typed values and marks the vehicle out. The sheet then turns
        // read-only, with save hidden and print shown.
        prompter_->answer(Button::Yes);
        probe.click("save");
        QCOMPARE(sheet.state(), contracts::ContractSheet::State::Saved);
        QCOMPARE(value("SELECT Tot_loc FROM CONTRAT_CLI").toDouble(), 10000.0);
        QCOMPARE(value("SELECT joure FROM CONTRAT_CLI").toInt(), 4);
        QCOMPARE(value("SELECT Cod_che FROM CONTRAT_CLI").toString(), QString("007"));
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 0);
        QVERIFY(!probe.button("save")->isVisible());
        QVERIFY(probe.button("print")->isVisible());
        QVERIFY(probe.line("lie_deb")->isReadOnly());

        QString shown;
        QString pdf;
        // The handler runs on the modal that printing opens, here the preview, and captures its
        // text and the file name it suggests.
        testing::whileModal([&](QWidget* modal) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
            QVERIFY(preview);
            shown = preview->document().text().toPlainText();
            pdf = QFileInfo(preview->suggestedPdfPath()).fileName();
        });
        sheet.print(true);
        QVERIFY2(shown.contains("23/00001") && shown.contains("HADJ"), qPrintable(shown));
        QCOMPARE(pdf, QString("Contrat 23-00001.pdf")); // a slash is no part of a file name
    }

    // A save names every wrong field at once, in the order of the sheet, and focuses the first; a contract
    // with no price is stored only once the user says so.
    void sheetSaveChecks() {
        ContractDraft draft = newContract();
        QVERIFY(!Contracts(*base_, Kind::Individual).open(draft));
        contracts::ContractSheet sheet(folder_->workspace(), *base_, "FR", draft);
        testing::ScreenProbe probe(&sheet);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));

        // The three wrong fields are typed out of order: return time, then place, then departure
        // time.
        probe.type("heu_fin", "25:99");
        probe.type("lie_deb", QString(26, QChar('O')));
        probe.type("heu_deb", "24:10");
        prompter_->answer(Button::Yes);
        // The prompt lists the errors in the sheet's order, one per line, and focus goes to
        // heu_deb, the first of them.
        probe.click("save");
        QCOMPARE(prompter_->lastText(), QString("« Heure départ » : 24:10 n'est pas une heure (hh:mm).\n"
                                                "« Lieu de départ » : 25 caractères au plus.\n"
                                                "« Heure retour » : 25:99 n'est pas une heure (hh:mm)."));
        QVERIFY(probe.line("heu_deb")->hasFocus());

        probe.type("heu_deb", "08:00");
        probe.type("heu_fin", "18:00");
        probe.type("lie_deb", "ORAN");
        // Two answers are queued in order: Yes to the save question, then No to storing a total of
        // 0,00, since mon_loc was never typed on this sheet.
        prompter_->answer(Button::Yes);
        prompter_->answer(Button::No);
        probe.click("save");
        QCOMPARE(prompter_->lastText(),
                 QString("Le montant total de ce contrat est 0,00. Voulez-vous l'enregistrer quand même ?"));
        // Refusing the zero total stores nothing and puts focus on the price.
        QVERIFY(probe.line("mon_loc")->hasFocus());
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 0);
        prompter_->answer(Button::Yes);
        prompter_->answer(Button::Yes);
        probe.click("save");
        QCOMPARE(sheet.state(), contracts::ContractSheet::State::Saved);
        QCOMPARE(value("SELECT Tot_loc FROM CONTRAT_CLI").toDouble(), 0.0);
        // Saved, the sheet is read only: greyed, and Tab passes its fields by.
        QCOMPARE(probe.line("lie_deb")->focusPolicy(), Qt::NoFocus);
        QCOMPARE(probe.line("Tot_loc")->focusPolicy(), Qt::NoFocus);
        // A saved sheet closes without asking anything. A prompt here would have no answer queued
        // and would fail cleanup.
        QVERIFY(sheet.close()); // nothing left to lose: no question
    }

    // From the client file to the docked sheet, and back to the dashboard with the alerts refreshed.
    void fromTheClientFileToTheSheet() {
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        window.open(shell::Screen::ClientFile);
        auto* file = qobject_cast<customers::CustomerFileScreen*>(window.dockedScreen());
        QVERIFY(file);
        // The handler answers the opening dialog that createContract shows: the first offered
        // vehicle, 10 to 12 May 2023, then Valider.
        testing::whileModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<contracts::OpeningDialog*>(modal);
            QVERIFY(dialog);
            testing::ScreenProbe probe;
            probe.setScreen(dialog);
            probe.find<QComboBox>("vehicle")->setCurrentIndex(0);
            probe.type("start", "10052023");
            probe.type("end", "12052023");
            probe.click("validate");
        });
        file->createContract();
        // QTRY keeps processing events until the sheet is docked in place of the client file.
        QTRY_VERIFY(qobject_cast<contracts::ContractSheet*>(window.dockedScreen()));
        QVERIFY(!window.isDashboardShown());
        auto* sheet = qobject_cast<contracts::ContractSheet*>(window.dockedScreen());
        // The sheet's draft has the client file's customer and 2 days.
        QCOMPARE(sheet->draft().customer, QString("P\\0001"));
        QCOMPARE(sheet->draft().days(), 2);
        // The keys go to the contract's date, where the agency starts typing.
        QCOMPARE(sheet->focusWidget(),
                 static_cast<widgets::DateField*>(sheet->panel()->editor("dat_con"))->lineEdit());
        // Handling pending events lets the client file close. The sheet must still be docked and
        // the dashboard hidden afterwards.
        QCoreApplication::processEvents(); // the client file's closing comes and goes
        QVERIFY(!window.isDashboardShown());
        QCOMPARE(window.dockedScreen(), sheet);

        testing::ScreenProbe probe;
        probe.setScreen(sheet);
        // Quitting returns to the dashboard with the alerts armed. No save was made, so no
        // contract is stored.
        probe.click("quit");
        QTRY_VERIFY(window.isDashboardShown());
        QVERIFY(window.alertsArmed());
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), 0);
    }
};

// QTEST_MAIN supplies main for these slots. The moc include compiles the meta-object code of the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestContracts)
#include "test_contracts.moc"
