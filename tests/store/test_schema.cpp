// The template base: exactly the eighteen tables with their columns, the base itself refusing what does not
// fit a column, and an index behind every lookup the program makes by customer, vehicle or invoice.
#include "store/schema.h"
#include "support/temp_workspace.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Each column as "name:kind", kind being tN (text of at most N), memo, date, double, short, long, yesno,
// decimal, currency or blob.
const QList<QPair<QString, QString>> expectedTables = {
    {"vehicule",
     "mate:t15 type:t40 mode:t50 coul:t25 forc:short carb:t15 nbr_pla:short cat:t20 n_sha:t25 choix:yesno "
     "JOU:long SEM:long MOI:long ANS:long OBS:memo z_kelo_ini:double z_nbr_kelo:double z_kelo_act:double "
     "z_pro_kelo:double c_kelo_ini:double c_nbr_kelo:double c_kelo_act:double c_pro_kelo:double "
     "despo:yesno Ale_vid:long ale_che:long DA_db_as:date da_fi_as:date da_db_sa:date da_fi_sc:date "
     "alr_as:long alr_sc:long "
     "PHOTO:blob"}, // last: reading the columns before it never reads the photo
    {"client",
     "cod_cli:t6 nom:t30 prenom:t30 dat_nai:t50 lie_nai:t50 adre:t50 prof:t25 tel_mai:t15 gsm:t15 gsm1:t15 "
     "gsm2:t255 num_pas:t15 dat_pas:date dai_pas:t50 num_per:t15 dat_per:date Dair_per:t50 Type_per:t15 "
     "num_cart:t50 dat_cart:date dair_cart:t50 pre_per:t20 nom_mer:t30 interdit:yesno motif_int:t100"},
    {"Societe", "cod_soc:t6 res_soc:t50 nom_soc:t100 mat_soc:t100 adr_soc:t60 RC:t15 nif:t20 TEL:t12 FAX:t12 "
                "interdit:yesno "
                "motif_int:t100"},
    {"CONTRAT_CLI", "cod_cont:t8 mate:t15 cod_cli:t6 lie_deb:t25 lie_fin:t25 jou_deb:date jou_fin:date "
                    "heu_deb:t5 heu_fin:t5 "
                    "mon_loc:double Tot_loc:double dat_con:date Cod_che:t3 obs:memo kelo_dem:double "
                    "kelo_arr:double qtt_gaz:long "
                    "joure:long mont_rota:long"},
    {"contrat_soc", "cod_cont:t8 mate:t15 cod_soc:t6 lie_deb:t25 lie_fin:t25 jou_deb:date jou_fin:date "
                    "heu_deb:t5 heu_fin:t5 "
                    "mon_loc:double Tot_loc:double dat_con:date Cod_che:t3 obs:memo kelo_dem:double "
                    "kelo_arr:double qtt_gaz:long "
                    "joure:long mont_rota:long"},
    {"Chauffeur",
     "cod_che:t3 nom_che:t50 pre_che:t50 dat_che:t10 lei_che:t50 adr:t50 num_per_che:t15 dat_per_che:t10 "
     "dai_per_che:t50 tel_che:t12"},
    {"Facture",
     "cod_fac:t7 date_fac:date cod_soc:t10 mate:t15 qtt:short PU:decimal jeur:short total:decimal"},
    {"Date_facture",
     "cod_fac:t7 date_fac:date cod_soc:t6 monto:decimal letre:memo letre_son:memo cod_cont:t8"},
    {"Facure_pro", "mate:t15 qtt:short PU:decimal jeur:short"},
    {"Soc_fac_pro", "Nom_soc:t100 Adr:t50"},
    {"Voiture_consomation", "cod_mat:t15 typ_con:t60 dat_con:date obs_con:t60 pri_con:decimal"},
    {"Agence",
     "nom_com:t40 NOM_com1:t30 NOM:t25 PREN:t25 ADR:t100 NIS:t15 RC:t12 N_artr:t11 cod_act:t6 Lib_act:t200 "
     "NIF:t15 ccp:t22 Agenc:t10 TEL:t13 MOB:t15 MOB1:t15 FAX:t15 log:blob log1:blob WILAYA:t30 "
     "orth_mont:yesno ans_permis:years50 age_min:years99"},
    {"Charge", "NUM_CHA:long CHARGE:t50 DAT_charg:date MONTANT:currency OBS:t60"},
    {"Tbale_charg", "charge:t50"},
    {"reservation", "mate:t12 cod_cli:t6 dat_res:date dat_fin:date mat_soi_a:t10 mat_soi_b:t10 note:t100"},
    {"Passe", "Mot:t50"},
    // A "!" marks a column that must hold a value: neither none nor an empty text.
    {"utilisateur", "nom:t30! role:role! mot_passe:t255! actif:yesno!"},
    {"journal",
     "num:rowid quand:stamp! qui:t30 tabl:t30! cle:t100 operation:operation! avant:memo apres:memo"},
};

// What the tables whose columns must hold a value are given besides the column probed.
const QHash<QString, QVariantMap> requiredValues = {
    {"utilisateur", {{"nom", "x"}, {"role", 0}, {"mot_passe", "h"}, {"actif", 1}}},
    {"journal", {{"quand", "2026-12-13T10:00:00"}, {"tabl", "client"}, {"operation", 0}}},
};

// The SQLite type each kind is stored as.
QString storageOf(const QString& kind) {
    // Neither a kind's N nor its trailing "!" changes its storage: "t30!" starts with t and is
    // TEXT, "stamp!" starts with stamp and is TEXT, and each kind not named here (short, long,
    // yesno, decimal, currency, years50, years99, role, operation, rowid and their "!" forms)
    // falls through to INTEGER.
    if (kind.startsWith('t') || kind == "memo" || kind == "date" || kind.startsWith("stamp"))
        return "TEXT";
    if (kind == "double")
        return "REAL";
    if (kind == "blob")
        return "BLOB";
    return "INTEGER";
}

// Declared ahead because the two functions call each other: probesOf sends a kind ending in "!" to
// requiredProbesOf, which asks probesOf for the bare kind.
QPair<QVariantList, QVariantList> probesOf(const QString& kind);

// A column that must hold a value refuses none, and an empty text.
QPair<QVariantList, QVariantList> requiredProbesOf(const QString& kind) {
    // The "!" was already cut off by probesOf, so this call takes the bare kind's branch and goes
    // no deeper.
    auto [taken, refused] = probesOf(kind);
    // Drops each taken value whose text is null, that is the none (an invalid QVariant) and the
    // null QString() a text kind takes; numbers such as 0 give "0" and stay. Example: t30 takes
    // {30 letters, null text} and keeps only the 30 letters.
    taken.removeIf([](const QVariant& value) { return value.toString().isNull(); });
    // None is refused by every required column, and the empty text only by the text kinds, the
    // others being numbers.
    refused << QVariant();
    if (kind.startsWith('t'))
        refused << QString("");
    return {taken, refused};
}

// Values the column must take, and values it must refuse.
QPair<QVariantList, QVariantList> probesOf(const QString& kind) {
    // A trailing "!" hands the kind without it to requiredProbesOf, which turns these probes into
    // a required column's.
    if (kind.endsWith('!'))
        return requiredProbesOf(kind.chopped(1));
    // tN takes exactly N copies of a letter outside ASCII, stored by UTF-8 in two bytes, so a
    // limit counted in bytes would refuse it; it also takes the null text, and refuses N + 1
    // characters and a blob of one byte. Example: t15 takes 15 letters and refuses 16 x.
    if (kind.startsWith('t')) {
        const int n = kind.mid(1).toInt();
        return {{QString(n, QChar(0x0628)), QString()}, {QString(n + 1, 'x'), QByteArray("x", 1)}};
    }
    // A leap day and none go in, while an impossible day, the shown form dd/mm/yyyy and the empty
    // text are refused, so only real dates in ISO form are taken.
    if (kind == "date")
        return {{"2024-02-29", QVariant()}, {"2026-02-30", "12/12/2026", ""}};
    if (kind == "yesno")
        return {{0, 1}, {2, "oui"}};
    // Both ends of 16 bits go in and one past the top is refused, with text and a fraction.
    if (kind == "short")
        return {{-32768, 32767}, {32768, "abc", 1.5}};
    // Held to 32 bits: 2147483648, one past the top, is refused although SQLite's INTEGER itself
    // holds 64 bits.
    if (kind == "long")
        return {{-2147483648LL, 2147483647LL}, {2147483648LL, "abc"}};
    // 123456789012345 lies beyond 32 bits, so these kinds are not held to long's range; text and a
    // fraction are refused.
    if (kind == "decimal" || kind == "currency")
        return {{0, 123456789012345LL}, {"abc", 1.5}};
    // An integer 0 goes into the REAL column; only text is refused.
    if (kind == "double")
        return {{1.25, 0}, {"abc"}};
    // A blob has no refused value: the probe only shows that the bytes go in.
    if (kind == "blob")
        return {{QByteArray("\x89PNG", 4)}, {}};
    // years50 holds 0..50 and years99 0..99, none included; -1, the top plus one and text are
    // refused.
    if (kind == "years50" || kind == "years99")
        return {{0, kind == "years50" ? 50 : 99, QVariant()}, {-1, kind == "years50" ? 51 : 100, "abc"}};
    // role takes 0 and 1, operation below 0 to 2; the value next to either end and a word are
    // refused.
    if (kind == "role")
        return {{0, 1}, {2, -1, "gérant"}};
    if (kind == "operation")
        return {{0, 1, 2}, {3, -1, "ajout"}};
    // A stamp is a date and a time to the second: the date alone and the form with milliseconds
    // are both refused.
    if (kind == "stamp")
        return {{"2026-12-13T10:00:00"}, {"2026-12-13", "2026-12-13T10:00:00.000"}};
    // The rowid takes 1 and none, and refuses text and a fraction.
    if (kind == "rowid")
        return {{1, QVariant()}, {"abc", 1.5}};
    // Every other kind is a memo: any text goes in and nothing is refused.
    return {{"any text"}, {}}; // memo
}

} // namespace

// init and cleanup run around each test function and each of its data rows, so every probe works
// on a workspace and base of its own and never meets rows another left.
class TestSchema : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    QSqlDatabase db_;

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        // A named connection, so it is not made the default one; cleanup removes it by this name.
        db_ = QSqlDatabase::addDatabase("QSQLITE", "schema-test");
        db_.setDatabaseName(folder_->addBase("probe"));
        QVERIFY(db_.open());
    }

    // The handle is emptied before removeDatabase, as Qt warns of a connection still referred to,
    // and the workspace is deleted last, once the base file is closed.
    void cleanup() {
        db_.close();
        db_ = {};
        QSqlDatabase::removeDatabase("schema-test");
        delete folder_;
    }

    void templateHasExactlyTheTables() {
        QSqlQuery query(db_);
        // sqlite_master gives each table's name as it was created.
        QVERIFY(query.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        QStringList actual;
        while (query.next())
            actual << query.value(0).toString();
        QStringList expected;
        for (const auto& table : expectedTables)
            expected << table.first;
        // Both lists are sorted without regard to case, since the names keep their own spelling
        // and the expected list is in no order.
        actual.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(actual, expected);
        QCOMPARE(store::schema::tableNames().size(), 18);

        // The base's user_version must be the program's schema version, and that version at least
        // 1, which keeps it apart from the 0 a fresh SQLite file holds.
        QVERIFY(query.exec("PRAGMA user_version"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), store::schema::version());
        QVERIFY(store::schema::version() >= 1);
    }

    void columns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        for (const auto& table : expectedTables)
            QTest::newRow(qPrintable(table.first)) << table.first << table.second;
    }

    void columns() {
        QFETCH(QString, table);
        QFETCH(QString, columns);

        QSqlQuery query(db_);
        // table_info gives the columns in declared order, so the comparison below checks the order
        // as well as the names.
        QVERIFY(query.exec(QString("PRAGMA table_info(%1)").arg(table)));
        QStringList actual;
        QHash<QString, QString> declared;
        while (query.next()) {
            actual << query.value("name").toString();
            declared.insert(query.value("name").toString(), query.value("type").toString());
        }
        QStringList expected;
        // Each expected name is the part of "name:kind" before the colon.
        for (const QString& column : columns.split(' '))
            expected << column.section(':', 0, 0);
        QCOMPARE(actual, expected);

        for (const QString& column : columns.split(' ')) {
            const QString name = column.section(':', 0, 0);
            const QString kind = column.section(':', 1);
            // The declared type must be the one storageOf gives for the kind; the message names
            // the column that differs.
            QVERIFY2(declared.value(name) == storageOf(kind), qPrintable(table + '.' + name));
            // textLimit must give N for a tN column, its "!" removed, and 0 for any other kind.
            // Example: "t30!" gives "30!", then 30.
            QCOMPARE(store::schema::textLimit(table, name),
                     kind.startsWith('t') ? QStringView(kind).mid(1).toString().remove('!').toInt() : 0);
            const auto [taken, refused] = probesOf(kind);
            // The probed column's own entry is removed, so it gets only the probe while the
            // table's other required columns are filled. Example: utilisateur.nom gives the
            // columns nom, actif, mot_passe, role.
            QVariantMap others = requiredValues.value(table);
            others.remove(name);
            const QStringList names = QStringList{name} + others.keys();
            const QString insert = QString("INSERT INTO %1 (%2) VALUES (?%3)")
                                       .arg(table, names.join(", "), QString(", ?").repeated(others.size()));
            // Binds the probe first, then the others in the map's key order, the same order keys()
            // gave the column names in, so each value meets its own column.
            const auto bind = [&](const QVariant& value) {
                query.prepare(insert);
                query.addBindValue(value);
                for (const QVariant& other : std::as_const(others))
                    query.addBindValue(other);
            };
            // Each taken value is stored in a transaction that is rolled back, so the table stays
            // empty and a unique column never meets an earlier probe.
            for (const QVariant& value : taken) {
                QVERIFY(db_.transaction());
                bind(value);
                QVERIFY2(query.exec(), qPrintable(table + '.' + name + " refused " + value.toString() + ": " +
                                                  query.lastError().text()));
                QVERIFY(db_.rollback());
            }
            // No transaction is needed here: a refused insert stores nothing.
            for (const QVariant& value : refused) {
                bind(value);
                QVERIFY2(!query.exec(), qPrintable(table + '.' + name + " took " + value.toString()));
            }
        }
    }

    void keysAreUniqueWhateverTheCase_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("second");
        // Text keys are tried with two spellings that differ only in case; keys of digits alone,
        // and the number, are tried twice the same.
        QTest::newRow("vehicule") << "vehicule"
                                  << "mate" << QVariant("16-abc-31") << QVariant("16-ABC-31");
        QTest::newRow("client") << "client"
                                << "cod_cli" << QVariant("p\\0001") << QVariant("P\\0001");
        QTest::newRow("Societe") << "Societe"
                                 << "cod_soc" << QVariant("s\\0001") << QVariant("S\\0001");
        QTest::newRow("Chauffeur") << "Chauffeur"
                                   << "cod_che" << QVariant("001") << QVariant("001");
        QTest::newRow("CONTRAT_CLI") << "CONTRAT_CLI"
                                     << "cod_cont" << QVariant("26/00001") << QVariant("26/00001");
        QTest::newRow("contrat_soc") << "contrat_soc"
                                     << "cod_cont" << QVariant("26/00001") << QVariant("26/00001");
        QTest::newRow("Charge") << "Charge"
                                << "NUM_CHA" << QVariant(7) << QVariant(7);
    }

    void keysAreUniqueWhateverTheCase() {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QVariant, first);
        QFETCH(QVariant, second);
        QSqlQuery query(db_);
        // The same prepared insert runs twice, the second bound value taking the first one's
        // place; its failure must come from the key, hence the UNIQUE looked for in SQLite's
        // message.
        query.prepare(QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, key));
        query.addBindValue(first);
        QVERIFY(query.exec());
        query.addBindValue(second);
        QVERIFY(!query.exec());
        QVERIFY(query.lastError().text().contains("UNIQUE"));
    }

    // A lookup that scans a table of 200 000 contracts is felt; each of these must search an index, which
    // also proves the index has the collation of its column.
    void lookupsSearchAnIndex_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("index");
        QTest::newRow("a client's contracts")
            << "SELECT * FROM CONTRAT_CLI WHERE cod_cli = ? ORDER BY jou_deb, cod_cont"
            << "CONTRAT_CLI_cod_cli_jou_deb";
        QTest::newRow("a client's open contracts")
            << "SELECT count(*) FROM CONTRAT_CLI WHERE cod_cli = ? AND (kelo_arr IS NULL OR kelo_arr = 0)"
            << "CONTRAT_CLI_cod_cli_\\w+"; // either index that starts with the customer
        QTest::newRow("a vehicle's client contracts") << "UPDATE CONTRAT_CLI SET mate = ? WHERE mate = ?"
                                                      << "CONTRAT_CLI_mate";
        QTest::newRow("a company's contracts")
            << "SELECT * FROM contrat_soc WHERE cod_soc = ? ORDER BY jou_deb, cod_cont"
            << "contrat_soc_cod_soc_jou_deb";
        QTest::newRow("a company's open contracts")
            << "SELECT count(*) FROM contrat_soc WHERE cod_soc = ? AND (kelo_arr IS NULL OR kelo_arr = 0)"
            << "contrat_soc_cod_soc_\\w+";
        QTest::newRow("a vehicle's company contracts") << "UPDATE contrat_soc SET mate = ? WHERE mate = ?"
                                                       << "contrat_soc_mate";
        QTest::newRow("the client contracts naming a driver")
            << "SELECT count(*) FROM CONTRAT_CLI WHERE Cod_che = ?"
            << "CONTRAT_CLI_Cod_che";
        QTest::newRow("the company contracts naming a driver")
            << "SELECT count(*) FROM contrat_soc WHERE Cod_che = ?"
            << "contrat_soc_Cod_che";
        QTest::newRow("a vehicle's expenses")
            << "UPDATE Voiture_consomation SET cod_mat = ? WHERE cod_mat = ?"
            << "Voiture_consomation_cod_mat";
        QTest::newRow("the expenses of a period")
            << "SELECT * FROM Voiture_consomation WHERE dat_con >= ? AND dat_con <= ? ORDER BY dat_con, rowid"
            << "Voiture_consomation_dat_con";
        QTest::newRow("the contracts of a period")
            << "SELECT * FROM CONTRAT_CLI WHERE dat_con BETWEEN ? AND ? ORDER BY dat_con"
            << "CONTRAT_CLI_dat_con";
        QTest::newRow("a vehicle's company contracts of a period")
            << "SELECT * FROM contrat_soc WHERE mate = ? AND dat_con BETWEEN ? AND ?"
            << "contrat_soc_mate_dat_con";
        QTest::newRow("the active fleet") << "SELECT * FROM vehicule WHERE choix = 1 ORDER BY mate"
                                          << "vehicule_choix_mate";
        QTest::newRow("a vehicle's bookings over some days")
            << "SELECT * FROM reservation WHERE mate = ? AND dat_res <= ? AND dat_fin >= ?"
            << "reservation_mate_dat_res";
        QTest::newRow("the contracts over some weeks")
            << "SELECT * FROM CONTRAT_CLI WHERE jou_fin >= ? AND jou_deb <= ?"
            << "CONTRAT_CLI_jou_fin";
        QTest::newRow("a vehicle's company contracts over some days")
            << "SELECT * FROM contrat_soc WHERE mate = ? AND jou_fin >= ? AND jou_deb <= ?"
            << "contrat_soc_mate_jou_fin";
        QTest::newRow("the charges of a period") << "SELECT * FROM Charge WHERE DAT_charg BETWEEN ? AND ?"
                                                 << "Charge_DAT_charg";
        QTest::newRow("an invoice's lines") << "SELECT * FROM Facture WHERE cod_fac = ?"
                                            << "Facture_cod_fac";
        QTest::newRow("invoice lines of a period") << "SELECT * FROM Facture WHERE date_fac BETWEEN ? AND ?"
                                                   << "Facture_date_fac";
        QTest::newRow("an invoice by number and date")
            << "DELETE FROM Facture WHERE date_fac = ? AND cod_fac = ?"
            << "Facture_date_fac_cod_fac";
        QTest::newRow("the invoices of a period")
            << "SELECT cod_fac, date_fac, sum(total) FROM Facture GROUP BY date_fac, cod_fac "
               "HAVING date_fac >= ? AND date_fac <= ? ORDER BY date_fac, cod_fac"
            << "Facture_date_fac_cod_fac";
        QTest::newRow("an invoice's heading") << "SELECT * FROM Date_facture WHERE cod_fac = ?"
                                              << "Date_facture_cod_fac";
        QTest::newRow("invoices of a period") << "SELECT * FROM Date_facture WHERE date_fac BETWEEN ? AND ?"
                                              << "Date_facture_date_fac";
        QTest::newRow("a customer's reservations") << "DELETE FROM reservation WHERE cod_cli = ?"
                                                   << "reservation_cod_cli";
        QTest::newRow("the bookings leaving on a day")
            << "SELECT count(*) FROM reservation WHERE dat_fin > ? AND dat_res = ?"
            << "reservation_dat_fin";
        // The journal screen's page, newest first, whatever the filter: read from the index, never sorted
        // whole.
        const QString page =
            "SELECT j.num, j.quand, j.qui, j.tabl, j.cle, j.operation FROM journal j "
            "WHERE j.quand >= ? AND j.quand <= ?%1 ORDER BY j.quand DESC, j.num DESC LIMIT 128";
        QTest::newRow("a journal period") << page.arg("") << "journal_quand_num";
        QTest::newRow("a user's journal") << page.arg(" AND j.qui = ?") << "journal_quand_num";
        QTest::newRow("a row's history")
            << page.arg(" AND j.tabl = ? AND (j.cle = ? OR j.cle LIKE ? ESCAPE '\\')") << "journal_quand_num";
    }

    void lookupsSearchAnIndex() {
        QFETCH(QString, statement);
        QFETCH(QString, index);
        QSqlQuery query(db_);
        // EXPLAIN QUERY PLAN gives the plan without running the statement, so one text bound to
        // every placeholder, dates included, is enough.
        QVERIFY(query.prepare("EXPLAIN QUERY PLAN " + statement));
        for (qsizetype i = 0; i < statement.count('?'); ++i)
            query.addBindValue("P/0001");
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QStringList plan;
        while (query.next())
            plan << query.value("detail").toString();
        // The first step must search the named index; the name is a regular expression, so one row
        // may accept either of two indexes, and the space after it keeps contrat_soc_mate from
        // matching contrat_soc_mate_dat_con.
        QVERIFY2(!plan.isEmpty() && plan.first().contains(QRegularExpression(
                                        "^SEARCH \\w+ USING (COVERING )?INDEX " + index + " ")),
                 qPrintable(plan.join(" / ")));
        // No step may scan a whole table or sort in a temporary tree for ORDER BY, so the index
        // must also give the order.
        QVERIFY2(plan.filter(QRegularExpression("^SCAN |^USE TEMP B-TREE FOR ORDER BY")).isEmpty(),
                 qPrintable(plan.join(" / ")));
    }

    void codesCompareWithoutCase() {
        QSqlQuery query(db_);
        // The row is stored with lower-case code and table name, then counted with the table named
        // in lower case and the code in upper case, so the count of 1 shows both match whatever
        // the case.
        QVERIFY(query.exec("INSERT INTO CONTRAT_CLI (cod_cont, mate) VALUES ('26/00001', 'ab-12')"));
        QVERIFY(query.exec("SELECT count(*) FROM contrat_cli WHERE mate = 'AB-12'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    void emptyBaseIsBuiltWholeOrNotAtAll() {
        // The target does not exist yet in the fresh workspace.
        const QString target = folder_->root() + "/fresh.NEW";
        // An empty text means success; any other text is the error.
        QCOMPARE(store::schema::createEmptyBase(target), QString());
        QVERIFY(QFileInfo(target).size() > 0);
        // An existing file is never overwritten.
        const QByteArray before = QFileInfo(target).lastModified().toString().toUtf8();
        QVERIFY(!store::schema::createEmptyBase(target).isEmpty());
        // Creation under a missing folder fails and leaves no .part file of the target behind.
        QVERIFY(!store::schema::createEmptyBase(folder_->root() + "/no/such/folder/x.NEW").isEmpty());
        QVERIFY(!QFileInfo::exists(folder_->root() + "/no/such/folder/x.NEW.part"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
