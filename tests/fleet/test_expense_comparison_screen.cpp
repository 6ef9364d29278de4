// The comparison screen as a user drives it: a vehicle and a period searched, the three boxes with their
// footers and the totals under them, printing refused only when there is nothing to print, and Enter
// walking the fields to "Recherche".
#include "fleet/expense_comparison_screen.h"
#include "fleet/expenses.h"
#include "reports/preview_dialog.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <memory>

using fleet::ExpenseComparisonScreen;
using Box = ExpenseComparisonScreen::Box;

class TestExpenseComparisonScreen : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<ExpenseComparisonScreen> screen_;
    testing::ScreenProbe probe_;

    // A contract of the vehicle; `table` is CONTRAT_CLI or contrat_soc.
    void contract(const QString& table, const QString& number, const QString& mate, const QString& customer,
                  const QString& start, const QString& end, double total) {
        testing::execute(*base_, QString("INSERT INTO %1 (cod_cont, mate, %2, jou_deb, jou_fin, Tot_loc) "
                                         "VALUES ('%3', '%4', '%5', '%6', '%7', %8)")
                                     .arg(table, table == "CONTRAT_CLI" ? "cod_cli" : "cod_soc", number, mate,
                                          customer, start, end)
                                     .arg(total));
    }

    void expense(const QString& mate, const QDate& day, qint64 dinars, const QString& kind) {
        QCOMPARE(fleet::Expenses(*base_)
                     .add({{"cod_mat", mate}, {"typ_con", kind}, {"dat_con", day}, {"pri_con", dinars}})
                     .message,
                 QString());
    }

    // The vehicle chosen and March 2026 typed as the period.
    void chooseMarch(const QString& mate) {
        screen_->chooseVehicle(mate);
        QCOMPARE(screen_->chosenVehicle(), mate);
        probe_.type("from", "01032026");
        probe_.type("to", "31032026");
    }

    // A grid's rows as shown (the marks that keep a code's order left out), one "cell | cell | cell" each.
    static QStringList shown(widgets::RecordGrid* grid) {
        const QAbstractItemModel* model = grid->view()->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(" | ").remove(QRegularExpression("[\\x{2066}-\\x{2069}]"));
        }
        return rows;
    }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        folder_->installTemplates();
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        // Two vehicles of the same model.
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode) VALUES ('16-123-45', 'Renault Symbol'), "
                                 "('31-777-16', 'Renault Symbol')");
        screen_ = std::make_unique<ExpenseComparisonScreen>(folder_->workspace(), *base_, "FR");
        probe_.setScreen(screen_.get());
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        screen_.reset();
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Contracts count by their start day alone and whole; expenses by their date; both days of the period
    // count, another vehicle's rows never do.
    void boxesAndTotalsOfAPeriod() {
        const QString symbol = "16-123-45";
        contract("CONTRAT_CLI", "26/00001", symbol, "P\\0001", "2026-02-28", "2026-03-03", 9000);
        contract("CONTRAT_CLI", "26/00002", symbol, "P\\0002", "2026-03-31", "2026-04-05", 12500.5);
        contract("CONTRAT_CLI", "26/00003", symbol, "P\\0001", "2026-03-10", "2026-03-12", 7500);
        contract("contrat_soc", "26/00001", symbol, "S\\0001", "2026-03-05", "2026-03-20", 45000);
        contract("contrat_soc", "26/00002", "31-777-16", "S\\0001", "2026-03-05", "2026-03-20", 1000);
        expense(symbol, QDate(2026, 3, 5), 30000, "Pneus");
        expense(symbol, QDate(2026, 3, 31), 4000, "Vidange");
        expense(symbol, QDate(2026, 4, 1), 9999, "Freins");
        expense("31-777-16", QDate(2026, 3, 10), 500, "Lavage");

        QComboBox* vehicles = screen_->vehicleField();
        QCOMPARE(vehicles->count(), 2);
        QVERIFY(vehicles->itemText(0).contains("Renault Symbol") && vehicles->itemText(0).contains(symbol));
        QVERIFY(vehicles->itemText(1).contains("31-777-16"));
        QCOMPARE(screen_->fromField()->date(), QDate::currentDate());
        QCOMPARE(screen_->toField()->date(), QDate::currentDate());
        QVERIFY(shown(screen_->grid(Box::Expenses)).isEmpty()); // nothing until "Recherche"

        chooseMarch(symbol);
        probe_.click("search");
        const struct {
            Box box;
            QStringList rows;
            QString footer;
        } expected[] = {
            {Box::CompanyContracts, {"45,000.00 | 05/03/2026 | S\\0001"}, "45,000.00    01"},
            {Box::IndividualContracts,
             {"7,500.00 | 10/03/2026 | P\\0001", "12,500.50 | 31/03/2026 | P\\0002"},
             "20,000.50    02"},
            {Box::Expenses,
             {"30,000.00 | 05/03/2026 | Pneus", "4,000.00 | 31/03/2026 | Vidange"},
             "34,000.00    02"},
        };
        for (const auto& box : expected) {
            QCOMPARE(shown(screen_->grid(box.box)), box.rows);
            QCOMPARE(screen_->grid(box.box)->footer(), box.footer);
        }
        QCOMPARE(screen_->totalsLine().remove(QRegularExpression("[\\x{2066}-\\x{2069}]")),
                 QString("Entreprises : 45,000.00 DA    Particuliers : 20,000.50 DA    "
                         "Consommations : 34,000.00 DA    Revenus − consommations : "
                         "31,000.50 DA"));

        // A day that cannot be read is said, and the boxes keep what they show.
        probe_.type("to", "3103");
        probe_.click("search");
        QCOMPARE(prompter_->lastText(),
                 QString("« Date fin » : 31/03/____ n'est pas une date valide (jj/mm/aaaa)."));
        QCOMPARE(shown(screen_->grid(Box::Expenses)).size(), 2);
    }

    // Printed whenever the vehicle has revenue or expenses in the period, with revenue less expenses;
    // refused, with the message, only when it has neither.
    void printRefusedOnlyWhenNothing_data() {
        QTest::addColumn<QString>("in"); // what the vehicle has in the period
        QTest::addColumn<QString>("printed");
        QTest::newRow("a contract, no expense") << "contract"
                                                << "2,500.00";
        QTest::newRow("an expense, no contract") << "expense"
                                                 << "-2,500.00";
        QTest::newRow("neither") << "nothing" << QString();
    }

    void printRefusedOnlyWhenNothing() {
        QFETCH(QString, in);
        QFETCH(QString, printed);
        expense("16-123-45", QDate(2026, 2, 28), 777, "Vidange"); // the day before: never counted
        if (in == "contract")
            contract("contrat_soc", "26/00001", "16-123-45", "S\\0001", "2026-03-31", "2026-04-02", 2500);
        else if (in == "expense")
            expense("16-123-45", QDate(2026, 3, 1), 2500, "Pneus");
        chooseMarch("16-123-45");

        QString document;
        if (!printed.isEmpty())
            testing::whileModal([&](QWidget* modal) {
                auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
                QVERIFY(preview);
                document = preview->document().text().toPlainText();
            });
        probe_.click("print");
        if (printed.isEmpty()) {
            QCOMPARE(prompter_->texts(), QStringList{"Il n'ya pas de consommation de cette voiture"});
        } else {
            QCOMPARE(prompter_->texts(), QStringList());
            QVERIFY2(document.contains(printed), qPrintable(document));
        }
    }

    // Enter: "Libellé véhicule", "Date Début", "Date fin", "Recherche", which then searches.
    void enterOrder() {
        expense("31-777-16", QDate::currentDate(), 1200, "Vidange");
        QComboBox* vehicles = screen_->vehicleField();
        screen_->chooseVehicle("31-777-16");
        QVERIFY(vehicles->hasFocus());
        QTest::keyClick(vehicles, Qt::Key_Return);
        QVERIFY(screen_->fromField()->lineEdit()->hasFocus());
        probe_.press("from");
        QVERIFY(screen_->toField()->lineEdit()->hasFocus());
        probe_.press("to");
        auto* search = probe_.find<QPushButton>("search");
        QVERIFY(search->hasFocus());
        QVERIFY(shown(screen_->grid(Box::Expenses)).isEmpty());
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(shown(screen_->grid(Box::Expenses)).size(), 1);
        QVERIFY(screen_->isVisible());
    }
};

QTEST_MAIN(TestExpenseComparisonScreen)
#include "test_expense_comparison_screen.moc"
