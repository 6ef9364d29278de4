// Vehicle expenses: storing them (refusals named by field, nothing stored), their list read by page and by
// period, the comparison of a vehicle's revenue with its expenses, and the three printed lists in both
// languages. With TAVORIN_PDF_OUT set, the PDFs are kept there to be looked at.
#include "customers/agency.h"
#include "fleet/expense_comparison.h"
#include "fleet/expenses.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using fleet::ExpenseComparison;
using fleet::Expenses;
using Box = ExpenseComparison::Box;

namespace {

// The period most tests choose, March 2026, with both bounds counted as periodRules shows.
const QDate march1(2026, 3, 1);
const QDate march31(2026, 3, 31);

// Gives yyyy-MM-dd, e.g. 2026-03-01, the form the raw SQL here writes into dat_con, jou_deb and
// jou_fin.
QString iso(const QDate& day) {
    return day.toString(Qt::ISODate);
}

} // namespace

// Each test runs on a fresh base and workspace made in init and removed in cleanup, so no rows
// carry over from one test or data row to the next.
class TestExpenses : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Owned here: created in init and deleted in cleanup, before folder_.
    store::Base* base_ = nullptr;

    // Counts every stored expense, whatever its vehicle, so a refusal can be shown to have stored
    // nothing at all.
    int stored() const {
        return testing::valueOf(*base_, "SELECT count(*) FROM Voiture_consomation").toInt();
    }

    // Goes through Expenses::add, so every row it makes passes the same checks as typed input; an
    // empty message is asserted, meaning accepted. Amounts are whole dinars.
    void expense(const QString& mate, const QDate& day, qint64 dinars, const QString& kind = "Vidange",
                 const QString& observation = {}) {
        QCOMPARE(Expenses(*base_)
                     .add({{"cod_mat", mate},
                           {"typ_con", kind},
                           {"dat_con", day},
                           {"pri_con", dinars},
                           {"obs_con", observation}})
                     .message,
                 QString());
    }

    // A contract of the vehicle; `table` is CONTRAT_CLI or contrat_soc.
    void contract(const QString& table, const QString& number, const QString& mate, const QDate& start,
                  const QDate& end, double total) {
        // The flag picks both the customer column (cod_cli or cod_soc) and the customer code
        // (P\0001 or S\0001), both of which init inserts.
        const bool individual = table == "CONTRAT_CLI";
        QSqlQuery query(base_->database());
        // Table and column names are spliced into the text, since they cannot be bound; only the
        // six values go through placeholders.
        QVERIFY(query.prepare(QString("INSERT INTO %1 (cod_cont, mate, %2, jou_deb, jou_fin, Tot_loc) VALUES "
                                      "(?, ?, ?, ?, ?, ?)")
                                  .arg(table, individual ? "cod_cli" : "cod_soc")));
        // Bound by position, so this order must follow the column list; dates go in as ISO text
        // and the total as a double, so fractions such as 2500.5 or 0.1 reach the table.
        for (const QVariant& value :
             QVariantList{number, mate, individual ? "P\\0001" : "S\\0001", iso(start), iso(end), total})
            query.addBindValue(value);
        // A failed insert fails the test here rather than leaving a contract silently missing.
        QVERIFY(query.exec());
    }

private slots:
    // Two vehicles, one individual customer, one company and an agency with a logo; printed
    // reports read their agency dataset from it, which printedLists checks by name.
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // TAVORIN_OPEN_FRESH_BASE opens a new base named "Oran" in the temporary workspace.
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode) VALUES ('16-123-45', 'Renault Symbol'), "
                                 "('31-777-16', 'Peugeot 208')");
        testing::execute(*base_,
                         "INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'بن علي', 'أمين')");
        testing::execute(*base_,
                         "INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SARL EL BARAKA')");
        // A 160×80 block of one colour, encoded as PNG in memory through QBuffer and stored as the
        // agency's "log".
        QImage logo(160, 80, QImage::Format_RGB32);
        logo.fill(QColor(30, 90, 160));
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(logo.save(&buffer, "PNG"));
        // An empty message means the agency was accepted; without it the printed documents would
        // lack their header name.
        QCOMPARE(customers::Agency(*base_)
                     .save({{"nom_com", "SAHEL AUTO"}, {"NOM_com1", "Location de voitures"}, {"log", png}})
                     .message,
                 QString());
    }

    // Deleted in reverse order of creation.
    void cleanup() {
        delete base_;
        delete folder_;
    }

    // Both days of a period count, by date rather than as text (15/02 lies between 01/03 and 31/03 as
    // text); a contract counts, whole, by its start day alone; another vehicle's rows never count.
    void periodRules_data() {
        // Rows go either to Voiture_consomation or to one of the two contract tables.
        QTest::addColumn<QString>("table"); // where the row goes
        QTest::addColumn<QString>("mate");
        QTest::addColumn<QDate>("start"); // an expense's date, a contract's first day
        // Left as a null QDate for expense rows, which have no last day.
        QTest::addColumn<QDate>("end");   // a contract's last day
        QTest::addColumn<bool>("counted");
        const QString expenses = "Voiture_consomation";
        const QString symbol = "16-123-45";
        QTest::newRow("expense on the first day") << expenses << symbol << march1 << QDate() << true;
        QTest::newRow("expense on the last day") << expenses << symbol << march31 << QDate() << true;
        QTest::newRow("expense the day before")
            << expenses << symbol << march1.addDays(-1) << QDate() << false;
        QTest::newRow("expense the day after")
            << expenses << symbol << march31.addDays(1) << QDate() << false;
        // As dd/mm/yyyy text, 15/02/2026 sorts between 01/03/2026 and 31/03/2026, so this row is
        // counted only if the period is compared as text.
        QTest::newRow("expense between the days as text")
            << expenses << symbol << QDate(2026, 2, 15) << QDate() << false;
        QTest::newRow("expense of another vehicle") << expenses << "31-777-16" << march31 << QDate() << false;
        // Each contract case runs once per contract table.
        for (const char* table : {"CONTRAT_CLI", "contrat_soc"}) {
            // Starts on February 28 and ends on March 6, well inside the period, yet is not
            // counted: only the start day decides.
            QTest::addRow("%s starting the day before, ending inside", table)
                << table << symbol << march1.addDays(-1) << march1.addDays(5) << false;
            // Starts on March 31 and runs ten days past the period, yet counts whole.
            QTest::addRow("%s starting on the last day, ending after", table)
                << table << symbol << march31 << march31.addDays(10) << true;
            QTest::addRow("%s starting on the first day", table)
                << table << symbol << march1 << march1 << true;
            QTest::addRow("%s starting between the days as text", table)
                << table << symbol << QDate(2026, 2, 15) << QDate(2026, 3, 20) << false;
            QTest::addRow("%s of another vehicle", table)
                << table << "31-777-16" << march1 << march31 << false;
        }
    }

    // Exactly one row is stored per data row, then the balance of 16-123-45 over March must hold
    // that row's amount or nothing.
    void periodRules() {
        QFETCH(QString, table);
        QFETCH(QString, mate);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, counted);
        if (table == "Voiture_consomation")
            expense(mate, start, 2500);
        else
            contract(table, "26/00001", mate, start, end, 2500.5);

        ExpenseComparison comparison(*base_);
        comparison.choose("16-123-45", march1, march31);
        const fleet::VehicleBalance balance = comparison.balance();
        // Sums are in centimes: an expense of 2500 dinars gives 250000, a contract of 2500.5 gives
        // 250050, and a row not counted gives 0.
        const qint64 amount = counted ? (table == "Voiture_consomation" ? 250000 : 250050) : 0;
        QCOMPARE(balance.expenses + balance.individualRevenue + balance.companyRevenue, amount);
        QCOMPARE(balance.isEmpty(), !counted);

        // The list's period filter carries no vehicle, so another vehicle's expense on March 31
        // would count there; the list check is therefore limited to the chosen vehicle.
        if (table == "Voiture_consomation" && mate == "16-123-45") {
            const fleet::ExpenseList list(*base_);
            QCOMPARE(list.totals(list.period(march1, march31)).count, counted ? 1 : 0);
        }
    }

    // The three totals in centimes, each contract's total rounded to its centimes before the sum; the boxes
    // list what the totals add up, by date.
    void comparisonTotals() {
        // 0.1 and 0.2 each round to 10 and 20 centimes, so the individual revenue is 30 centimes;
        // the April 2 contract lies outside the period.
        contract("CONTRAT_CLI", "26/00001", "16-123-45", QDate(2026, 3, 10), QDate(2026, 3, 12), 0.1);
        contract("CONTRAT_CLI", "26/00002", "16-123-45", QDate(2026, 3, 2), QDate(2026, 3, 4), 0.2);
        contract("CONTRAT_CLI", "26/00003", "16-123-45", QDate(2026, 4, 2), QDate(2026, 4, 4), 9999);
        // 45000.75 becomes 4,500,075 centimes; the contract of 31-777-16 below never counts for
        // the chosen vehicle.
        contract("contrat_soc", "26/00001", "16-123-45", QDate(2026, 3, 20), QDate(2026, 4, 20), 45000.75);
        contract("contrat_soc", "26/00002", "31-777-16", QDate(2026, 3, 20), QDate(2026, 4, 20), 777);
        // 30000 + 20000 dinars give the 5,000,000 centimes checked below; the 111 of the other
        // vehicle stays out.
        expense("16-123-45", QDate(2026, 3, 5), 30000, "Pneus");
        expense("16-123-45", QDate(2026, 3, 25), 20000, "Vidange");
        expense("31-777-16", QDate(2026, 3, 25), 111);

        ExpenseComparison comparison(*base_);
        // Before any choose the balance is empty, whatever is stored.
        QVERIFY(comparison.balance().isEmpty()); // nothing chosen yet
        comparison.choose("16-123-45", march1, march31);
        const fleet::VehicleBalance balance = comparison.balance();
        QCOMPARE(balance.individualRevenue, 30);
        QCOMPARE(balance.individualContracts, 2);
        QCOMPARE(balance.companyRevenue, 4'500'075);
        QCOMPARE(balance.companyContracts, 1);
        QCOMPARE(balance.expenses, 5'000'000);
        QCOMPARE(balance.expenseCount, 2);
        // 30 + 4,500,075 − 5,000,000 = −499,895 centimes, printed below as -4,998.95.
        QCOMPARE(balance.difference(), 30 + 4'500'075 - 5'000'000);

        // Rows of the individual box come by date: 26/00002 (March 2) before 26/00001 (March 10),
        // the reverse of insertion order.
        QSqlQuery individual = comparison.box(Box::IndividualContracts).rows({});
        QStringList numbers;
        while (individual.next())
            numbers << individual.value("cod_cont").toString();
        QCOMPARE(numbers, (QStringList{"26/00002", "26/00001"}));

        QString problem;
        // The print date goes into the report; a refusal comes back as an empty optional with its
        // reason in problem.
        const auto report = comparison.printed(QDate(2026, 4, 1), &problem);
        QVERIFY2(report, qPrintable(problem));
        const QVariantMap bilan = report->datasets.value("bilan").value(0);
        // Amounts are formatted with a thousands comma and two decimals: revenue 0.30 + 45,000.75
        // = 45,001.05, less 50,000.00 of expenses gives -4,998.95.
        QCOMPARE((QStringList{bilan.value("particuliers").toString(), bilan.value("entreprises").toString(),
                              bilan.value("revenus").toString(), bilan.value("consommations").toString(),
                              bilan.value("difference").toString()}),
                 (QStringList{"0.30", "45,000.75", "45,001.05", "50,000.00", "-4,998.95"}));
        // cli1 lists the two individual contracts; each Conso1 row carries the vehicle's model as
        // nom_voi.
        QCOMPARE(report->datasets.value("cli1").size(), 2);
        QCOMPARE(report->datasets.value("Conso1").value(1).value("nom_voi").toString(),
                 QString("Renault Symbol"));
    }

    // Printed whenever the vehicle has revenue or expenses in the period; refused only when it has neither.
    void comparisonPrintsRevenueWithoutExpense() {
        // Revenue without any expense: the report must still print.
        contract("contrat_soc", "26/00001", "16-123-45", march1, march31, 1000);
        ExpenseComparison comparison(*base_);
        QString problem;
        comparison.choose("16-123-45", march1, march31);
        QVERIFY(comparison.printed(march31, &problem));
        // choose replaces the previous vehicle on the same object; 31-777-16 has nothing in March,
        // so printing is refused with the message.
        comparison.choose("31-777-16", march1, march31);
        QVERIFY(!comparison.printed(march31, &problem));
        QCOMPARE(problem, QString("Il n'ya pas de consommation de cette voiture"));
    }

    // A vehicle, a date and an amount are needed; each wrong field is named, all at once; nothing stored.
    void refusals_data() {
        QTest::addColumn<store::Record>("expense");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("messages");
        // An expense that is accepted; each data row below breaks it in one or more fields.
        const store::Record good{
            {"cod_mat", "16-123-45"}, {"typ_con", "Vidange"}, {"dat_con", march1}, {"pri_con", qint64(2500)}};
        // A copy of the good expense with one column removed.
        const auto without = [&](const QString& column) {
            store::Record expense = good;
            expense.remove(column);
            return expense;
        };
        // A copy of the good expense with one column replaced.
        const auto with = [&](const QString& column, const QVariant& value) {
            store::Record expense = good;
            expense.insert(column, value);
            return expense;
        };
        QTest::newRow("no vehicle") << without("cod_mat") << QStringList{"cod_mat"}
                                    << QStringList{"« Libellé véhicule » est obligatoire."};
        QTest::newRow("no date") << with("dat_con", QDate()) << QStringList{"dat_con"}
                                 << QStringList{"« Date de consommation » est obligatoire."};
        // An amount made only of a space is treated as missing, not as unreadable.
        QTest::newRow("no amount") << with("pri_con", " ") << QStringList{"pri_con"}
                                   << QStringList{"« Valeur de consommation » est obligatoire."};
        // With only the kind given, all three required fields are named, in this order, in a
        // single answer.
        QTest::newRow("nothing") << store::Record{{"typ_con", "Vidange"}}
                                 << QStringList{"cod_mat", "dat_con", "pri_con"}
                                 << QStringList{"« Libellé véhicule » est obligatoire.",
                                                "« Date de consommation » est obligatoire.",
                                                "« Valeur de consommation » est obligatoire."};
        // An existing vehicle is required, not just a non-empty code.
        QTest::newRow("unknown vehicle") << with("cod_mat", "99-999-99") << QStringList{"cod_mat"}
                                         << QStringList{"Le véhicule 99-999-99 n'est pas dans le parc."};
        // Text that looks like a date is refused when no such day exists: February has no 31st.
        QTest::newRow("date that is none")
            << with("dat_con", "31/02/2026") << QStringList{"dat_con"}
            << QStringList{"« Date de consommation » : « 31/02/2026 » n'est pas une date."};
        // Amounts are whole dinars; a fractional part is refused rather than rounded.
        QTest::newRow("centimes") << with("pri_con", "1500.50") << QStringList{"pri_con"}
                                  << QStringList{"« Valeur de consommation » : 1500.50 a des centimes ; ce "
                                                 "montant se compte en dinars entiers."};
        QTest::newRow("negative") << with("pri_con", "-10") << QStringList{"pri_con"}
                                  << QStringList{"« Valeur de consommation » ne peut pas être négatif."};
        // 61 characters, one over the 60 allowed for the kind.
        QTest::newRow("kind too long") << with("typ_con", QString(61, 'x')) << QStringList{"typ_con"}
                                       << QStringList{"« Type de consommation » : 60 caractères au plus."};
    }

    // The problem's (column, message) pairs are compared in order against the expected lists, and
    // nothing may have been stored.
    void refusals() {
        QFETCH(store::Record, expense);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, messages);
        const store::Problem problem = Expenses(*base_).add(expense);
        QStringList saidColumns, said;
        for (const auto& [column, message] : problem.all()) {
            saidColumns << column;
            said << message;
        }
        QCOMPARE(saidColumns, columns);
        QCOMPARE(said, messages);
        QCOMPARE(stored(), 0);
    }

    // A stored expense is changed and deleted by its rowid; one whose vehicle left the register can still be
    // changed, but no expense moves to a vehicle that is not in it.
    void changeAndRemove() {
        // add accepts a dd/MM/yyyy date and an amount with a thousands comma, stores them as
        // 2026-03-05 and 12000, and hands back the rowid through its second argument.
        Expenses expenses(*base_);
        QVariant key;
        QCOMPARE(expenses
                     .add({{"cod_mat", "16-123-45"},
                           {"typ_con", "Pneus"},
                           {"dat_con", "05/03/2026"},
                           {"pri_con", "12,000"}},
                          &key)
                     .message,
                 QString());
        QCOMPARE(testing::valueOf(*base_,
                                  "SELECT dat_con || ' ' || pri_con FROM Voiture_consomation WHERE rowid = ?",
                                  {key})
                     .toString(),
                 QString("2026-03-05 12000"));
        // The vehicle leaves the register directly in SQL, bypassing any check, to show that
        // keeping the same vehicle is still accepted.
        testing::execute(*base_, "DELETE FROM vehicule WHERE mate = '16-123-45'");
        QCOMPARE(
            expenses
                .update(key,
                        {{"cod_mat", "16-123-45"}, {"dat_con", QDate(2026, 3, 6)}, {"pri_con", qint64(9000)}})
                .message,
            QString());
        QCOMPARE(expenses.load(key)->value("pri_con").toLongLong(), 9000);
        // A blank amount is refused on update just as on add.
        QCOMPARE(
            expenses.update(key, {{"cod_mat", "16-123-45"}, {"dat_con", QDate(2026, 3, 6)}, {"pri_con", ""}})
                .message,
            QString("« Valeur de consommation » est obligatoire."));
        // Moving the expense to a vehicle not in the register is refused, and the stored vehicle
        // stays as it was.
        QCOMPARE(
            expenses
                .update(key,
                        {{"cod_mat", "99-999-99"}, {"dat_con", QDate(2026, 3, 6)}, {"pri_con", qint64(1)}})
                .message,
            QString("Le véhicule 99-999-99 n'est pas dans le parc."));
        QCOMPARE(expenses.load(key)->value("cod_mat").toString(), QString("16-123-45"));
        // Removing by the same rowid leaves the table empty.
        QCOMPARE(expenses.remove(key).message, QString());
        QCOMPARE(stored(), 0);
    }

    // The list read by page from either end, and where an expense stands in it, as its rows give them: many
    // on one day, some without a date (an old base's), a period; its totals and its sums by vehicle.
    void listByPageAndPosition() {
        // 700 rows: one in three (i = 0, 3, …, 699, so 234 rows) for 31-777-16, the rest for
        // 16-123-45; eight (i a multiple of 97) with no date; the others on March 1 plus (i·37 mod
        // 200)/3 days, e.g. i = 1 gives March 13, so many rows share a day; amount i + 1 dinars.
        QStringList values;
        for (int i = 0; i < 700; ++i)
            values << QString("('%1', 'Vidange', %2, %3)")
                          .arg(i % 3 ? "16-123-45" : "31-777-16")
                          .arg(i % 97 == 0 ? "NULL" : "'" + iso(march1.addDays((i * 37) % 200 / 3)) + "'")
                          .arg(i + 1);
        testing::execute(*base_,
                         "INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con) VALUES " +
                             values.join(", "));
        const fleet::ExpenseList list(*base_);
        // Checked twice: on the whole list, undated rows included, and on March 11 to April 20.
        for (const store::Filter& filter :
             {store::Filter{}, list.period(march1.addDays(10), march31.addDays(20))}) {
            QVariantList keys;
            qint64 sum = 0;
            QMap<QString, qint64> byVehicle;
            QSqlQuery rows = list.rows(filter);
            // Expected sums are built in centimes, pri_con × 100, to match what totals reports.
            while (rows.next()) {
                keys << rows.value("rowid");
                sum += rows.value("pri_con").toLongLong() * 100;
                byVehicle[rows.value("cod_mat").toString()] += rows.value("pri_con").toLongLong() * 100;
            }
            const store::Totals totals = list.totals(filter);
            QCOMPARE(totals.count, keys.size());
            QCOMPARE(totals.sums.value("pri_con"), sum);
            // Positions at both ends, the middle and a row 520 from the end, each taken as the
            // row's index in the list's own order.
            for (int row :
                 {0, 1, totals.count / 2, qMax(0, totals.count - 520), totals.count - 2, totals.count - 1})
                QCOMPARE(list.position(keys.at(row), filter, totals.count), std::optional<int>(row));
            // Read from the end of the list, this call gives, last first, the three rows just
            // before the final one.
            QSqlQuery last = list.page(filter, 1, 3, true, totals.count, {});
            QVariantList tail;
            while (last.next())
                tail << last.value("rowid");
            QCOMPARE(tail, (QVariantList{keys.at(totals.count - 2), keys.at(totals.count - 3),
                                         keys.at(totals.count - 4)}));
            // Sums grouped by cod_mat must match the per-vehicle sums read row by row above.
            QMap<QString, qint64> grouped;
            for (const auto& [vehicle, groupTotals] : list.groupTotals(filter, "cod_mat"))
                grouped[vehicle.toString()] = groupTotals.sums.value("pri_con");
            QCOMPARE(grouped, byVehicle);
        }
        // A period open at its end, from March 31 on; an expense dated March 1 lies outside it, so
        // its position is -1.
        const store::Filter late = list.period(march31, {});
        const QVariant early = testing::valueOf(
            *base_, "SELECT rowid FROM Voiture_consomation WHERE dat_con = ?", {iso(march1)});
        QCOMPARE(list.position(early, late, list.totals(late).count), std::optional<int>(-1));
    }

    // The printed lists: grouped by vehicle in registration order, each vehicle's lines numbered from 001 by
    // date, its sub-total and the general total; an expense whose vehicle left the register keeps its
    // registration; one vehicle's list holds it alone.
    void printedLists() {
        // Three March expenses on two vehicles, one in April that stays out, and one on a vehicle
        // never registered, written in SQL so no check refuses it.
        expense("31-777-16", QDate(2026, 3, 20), 1500, "Lavage");
        expense("16-123-45", QDate(2026, 3, 9), 12000, "Pneus");
        expense("16-123-45", QDate(2026, 3, 2), 4500, "Vidange");
        expense("16-123-45", QDate(2026, 4, 2), 99999, "Hors période");
        testing::execute(*base_,
                         "INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con) VALUES "
                         "('05-000-16', 'Assurance', '2026-03-15', 30000)");
        const Expenses expenses(*base_);
        // Arguments: first day, last day, then the print date shown in periode.
        const reports::Report all = expenses.printedList(march1, march31, QDate(2026, 4, 1));
        QCOMPARE(all.templateName, QString("liste_cons"));
        // Each group is flattened to "registration model [lines] sub-total"; a vehicle with no
        // model leaves an empty field, hence the double space for 05-000-16.
        QStringList groups;
        for (const QVariantMap& group : all.datasets.value("Reparation_groupes")) {
            QStringList lines;
            for (const QVariant& line : group.value("lignes").toList())
                lines << line.toMap().value("num").toString() + " " +
                             line.toMap().value("dat_con").toString() + " " +
                             line.toMap().value("pri_con").toString();
            groups << QString("%1 %2 [%3] %4")
                          .arg(group.value("mate").toString(), group.value("mode").toString(),
                               lines.join(", "), group.value("pri_con").toString());
        }
        // Groups come in registration order, 05 < 16 < 31, and within a vehicle lines are numbered
        // from 001 by date, so March 2 is 001 though it was added after March 9; dates print as
        // yyyy.MM.dd.
        QCOMPARE(groups, (QStringList{"05-000-16  [001 2026.03.15 30,000.00] 30,000.00",
                                      "16-123-45 Renault Symbol [001 2026.03.02 4,500.00, 002 2026.03.09 "
                                      "12,000.00] 16,500.00",
                                      "31-777-16 Peugeot 208 [001 2026.03.20 1,500.00] 1,500.00"}));
        // 30,000 + 4,500 + 12,000 + 1,500 = 48,000.00; the April expense of 99,999 is left out.
        QCOMPARE(all.datasets.value("Reparation_totaux").value(0).value("pri_con").toString(),
                 QString("48,000.00"));
        // Reparation holds the same four rows flat; its da2 is the period's last day as
        // dd/MM/yyyy, and periode holds the print date.
        QCOMPARE(all.datasets.value("Reparation").size(), 4);
        QCOMPARE(all.datasets.value("Reparation").value(0).value("da2").toString(), QString("31/03/2026"));
        QCOMPARE(all.datasets.value("periode").value(0).value("date").toString(), QString("2026.04.01"));
        QCOMPARE(all.datasets.value("Agance").value(0).value("nom_com").toString(), QString("SAHEL AUTO"));

        QString problem;
        // Only 16-123-45: its two March lines, 4,500 + 12,000 = 16,500.00.
        const auto one = expenses.printedVehicleList("16-123-45", march1, march31, march31, &problem);
        QVERIFY2(one, qPrintable(problem));
        QCOMPARE(one->templateName, QString("liste_cons_veicule"));
        QCOMPARE(one->datasets.value("Reparation_groupes").size(), 1);
        QCOMPARE(one->datasets.value("Reparation_totaux").value(0).value("pri_con").toString(),
                 QString("16,500.00"));
        // A blank vehicle code is refused with the message, not printed empty.
        QVERIFY(!expenses.printedVehicleList(" ", march1, march31, march31, &problem));
        QCOMPARE(problem, QString("choix en véhicule"));
    }

    // The three documents in both languages: every tag filled, no warning, their values and the language's
    // headings printed.
    void pdf_data() {
        // Three documents times two languages give six rows, tagged document-language.
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("language");
        for (const char* document : {"liste_cons", "liste_cons_veicule", "liste_consomation"})
            for (const char* language : {"FR", "AR"})
                QTest::addRow("%s-%s", document, language) << QString(document) << QString(language);
    }

    // Each row stores the same expenses and contracts; the kind غسيل and the Arabic customer name
    // test right-to-left text in the PDF.
    void pdf() {
        QFETCH(QString, document);
        QFETCH(QString, language);
        const bool arabic = language == "AR";
        expense("16-123-45", QDate(2026, 3, 2), 4500, "Vidange", "Huile 5W30");
        expense("16-123-45", QDate(2026, 3, 9), 12000, "Pneus");
        expense("31-777-16", QDate(2026, 3, 20), 1500, "غسيل");
        contract("CONTRAT_CLI", "26/00001", "16-123-45", QDate(2026, 3, 10), QDate(2026, 3, 12), 9000);
        contract("contrat_soc", "26/00001", "16-123-45", QDate(2026, 3, 20), QDate(2026, 4, 20), 45000.75);

        QString problem;
        std::optional<reports::Report> report;
        // Texts every document must show; each branch adds its own values and the language's
        // headings.
        QStringList shown{"SAHEL AUTO", "Renault Symbol", "4,500.00", "12,000.00", "16,500.00"};
        ExpenseComparison comparison(*base_);
        // The full list alone shows the second vehicle, and its total is 4,500 + 12,000 + 1,500 =
        // 18,000.00.
        if (document == "liste_cons") {
            report = Expenses(*base_).printedList(march1, march31, QDate(2026, 4, 1));
            shown << "Peugeot 208"
                  << "غسيل"
                  << "18,000.00"
                  << "2026.03.09"
                  << "001";
            shown += arabic ? QStringList{"المجموع الجزئي", "المجموع العام"}
                            : QStringList{"Sous Total", "Total General", "Immatricule",
                                          "Du 01/03/2026 Au 31/03/2026"};
        } else if (document == "liste_cons_veicule") {
            report = Expenses(*base_).printedVehicleList("16-123-45", march1, march31, QDate(2026, 4, 1),
                                                         &problem);
            shown << "Vidange"
                  << "002";
            shown += arabic ? QStringList{"رقم التسجيل", "المجموع العام"}
                            : QStringList{"Sous Total", "Total General"};
        } else {
            // Revenue is 9,000.00 + 45,000.75 = 54,000.75; less 16,500.00 of expenses, 37,500.75.
            comparison.choose("16-123-45", march1, march31);
            report = comparison.printed(QDate(2026, 4, 1), &problem);
            shown << "9,000.00"
                  << "45,000.75"
                  << "54,000.75"
                  << "37,500.75"
                  << "Huile 5W30"
                  << "SARL EL BARAKA"
                  << "بن علي";
            shown += arabic
                         ? QStringList{"عقود الخواص", "عقود المؤسسات", "الفرق"}
                         : QStringList{"Chiffre d'affaires (Contrats avec les particuliers)", "Différence"};
        }
        // A refused report shows its reason in the failure.
        QVERIFY2(report, qPrintable(problem));
        // Templates are installed before the engine is built for the row's language.
        folder_->installTemplates();
        const reports::Engine engine(folder_->workspace(), language);

        QCOMPARE(report->templateName, document);
        QString pdf;
        // An empty answer means the document printed on a single page; the PDF's path comes back
        // in pdf, named after the data tag.
        QCOMPARE(testing::printOnOnePage(engine, *report, folder_->root(), QTest::currentDataTag(), &pdf),
                 QString());

        // Runs of whitespace become one space, so values broken across lines in the extracted text
        // still match.
        const QString spaced = testing::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
        for (const QString& value : shown)
            QVERIFY2(spaced.contains(value), qPrintable(value + "\n" + spaced));
        // Only the full list names the second vehicle; the other two documents are about 16-123-45
        // alone.
        QCOMPARE(spaced.contains("Peugeot 208"), document == "liste_cons");
    }
};

// Runs every private slot of the class as a test, data rows included.
QTEST_MAIN(TestExpenses)
#include "test_expenses.moc"
