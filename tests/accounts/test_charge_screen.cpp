// The charges screen as a user drives it: a charge typed with Enter alone and saved, the refusals, a change
// cancelled then saved, deleting, the period filter (said on the list, cleared at each opening, refused with
// a date missing), the types' list whose changes the drop-down offers at once, and the print.
#include "accounts/charge_screen.h"
#include "accounts/charge_types_dialog.h"
#include "reports/preview_dialog.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using accounts::ChargeScreen;
using Button = widgets::Prompter::Button;

class TestChargeScreen : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    std::unique_ptr<ChargeScreen> screen_;

    int stored() const { return testing::valueOf(*base_, "SELECT count(*) FROM Charge").toInt(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    testing::ScreenProbe probe() const { return testing::ScreenProbe(screen_.get()); }
    QString footer() const { return screen_->list()->grid()->footer(); }
    // The period the list says, without the marks that isolate its dates.
    QString period() const {
        return screen_->periodShown().remove(QRegularExpression("[\\x{2066}-\\x{2069}]"));
    }

    void open() {
        screen_ = std::make_unique<ChargeScreen>(folder_->workspace(), *base_, "FR");
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    // The state the entry and the list are in: what can be pressed, what is shown.
    void verifyBrowsing(bool browsing) {
        for (const char* name : {"quit", "new", "modify", "delete"})
            QCOMPARE(probe().button(name)->isEnabled(), browsing);
        QCOMPARE(screen_->tabs()->isTabEnabled(ChargeScreen::ListTab), browsing);
        QCOMPARE(probe().button("save")->isEnabled(), !browsing);
        QCOMPARE(probe().find("DAT_charg")->isEnabled(), !browsing);
        QCOMPARE(screen_->list()->isEnabled(), browsing);
        QCOMPARE(screen_->mode() == ChargeScreen::Mode::Browsing, browsing);
    }

    void storeCharges() {
        testing::execute(*base_, "INSERT INTO Charge (NUM_CHA, CHARGE, DAT_charg, MONTANT, OBS) VALUES "
                                 "(1, 'LOYER', '2024-02-29', 450000000, NULL), "
                                 "(2, 'EAU', '2024-03-01', 12000000, 'Février'), "
                                 "(5, 'LOYER', '2024-03-31', 450000000, NULL), "
                                 "(4, 'TELEPHONE', '2024-04-01', 25000000, 'Mobilis')");
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        testing::execute(*base_, "INSERT INTO Tbale_charg (charge) VALUES ('LOYER'), ('EAU'), ('TELEPHONE')");
    }

    void cleanup() {
        screen_.reset();
        delete base_;
        delete folder_;
    }

    // At opening the entry is shown locked and the list is whole; "Nouveau" proposes the next number and
    // walks date, type, amount and remark with Enter; "Enregistrer" stores it and shows it in the list.
    void typedWithTheKeyboardAndSaved() {
        storeCharges();
        open();
        testing::ScriptedPrompter prompter;
        QCOMPARE(screen_->windowTitle(), "Saisie Des charges");
        QCOMPARE(screen_->tabs()->currentIndex(), int(ChargeScreen::EntryTab));
        verifyBrowsing(true);
        QCOMPARE(period(), "Toutes les charges");
        QCOMPARE(footer(), "Nombre de charges : 04");

        probe().click("new");
        verifyBrowsing(false);
        QCOMPARE(probe().text("NUM_CHA"), "0006");
        QCOMPARE(focused(), probe().line("DAT_charg"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), screen_->typeList());
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), probe().line("DAT_charg"));
        QTest::keyClicks(focused(), "15/03/2024");
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), screen_->typeList());
        QCOMPARE(screen_->typeList()->count(), 3);
        screen_->typeList()->setCurrentIndex(screen_->typeList()->findText("EAU"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), probe().find("MONTANT"));
        QTest::keyClicks(focused(), "2500.75");
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(focused(), probe().find("OBS"));
        QTest::keyClicks(focused(), "Facture ADE");
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), probe().button("save"));

        QTest::keyClick(focused(), Qt::Key_Space);
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(testing::valueOf(*base_, "SELECT CHARGE || ' ' || DAT_charg || ' ' || MONTANT || ' ' || OBS "
                                          "FROM Charge WHERE NUM_CHA = 6")
                     .toString(),
                 "EAU 2024-03-15 25007500 Facture ADE");
        verifyBrowsing(true);
        QCOMPARE(screen_->tabs()->currentIndex(), int(ChargeScreen::ListTab));
        QCOMPARE(footer(), "Nombre de charges : 05");
        QCOMPARE(screen_->currentKey().toLongLong(), 6);
        QCOMPARE(probe().text("NUM_CHA"), QString()); // the entry is emptied
    }

    // A date, a type and an amount are needed: said at once, nothing stored, the entry stays open on the
    // first missing field.
    void refusalsKeepTheEntry() {
        open();
        testing::ScriptedPrompter prompter;
        probe().click("new");
        QCOMPARE(probe().text("NUM_CHA"), "0001");
        probe().click("save");
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.lastText(), "« Date de Charge » est obligatoire.\n« Nom de Charger » est "
                                      "obligatoire.\n« Monant » est obligatoire.");
        QCOMPARE(stored(), 0);
        QCOMPARE(screen_->mode(), ChargeScreen::Mode::Adding);
        QCOMPARE(focused(), probe().line("DAT_charg"));

        probe().type("DAT_charg", "01/03/2024");
        screen_->typeList()->setCurrentIndex(0);
        probe().type("MONTANT", "-5");
        QVERIFY(!screen_->save());
        QCOMPARE(prompter.lastText(), "« Monant » ne peut pas être négatif.");
        QCOMPARE(focused(), probe().find("MONTANT"));
        probe().click("cancel");
        verifyBrowsing(true);
        QCOMPARE(stored(), 0);
    }

    // "Modifier" fills the entry from the focused charge; "Annuler" drops what was typed, "Enregistrer"
    // keeps it under the same number.
    void changedThenCancelledThenSaved() {
        storeCharges();
        open();
        testing::ScriptedPrompter prompter;
        QVERIFY(screen_->list()->grid()->view()->model()->rowCount() == 4);
        screen_->list()->refresh(qint64(2));
        probe().click("modify");
        QCOMPARE(screen_->mode(), ChargeScreen::Mode::Modifying);
        QCOMPARE(probe().text("NUM_CHA"), "0002");
        QCOMPARE(probe().text("DAT_charg"), "01/03/2024");
        QCOMPARE(screen_->typeList()->currentText(), "EAU");
        QCOMPARE(probe().text("MONTANT"), "1,200.00");
        QCOMPARE(probe().find<QPlainTextEdit>("OBS")->toPlainText(), "Février");
        probe().type("MONTANT", "999");
        probe().click("cancel");
        QCOMPARE(testing::valueOf(*base_, "SELECT MONTANT FROM Charge WHERE NUM_CHA = 2").toLongLong(),
                 12'000'000);

        probe().click("modify");
        screen_->typeList()->setCurrentIndex(screen_->typeList()->findText("TELEPHONE"));
        probe().type("MONTANT", "1300");
        probe().click("save");
        QCOMPARE(testing::valueOf(*base_, "SELECT CHARGE || ' ' || MONTANT FROM Charge WHERE NUM_CHA = 2")
                     .toString(),
                 "TELEPHONE 13000000");
        QCOMPARE(stored(), 4);
        QCOMPARE(screen_->currentKey().toLongLong(), 2);
        QCOMPARE(prompter.texts(), QStringList());

        // A charge whose type has left the list keeps it.
        testing::execute(*base_, "DELETE FROM Tbale_charg WHERE charge = 'TELEPHONE'");
        probe().click("modify");
        QCOMPARE(screen_->typeList()->currentText(), "TELEPHONE");
        probe().click("save");
        QCOMPARE(testing::valueOf(*base_, "SELECT CHARGE FROM Charge WHERE NUM_CHA = 2").toString(),
                 "TELEPHONE");
    }

    // Changing or deleting with no charge listed is said; deleting asks first (OK / Cancel, no title).
    void deleteAndTheEmptyCases() {
        open();
        testing::ScriptedPrompter prompter;
        probe().click("modify");
        probe().click("delete");
        QCOMPARE(prompter.texts(),
                 (QStringList{accounts::Charges::nothingToChange(), accounts::Charges::nothingToDelete()}));
        QCOMPARE(screen_->mode(), ChargeScreen::Mode::Browsing);

        storeCharges();
        screen_->list()->refresh(qint64(5));
        prompter.clear();
        prompter.answer(Button::Cancel);
        probe().click("delete");
        QCOMPARE(stored(), 4);
        prompter.answer(Button::Ok);
        probe().click("delete");
        QCOMPARE(prompter.lastText(), "Voulez vous supprimer de charge");
        QCOMPARE(prompter.messages().last().title, QString());
        QCOMPARE(testing::valueOf(*base_, "SELECT count(*) FROM Charge WHERE NUM_CHA = 5").toInt(), 0);
        QCOMPARE(footer(), "Nombre de charges : 03");
        QCOMPARE(prompter.unexpected(), 0);
    }

    // The period keeps both its days; the list says which period it shows; a date missing is said and
    // changes nothing; "Annuler" shows every charge again; a new opening starts with no period.
    void periodFilter() {
        storeCharges();
        open();
        testing::ScriptedPrompter prompter;
        screen_->tabs()->setCurrentIndex(ChargeScreen::ListTab);
        probe().type("from", "01/03/2024");
        probe().type("to", "31/03/2024");
        probe().click("filter");
        QCOMPARE(footer(), "Nombre de charges : 02");
        QCOMPARE(period(), "Charges du 01/03/2024 au 31/03/2024");

        probe().type("to", "");
        probe().click("filter");
        QCOMPARE(prompter.lastText(), accounts::Charges::incompletePeriod());
        QCOMPARE(footer(), "Nombre de charges : 02");
        QCOMPARE(period(), "Charges du 01/03/2024 au 31/03/2024");
        QCOMPARE(focused(), probe().line("to"));

        probe().type("to", "29/02/2024");
        probe().click("filter");
        QCOMPARE(prompter.lastText(), accounts::Charges::reversedPeriod());
        QCOMPARE(footer(), "Nombre de charges : 02");

        probe().click("clearFilter");
        QCOMPARE(footer(), "Nombre de charges : 04");
        QCOMPARE(period(), "Toutes les charges");
        QVERIFY(probe().find<widgets::DateField>("from")->isEmpty());

        probe().type("from", "01/04/2024");
        probe().type("to", "30/04/2024");
        probe().click("filter");
        QCOMPARE(footer(), "Nombre de charges : 01");
        open();
        QCOMPARE(footer(), "Nombre de charges : 04");
        QCOMPARE(period(), "Toutes les charges");
        QVERIFY(probe().find<widgets::DateField>("from")->isEmpty());
        QCOMPARE(prompter.messages().size(), 2);
    }

    // The types' list opened from beside the drop-down: a type added, one renamed, one deleted there are
    // what the drop-down offers as soon as the list is closed, the type chosen kept.
    void typesChangedAreOfferedAtOnce() {
        open();
        testing::ScriptedPrompter prompter;
        probe().click("new");
        screen_->typeList()->setCurrentIndex(screen_->typeList()->findText("LOYER"));
        prompter.answer(Button::Ok); // deleting EAU
        testing::whileModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<accounts::ChargeTypesDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), "Liste Charge ");
            QStandardItemModel* model = dialog->model();
            QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), "Charger ");
            QCOMPARE(dialog->grid()->footer(), "Nombre : 03");
            dialog->addRow();
            model->setData(model->index(3, 0), "TAXE FONCIERE");
            QCoreApplication::processEvents();
            QCOMPARE(dialog->grid()->footer(), "Nombre : 04");
            // A new name already there is refused, and its row goes.
            dialog->addRow();
            model->setData(model->index(4, 0), "Eau ");
            QCoreApplication::processEvents();
            QCOMPARE(prompter.lastText(), "Le type de charge « Eau » est déjà dans la liste.");
            QCOMPARE(dialog->grid()->footer(), "Nombre : 04");
            // A name already there is refused, and the row keeps its own.
            const QModelIndex phone = model->match(model->index(0, 0), Qt::DisplayRole, "TELEPHONE").value(0);
            model->setData(phone, "loyer");
            QCoreApplication::processEvents();
            QCOMPARE(prompter.lastText(), "Le type de charge « loyer » est déjà dans la liste.");
            model->setData(model->match(model->index(0, 0), Qt::DisplayRole, "TELEPHONE").value(0),
                           "TELEPHONE MOBILE");
            QCoreApplication::processEvents();
            dialog->grid()->setCurrentRow(
                model->match(model->index(0, 0), Qt::DisplayRole, "EAU").value(0).row());
            dialog->removeCurrent();
            QCOMPARE(prompter.lastText(), "Voulez vous supprimer le type de charge « EAU » ?");
        });
        probe().click("types");
        QStringList offered;
        for (int i = 0; i < screen_->typeList()->count(); ++i)
            offered << screen_->typeList()->itemText(i);
        QCOMPARE(offered, (QStringList{"LOYER", "TAXE FONCIERE", "TELEPHONE MOBILE"}));
        QCOMPARE(screen_->typeList()->currentText(), "LOYER");
        QCOMPARE(screen_->mode(), ChargeScreen::Mode::Adding);
        QCOMPARE(prompter.unexpected(), 0);
    }

    // "Imprimer " previews the list as it is filtered, through the one preview of the program.
    void printsThePeriodShown() {
        storeCharges();
        folder_->installTemplates();
        open();
        screen_->tabs()->setCurrentIndex(ChargeScreen::ListTab);
        probe().type("from", "01/03/2024");
        probe().type("to", "31/03/2024");
        probe().click("filter");
        probe().type("to", "30/04/2024"); // typed, not filtered: the list and the print keep March
        bool previewed = false;
        testing::whileModal([&](QWidget* modal) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
            QVERIFY(preview);
            previewed = !preview->document().isBlank();
            const QString text = preview->document().text().toPlainText();
            QVERIFY2(text.contains("01/03/2024") && text.contains("31/03/2024"), qPrintable(text));
            QVERIFY2(text.contains("46,200.00") && !text.contains("30/04/2024"), qPrintable(text));
        });
        probe().click("print");
        QVERIFY(previewed);
    }
};

QTEST_MAIN(TestChargeScreen)
#include "test_charge_screen.moc"
