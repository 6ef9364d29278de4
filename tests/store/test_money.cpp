// Money: amounts typed, stored, summed and shown as integers of their column's unit (whole dinars, the
// ten-thousandths of a currency column), never through a double on the way to the base.
#include "store/columns_model.h"
#include "store/money.h"
#include "store/table.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/field_panel.h"
#include "widgets/number_field.h"

#include <QtTest>

using store::FieldKind;
namespace money = store::money;

namespace {

// An agency charge (its amount in ten-thousandths) and an invoice line (its unit price in whole dinars).
// A table keeps a reference to its description: each lives as long as the program.
const store::TableDescription& charges() {
    // The description is one static object whose fields are assigned again on each call, so every
    // reference handed out, including one a Table already holds, stays valid and sees the same
    // content. NUM_CHA is a whole number and MONTANT is counted in ten-thousandths: 12345 stands
    // for 1.2345.
    static store::TableDescription d;
    d.table = "Charge";
    d.key = "NUM_CHA";
    d.fields = {{.column = "NUM_CHA", .label = "N°", .kind = FieldKind::Whole},
                {.column = "MONTANT", .label = "Montant", .kind = FieldKind::TenThousandths}};
    return d;
}

// The same arrangement, but the key cod_fac is text such as "26/0001" and PU is in whole dinars,
// so a value that carries centimes has no integer to become.
const store::TableDescription& invoiceLines() {
    static store::TableDescription d;
    d.table = "Facture";
    d.key = "cod_fac";
    d.fields = {{.column = "cod_fac", .label = "N° facture", .kind = FieldKind::Text},
                {.column = "PU", .label = "Prix unitaire", .kind = FieldKind::Dinars}};
    return d;
}

} // namespace

// Qt Test runs init before each test function and each data row, and cleanup after it, so every
// case starts with its own workspace and a fresh base named Oran.
class TestMoney : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    // Objects are deleted in reverse order of creation: the base goes before the folder it was
    // opened in.
    void cleanup() {
        delete base_;
        delete folder_;
    }

    // The scale is the unit's number of decimal digits: 0 for dinars, 2 for centimes, 4 for
    // ten-thousandths. For example, "2,500.50" at scale 2 becomes 250050.
    void reading_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("scale");
        QTest::addColumn<qint64>("units"); // -1: no amount of that unit
        QTest::newRow("centimes with thousands") << "2,500.50" << 2 << qint64(250050);
        QTest::newRow("whole dinars") << "2500" << 0 << qint64(2500);
        QTest::newRow("whole dinars typed with zero centimes") << "2,500.00" << 0 << qint64(2500);
        // At scale 0 a fraction is refused unless it is all zeros, as the row above shows.
        QTest::newRow("centimes where dinars are kept") << "2500.50" << 0 << qint64(-1);
        QTest::newRow("ten-thousandths") << "1.2345" << 4 << qint64(12345);
        // The extra digit is refused rather than rounded.
        QTest::newRow("a fifth decimal") << "1.23456" << 4 << qint64(-1);
        QTest::newRow("negative") << "-12.5" << 2 << qint64(-1250);
        QTest::newRow("decimals only") << ".5" << 2 << qint64(50);
        // Spaces around and inside the number are ignored as grouping: " 1 234.00 " gives 123400.
        QTest::newRow("blanks") << " 1 234.00 " << 2 << qint64(123400);
        // Comma groups must hold three digits each.
        QTest::newRow("thousands misplaced") << "1,23,4" << 2 << qint64(-1);
        QTest::newRow("letters") << "12a" << 2 << qint64(-1);
        QTest::newRow("empty") << "" << 2 << qint64(-1);
        // Sixteen integer digits are refused. Fifteen digits with two decimals give a 17-digit
        // unit count, which still fits in a qint64.
        QTest::newRow("beyond fifteen digits") << "1234567890123456" << 0 << qint64(-1);
        QTest::newRow("fifteen digits") << "999,999,999,999,999.99" << 2 << qint64(99999999999999999);
    }

    void reading() {
        QFETCH(QString, typed);
        QFETCH(int, scale);
        QFETCH(qint64, units);
        const std::optional<qint64> read = money::read(typed, scale);
        // A units value of -1 expects no value, and a failure prints the value that was wrongly
        // read. Any other row compares the exact optional, sign included.
        if (units == -1 && typed != "-0")
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
        else
            QCOMPARE(read, std::optional<qint64>(units));
    }

    // onScreen and onPaper round to two decimals, half away from zero (12350 at scale 4 becomes
    // 1.24, and -12350 becomes -1.24). forEditing keeps every significant digit but never fewer
    // than two, so 12350 is shown as 1.235 and dinars show .00.
    void showing_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("shown");   // on screen and on paper
        QTest::addColumn<QString>("editing"); // in a field being edited
        QTest::newRow("dinars") << qint64(1234567) << 0 << "1,234,567.00"
                                << "1,234,567.00";
        QTest::newRow("centimes") << qint64(250050) << 2 << "2,500.50"
                                  << "2,500.50";
        QTest::newRow("ten-thousandths kept while editing") << qint64(12345) << 4 << "1.23"
                                                            << "1.2345";
        QTest::newRow("half a centime up") << qint64(12350) << 4 << "1.24"
                                           << "1.235";
        QTest::newRow("half a centime down, negative") << qint64(-12350) << 4 << "-1.24"
                                                       << "-1.235";
        QTest::newRow("zero") << qint64(0) << 0 << "0.00"
                              << "0.00";
    }

    void showing() {
        QFETCH(qint64, units);
        QFETCH(int, scale);
        QFETCH(QString, shown);
        QFETCH(QString, editing);
        QCOMPARE(money::onScreen(units, scale), shown);
        QCOMPARE(money::onPaper(units, scale), shown);
        QCOMPARE(money::forEditing(units, scale), editing);
        // Reading the edited text back at the same scale gives the original units: "1.235" at
        // scale 4 is 12350, and "1,234,567.00" at scale 0 is 1234567, because zero centimes are
        // allowed.
        QCOMPARE(money::read(editing, scale), std::optional<qint64>(units)); // what is edited reads back
    }

    // Whole dinars refuse centimes, naming the field; ten-thousandths go to the base and back unchanged.
    void storing_data() {
        // kind chooses the invoice table (dinars) or the charge table (currency). value is what
        // the user gave: text, a double or an integer. said is a part of the expected message.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        QTest::addColumn<QString>("said");
        QTest::newRow("dinars typed") << "dinars" << QVariant("2,500") << QVariant(2500) << "";
        QTest::newRow("dinars with zero centimes") << "dinars" << QVariant("2500.00") << QVariant(2500) << "";
        QTest::newRow("dinars with centimes")
            << "dinars" << QVariant("2500.50") << QVariant()
            << "« Prix unitaire » : 2500.50 a des centimes ; ce montant se compte en dinars entiers.";
        QTest::newRow("dinars as a fractional double")
            << "dinars" << QVariant(2500.5) << QVariant() << "centimes";
        QTest::newRow("dinars no amount") << "dinars" << QVariant("deux mille") << QVariant()
                                          << "« Prix unitaire » : deux mille n'est pas un montant.";
        QTest::newRow("ten-thousandths") << "currency" << QVariant("1,234.5678") << QVariant(12345678) << "";
        // An integer is taken as units already, so 7 is stored as 7 and not as 7 × 10000.
        QTest::newRow("ten-thousandths as units") << "currency" << QVariant(qint64(7)) << QVariant(7) << "";
        QTest::newRow("a fifth decimal")
            << "currency" << QVariant("1.23456") << QVariant() << "n'est pas un montant";
    }

    void storing() {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(QString, said);
        const bool dinars = kind == "dinars";
        // The Table keeps the static description, which outlives it.
        store::Table table(*base_, dinars ? invoiceLines() : charges());
        const QString column = dinars ? "PU" : "MONTANT";
        const store::Record record{
            {dinars ? "cod_fac" : "NUM_CHA", dinars ? QVariant("26/0001") : QVariant(1)}, {column, value}};
        const store::Problem problem = table.add(record);
        // A refusal must name the column, carry the expected words and leave the table empty.
        if (!stored.isValid()) {
            QCOMPARE(problem.column, column);
            QVERIFY2(problem.message.contains(said), qPrintable(problem.message));
            QCOMPARE(table.count(), 0);
            return;
        }
        QVERIFY2(!problem, qPrintable(problem.message));
        // A raw SQL read shows the type the engine really stored, bypassing any conversion that
        // Table::load does.
        const QVariant kept =
            testing::valueOf(*base_, QString("SELECT %1 FROM %2").arg(column, dinars ? "Facture" : "Charge"));
        // A whole number, never a real one (each engine's driver names its integers its own way).
        QVERIFY2(kept.typeId() != QMetaType::Double && kept.typeId() != QMetaType::QString, kept.typeName());
        QCOMPARE(kept.toLongLong(), stored.toLongLong());
        // The key is passed as text even for the charge, whose key was inserted as the integer 1.
        const auto loaded = table.load(dinars ? QVariant("26/0001").toString() : QString("1"));
        QVERIFY(loaded);
        QCOMPARE(loaded->value(column).toLongLong(), stored.toLongLong());
    }

    // 100 000 charges of 0.10 DA add up to 10,000.00 exactly, as integers do; a double does not.
    void sumsAreExact() {
        // A recursive CTE inserts charges 1 to 100000, each of 1000 ten-thousandths (0.10 DA).
        // Their integer sum is 100000000, which is 10,000.0000.
        testing::execute(*base_,
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                         "INSERT INTO Charge (NUM_CHA, MONTANT) SELECT i, 1000 FROM n");
        const qint64 sum = testing::valueOf(*base_, "SELECT sum(MONTANT) FROM Charge").toLongLong();
        QCOMPARE(sum, qint64(100000000));
        QCOMPARE(money::onPaper(sum, money::tenThousandths), QString("10,000.00"));
        // 0.1 has no exact binary form, so 100000 additions pile up rounding error and miss
        // 10000.0.
        double drifting = 0;
        for (int i = 0; i < 100000; ++i)
            drifting += 0.1;
        QVERIFY(drifting != 10000.0); // what summing doubles would have printed one day
        // The sum is aliased to MONTANT so that the result column carries the name given in the
        // model's column description, and is formatted like onPaper.
        store::ColumnsModel model({{"MONTANT", "Montant", store::Shown::TenThousandths}});
        model.setQuery("SELECT sum(MONTANT) AS MONTANT FROM Charge", base_->database());
        QCOMPARE(model.index(0, 0).data().toString(), QString("10,000.00"));
    }

    // The field: an amount of its unit shown, typed and given back as an integer; text that is no such amount
    // is given back as typed, for the save to refuse naming the field.
    void theFieldKeepsItsUnit() {
        // setValue(12345) puts the editing form "1.2345" in the field. Typed "2500.5" is given
        // back as 25005000 units, and finishing the edit reformats the text.
        widgets::FieldPanel panel(charges());
        auto* field = qobject_cast<widgets::AmountField*>(panel.editor("MONTANT"));
        QVERIFY(field);
        panel.setValue("MONTANT", qint64(12345));
        QCOMPARE(field->text(), QString("1.2345"));
        QCOMPARE(panel.value("MONTANT"), QVariant(qint64(12345)));
        field->setText("2500.5");
        QCOMPARE(panel.value("MONTANT"), QVariant(qint64(25005000)));
        emit field->editingFinished();
        QCOMPARE(field->text(), QString("2,500.50"));

        // At scale 0, "2500.50" is no amount, so the panel gives the text back unchanged and
        // Table::add refuses it, naming PU.
        widgets::FieldPanel line(invoiceLines());
        auto* price = qobject_cast<widgets::AmountField*>(line.editor("PU"));
        QVERIFY(price);
        price->setText("2500.50");
        QCOMPARE(line.value("PU"), QVariant("2500.50"));
        store::Table table(*base_, invoiceLines());
        const store::Problem problem = table.add({{"cod_fac", "26/0001"}, {"PU", line.value("PU")}});
        QCOMPARE(problem.column, QString("PU"));
    }
};

// QTEST_MAIN provides main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestMoney)
#include "test_money.moc"
