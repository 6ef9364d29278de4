// The client and company files without their screens: numbering, capitals and limits, the search rows,
// deleting with contracts and reservations, the open-contract check, the printed contract list.
#include "customers/clients.h"
#include "customers/companies.h"
#include "store/dialect.h"
#include "support/helpers.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using customers::Clients;
using customers::Companies;
using customers::CustomerFile;
using customers::Record;
using testing::pdfText;

// Tests the customer models against a new base for each test. Raw SQL helpers add the vehicles,
// contracts and reservations that the models do not create.
class TestClients : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Created in init() and deleted in cleanup(), before the workspace folder it lives in.
    store::Base* base_ = nullptr;

    // "company" gives Companies and any other kind gives Clients. Both are used through
    // CustomerFile, so one test body covers both files.
    std::unique_ptr<CustomerFile> file(const QString& kind) {
        if (kind == "company")
            return std::make_unique<Companies>(*base_);
        return std::make_unique<Clients>(*base_);
    }

    // Binds the values in the order of the ? marks. On failure it logs the SQL with the base's
    // error and returns false, so a QVERIFY around it fails on the statement that broke.
    bool run(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(base_->database());
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            qWarning() << sql << query.lastError().text();
            return false;
        }
        return true;
    }

    // Returns the first column of the first row, or a null QVariant when the query fails or finds
    // no row.
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(base_->database());
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0) : QVariant();
    }

    // A client or a company, by the letter of its number.
    bool addCustomer(const QString& number, const QString& name = {}) {
        return number.startsWith('S')
                   ? run("INSERT INTO Societe (cod_soc, nom_soc) VALUES (?, ?)", {number, name})
                   : run("INSERT INTO client (cod_cli, nom) VALUES (?, ?)", {number, name});
    }

    // despo is stored as 1 when the vehicle is available and 0 when it is not. choix is always set
    // to 1.
    bool addVehicle(const QString& mate, bool available, const QString& mode = {}) {
        return run("INSERT INTO vehicule (mate, mode, despo, choix) VALUES (?, ?, ?, 1)",
                   {mate, mode, available ? 1 : 0});
    }

    // The table and key column follow the customer number's first letter. Bound in order: Tot_loc
    // = total, mon_loc = total/5, mont_rota = late, jou_fin = start + 5 days. Example: 12000.5
    // from "2026-04-01" gives mon_loc 2400.1 and ends on "2026-04-06".
    bool addContract(const QString& number, const QString& mate, const QString& customer,
                     const QVariant& keloArr, double total = 0, int late = 0,
                     const QString& start = "2026-03-01") {
        const bool company = customer.startsWith('S');
        return run(
            QString("INSERT INTO %1 (cod_cont, mate, %2, kelo_dem, kelo_arr, Tot_loc, mon_loc, mont_rota, "
                    "jou_deb, jou_fin, joure, lie_deb, lie_fin) "
                    "VALUES (?, ?, ?, 1000, ?, ?, ?, ?, ?, ?, 5, 'ORAN', 'ALGER')")
                .arg(company ? "contrat_soc" : "CONTRAT_CLI", company ? "cod_soc" : "cod_cli"),
            {number, mate, customer, keloArr, total, total / 5, late, start,
             QDate::fromString(start, Qt::ISODate).addDays(5).toString(Qt::ISODate)});
    }

private slots:
    // The templates are installed for contractList, which prints PDFs.
    void init() {
        folder_ = new testing::TempWorkspace;
        folder_->installTemplates();
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    void cleanup() {
        delete base_;
        delete folder_;
    }

    // Traced through the rows, the proposal starts at count + 1 and moves up past taken numbers.
    // Example: S\0001 and S\0004 give count 2, so S\0003. P\0001 and P\0003 give 3, which is
    // taken, so P\0004. Nothing past 9999 is proposed.
    void numbering_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("existing"); // numbers, or ranges "P\0001..P\0100"
        QTest::addColumn<QString>("proposed");     // empty: refused
        QTest::newRow("no client") << "client" << QStringList{} << "P\\0001";
        QTest::newRow("no company beside clients")
            << "company" << QStringList{"P\\0001", "P\\0002"} << "S\\0001";
        QTest::newRow("gap left behind")
            << "client" << QStringList{"P\\0001", "P\\0002", "P\\0004"} << "P\\0005";
        QTest::newRow("gap below the count stays")
            << "client" << QStringList{"P\\0001", "P\\0003"} << "P\\0004";
        QTest::newRow("freed number reached by the count")
            << "company" << QStringList{"S\\0001", "S\\0004"} << "S\\0003";
        QTest::newRow("P9 taken, then P10")
            << "client" << QStringList{"P\\0001", "P\\0002", "P\\0003", "P\\0004",
                                       "P\\0006", "P\\0007", "P\\0008", "P\\0009"}
            << "P\\0010";
        // The lower-case p\0002 still counts as taken: count 1, then 2 is skipped, giving P\0003.
        QTest::newRow("taken in small letters") << "client" << QStringList{"p\\0002"} << "P\\0003";
        QTest::newRow("last number") << "client" << QStringList{"P\\0001..P\\9998"} << "P\\9999";
        // The count is 9998 and P\9999 is already taken, so the refusal comes although P\0001 is
        // free.
        QTest::newRow("P9999 taken: no room") << "client" << QStringList{"P\\0002..P\\9999"} << "";
        QTest::newRow("S9999 reached: no room") << "company" << QStringList{"S\\0001..S\\9999"} << "";
    }

    // Fills the tables from existing, then asks the file for a number.
    void numbering() {
        QFETCH(QString, kind);
        QFETCH(QStringList, existing);
        QFETCH(QString, proposed);
        // Captures the prefix with its backslash, then the first and last numbers of a range.
        static const QRegularExpression range(R"(^([PS]\\)(\d{4})\.\.[PS]\\(\d{4})$)");
        for (const QString& number : existing) {
            if (const auto match = range.match(number); match.hasMatch()) {
                const bool company = match.captured(1).startsWith('S');
                // A recursive CTE counts from the first number to the last and inserts the prefix
                // joined to each number, zero-padded to four digits. One statement creates up to
                // 9999 rows, and the dialect helper writes the padding for the base in use.
                QVERIFY(run(
                    QString("WITH RECURSIVE n(i) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < ?) INSERT INTO %1 (%2) SELECT CAST(? AS TEXT) || %3 FROM n")
                        .arg(company ? "Societe" : "client", company ? "cod_soc" : "cod_cli",
                             store::dialect::zeroPadded("i", 4)),
                    {match.captured(2).toInt(), match.captured(3).toInt(), match.captured(1)}));
            } else {
                QVERIFY(addCustomer(number));
            }
        }
        const auto proposal = file(kind)->proposeNumber();
        QCOMPARE(proposal.number, proposed);
        QCOMPARE(proposal.ok(), !proposed.isEmpty());
        // A refusal's message names the 9999 limit.
        if (!proposal.ok())
            QVERIFY2(proposal.problem.contains("9999"), qPrintable(proposal.problem));
    }

    void capitals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("small letters") << "benali"
                                       << "BENALI";
        QTest::newRow("accents") << "élise hélène"
                                 << "ÉLISE HÉLÈNE";
        QTest::newRow("quote and digits") << "12 rue d'isly"
                                          << "12 RUE D'ISLY";
        QTest::newRow("Arabic unchanged") << "بن علي"
                                          << "بن علي";
        QTest::newRow("already capitals") << "ORAN"
                                          << "ORAN";
    }

    // Accented letters are capitalised too. Arabic has no letter case, so it comes back unchanged.
    void capitals() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(customers::capitals(typed), kept);
    }

    // What the panels edit: the fields, capitals where they say so, dates as dates, the other fields
    // untouched by a change, and the refusals that store nothing.
    void addAndUpdate() {
        // The first field is nom and the last is motif_int, and no field has the plain Text kind.
        Clients clients(*base_);
        QCOMPARE(clients.fields().first().column, QString("nom"));
        QCOMPARE(clients.fields().last().column, QString("motif_int"));
        for (const auto& field : clients.fields())
            QVERIFY(field.kind != store::FieldKind::Text);

        // Lower-case text is typed on purpose. dat_per is a QDate, and dat_pas is an empty string.
        Record client{{"cod_cli", "P\\0001"},    {"nom", "benali"},        {"prenom", "karim"},
                      {"adre", "12 rue d'isly"}, {"gsm", "0550 12 34 56"}, {"dat_per", QDate(2019, 6, 3)},
                      {"dat_pas", QString()}};
        QCOMPARE(clients.add(client).message, QString());
        auto loaded = clients.load("P\\0001");
        QVERIFY(loaded);
        QCOMPARE(loaded->value("nom").toString(), QString("BENALI"));
        QCOMPARE(loaded->value("adre").toString(), QString("12 RUE D'ISLY"));
        // The date loads back as a QDate, and the empty dat_pas loads as an invalid date.
        QCOMPARE(loaded->value("dat_per").toDate(), QDate(2019, 6, 3));
        QVERIFY(!loaded->value("dat_pas").toDate().isValid());
        // The column holds the date as ISO text.
        QCOMPARE(value("SELECT dat_per FROM client").toString(), QString("2019-06-03"));

        // The same number twice, a number not of the file's form, a column that is no field, a date that is
        // none.
        const QString taken = clients.add({{"cod_cli", "P\\0001"}, {"nom", "AUTRE"}}).message;
        // A duplicate number is refused, and the message names the number.
        QVERIFY2(taken.contains("P\\0001"), qPrintable(taken));
        // An S number does not fit the client file's form and is refused.
        QVERIFY(!clients.add({{"cod_cli", "S\\0002"}}).isEmpty());
        // cod_soc is no client field, so the whole record is refused.
        QVERIFY(!clients.add({{"cod_cli", "P\\0002"}, {"cod_soc", "S\\0001"}}).isEmpty());
        // The 31st of February is refused, and the message quotes what was typed.
        const QString date = clients.add({{"cod_cli", "P\\0002"}, {"dat_cart", "31/02/2026"}}).message;
        QVERIFY2(date.contains("31/02/2026"), qPrintable(date));
        // Only the first add was stored.
        QCOMPARE(clients.count(), 1);

        // Only the columns given are changed. A null QDate clears dat_per to NULL, and nom keeps
        // BENALI.
        QCOMPARE(clients.update({{"cod_cli", "P\\0001"}, {"prenom", "yacine"}, {"dat_per", QDate()}}).message,
                 QString());
        loaded = clients.load("P\\0001");
        QCOMPARE(loaded->value("prenom").toString(), QString("YACINE"));
        QCOMPARE(loaded->value("nom").toString(), QString("BENALI"));
        QVERIFY(value("SELECT dat_per FROM client").isNull());
        // Updating a number that does not exist is refused; nothing is inserted.
        QVERIFY(!clients.update({{"cod_cli", "P\\0009"}, {"nom", "X"}}).isEmpty());

        // The trade register number is kept as typed; the other company fields in capitals.
        Companies companies(*base_);
        // The lower-case b in RC must survive, while nom_soc is capitalised.
        QCOMPARE(companies.add({{"cod_soc", "S\\0001"}, {"nom_soc", "sarl el bahia"}, {"RC", "16/00-b12"}})
                     .message,
                 QString());
        QCOMPARE(companies.load("S\\0001")->value("nom_soc").toString(), QString("SARL EL BAHIA"));
        QCOMPARE(companies.load("S\\0001")->value("RC").toString(), QString("16/00-b12"));
    }

    // The limits implied: nom 30, gsm2 under 256, adr_soc 60, RC 12, mat_soc and nif under 16.
    // accepted says whether the text must be stored.
    void tooLongIsRefusedAndNothingStored_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Nom 30") << "client"
                                << "nom"
                                << "Nom" << QString(30, 'a') << true;
        QTest::newRow("Nom 31") << "client"
                                << "nom"
                                << "Nom" << QString(31, 'a') << false;
        // The limit counts characters, so 30 Arabic letters pass.
        QTest::newRow("Nom 30 Arabic letters") << "client"
                                               << "nom"
                                               << "Nom" << QString(30, QChar(0x0628)) << true;
        // Each ß becomes SS when capitalised, so 16 become 32 characters, over nom's 30. The limit
        // applies to the text as it will be stored.
        QTest::newRow("Nom longer once in capitals") << "client"
                                                     << "nom"
                                                     << "Nom" << QString(16, QChar(0xDF)) << false;
        QTest::newRow("Mobile 2 256") << "client"
                                      << "gsm2"
                                      << "Mobile 2" << QString(256, '0') << false;
        QTest::newRow("Adresse 61") << "company"
                                    << "adr_soc"
                                    << "Adresse" << QString(61, 'a') << false;
        QTest::newRow("N° RC 12") << "company"
                                  << "RC"
                                  << "N° RC" << QString(12, '1') << true;
        QTest::newRow("N° RC 13") << "company"
                                  << "RC"
                                  << "N° RC" << QString(13, '1') << false;
        QTest::newRow("NIS 16") << "company"
                                << "mat_soc"
                                << "NIS" << QString(16, '1') << false;
        QTest::newRow("NIF 16") << "company"
                                << "nif"
                                << "NIF" << QString(16, '1') << false;
    }

    // Adds a record whose only field besides the key is the one under test, then tries the same
    // text as a change.
    void tooLongIsRefusedAndNothingStored() {
        QFETCH(QString, kind);
        QFETCH(QString, column);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const auto customers = file(kind);
        // proposeNumber() gives a key that is free and of the file's form, so the length is the
        // only thing that can be refused.
        const QString number = customers->proposeNumber().number;
        const store::Problem added = customers->add({{customers->keyColumn(), number}, {column, text}});
        QCOMPARE(added.isEmpty(), accepted);
        QCOMPARE(customers->count(), accepted ? 1 : 0);
        if (accepted)
            return;
        // The message names the field by its label, between French quotation marks.
        QVERIFY2(added.message.contains("« " + label + " »"), qPrintable(added.message));
        QCOMPARE(added.column, column); // so that the screen can focus the field

        // A change is refused the same way and leaves the stored value.
        QCOMPARE(customers->add({{customers->keyColumn(), number}, {column, "avant"}}).message, QString());
        QVERIFY(!customers->update({{customers->keyColumn(), number}, {column, text}}).isEmpty());
        // toUpper() lets the check hold both for capitalised fields and for RC, which is kept as
        // typed.
        QCOMPARE(customers->load(number)->value(column).toString().toUpper(), QString("AVANT"));
    }

    // The names cover a quote, a percent sign and an underscore. "%" must match "100% AUTO" only,
    // not "100 AUTO", and "a_b" must match A_B only, not AXB, so these characters count literally.
    void search_data() {
        QTest::addColumn<QString>("column"); // empty: the one search box over every column
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("nothing typed")
            << "nom"
            << "" << QStringList{"P\\0001", "P\\0002", "P\\0003", "P\\0004", "P\\0005", "P\\0006", "P\\0010"};
        QTest::newRow("quote") << "nom"
                               << "'" << QStringList{"P\\0001"};
        QTest::newRow("small letters") << "nom"
                                       << "o'bri" << QStringList{"P\\0001"};
        QTest::newRow("percent") << "nom"
                                 << "%" << QStringList{"P\\0002"};
        QTest::newRow("percent in a word") << "nom"
                                           << "100%" << QStringList{"P\\0002"};
        QTest::newRow("underscore") << "nom"
                                    << "a_b" << QStringList{"P\\0004"};
        QTest::newRow("accent in small letters") << "nom"
                                                 << "élise" << QStringList{"P\\0006"};
        // "P\001" appears only in P\0010, because P\0001 to P\0006 read "P\000…". The backslash
        // matches literally.
        QTest::newRow("backslash of the numbers") << "cod_cli"
                                                  << "P\\001" << QStringList{"P\\0010"};
        QTest::newRow("mobile") << "gsm"
                                << "0550 12" << QStringList{"P\\0010"};
        // The one search box finds the mobile number although no column is named.
        QTest::newRow("any column") << ""
                                    << "0550" << QStringList{"P\\0010"};
        QTest::newRow("any column, quote") << ""
                                           << "'" << QStringList{"P\\0001"};
        QTest::newRow("no such text") << "nom"
                                      << "ZZZ" << QStringList{};
    }

    // Stores P\0001 to P\0006 with the six names, then P\0010 with a mobile number.
    void search() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Clients clients(*base_);
        const QStringList names{"O'BRIEN", "100% AUTO", "100 AUTO", "A_B", "AXB", "ÉLISE"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(
                clients.add({{"cod_cli", QString("P\\%1").arg(i + 1, 4, 10, QChar('0'))}, {"nom", names[i]}})
                    .message,
                QString());
        QCOMPARE(clients.add({{"cod_cli", "P\\0010"}, {"nom", "BENALI"}, {"gsm", "0550 12 34 56"}}).message,
                 QString());

        // A single string searches every column; a map searches only the columns it names.
        const customers::Filter filter = column.isEmpty()
                                             ? clients.filter(typed)
                                             : clients.filter(QMap<QString, QString>{{column, typed}});
        QSqlQuery query = clients.listQuery(filter);
        QVERIFY2(query.isActive(), qPrintable(query.lastError().text()));
        QStringList numbers;
        while (query.next())
            numbers << query.value("cod_cli").toString();
        QCOMPARE(numbers, found);
        // The count with the same filter must match the rows listed.
        QCOMPARE(clients.count(filter), found.size());
    }

    void deleteWithContractsAndReservations_data() {
        QTest::addColumn<QString>("kind");
        // failing makes the base refuse vehicle updates, the step that frees vehicles, so the
        // earlier deletions have to be undone.
        QTest::addColumn<bool>("failing");
        QTest::newRow("client") << "client" << false;
        QTest::newRow("company") << "company" << false;
        QTest::newRow("client, last step fails") << "client" << true;
        QTest::newRow("company, last step fails") << "company" << true;
    }

    // gone has four contracts and three reservations; kept has one of each.
    void deleteWithContractsAndReservations() {
        QFETCH(QString, kind);
        QFETCH(bool, failing);
        const auto customers = file(kind);
        const QString p = kind == "company" ? "S\\" : "P\\";
        const QString gone = p + "0001", kept = p + "0002";
        QVERIFY(addCustomer(gone, "PARTANT") && addCustomer(kept, "RESTANT"));
        // All four vehicles start out unavailable.
        QVERIFY(addVehicle("OUT-ZERO", false) && addVehicle("OUT-NULL", false) && addVehicle("BACK", false) &&
                addVehicle("SHARED", false));
        QVERIFY(addContract("26/00001", "OUT-ZERO", gone, 0));
        QVERIFY(addContract("26/00002", "OUT-NULL", gone, QVariant()));
        // This contract is returned, but kept's open contract holds BACK, so deleting gone leaves
        // BACK unavailable.
        QVERIFY(addContract("26/00003", "BACK", gone, 1500)); // returned; the vehicle is out with `kept` now
        QVERIFY(addContract("26/00004", "BACK", kept, 0));
        QVERIFY(addContract("26/00005", "SHARED", gone, 0)); // another open contract still holds it
        // This contract sits in the other kind's table and belongs to a customer that does not
        // exist there. SHARED must stay out because of it.
        QVERIFY(addContract("25/00006", "SHARED", kind == "company" ? "P\\0009" : "S\\0009", 0));
        // reservation uses cod_cli for companies too, so gone's three and kept's one are counted
        // the same way for both kinds.
        for (const QString& who : {gone, gone, gone, kept})
            QVERIFY(run("INSERT INTO reservation (mate, cod_cli) VALUES ('BACK', ?)", {who}));
        if (failing)
            QVERIFY(testing::refuseWrites(*base_, "vehicule", "UPDATE"));

        const QString table = customers->table(), key = customers->keyColumn();
        const QString contracts = customers->contractTable();
        const auto rows = [&](const QString& from, const QString& column, const QString& number) {
            return value(QString("SELECT count(*) FROM %1 WHERE %2 = ?").arg(from, column), {number}).toInt();
        };
        const auto available = [&](const QString& mate) {
            return value("SELECT despo FROM vehicule WHERE mate = ?", {mate}).toInt();
        };
        // The spy records one signal per change, carrying the table's name.
        QSignalSpy changed(base_, &store::Base::changed);
        const QString problem = customers->remove(gone);
        // On failure everything stays as it was: the customer, its four contracts, its three
        // reservations, OUT-ZERO still out, and no changed signal sent.
        if (failing) {
            // Told in French, whatever the base's own words were.
            QVERIFY2(problem.startsWith("La suppression a échoué : "), qPrintable(problem));
            QCOMPARE(rows(table, key, gone), 1);
            QCOMPARE(rows(contracts, key, gone), 4);
            QCOMPARE(rows("reservation", "cod_cli", gone), 3);
            QCOMPARE(available("OUT-ZERO"), 0);
            QCOMPARE(changed.size(), 0);
            return;
        }
        QCOMPARE(problem, QString());
        QCOMPARE(rows(table, key, gone), 0);
        QCOMPARE(rows(contracts, key, gone), 0);
        QCOMPARE(rows("reservation", "cod_cli", gone), 0);
        QCOMPARE(rows(table, key, kept), 1);
        QCOMPARE(rows(contracts, key, kept), 1);
        QCOMPARE(rows("reservation", "cod_cli", kept), 1);
        // A kelo_arr of 0 and a NULL kelo_arr both mean "not returned", so both vehicles become
        // available again.
        QCOMPARE(available("OUT-ZERO"), 1);
        QCOMPARE(available("OUT-NULL"), 1);
        QCOMPARE(available("BACK"), 0);
        QCOMPARE(available("SHARED"), 0);
        QSet<QString> tables;
        for (const auto& signal : changed)
            tables << signal.at(0).toString();
        // Exactly the four tables touched are reported. Duplicate signals collapse in the set.
        QCOMPARE(tables, QSet<QString>({contracts, table, "reservation", "vehicule"}));

        // Removing the same number a second time is refused.
        QVERIFY(!customers->remove(gone).isEmpty()); // already gone
    }

    // An open contract (kelo_arr 0 or NULL) frees the vehicle when it is removed. A returned one
    // (1500) leaves the vehicle as it was.
    void deleteOneContract_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("keloArr");
        QTest::addColumn<int>("availableAfter");
        QTest::newRow("client, open") << "client" << QVariant(0) << 1;
        QTest::newRow("client, open, no mileage") << "client" << QVariant() << 1;
        QTest::newRow("client, returned") << "client" << QVariant(1500) << 0;
        QTest::newRow("company, open") << "company" << QVariant(0) << 1;
        QTest::newRow("company, returned") << "company" << QVariant(1500) << 0;
    }

    // A second, returned contract on the same vehicle does not stop the removed open one from
    // freeing it.
    void deleteOneContract() {
        QFETCH(QString, kind);
        QFETCH(QVariant, keloArr);
        QFETCH(int, availableAfter);
        const auto customers = file(kind);
        const QString number = kind == "company" ? "S\\0001" : "P\\0001";
        QVERIFY(addCustomer(number) && addVehicle("16-123-31", false));
        QVERIFY(addContract("26/00001", "16-123-31", number, keloArr));
        QVERIFY(addContract("26/00002", "16-123-31", number, 1500));
        // Only the contract number is passed; the file's own contract table is searched.
        QCOMPARE(customers->removeContract("26/00001"), QString());
        QCOMPARE(customers->contractTotals(number).count, 1);
        QCOMPARE(value("SELECT despo FROM vehicule").toInt(), availableAfter);
        // The contract is gone, so removing it again is refused.
        QVERIFY(!customers->removeContract("26/00001").isEmpty());
    }

    // held says whether the client's contract must be reported as still open.
    void openContractCheck_data() {
        QTest::addColumn<QVariant>("keloArr");
        QTest::addColumn<bool>("vehicleExists");
        QTest::addColumn<bool>("held");
        QTest::newRow("not returned") << QVariant(0) << true << true;
        QTest::newRow("no arrival mileage") << QVariant() << true << true;
        QTest::newRow("returned") << QVariant(1850.5) << true << false;
        // If the vehicle's row no longer exists, no open contract is reported, even with kelo_arr
        // 0.
        QTest::newRow("vehicle deleted since") << QVariant(0) << false << false;
    }

    void openContractCheck() {
        QFETCH(QVariant, keloArr);
        QFETCH(bool, vehicleExists);
        QFETCH(bool, held);
        Clients clients(*base_);
        QVERIFY(addCustomer("P\\0001") && addCustomer("P\\0002"));
        if (vehicleExists) {
            QVERIFY(addVehicle("16-123-31", false, "CLIO 4"));
            QVERIFY(run("UPDATE vehicule SET PHOTO = ?", {QByteArray("photo")}));
        }
        QVERIFY(addVehicle("09-777-16", false, "PICANTO"));
        // P\0001's returned contract and P\0002's open one, below, must both be ignored.
        QVERIFY(addContract("26/00001", "09-777-16", "P\\0001", 2000)); // an earlier rental, returned
        QVERIFY(addContract("26/00007", "16-123-31", "P\\0001", keloArr, 0, 0, "2026-03-10"));
        QVERIFY(addContract("26/00008", "09-777-16", "P\\0002", 0)); // somebody else's

        QString problem;
        // problem stays empty when the lookup itself worked, whether or not a contract was found.
        const auto open = clients.openContract("P\\0001", &problem);
        QCOMPARE(problem, QString());
        QCOMPARE(bool(open), held);
        if (!open)
            return;
        QCOMPARE(open->cod_cont, QString("26/00007"));
        QCOMPARE(open->mate, QString("16-123-31"));
        // The vehicle's model and photo come from the vehicule row.
        QCOMPARE(open->mode, QString("CLIO 4"));
        QCOMPARE(open->lie_deb, QString("ORAN"));
        QCOMPARE(open->lie_fin, QString("ALGER"));
        QCOMPARE(open->jou_deb, QDate(2026, 3, 10));
        // 10 March plus the five days addContract adds gives 15 March.
        QCOMPARE(open->jou_fin, QDate(2026, 3, 15));
        QCOMPARE(open->joure, qint64(5));
        QCOMPARE(open->photo, QByteArray("photo"));
        // A client who does not exist has no open contract.
        QVERIFY(!clients.openContract("P\\0003"));
    }

    void contractList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("language");
        for (const char* kind : {"client", "company"})
            for (const char* language : {"FR", "AR"})
                QTest::addRow("%s %s", kind, language) << kind << language;
    }

    // Checks the totals, the grid rows and the printed list for one customer's contracts.
    void contractList() {
        QFETCH(QString, kind);
        QFETCH(QString, language);
        const auto customers = file(kind);
        const bool company = kind == "company";
        const QString number = company ? "S\\0001" : "P\\0001";
        // An agency row supplies the letterhead.
        QVERIFY(run("INSERT INTO Agence (nom_com, TEL) VALUES ('SAHEL AUTO', '041 00 00 00')"));
        QVERIFY(company ? run("INSERT INTO Societe (cod_soc, nom_soc, adr_soc) VALUES (?, 'SARL EL BAHIA', "
                              "'ZONE INDUSTRIELLE ES SENIA')",
                              {number})
                        : run("INSERT INTO client (cod_cli, nom, prenom, adre) VALUES (?, 'BENALI', 'KARIM', "
                              "'12 RUE D''ISLY')",
                              {number}));
        QVERIFY(addVehicle("16-123-31", false, "CLIO 4"));
        QVERIFY(addContract("26/00002", "16-123-31", number, 1500, 12000.5, 500, "2026-04-01"));
        QVERIFY(addContract("26/00001", "GONE-01", number, 900, 3000, 0, "2026-02-01"));
        QVERIFY(addContract("26/00003", "16-123-31", number, 0, 1234567.25, 0, "2026-05-01"));
        // This contract belongs to another customer, and its 99999 must appear nowhere.
        QVERIFY(addContract("26/00009", "16-123-31", company ? "S\\0002" : "P\\0002", 0, 99999, 999));

        const auto totals = customers->contractTotals(number);
        // Worked: 12000.5 + 3000 + 1234567.25 = 1249567.75 rental. With 500 late, general() is
        // 1250067.75.
        QCOMPARE(totals.count, 3);
        QCOMPARE(totals.rental, 1249567.75);
        QCOMPARE(totals.late, 500.0);
        QCOMPARE(totals.general(), 1250067.75);

        // The grid's rows, in order of departure, with the vehicle's name when it still exists.
        QSqlQuery rows = customers->contractsQuery(number);
        QStringList seen;
        while (rows.next())
            seen << rows.value("cod_cont").toString() + ' ' + rows.value("mon_vehicule").toString();
        // The rows are ordered by departure (February, April, May), not by contract number.
        // GONE-01 has no vehicle row, so its name is empty.
        QCOMPARE(seen, QStringList({"26/00001 ", "26/00002 CLIO 4", "26/00003 CLIO 4"}));

        // The date passed in is printed as the list's date, 2026.03.09.
        const reports::Report report = customers->contractListReport(number, QDate(2026, 3, 9));
        // Companies use the client template and dataset names too. nom_soc and adr_soc arrive as
        // nom and adre.
        QCOMPARE(report.templateName, QString("liste_contra_client"));
        QCOMPARE(report.datasets.keys(), QStringList({"Agence", "client", "contrat_cli1", "liste"}));
        const auto person = report.datasets.value("client").first();
        QCOMPARE(person.value("nom").toString(), QString(company ? "SARL EL BAHIA" : "BENALI"));
        QCOMPARE(person.value("adre").toString(),
                 QString(company ? "ZONE INDUSTRIELLE ES SENIA" : "12 RUE D'ISLY"));
        const auto lines = report.datasets.value("contrat_cli1");
        QCOMPARE(lines.size(), 3);
        // Row 1 is 26/00002. Its dates come as dd/MM/yyyy, and its amounts with comma thousands
        // and two decimals.
        QCOMPARE(lines.at(1).value("jou_deb").toString(), QString("01/04/2026"));
        QCOMPARE(lines.at(1).value("Tot_loc").toString(), QString("12,000.50"));
        QCOMPARE(lines.at(1).value("mont_rota").toString(), QString("500.00"));
        const auto summary = report.datasets.value("liste").first();
        QCOMPARE(summary.value("date").toString(), QString("2026.03.09"));
        QCOMPARE(summary.value("tot_loc").toString(), QString("1,249,567.75"));
        QCOMPARE(summary.value("mont_rota").toString(), QString("500.00"));
        QCOMPARE(summary.value("general").toString(), QString("1,250,067.75"));

        const reports::Engine engine(folder_->workspace(), language);
        QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
        if (out.isEmpty())
            out = folder_->root();
        QDir().mkpath(out);
        const QString pdf = QString("%1/liste_contra_client-%2-%3.pdf").arg(out, kind, language);
        QCOMPARE(engine.writePdf(report, pdf), QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(company ? "SARL EL BAHIA" : "BENALI KARIM"), qPrintable(text));
        QVERIFY2(text.contains(company ? "ZONE INDUSTRIELLE ES SENIA" : "12 RUE D'ISLY"), qPrintable(text));
        QVERIFY2(text.contains("SAHEL AUTO"), qPrintable(text));
        QVERIFY2(text.contains("1,234,567.25"), qPrintable(text));
        QVERIFY2(text.contains("1,250,067.75"), qPrintable(text));
        // The other customer's contract is not printed.
        QVERIFY2(!text.contains("99,999.00"), qPrintable(text));
        // The grand total's label follows the engine's language.
        QVERIFY2(text.contains(language == "AR" ? "المجموع العام" : "Total général"), qPrintable(text));
        QVERIFY2(text.contains("Page 1 / 1"), qPrintable(text));
    }

    // The company's contract list has a search row over what its grid shows: dates as dd/MM/yyyy, amounts.
    void contractListSearch_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Dates are matched as the grid shows them. "06/02/2026" is the end date, 1 February plus
        // five days.
        QTest::newRow("start date") << "jou_deb"
                                    << "01/04" << QStringList{"26/00002"};
        QTest::newRow("end date") << "jou_fin"
                                  << "06/02/2026" << QStringList{"26/00001"};
        // Amounts are matched as shown, so "12,000.5" matches within "12,000.50".
        QTest::newRow("amount as shown") << "Tot_loc"
                                         << "12,000.5" << QStringList{"26/00002"};
        QTest::newRow("vehicle") << "mate"
                                 << "16-123" << QStringList{"26/00002"};
        // The underscore counts literally, and no contract number contains one.
        QTest::newRow("contract number") << "cod_cont"
                                         << "_" << QStringList{};
        // A column the grid does not show is ignored, so every contract is listed.
        QTest::newRow("not a grid column") << "obs"
                                           << "x" << QStringList{"26/00001", "26/00002"};
    }

    // No vehicle rows are added; the contract list does not need them.
    void contractListSearch() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Companies companies(*base_);
        QVERIFY(addCustomer("S\\0001"));
        QVERIFY(addContract("26/00002", "16-123-31", "S\\0001", 0, 12000.5, 0, "2026-04-01"));
        QVERIFY(addContract("26/00001", "09-777-16", "S\\0001", 0, 3000, 0, "2026-02-01"));
        const auto filter = companies.contractFilter({{column, typed}});
        QSqlQuery rows = companies.contractsQuery("S\\0001", filter);
        QVERIFY2(rows.isActive(), qPrintable(rows.lastError().text()));
        QStringList seen;
        while (rows.next())
            seen << rows.value("cod_cont").toString();
        QCOMPARE(seen, found);
        // The totals use the same filter and count the same rows.
        QCOMPARE(companies.contractTotals("S\\0001", filter).count, found.size());
    }
};

QTEST_MAIN(TestClients)
#include "test_clients.moc"
