// The client and company files as screens: their states, messages and what they store.
#include "customers/contract_list_dialog.h"
#include "customers/customer_file_screen.h"
#include "reports/preview_dialog.h"
#include "shell/main_window.h"
#include "store/columns_model.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/field_panel.h"
#include "widgets/record_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using customers::CustomerFileScreen;
using Button = widgets::Prompter::Button;
using Kind = CustomerFileScreen::Kind;
using Mode = CustomerFileScreen::Mode;
using testing::whileModal;

// Runs the client and company file screens against a real base. Qt Test calls init before each
// private slot and cleanup after it, so every test starts from an empty base in a fresh workspace.
class TestCustomerFiles : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Owned here. It is opened on the base file that folder_ adds, so cleanup deletes it before
    // the workspace that holds that file.
    store::Base* base_ = nullptr;
    // Questions the screens ask are answered from this queue, so each answer must be queued before
    // the click that asks. cleanup requires its unexpected() count to stay at zero.
    testing::ScriptedPrompter* prompter_ = nullptr;

    // Finds a child widget by object name through a fresh ScreenProbe on each call. The widget
    // names used below are the screens' object names, not their labels.
    static QAbstractButton* button(QWidget* screen, const char* name) {
        return testing::ScreenProbe(screen).button(name);
    }
    static QLineEdit* line(QWidget* screen, const char* name) {
        return testing::ScreenProbe(screen).line(name);
    }
    // Runs SQL directly on base_ without going through any screen. Tests use this to seed rows and
    // to check what a screen really stored.
    void exec(const QString& sql) { testing::execute(*base_, sql); }
    QVariant value(const QString& sql) const { return testing::valueOf(*base_, sql); }

private slots:
    // open() must return empty text for the test to go on. Any error message it returns fails the
    // comparison and stops the test here.
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        folder_->installTemplates();
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
    }

    // Deletes in reverse order of creation. The unexpected() check comes first, so it still runs
    // while the prompter exists.
    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Walks one client entry through its states. It starts in Browsing with an empty grid (footer
    // "00"), moves to Editing with a generated code on new, and returns to Browsing only after a
    // save confirmed with Ok.
    void clientEntryFromNewToSave() {
        CustomerFileScreen screen(folder_->workspace(), *base_, "FR", Kind::Clients);
        screen.show();
        QCOMPARE(screen.grid()->footer(), QString("00"));
        QVERIFY(!button(&screen, "save")->isVisible());

        button(&screen, "new")->click();
        QCOMPARE(screen.mode(), Mode::Editing);
        // The C++ escape gives the text P\0001. After one client is saved, the next new proposes
        // P\0002.
        QCOMPARE(line(&screen, "cod_cli")->text(), QString("P\\0001"));
        QVERIFY(!screen.grid()->isEnabled());
        QVERIFY(!button(&screen, "quit")->isVisible());
        QVERIFY(button(&screen, "save")->isVisible());
        QTest::keyClicks(line(&screen, "nom"), "benali");
        // The name field turns typed text to upper case: "benali" becomes BENALI.
        QCOMPARE(line(&screen, "nom")->text(), QString("BENALI"));
        QTest::keyClicks(line(&screen, "prenom"), "amine");
        // A 400-pixel-high window forces the panel to scroll. qWait lets the layout settle before
        // focusField is expected to move the scroll bar.
        screen.resize(1000, 400); // a low window: the panel scrolls down to the last field typed
        QTest::qWait(20);
        screen.panel()->focusField("gsm2");
        QVERIFY(screen.panel()->verticalScrollBar()->value() > 0);

        prompter_->answer(Button::Cancel); // the client file keeps the entry open
        button(&screen, "save")->click();
        QCOMPARE(screen.mode(), Mode::Editing);
        QCOMPARE(prompter_->lastText(), QString("Voulez vous Enregistre des données"));

        prompter_->answer(Button::Ok);
        button(&screen, "save")->click();
        QCOMPARE(screen.mode(), Mode::Browsing);
        QCOMPARE(value("SELECT nom || ' ' || prenom FROM client WHERE cod_cli = 'P\\0001'").toString(),
                 QString("BENALI AMINE"));
        QCOMPARE(screen.grid()->footer(), QString("01"));
        QCOMPARE(screen.currentNumber(), QString("P\\0001"));
        // cod_cli shows text only while an entry is open, even though the current record is
        // P\0001.
        QCOMPARE(line(&screen, "cod_cli")->text(), QString()); // filled only during an entry
        QCOMPARE(line(&screen, "nom")->text(), QString("BENALI"));
        QCOMPARE(screen.panel()->verticalScrollBar()->value(), 0); // the record's head in sight again

        button(&screen, "new")->click();
        QCOMPARE(line(&screen, "cod_cli")->text(), QString("P\\0002"));
        // Cancelling the second entry stores nothing, so the count stays at 1 and P\0002 never
        // reaches the base.
        button(&screen, "cancel")->click();
        QCOMPARE(value("SELECT count(*) FROM client").toInt(), 1);
    }

    // Each keystroke in a grid filter box refilters the rows. "ben" in column 1 keeps BENALI and
    // BENSALAH (02). "o'h" contains a quote and keeps only O'HARA. "%" in column 2 keeps only the
    // prénom "100%", so % is matched as a literal character and not as a wildcard over all three
    // rows.
    void searchRowFiltersAsTheUserTypes() {
        // O''HARA is the SQL escape for the stored value O'HARA.
        exec("INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'BENALI', 'AMINE'), "
             "('P\\0002', 'O''HARA', 'KIM'), ('P\\0003', 'BENSALAH', '100%')");
        CustomerFileScreen screen(folder_->workspace(), *base_, "FR", Kind::Clients);
        screen.show();
        QCOMPARE(screen.grid()->footer(), QString("03"));
        QTest::keyClicks(screen.grid()->filterBox(1), "ben");
        QCOMPARE(screen.grid()->footer(), QString("02"));
        screen.grid()->filterBox(1)->clear();
        QTest::keyClicks(screen.grid()->filterBox(1), "o'h");
        QCOMPARE(screen.grid()->footer(), QString("01"));
        QCOMPARE(screen.currentNumber(), QString("P\\0002"));
        screen.grid()->filterBox(1)->clear();
        QTest::keyClicks(screen.grid()->filterBox(2), "%");
        QCOMPARE(screen.grid()->footer(), QString("01"));
        QCOMPARE(screen.currentNumber(), QString("P\\0003"));
    }

    // Delete asks first. With Cancel the row stays; with Ok it is removed and the footer drops to
    // "00".
    void deleteAsksFirst() {
        exec("INSERT INTO client (cod_cli, nom) VALUES ('P\\0001', 'BENALI')");
        CustomerFileScreen screen(folder_->workspace(), *base_, "FR", Kind::Clients);
        prompter_->answer(Button::Cancel);
        button(&screen, "delete")->click();
        QCOMPARE(value("SELECT count(*) FROM client").toInt(), 1);
        prompter_->answer(Button::Ok);
        button(&screen, "delete")->click();
        QCOMPARE(prompter_->lastText(), QString(" Voulez vous supprimer des données"));
        QCOMPARE(value("SELECT count(*) FROM client").toInt(), 0);
        QCOMPARE(screen.grid()->footer(), QString("00"));
        // No answer is queued for this click on an empty file.
        button(&screen, "delete")->click(); // nobody left: not even a question
    }

    // A contract whose kelo_arr is 0 counts as a vehicle still out. The click then warns, shows
    // the contract in a notice and emits no contractRequested. Once kelo_arr is nonzero, the same
    // click emits the signal with the client code.
    void createContractChecksForAVehicleStillOut() {
        exec("INSERT INTO client (cod_cli, nom) VALUES ('P\\0001', 'BENALI')");
        exec("INSERT INTO vehicule (mate, mode, despo) VALUES ('AB-123', 'Dacia Logan', 0)");
        exec("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, kelo_arr, jou_deb) "
             "VALUES ('26/00001', 'AB-123', 'P\\0001', 0, '2026-12-01')");
        CustomerFileScreen screen(folder_->workspace(), *base_, "FR", Kind::Clients);
        screen.show();
        QSignalSpy requested(&screen, &CustomerFileScreen::contractRequested);
        QString shownContract;
        // The handler receives the notice that the click below opens. It joins the text of every
        // line edit with '|', and shows the stored date 2026-12-01 as 01/12/2026.
        whileModal([&](QWidget* notice) {
            QVERIFY(qobject_cast<customers::OpenContractNotice*>(notice));
            for (QLineEdit* box : notice->findChildren<QLineEdit*>())
                shownContract += box->text() + '|';
        });
        button(&screen, "createContract")->click();
        QCOMPARE(prompter_->lastText(), QString("Client d'eja reserver véhicule  "));
        QCOMPARE(prompter_->messages().last().kind, testing::ScriptedPrompter::Kind::Warning);
        QVERIFY2(shownContract.contains("26/00001|AB-123|") && shownContract.contains("01/12/2026"),
                 qPrintable(shownContract));
        QCOMPARE(requested.size(), 0);

        // A nonzero arrival mileage marks the contract as returned, which lets the next click go
        // through.
        exec("UPDATE CONTRAT_CLI SET kelo_arr = 15300");
        button(&screen, "createContract")->click();
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), QString("P\\0001"));
    }

    // With no company, modify leaves the screen in Browsing. nom_soc is uppercased while RC keeps
    // its case, so "16/00-12b" is stored as typed.
    void companyEntry() {
        CustomerFileScreen screen(folder_->workspace(), *base_, "FR", Kind::Companies);
        screen.show();
        button(&screen, "modify")->click(); // no company: nothing starts
        QCOMPARE(screen.mode(), Mode::Browsing);

        button(&screen, "new")->click();
        QCOMPARE(line(&screen, "cod_soc")->text(), QString("S\\0001"));
        QVERIFY(!screen.grid()->isEnabled()); // no moving to another company during an entry
        QTest::keyClicks(line(&screen, "nom_soc"), "sonatrach");
        QTest::keyClicks(line(&screen, "RC"), "16/00-12b");
        prompter_->answer(Button::Cancel); // the company file abandons the entry on Cancel
        button(&screen, "save")->click();
        QCOMPARE(screen.mode(), Mode::Browsing);
        QCOMPARE(value("SELECT count(*) FROM Societe").toInt(), 0);

        button(&screen, "new")->click();
        QTest::keyClicks(line(&screen, "nom_soc"), "sonatrach");
        QTest::keyClicks(line(&screen, "RC"), "16/00-12b");
        prompter_->answer(Button::Ok);
        button(&screen, "save")->click();
        QCOMPARE(prompter_->lastText(), QString("Voulez vous enregistre des données"));
        QCOMPARE(value("SELECT nom_soc || ' ' || RC FROM Societe WHERE cod_soc = 'S\\0001'").toString(),
                 QString("SONATRACH 16/00-12b"));
    }

    // The footer counts the contracts and sums Tot_loc: 45000 + 12000.5 shows as 57,000.50 DA. Row
    // 0 is contract 26/00002, whose column 1 shows its jou_fin 2026-11-03 as 03/11/2026.
    void contractListDeletesAndPrints() {
        exec("INSERT INTO Societe (cod_soc, nom_soc, adr_soc) VALUES ('S\\0001', 'SONATRACH', 'HASSI "
             "MESSAOUD')");
        exec("INSERT INTO vehicule (mate, mode, despo) VALUES ('AB-123', 'Dacia Logan', 0)");
        exec("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, kelo_arr, Tot_loc, jou_deb, jou_fin) VALUES "
             "('26/00001', 'AB-123', 'S\\0001', 0, 45000, '2026-12-01', '2026-12-10'), "
             "('26/00002', 'CD-456', 'S\\0001', 900, 12000.5, '2026-11-01', '2026-11-03')");
        CustomerFileScreen screen(folder_->workspace(), *base_, "FR", Kind::Companies);
        screen.show();
        // The list reads the screen's file for company S\0001. The label named "customer" shows
        // both the code and the company name.
        customers::ContractListDialog list(folder_->workspace(), screen.file(), "S\\0001", "FR", &screen);
        QCOMPARE(list.windowTitle(), QString("Liste contrat  d'entreprise"));
        const QString whose = list.findChild<QWidget*>("customer")->property("text").toString();
        QVERIFY2(whose.contains("S\\0001") && whose.contains("SONATRACH"), qPrintable(whose));
        QCOMPARE(list.grid()->footer(), QString("Nombre : 02    Total : 57,000.50 DA"));
        auto* model = static_cast<store::ColumnsModel*>(list.grid()->view()->model());
        QCOMPARE(model->data(model->index(0, 0)).toString(), QString("12,000.50"));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("03/11/2026"));

        QString previewed;
        whileModal([&](QWidget* preview) { previewed = preview->metaObject()->className(); });
        // print opens a modal preview, which is identified here by its class name.
        list.print();
        QCOMPARE(previewed, QString("reports::PreviewDialog"));

        // Row 1 is 26/00001, still open on AB-123 (despo 0). Deleting it leaves one contract worth
        // 12,000.50 and sets AB-123 back to despo 1.
        list.grid()->setCurrentRow(1); // the open contract
        prompter_->answer(Button::Ok);
        list.deleteSelected();
        QCOMPARE(prompter_->lastText(), QString(" Vooulez vous supprimer contrat"));
        QCOMPARE(list.grid()->footer(), QString("Nombre : 01    Total : 12,000.50 DA"));
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = 'AB-123'").toInt(), 1);
    }

    // A dashboard tile docks the client screen in place of the dashboard. quit undocks it, and
    // QTRY_VERIFY polls until the dashboard is shown again.
    void tilesDockTheFiles() {
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        window.entryButton(shell::Screen::ClientFile)->click();
        auto* clients = qobject_cast<CustomerFileScreen*>(window.dockedScreen());
        QVERIFY(clients);
        QVERIFY(!window.isDashboardShown());
        button(clients, "quit")->click();
        QTRY_VERIFY(window.isDashboardShown());
        QVERIFY(!window.dockedScreen());
        window.entryButton(shell::Screen::CompanyFile)->click();
        QCOMPARE(window.dockedScreen()->objectName(), QString("companyFile"));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestCustomerFiles)
#include "test_customer_files.moc"
