// The list-screen base over a listing of its own: the period bar and the search row filter together, the
// footer counts and sums what they keep, and the focused row stays focused while it is kept.
#include "store/columns_model.h"
#include "store/listing.h"
#include "store/table.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Expenses by day, as a listing with a period bar would give them.
class Expenses : public store::Listing {
public:
    explicit Expenses(store::Base& base) : base_(base) {}

    QList<store::Column> columns() const override {
        return {{"num", "N°"},
                {"day", "Date", store::Shown::Date},
                {"what", "Objet"},
                {"amount", "Montant", store::Shown::Dinars}};
    }
    QString keyField() const override { return "num"; }
    QSqlQuery rows(const store::Filter& filter) const override {
        return store::runBound(base_,
                               "SELECT num, day, what, amount FROM spent" + where(filter) + " ORDER BY num",
                               filter.values, true);
    }
    store::Totals totals(const store::Filter& filter) const override {
        QSqlQuery query = store::runBound(base_, "SELECT count(*), total(amount) FROM spent" + where(filter),
                                          filter.values);
        query.next();
        return {query.value(0).toInt(), {{"amount", qint64(query.value(1).toDouble()) * 100}}};
    }
    store::Filter period(const QDate& from, const QDate& to) const override {
        return store::periodOf("day", from, to);
    }

private:
    static QString where(const store::Filter& filter) {
        return filter.isEmpty() ? QString() : " WHERE " + filter.where;
    }

    store::Base& base_;
};

} // namespace

class TestListPanel : public QObject {
    Q_OBJECT

private slots:
    void periodAndSearchFilterTogether() {
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("Oran")), QString());
        QVERIFY(store::runBound(base,
                                "CREATE TEMP TABLE spent (num TEXT, day TEXT, what TEXT, amount INTEGER)", {})
                    .isActive());
        QVERIFY(store::runBound(base,
                                "INSERT INTO spent VALUES ('1', '2026-11-30', 'Vidange', 2500), "
                                "('2', '2026-12-01', 'Pneus', 18000), ('3', '2026-12-15', 'Vidange', 3000), "
                                "('4', '2026-12-31', 'Lavage', 500), ('5', '2027-01-01', 'Vidange', 2800)",
                                {})
                    .isActive());
        Expenses expenses(base);
        widgets::ListPanel panel(expenses);
        panel.enableSearch("Recherche");
        panel.enablePeriod(QDate(2026, 12, 1), QDate(2026, 12, 31)); // both days included
        panel.setFooter([](const store::Totals& totals) {
            return QString("%1 : %2").arg(totals.count).arg(totals.sums.value("amount") / 100);
        });
        panel.refresh("3");
        QCOMPARE(panel.grid()->footer(), QString("3 : 21500"));
        QCOMPARE(panel.currentKey().toString(), QString("3"));

        QTest::keyClicks(panel.grid()->filterBox(2), "vid"); // and the period still holds
        QCOMPARE(panel.grid()->footer(), QString("1 : 3000"));
        QCOMPARE(panel.currentKey().toString(), QString("3"));

        panel.periodTo()->setDate(QDate(2027, 1, 31));
        QCOMPARE(panel.grid()->footer(), QString("2 : 5800"));
        QCOMPARE(panel.currentKey().toString(), QString("3"));

        // A day half typed filters nothing yet; an empty end leaves the period open on that side.
        panel.periodFrom()->lineEdit()->setText("01/1");
        QCOMPARE(panel.grid()->footer(), QString("2 : 5800"));
        panel.periodFrom()->clear();
        QCOMPARE(panel.grid()->footer(), QString("3 : 8300"));

        // The focused row leaves the list: the first row is focused.
        panel.grid()->filterBox(2)->clear();
        QTest::keyClicks(panel.grid()->filterBox(2), "pneu");
        QCOMPARE(panel.currentKey().toString(), QString("2"));
        QCOMPARE(panel.neighbourKey(), QVariant());
    }
};

QTEST_MAIN(TestListPanel)
#include "test_list_panel.moc"
