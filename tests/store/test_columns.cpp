// One column description: what a grid, a search row, a detail line and a printed list make of a column.
#include "reports/report.h"
#include "reports/tabulation.h"
#include "store/column.h"
#include "store/table.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QtTest>

using store::Column;
using store::Shown;

namespace {

// A scratch table with one column of each way of reading, and the rows the searches look through.
const char* const scratch = "CREATE TEMP TABLE scratch (id INTEGER, d TEXT, m DOUBLE PRECISION, dn INTEGER, "
                            "tt INTEGER, w DOUBLE PRECISION, name TEXT)";
// The third row holds NULL in every typed column, so a search on any of them must pass it over;
// its name holds the only percent sign. The second row's doubled quote is SQL for one apostrophe,
// which the "helene o'h" search row must match.
const char* const rows = "INSERT INTO scratch VALUES "
                         "(1, '2026-12-25', 1234.5, 2500, 12345678, 5, 'أَمين بن علي'),"
                         "(2, '2025-01-07', 99.99, 1500000, 10000, 12, 'Hélène O''Hara'),"
                         "(3, NULL, NULL, NULL, NULL, NULL, '100% BENALI')";

// Pairs each scratch field with the reading it is shown by, with nullptr as the Column's second
// member. A field missing from the map gets QMap::value's default Shown. The static map is built
// on the first call and kept for every later call.
Column column(const QString& field) {
    static const QMap<QString, Shown> shown{{"d", Shown::Date},    {"m", Shown::Money},
                                            {"dn", Shown::Dinars}, {"tt", Shown::TenThousandths},
                                            {"w", Shown::Whole},   {"name", Shown::Text}};
    return {field, nullptr, shown.value(field)};
}

} // namespace

// init and cleanup run around every slot and every data row, so each of them starts on a new base
// that holds the temporary table and its three rows.
class TestColumns : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Both pointers are owned by the test: made in init and deleted in cleanup.
    store::Base* base_ = nullptr;

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // The macro opens a new base named "Oran" in the workspace. scratch is a TEMP table, so it
        // lives on this connection only and goes when base_ is deleted.
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        testing::execute(*base_, scratch);
        testing::execute(*base_, rows);
    }

    void cleanup() {
        // The base is deleted before the workspace, so its connection closes before the folder
        // that holds its file is removed.
        delete base_;
        delete folder_;
    }

    // A search row finds what the grid shows, typed the way it is shown: never the stored form.
    void searchedAsShown_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // Ids are listed in ascending order, because the query sorts by id.
        QTest::addColumn<QList<int>>("found");
        // A date is shown day first, so "25/12" finds the first row and "2025" finds the second,
        // whose date shows as 07/01/2025. The ISO text "2026-12" finds nothing.
        QTest::newRow("date as shown") << "d"
                                       << "25/12" << QList<int>{1};
        QTest::newRow("date's year") << "d"
                                     << "2025" << QList<int>{2};
        QTest::newRow("date as stored") << "d"
                                        << "2026-12" << QList<int>{};
        // 1234.5 is shown as "1,234.50". The search must accept "1,234.5", which is its start, and
        // "1234.50", which leaves out the separator. "1,234.6" finds nothing.
        QTest::newRow("amount as printed") << "m"
                                           << "1,234.5" << QList<int>{1};
        QTest::newRow("amount's centimes") << "m"
                                           << "1234.50" << QList<int>{1};
        QTest::newRow("amount not there") << "m"
                                          << "1,234.6" << QList<int>{};
        // 2500 whole dinars show as "2,500.00", so "2500.00" reaches them only when the separator
        // may be left out.
        QTest::newRow("whole dinars with separators") << "dn"
                                                      << "1,500,000.00" << QList<int>{2};
        QTest::newRow("whole dinars' decimals") << "dn"
                                                << "2500.00" << QList<int>{1};
        // 12345678 ten-thousandths is 1234.5678, shown as "1,234.57". Typing all four decimals
        // finds nothing, since they never appear on screen.
        QTest::newRow("ten-thousandths as shown") << "tt"
                                                  << "1,234.57" << QList<int>{1};
        QTest::newRow("ten-thousandths unshown digits") << "tt"
                                                        << "1234.5678" << QList<int>{};
        // Row 1's 5 is shown as "5", so "5.0" matches nothing, while "12" finds row 2.
        QTest::newRow("whole number") << "w"
                                      << "12" << QList<int>{2};
        QTest::newRow("whole number's decimals") << "w"
                                                 << "5.0" << QList<int>{};
        // Vowel marks, accents and case are ignored when comparing. '%' and '_' are matched as
        // plain characters and not as LIKE wildcards: '%' finds only row 3 and '_' finds nothing,
        // where a wildcard would have matched every row.
        QTest::newRow("Arabic without its vowels") << "name"
                                                   << "امين" << QList<int>{1};
        QTest::newRow("accents and case") << "name"
                                          << "helene o'h" << QList<int>{2};
        QTest::newRow("a percent sign is no pattern") << "name"
                                                      << "%" << QList<int>{3};
        QTest::newRow("an underscore is no pattern") << "name"
                                                     << "_" << QList<int>{};
    }
    void searchedAsShown() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QList<int>, found);
        // The "name" column is offered but not typed into, so only the typed field filters. When
        // field is "name", the list holds that column twice.
        const store::Filter filter = store::containsFilter({column(field), column("name")}, {{field, typed}});
        QSqlQuery query = store::runBound(
            *base_, "SELECT id FROM scratch WHERE " + filter.where + " ORDER BY id", filter.values);
        QList<int> ids;
        while (query.next())
            ids << query.value(0).toInt();
        QCOMPARE(ids, found);
    }

    // Several typed columns all filter; one box over several columns finds any; a field that is no column is
    // never read into the SQL.
    void typedColumnsCombine() {
        const QList<Column> columns{column("d"), column("name")};
        // Of the three typed keys, only "d" and "name" name a column. The third is dropped, not
        // quoted, so it yields no bound value and no text in the WHERE clause.
        const store::Filter all =
            store::containsFilter(columns, {{"d", "2026"}, {"name", "BEN"}, {"x); DROP", "1"}});
        QCOMPARE(all.values.size(), 2);
        QVERIFY(!all.where.contains("DROP"));
        // A count query returns exactly one row whatever matches, so this checks only that the
        // combined WHERE clause and its two values run.
        QCOMPARE(
            store::runBound(*base_, "SELECT count(*) FROM scratch WHERE " + all.where, all.values).next(),
            true);
        // One box over both columns: a row is kept when any column contains the text. "2025"
        // appears only in row 2's shown date and in no name, so exactly id 2 comes back.
        const store::Filter any = store::containsAny(columns, "2025");
        QSqlQuery query = store::runBound(*base_, "SELECT id FROM scratch WHERE " + any.where, any.values);
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
        QVERIFY(!query.next());
    }

    void shownAndPrinted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ISO date") << "d" << QVariant("2026-12-25") << "25/12/2026";
        QTest::newRow("QDate") << "d" << QVariant(QDate(2026, 1, 7)) << "07/01/2026";
        QTest::newRow("no date") << "d" << QVariant() << "";
        // 1234.565 has no exact double, yet it must still round half up to "1,234.57".
        QTest::newRow("REAL amount, half a centime up") << "m" << QVariant(1234.565) << "1,234.57";
        QTest::newRow("negative amount") << "m" << QVariant(-0.5) << "-0.50";
        QTest::newRow("whole dinars") << "dn" << QVariant(qint64(1500000)) << "1,500,000.00";
        // 12345 ten-thousandths is 1.2345, shown with two decimals as "1.23".
        QTest::newRow("ten-thousandths") << "tt" << QVariant(qint64(12345)) << "1.23";
        QTest::newRow("whole from REAL") << "w" << QVariant(5.0) << "5";
        // Text is shown exactly as stored, backslash included.
        QTest::newRow("text as stored") << "name" << QVariant("P\\0001") << "P\\0001";
    }
    void shownAndPrinted() {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(column(field).onScreen(stored), shown);
        // The screen and paper forms must agree for every stored value, NULL included.
        QCOMPARE(column(field).onPaper(stored), shown);
    }

    // A printed list from its rows: numbered lines, groups with their sub-totals, totals exact in centimes,
    // and the groups read by a template through nested sections.
    void tabulationGroupsAndSums() {
        // The columns are built by hand here, with the key names that the fixture rows use.
        const QList<Column> columns{{"mate", nullptr, Shown::Text},
                                    {"MONTANT", nullptr, Shown::TenThousandths},
                                    {"dat", nullptr, Shown::Date}};
        // The amounts are in ten-thousandths: 1000050 is 100.0050, 1 is 0.0001 and 25000000 is
        // 2500.0000.
        const QList<QVariantMap> fixture{
            {{"mate", "16-123-45"}, {"MONTANT", qint64(1000050)}, {"dat", "2026-12-01"}},
            {{"mate", "16-123-45"}, {"MONTANT", qint64(1)}, {"dat", "2026-12-02"}},
            {{"mate", "31-777-16"}, {"MONTANT", qint64(25000000)}, {"dat", "2026-12-03"}},
        };
        const reports::Tabulation list =
            reports::tabulate(fixture, columns, {.sums = {"MONTANT"}, .groupBy = "mate"});
        QCOMPARE(list.rows.size(), 3);
        // "n" numbers the lines from 1 in row order.
        QCOMPARE(list.rows.at(2).value("n").toInt(), 3);
        QCOMPARE(list.rows.at(0).value("MONTANT").toString(), "100.01"); // 100.0050 rounded half up
        QCOMPARE(list.rows.at(0).value("dat").toString(), "01/12/2026");
        QCOMPARE(list.groups.size(), 2);
        QCOMPARE(list.groups.at(0).value("groupe").toString(), "16-123-45");
        QCOMPARE(list.groups.at(0).value("nombre").toInt(), 2);
        QCOMPARE(list.groups.at(0).value("MONTANT").toString(), "100.01"); // 100.0050 + 0.0001, in centimes
        QCOMPARE(list.groups.at(1).value("MONTANT").toString(), "2,500.00");
        QCOMPARE(list.totals.value("nombre").toInt(), 3);
        // 1000050 + 1 + 25000000 = 26000051 ten-thousandths, that is 2600.0051, shown as
        // "2,600.01".
        QCOMPARE(list.totals.value("MONTANT").toString(), "2,600.01");

        reports::Report report;
        // Under the name "Reparation", the template reads the groups as Reparation_groupes, each
        // with its "groupe", "nombre" and "lignes", and the totals as Reparation_totaux.
        list.addTo(report, "Reparation");
        QString problem;
        const QString filled = reports::Engine::fill(
            "{{#Reparation_groupes}}[{{groupe}}:{{#lignes}}{{n}}={{MONTANT}};{{/lignes}}{{nombre}}]"
            "{{/Reparation_groupes}}{{Reparation_totaux.MONTANT}}",
            report, nullptr, &problem);
        // fill reports a problem through its last argument; an empty string means the template was
        // filled without one.
        QCOMPARE(problem, QString());
        // The second line's 0.0001 shows as "0.00", while its group sum of 100.0051 shows as
        // "100.01".
        QCOMPARE(filled, "[16-123-45:1=100.01;2=0.00;2][31-777-16:3=2,500.00;1]2,600.01");
    }

    // No rows: no groups, and totals of zero.
    void tabulationOfNothing() {
        const reports::Tabulation list =
            reports::tabulate(QList<QVariantMap>{}, {column("m")}, {.sums = {"m"}, .groupBy = {}});
        QVERIFY(list.rows.isEmpty());
        QVERIFY(list.groups.isEmpty());
        QCOMPARE(list.totals.value("nombre").toInt(), 0);
        // A sum over no rows is zero, printed in the column's two-decimal form.
        QCOMPARE(list.totals.value("m").toString(), "0.00");
    }
};

QTEST_GUILESS_MAIN(TestColumns)
#include "test_columns.moc"
