// The expenses screen as a user drives it: an expense typed with Enter alone, saved and another begun, the
// refusals said before any question, the period search (its last day included, an empty period lifted),
// deleting, the per-vehicle print without a vehicle, and the sums of the groups.
#include "fleet/expense_screen.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using fleet::ExpenseScreen;
using Button = widgets::Prompter::Button;

class TestExpenseScreen : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    std::unique_ptr<ExpenseScreen> screen_;

    int stored() const {
        return testing::valueOf(*base_, "SELECT count(*) FROM Voiture_consomation").toInt();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    testing::ScreenProbe probe() const { return testing::ScreenProbe(screen_.get()); }

    void open() {
        screen_ = std::make_unique<ExpenseScreen>(folder_->workspace(), *base_, "FR");
        screen_->resize(1366, 736);
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    void addExpenses() {
        testing::execute(*base_,
                         "INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con) VALUES "
                         "('16-123-45', 'VIDANGE', '2026-03-01', 4500), "
                         "('16-123-45', 'PNEUS', '2026-03-31', 32000), "
                         "('31-777-16', 'VIDANGE', '2026-04-01', 5000)");
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode) VALUES ('16-123-45', 'Renault Symbol'), "
                                 "('31-777-16', 'Peugeot 208')");
    }

    void cleanup() {
        screen_.reset();
        delete base_;
        delete folder_;
    }

    // Enter alone from the vehicle to the save button; OK stores it, OK again begins another with empty
    // fields, and Cancel there goes back to the list on the expense stored.
    void typedWithTheKeyboardSavedAndAnotherBegun() {
        open();
        testing::ScriptedPrompter prompter;
        probe().click("new");
        QCOMPARE(screen_->mode(), ExpenseScreen::Mode::Entry);
        QCOMPARE(focused(), screen_->vehicle());
        screen_->vehicle()->setCurrentIndex(screen_->vehicle()->findData("31-777-16"));
        QCOMPARE(probe().find<QLabel>("model")->text(), "Peugeot 208");
        for (const QString& typed :
             {QString(), QString("VIDANGE"), QString("15/03/2026"), QString("4500"), QString("Huile 5W30")}) {
            QTest::keyClicks(focused(), typed);
            QTest::keyClick(focused(), Qt::Key_Return);
        }
        QCOMPARE(focused(), probe().button("save"));
        prompter.answer(Button::Ok);
        prompter.answer(Button::Ok);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(prompter.texts(), (QStringList{"Voulez vous enregsitre des données",
                                                "Vooulez vous ajouter autre consomation"}));
        QCOMPARE(testing::valueOf(*base_,
                                  "SELECT cod_mat || ' ' || typ_con || ' ' || dat_con || ' ' || pri_con "
                                  "|| ' ' || obs_con FROM Voiture_consomation")
                     .toString(),
                 "31-777-16 VIDANGE 2026-03-15 4500 Huile 5W30");
        QCOMPARE(screen_->mode(), ExpenseScreen::Mode::Entry);
        QCOMPARE(screen_->vehicle()->currentIndex(), -1);
        QCOMPARE(probe().text("typ_con"), QString());

        screen_->vehicle()->setCurrentIndex(0);
        probe().type("dat_con", "16/03/2026");
        probe().type("pri_con", "1200");
        prompter.answer(Button::Ok);
        prompter.answer(Button::Cancel);
        QVERIFY(screen_->save());
        QCOMPARE(stored(), 2);
        QCOMPARE(screen_->mode(), ExpenseScreen::Mode::Browsing);
        QCOMPARE(screen_->list()->grid()->footer(), "5,700.00    Nbre= 02");
        QCOMPARE(prompter.unexpected(), 0);
    }

    // A vehicle, a date and an amount are needed: said at once, before the save is asked, nothing stored.
    void refusalsComeBeforeTheQuestion() {
        open();
        testing::ScriptedPrompter prompter;
        probe().click("new");
        probe().type("typ_con", "VIDANGE");
        QVERIFY(!screen_->save());
        QCOMPARE(prompter.messages().size(), 1);
        const QString said = prompter.lastText();
        for (const char* field : {"Libellé véhicule", "Date de consommation", "Valeur de consommation"})
            QVERIFY2(said.contains(QString("« %1 » est obligatoire.").arg(field)), qPrintable(said));
        QCOMPARE(stored(), 0);
        QCOMPARE(screen_->mode(), ExpenseScreen::Mode::Entry);
    }

    // The search keeps the expenses of the period, its last day included; an empty period is said, and the
    // list is whole again. Grouped by vehicle, each has its count and sum.
    void periodSearchAndGroups() {
        addExpenses();
        open();
        testing::ScriptedPrompter prompter;
        QVERIFY(!probe().button("print")->isEnabled());
        probe().type("from", "01/03/2026");
        probe().type("to", "31/03/2026");
        probe().click("search");
        QCOMPARE(screen_->list()->grid()->footer(), "36,500.00    Nbre= 02");
        QVERIFY(probe().button("print")->isEnabled());

        auto* groupBy = probe().find<QComboBox>("groupBy");
        groupBy->setCurrentIndex(groupBy->findData("cod_mat"));
        QAbstractItemModel* groups = probe().find<widgets::RecordGrid>("groups")->view()->model();
        QCOMPARE(groups->rowCount(), 1);
        QCOMPARE(groups->index(0, 2).data().toString(), "36,500.00");

        probe().type("from", "01/05/2026");
        probe().type("to", "31/05/2026");
        probe().click("search");
        QCOMPARE(prompter.lastText(), "Pas de consommable cette date");
        QCOMPARE(screen_->list()->grid()->footer(), "41,500.00    Nbre= 03");
        QCOMPARE(groups->rowCount(), 2);
    }

    // Deleting asks first; changing or deleting with nothing listed is said; the per-vehicle print wants a
    // vehicle.
    void deleteAndTheEmptyCases() {
        open();
        testing::ScriptedPrompter prompter;
        probe().click("modify");
        probe().click("delete");
        QCOMPARE(prompter.texts(), (QStringList{"Aucun enregistrement pour le changement",
                                                "Pas de enregistrement pour la suppression"}));
        screen_->printVehicle();
        QCOMPARE(prompter.lastText(), "choix en véhicule");

        addExpenses();
        screen_->cancel();
        prompter.answer(Button::Cancel);
        probe().click("delete");
        QCOMPARE(stored(), 3);
        prompter.answer(Button::Ok);
        probe().click("delete");
        QCOMPARE(prompter.lastText(), "Vooulez vous supprimer consomation");
        QCOMPARE(stored(), 2);
        QCOMPARE(prompter.unexpected(), 0);
    }
};

QTEST_MAIN(TestExpenseScreen)
#include "test_expense_screen.moc"
