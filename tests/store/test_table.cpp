// Table descriptions: how each kind of field is checked and stored, and the generic reads and writes.
#include "store/folding.h"
#include "store/table.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QSqlError>
#include <QtTest>

using store::Field;
using store::FieldKind;

namespace {

// The vehicule table seen through one field of each kind.
store::TableDescription sample() {
    // Describes the vehicule table keyed by "mate", with one field of each kind, so every test
    // below works on the same columns.
    store::TableDescription d;
    d.table = "vehicule";
    d.key = "mate";
    d.fields = {
        {.column = "mate", .label = "Immatricule", .kind = FieldKind::Text},
        {.column = "mode", .label = "Marque", .kind = FieldKind::Capitals},
        {.column = "forc", .label = "La puissance", .kind = FieldKind::Whole, .limit = 2},
        {.column = "c_kelo_ini", .label = "Kilométrage", .kind = FieldKind::Whole, .zeroWhenEmpty = true},
        {.column = "DA_db_as", .label = "Assurance", .kind = FieldKind::Date},
        {.column = "despo", .label = "disponible", .kind = FieldKind::Flag},
        {.column = "PHOTO", .label = "Photo", .kind = FieldKind::Image},
    };
    // Only mate and mode are grid columns; the search and position tests filter on mode.
    d.grid = {{"mate", "Immatricule"}, {"mode", "Marque"}};
    return d;
}

} // namespace

// Each test function gets its own fresh base through init and cleanup, so rows added by one never
// reach another.
class TestTable : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    // Built once per test object and given to every store::Table the tests create.
    store::TableDescription description_ = sample();

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    // The base is deleted before the workspace, the reverse of the order init created them in.
    void cleanup() {
        delete base_;
        delete folder_;
    }

    void kindsAndLimits_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        // A QVariant built from a QMetaType is valid yet null: the "empty" rows expect the value
        // to be accepted and stored as NULL.
        QTest::addColumn<QVariant>("stored"); // what the base keeps; invalid: refused
        // 50 characters, the length mode accepts; the next row adds one and is refused.
        const QString arabic = QString(50, QChar(0x0628));
        // Each character lies outside the basic plane: 15 characters, 30 UTF-16 units. It is
        // accepted, so mate's limit counts characters, and one more character is refused.
        const QString wide = QString::fromUcs4(U"\U0001D49C").repeated(15); // 30 UTF-16 units
        QTest::newRow("capitals") << "mode" << QVariant("dacia logan") << QVariant("DACIA LOGAN");
        QTest::newRow("as typed") << "mate" << QVariant("16-ab-123") << QVariant("16-ab-123");
        QTest::newRow("Arabic at its length") << "mode" << QVariant(arabic) << QVariant(arabic);
        QTest::newRow("one Arabic letter more") << "mode" << QVariant(arabic + QChar(0x0628)) << QVariant();
        // 26 characters as typed, but each ß capitalizes to SS, giving 52. Refusal shows the
        // length is checked after capitalizing, against the 50 the Arabic rows accept.
        QTest::newRow("longer once in capitals")
            << "mode" << QVariant(QString(26, QChar(0xDF))) << QVariant();
        QTest::newRow("characters, not UTF-16 units") << "mate" << QVariant(wide) << QVariant(wide);
        QTest::newRow("one character more") << "mate" << QVariant(wide + 'x') << QVariant();
        QTest::newRow("empty text") << "mode" << QVariant("") << QVariant(QMetaType(QMetaType::QString));
        // forc has a limit of 2: 99 fits, while 100 has three digits and is refused.
        QTest::newRow("two digits") << "forc" << QVariant(99) << QVariant(99);
        QTest::newRow("three digits") << "forc" << QVariant(100) << QVariant();
        QTest::newRow("negative") << "forc" << QVariant(-1) << QVariant();
        QTest::newRow("letters") << "forc" << QVariant("1a") << QVariant();
        QTest::newRow("empty number") << "forc" << QVariant() << QVariant(QMetaType(QMetaType::LongLong));
        // c_kelo_ini has zeroWhenEmpty, so an empty value is stored as 0 rather than NULL.
        QTest::newRow("empty mileage") << "c_kelo_ini" << QVariant("") << QVariant(0);
        // Dates are stored as ISO text, whether given as a QDate or typed day/month/year.
        QTest::newRow("date") << "DA_db_as" << QVariant(QDate(2024, 2, 29)) << QVariant("2024-02-29");
        QTest::newRow("date as typed") << "DA_db_as" << QVariant("29/02/2024") << QVariant("2024-02-29");
        QTest::newRow("no such day") << "DA_db_as" << QVariant("31/02/2026") << QVariant();
        QTest::newRow("no date") << "DA_db_as" << QVariant(QDate())
                                 << QVariant(QMetaType(QMetaType::QString));
        // A true flag is stored as 1.
        QTest::newRow("flag") << "despo" << QVariant(true) << QVariant(1);
        // cod_cli is not in the description, so the add is refused; no column is compared for it.
        QTest::newRow("no such column") << "cod_cli" << QVariant("P\\0001") << QVariant();
    }

    // Each value is checked as its kind says; what is refused names its field and stores nothing.
    void kindsAndLimits() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        store::Table table(*base_, description_);
        // mate is the key and is always given. When the tested column is mate, both entries carry
        // the same value.
        const store::Record record{{"mate", column == "mate" ? value : QVariant("A-1")}, {column, value}};
        const store::Problem problem = table.add(record);
        // An empty Problem means the record was taken, exactly the rows whose expected value is
        // valid.
        QCOMPARE(problem.isEmpty(), stored.isValid());
        if (!stored.isValid()) {
            QVERIFY(!problem.message.isEmpty());
            if (column != "cod_cli")
                QCOMPARE(problem.column, column);
            // A refused add must leave the table without any row.
            QCOMPARE(table.count(), 0);
            return;
        }
        // The table holds at most the one row just added, so reading the column needs no
        // condition.
        const QVariant kept = testing::valueOf(*base_, QString("SELECT %1 FROM vehicule").arg(column));
        // Null is compared separately because a stored NULL and an empty text give the same
        // toString.
        QCOMPARE(kept.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(kept.toString(), stored.toString());
    }

    void searchFoldsSpellings_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("alef without its hamza") << "أمينة"
                                                << "امينة" << true;
        QTest::newRow("teh marbuta typed as heh") << "أمينة"
                                                  << "امينه" << true;
        QTest::newRow("alef below and madda") << "إيمان آمال"
                                              << "ايمان امال" << true;
        QTest::newRow("alef maksura as yeh") << "مصطفى"
                                             << "مصطفي" << true;
        QTest::newRow("short vowels and tatweel ignored") << "عَلِيّ بـن"
                                                          << "علي بن" << true;
        QTest::newRow("another name") << "أمينة"
                                      << "امين بن" << false;
        QTest::newRow("Latin case and accents") << "ÉLISE"
                                                << "elise" << true;
        QTest::newRow("accent typed, none stored") << "HELENE"
                                                   << "hélène" << true;
        // % and _ are wildcards in SQL LIKE. These rows expect no match, so the typed characters
        // are taken literally.
        QTest::newRow("percent is a character") << "100 AUTO"
                                                << "100%" << false;
        QTest::newRow("underscore is a character") << "AXB"
                                                   << "a_b" << false;
        // Folded, "p\00" is the start of "P\0001", so the backslash is taken literally too.
        QTest::newRow("backslash of the numbers") << "P\\0001"
                                                  << "p\\00" << true;
    }

    // What is typed in a search row finds a name however it is spelled.
    void searchFoldsSpellings() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, found);
        store::Table table(*base_, description_);
        QVERIFY(table.add({{"mate", "A-1"}, {"mode", stored}}).isEmpty());
        // Folded text typed for mode counts one row when it finds the stored name and none
        // otherwise.
        QCOMPARE(table.count(table.filter({{"mode", typed}})), found ? 1 : 0);
    }

    // fold() in SQL takes a quicker path for Latin and Arabic letters: it must fold exactly as the
    // searches' own folding does, whatever else a name holds.
    void foldInSqlIsTheSearchFolding_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII, both cases") << "Ben Ali 12-B\\x";
        QTest::newRow("Arabic hamzas, madda, maksura, teh marbuta") << "أإآؤئ ىة ٱ";
        QTest::newRow("short vowels, shadda, tatweel") << "عَلِيّ بـن ٠١٢";
        QTest::newRow("French accents and ligature") << "Élise Œuvre ß";
        QTest::newRow("Arabic presentation forms") << "ﻻ ﺍﻟ";
        QTest::newRow("Persian letters beside Arabic") << "کی گ";
        QTest::newRow("outside the basic plane") << "A😀b";
        QTest::newRow("empty") << "";
    }
    void foldInSqlIsTheSearchFolding() {
        QFETCH(QString, text);
        // fold must be registered on this connection before a query naming it is prepared.
        store::ensureSearchFunctions(base_->database());
        QSqlQuery query(base_->database());
        QVERIFY(query.prepare("SELECT fold(?)"));
        query.addBindValue(text);
        QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
        // The SQL result must equal the C++ folding of the same text, for every row including the
        // empty one.
        QCOMPARE(query.value(0).toString(), store::foldForSearch(text));
    }

    void recordsComeBackTypedAndChangeByKey() {
        store::Table table(*base_, description_);
        // The length is given explicitly so that the bytes are taken exactly as written: 7 of
        // them.
        const QByteArray photo("\x89PNG...", 7);
        QVERIFY(table
                    .add({{"mate", "AB-1"},
                          {"mode", "clio"},
                          {"DA_db_as", QDate(2025, 1, 31)},
                          {"despo", true},
                          {"PHOTO", photo}})
                    .isEmpty());
        QVERIFY(table.add({{"mate", "AB-2"}, {"mode", "logan"}}).isEmpty());
        const auto loaded = table.load("ab-1"); // keys compare whatever their case
        QVERIFY(loaded);
        QCOMPARE(loaded->value("mode"), QVariant("CLIO"));
        QCOMPARE(loaded->value("DA_db_as").toDate(), QDate(2025, 1, 31));
        QCOMPARE(loaded->value("despo"), QVariant(true));
        QCOMPARE(loaded->value("PHOTO").toByteArray(), photo);
        // forc was never given and comes back null, while the zeroWhenEmpty mileage below comes
        // back as 0.
        QVERIFY(loaded->value("forc").isNull());
        QCOMPARE(loaded->value("c_kelo_ini"), QVariant(qint64(0)));

        // A change touches only the fields it names; a new key renames the row.
        QVERIFY(table.update({{"mate", "AB-0"}, {"forc", 7}}, "AB-1").isEmpty());
        QVERIFY(!table.exists("AB-1"));
        QCOMPARE(table.load("AB-0")->value("mode"), QVariant("CLIO"));
        QCOMPARE(table.load("AB-0")->value("forc"), QVariant(qint64(7)));
        QVERIFY(!table.update({{"forc", 8}}, "XX-9").isEmpty()); // gone: said, not silently done

        // Where a row stands in the grid, by key, with or without a search.
        QCOMPARE(table.position("AB-0"), 0);
        QCOMPARE(table.position("AB-2"), 1);
        // "log" finds LOGAN, so the filter matches part of a name, not just the whole of it.
        const store::Filter logan = table.filter({{"mode", "log"}});
        QCOMPARE(table.count(logan), 1);
        QCOMPARE(table.position("AB-2", logan), 0);
        QCOMPARE(table.position("AB-0", logan), -1);

        QVERIFY(table.remove("AB-0").isEmpty());
        // Removing a key that is already gone is reported as a Problem.
        QVERIFY(!table.remove("AB-0").isEmpty());
        QCOMPARE(table.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTable)
#include "test_table.moc"
