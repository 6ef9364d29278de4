// Typed data is never lost by leaving: every entry screen and both contract sheets ask before they close
// with something typed (Oui saves, Non drops, Annuler stays), and close at once when nothing was typed.
#include "accounts/charge_screen.h"
#include "billing/invoice_lines.h"
#include "billing/invoice_screen.h"
#include "contracts/contract_sheet.h"
#include "customers/customer_file_screen.h"
#include "customers/driver_file.h"
#include "fleet/expense_screen.h"
#include "fleet/vehicle_register.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/entry_screen.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using Button = widgets::Prompter::Button;

namespace {

// Checks that each entry screen and both contract sheets ask before closing once something is
// typed. Each Screen pairs a factory, the table whose row count shows whether a close saved, and a
// script that starts an entry and types into it. screens() gathers them by name, and the data
// function makes three rows per name. The test seeds a base, builds the screen, runs its script
// and then closes it. It checks the questions the scripted prompter received and the change in the
// row count.
struct Screen {
    std::function<QWidget*(const store::Workspace&, store::Base&)> make;
    QString table;
    // Starts an entry (nothing typed yet) and, when `typed`, types into it as a user would.
    std::function<void(const testing::ScreenProbe&, bool typed)> enter;
};

// The customer code follows the kind, P\0001 for a person and S\0001 for a company, and with the
// plate it matches rows the test seeds first. The contract runs from the 12th to the 15th.
contracts::ContractDraft draft(contracts::Kind kind) {
    contracts::ContractDraft d;
    d.kind = kind;
    d.number = "26/00001";
    d.vehicle = "16-123-45";
    d.customer = kind == contracts::Kind::Individual ? "P\\0001" : "S\\0001";
    d.start = QDate(2026, 12, 12);
    d.end = QDate(2026, 12, 15);
    d.contractDate = QDate(2026, 12, 12);
    return d;
}

// This function-local static is built on the first call and shared by the data function and the
// test. QMap keeps its keys sorted, so the data rows come out in alphabetical order of screen
// name.
const QMap<QString, Screen>& screens() {
    using customers::CustomerFileScreen;
    static const QMap<QString, Screen> all{
        {"clients",
         {[](const store::Workspace& w, store::Base& b) {
              return new CustomerFileScreen(w, b, "FR", CustomerFileScreen::Kind::Clients);
          },
          "client",
          [](const testing::ScreenProbe& probe, bool typed) {
              // Clicking "new" opens an empty entry, which is the untouched case when nothing more
              // is typed.
              probe.click("new");
              if (typed)
                  probe.type("nom", "BENALI");
          }}},
        {"companies",
         {[](const store::Workspace& w, store::Base& b) {
              return new CustomerFileScreen(w, b, "FR", CustomerFileScreen::Kind::Companies);
          },
          "Societe",
          [](const testing::ScreenProbe& probe, bool typed) {
              probe.click("new");
              if (typed)
                  probe.type("nom_soc", "SAHEL");
          }}},
        {"vehicles",
         {[](const store::Workspace&, store::Base& b) { return new fleet::VehicleRegister(b); }, "vehicule",
          [](const testing::ScreenProbe& probe, bool typed) {
              probe.click("new");
              if (typed) {
                  probe.type("mate", "AB-123");
                  // Enter is pressed on the plate before the model is typed, as a user moving on
                  // to the next field would.
                  probe.press("mate");
                  probe.type("mode", "Dacia");
              }
          }}},
        {"drivers",
         {[](const store::Workspace&, store::Base& b) { return new customers::DriverFile(b); }, "Chauffeur",
          [](const testing::ScreenProbe& probe, bool typed) {
              probe.click("new");
              if (typed) {
                  probe.type("cod_che", "7");
                  probe.press("cod_che");
                  probe.type("nom_che", "HADJ");
              }
          }}},
        {"invoice",
         {[](const store::Workspace& w, store::Base& b) { return new billing::InvoiceScreen(w, b, "FR"); },
          "Facture",
          [](const testing::ScreenProbe& probe, bool typed) {
              probe.click("new");
              if (typed) {
                  probe.type("number", "26/0001");
                  probe.type("date", "12/12/2026");
                  probe.type("customer", "P\\0001");
                  probe.press("customer");
                  // The first invoice line gets its vehicle through the grid's model directly, not
                  // by typing into the view.
                  QAbstractItemModel* lines = probe.find<widgets::RecordGrid>("lineGrid")->view()->model();
                  lines->setData(lines->index(0, billing::InvoiceLinesModel::Model), "16-123-45");
              }
          }}},
        {"expense",
         {[](const store::Workspace& w, store::Base& b) { return new fleet::ExpenseScreen(w, b, "FR"); },
          "Voiture_consomation",
          [](const testing::ScreenProbe& probe, bool typed) {
              probe.click("new");
              if (typed) {
                  auto* vehicle = probe.find<QComboBox>("cod_mat");
                  // The seeded vehicle is picked by its item data; a missing key gives -1 and
                  // clears the choice.
                  vehicle->setCurrentIndex(vehicle->findData("16-123-45"));
                  probe.type("dat_con", "12/12/2026");
                  probe.type("pri_con", "4500");
              }
          }}},
        {"charge",
         {[](const store::Workspace& w, store::Base& b) { return new accounts::ChargeScreen(w, b, "FR"); },
          "Charge",
          [](const testing::ScreenProbe& probe, bool typed) {
              probe.click("new");
              if (typed) {
                  probe.type("DAT_charg", "12/12/2026");
                  // Index 0 picks the only charge type seeded, LOYER.
                  probe.find<QComboBox>("CHARGE")->setCurrentIndex(0);
                  probe.type("MONTANT", "4500");
              }
          }}},
        {"client contract",
         {[](const store::Workspace& w, store::Base& b) {
              return new contracts::ContractSheet(w, b, "FR", draft(contracts::Kind::Individual));
          },
          "CONTRAT_CLI",
          [](const testing::ScreenProbe& probe, bool typed) {
              // A contract sheet opens on its draft, so there is no "new" to click; only the typed
              // rows change it.
              if (typed)
                  probe.type("mon_loc", "2500");
          }}},
        {"company contract",
         {[](const store::Workspace& w, store::Base& b) {
              return new contracts::ContractSheet(w, b, "FR", draft(contracts::Kind::Company));
          },
          "contrat_soc",
          [](const testing::ScreenProbe& probe, bool typed) {
              if (typed) {
                  probe.type("lie_deb", "ORAN");
                  probe.type("mon_loc", "3000");
              }
          }}},
    };
    return all;
}

} // namespace

class TestUnsavedEntries : public QObject {
    Q_OBJECT

private slots:
    // Each screen gets three rows: untouched, typed then Non, and typed then Oui. In the untouched
    // row no question is asked, so its Cancel only fills the column.
    void leavingAnEntryAsksFirst_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<Button>("answer"); // after a first "Annuler", which keeps the screen open
        for (const QString& screen : screens().keys()) {
            QTest::newRow(qPrintable(screen + " untouched")) << screen << false << Button::Cancel;
            QTest::newRow(qPrintable(screen + " typed, Non")) << screen << true << Button::No;
            QTest::newRow(qPrintable(screen + " typed, Oui")) << screen << true << Button::Yes;
        }
    }

    void leavingAnEntryAsksFirst() {
        QFETCH(QString, screen);
        QFETCH(bool, typed);
        QFETCH(Button, answer);
        testing::ScriptedPrompter prompter;
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("Oran")), QString());
        // These rows are the vehicle, client, company and charge type that the drafts and entry
        // scripts refer to.
        testing::execute(base, "INSERT INTO vehicule (mate, mode, choix, despo) VALUES "
                               "('16-123-45', 'Renault Symbol', 1, 1)");
        testing::execute(base, "INSERT INTO client (cod_cli, nom) VALUES ('P\\0001', 'AMINE')");
        testing::execute(base, "INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SONATRACH')");
        testing::execute(base, "INSERT INTO Tbale_charg (charge) VALUES ('LOYER')");
        const Screen& shape = screens().value(screen);
        // The screen's own table is counted before and after closing. Only an Oui answer may add a
        // row.
        const QString count = QString("SELECT count(*) FROM %1").arg(shape.table);
        const int before = testing::valueOf(base, count).toInt();

        // unique_ptr deletes the window when the test returns, including an early return from a
        // failed QVERIFY.
        std::unique_ptr<QWidget> window(shape.make(folder.workspace(), base));
        testing::ScreenProbe probe(window.get());
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        shape.enter(probe, typed);

        // With nothing typed, close() must succeed at once without asking anything, and the count
        // must stay the same.
        if (!typed) {
            QVERIFY(window->close());
            QCOMPARE(prompter.texts(), QStringList());
            QCOMPARE(testing::valueOf(base, count).toInt(), before);
            return;
        }
        // A first Annuler makes close() return false after exactly one question with this text.
        // The window stays visible, and an entry screen stays out of Browsing mode, so the typed
        // data is still there.
        prompter.answer(Button::Cancel);
        QVERIFY(!window->close());
        QCOMPARE(prompter.texts(), QStringList{"Voulez-vous enregistrer les modifications ?"});
        QVERIFY(window->isVisible());
        if (auto* entry = qobject_cast<widgets::EntryScreen*>(window.get()))
            QVERIFY(entry->mode() != widgets::EntryScreen::Mode::Browsing);

        // The second answer decides the close. For example, a count of 0 before becomes 1 after
        // Oui and stays 0 after Non. unexpected() must stay at zero for any of these answers.
        prompter.answer(answer);
        QVERIFY(window->close());
        QCOMPARE(testing::valueOf(base, count).toInt(), before + (answer == Button::Yes ? 1 : 0));
        QCOMPARE(prompter.unexpected(), 0);
    }
};

// QTEST_MAIN creates the application object and runs every private slot, with each data row in
// turn.
QTEST_MAIN(TestUnsavedEntries)
#include "test_unsaved_entries.moc"
