// The invoice screen as a user drives it: an invoice typed with the keyboard alone and saved, the question
// before adding to an invoice of the same number and date, the refusals (said, nothing stored), deleting,
// the detail of a stored invoice, and "Doit" telling apart two customers of the same name.
#include "billing/invoice_lines.h"
#include "billing/invoice_screen.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using billing::InvoiceLinesModel;
using billing::InvoiceScreen;
using Button = widgets::Prompter::Button;

class TestInvoiceScreen : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    std::unique_ptr<InvoiceScreen> screen_;

    int storedLines() const { return testing::valueOf(*base_, "SELECT count(*) FROM Facture").toInt(); }

    QWidget* focused() const { return QApplication::focusWidget(); }

    // Keys pressed where the focus is, as a user types them.
    void keys(const QString& text, bool enter = true) {
        QTest::keyClicks(focused(), text);
        if (enter)
            QTest::keyClick(focused(), Qt::Key_Return);
    }

    // The header typed into the entry tab, then the first line's cell reached by Enter.
    void typeHeader(const QString& number, const QString& date, const QString& customer) {
        testing::ScreenProbe probe(screen_.get());
        probe.click("new");
        QCOMPARE(focused(), screen_->numberField());
        keys(number);
        QCOMPARE(focused(), screen_->dateField()->lineEdit());
        keys(date);
        QCOMPARE(focused(), screen_->customerField());
        QCOMPARE(screen_->customerField()->lineEdit()->selectedText(),
                 screen_->customerField()->currentText());
        QTest::keyClicks(screen_->customerField()->lineEdit(), customer);
        QTest::keyClick(screen_->customerField()->lineEdit(), Qt::Key_Return);
    }

    // A line typed into the open vehicle cell and on with Enter: vehicle, quantity, price, days.
    void typeLine(const QString& vehicle, const QString& quantity, const QString& price,
                  const QString& days) {
        auto* vehicles = qobject_cast<QComboBox*>(focused());
        QVERIFY2(vehicles, "the vehicle cell is open for editing");
        // Reached with the arrows, as a user does: the closed list is browsed, the cell stays open.
        QVERIFY(vehicles->findData(vehicle) >= 0);
        while (vehicles->currentData().toString() != vehicle) {
            QVERIFY(vehicles->currentIndex() < vehicles->count() - 1);
            QTest::keyClick(vehicles, Qt::Key_Down);
            QCOMPARE(focused(), vehicles);
        }
        QTest::keyClick(vehicles, Qt::Key_Return);
        for (const QString& value : {quantity, price, days}) {
            QVERIFY(qobject_cast<QLineEdit*>(focused()));
            keys(value);
        }
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode) VALUES ('16-123-45', 'Renault Symbol'), "
                                 "('31-777-16', 'Peugeot 208')");
        testing::execute(*base_, "INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'BENALI', "
                                 "'Amine'), ('P\\0002', 'BENALI', 'Amine')");
        testing::execute(*base_,
                         "INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SARL EL BARAKA')");
        screen_ = std::make_unique<InvoiceScreen>(folder_->workspace(), *base_, "FR");
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    void cleanup() {
        screen_.reset();
        delete base_;
        delete folder_;
    }

    // Header and lines with Enter alone, the amount days × price (never the quantity), "Enregistrer" enabled
    // by the first line, the blank line Enter leaves after the last one not stored, and the list's row.
    void typedWithTheKeyboardAndSaved() {
        testing::ScriptedPrompter prompter;
        auto* save = screen_->findChild<QPushButton*>("save");
        QVERIFY(!screen_->isEntering());
        typeHeader("26/0042", "12/03/2026", "P\\0002");
        QVERIFY(screen_->isEntering());
        QVERIFY(!screen_->tabs()->isTabEnabled(0));
        QVERIFY(!save->isEnabled());
        typeLine("16-123-45", "2", "4500", "3");
        QVERIFY(save->isEnabled());
        QCOMPARE(screen_->lines()->index(0, InvoiceLinesModel::Amount).data().toString(), "13,500.00");
        typeLine("31-777-16", "1", "10,000.00", "1");
        QCOMPARE(screen_->lineGrid()->footer(), "Montant : 23,500.00");
        QCOMPARE(screen_->lines()->rowCount(), 3);  // Enter after the last line begins another
        QTest::keyClick(focused(), Qt::Key_Return); // ... and on its empty vehicle ends the lines
        QCOMPARE(focused(), save);
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(storedLines(), 2);
        QCOMPARE(testing::valueOf(*base_,
                                  "SELECT group_concat(cod_soc || ' ' || mate || ' ' || qtt || ' ' || PU "
                                  "|| ' ' || jeur || ' ' || total, '; ') FROM Facture")
                     .toString(),
                 "P\\0002 16-123-45 2 4500 3 13500; P\\0002 31-777-16 1 10000 1 10000");
        QVERIFY(!screen_->isEntering());
        QCOMPARE(screen_->currentNumber(), "26/0042");
        QCOMPARE(screen_->currentDate(), QDate(2026, 3, 12));
        QCOMPARE(screen_->list()->footer(), "Nbr : 01    Montant : 23,500.00");
    }

    // The same number and date again: asked first; No stores nothing and stays in the entry, Yes adds the
    // lines to that invoice. Another date is another invoice, not asked about.
    void sameNumberAndDateAsksBeforeAdding() {
        testing::ScriptedPrompter prompter;
        const auto enter = [this](const QString& date) {
            typeHeader("26/0042", date, "S\\0001");
            typeLine("16-123-45", "1", "5000", "2");
        };
        enter("12/03/2026");
        QVERIFY(screen_->save());
        enter("12/03/2026");
        prompter.answer(Button::No);
        QVERIFY(!screen_->save());
        QCOMPARE(prompter.lastText(),
                 "La facture N° 26/0042 du 12/03/2026 existe déjà. Voulez-vous lui ajouter ces "
                 "lignes ?");
        QVERIFY(screen_->isEntering());
        QCOMPARE(storedLines(), 1);
        prompter.answer(Button::Yes);
        QVERIFY(screen_->save());
        QCOMPARE(storedLines(), 2);
        enter("13/03/2026");
        QVERIFY(screen_->save());
        QCOMPARE(prompter.messages().size(), 2);
        QCOMPARE(screen_->list()->footer(), "Nbr : 02    Montant : 30,000.00");
        QCOMPARE(prompter.unexpected(), 0);
    }

    // What cannot be stored is said, with the caption "Message", and nothing is written.
    void refusals_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("said");
        QTest::newRow("no number") << ""
                                   << "P\\0001"
                                   << "4500"
                                   << "Saiise le Némero Facture et Date Facture et Doir";
        QTest::newRow("no customer") << "26/0042"
                                     << ""
                                     << "4500"
                                     << "Saiise le Némero Facture et Date Facture et Doir";
        QTest::newRow("unknown customer") << "26/0042"
                                          << "X\\9999"
                                          << "4500"
                                          << "Saiise le Némero Facture et Date Facture et Doir";
        QTest::newRow("short number") << "26/04"
                                      << "P\\0001"
                                      << "4500"
                                      << "Le numéro de facture s'écrit NN/NNNN, par exemple 26/0042.";
        QTest::newRow("centimes") << "26/0042"
                                  << "P\\0001"
                                  << "4500.50"
                                  << "Ligne 1 : le prix unitaire se compte en dinars entiers, sans centimes.";
    }

    void refusals() {
        QFETCH(QString, number);
        QFETCH(QString, customer);
        QFETCH(QString, price);
        QFETCH(QString, said);
        testing::ScriptedPrompter prompter;
        typeHeader(number, "12/03/2026", customer);
        // The line set straight: a customer naming no one keeps Enter in "Doit".
        InvoiceLinesModel* lines = screen_->lines();
        const int row = lines->rowCount() ? 0 : lines->appendLine();
        lines->setData(lines->index(row, InvoiceLinesModel::Model), "16-123-45");
        lines->setData(lines->index(row, InvoiceLinesModel::UnitPrice), price);
        QVERIFY(!screen_->save());
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.messages().first().title, "Message");
        QCOMPARE(prompter.lastText(), said);
        QCOMPARE(storedLines(), 0);
        QVERIFY(screen_->isEntering());
    }

    // Deleting asks; Cancel keeps the invoice, OK removes every line of it and only of it.
    void deleteAsksAndRemovesEveryLine() {
        testing::execute(*base_,
                         "INSERT INTO Facture (cod_fac, date_fac, cod_soc, mate, qtt, PU, jeur, total) "
                         "VALUES ('26/0042', '2026-03-12', 'P\\0001', '16-123-45', 1, 100, 2, 200), "
                         "('26/0042', '2026-03-12', 'P\\0001', '31-777-16', 1, 100, 1, 100), "
                         "('26/0042', '2026-03-13', 'P\\0001', '31-777-16', 1, 100, 1, 100)");
        screen_->refresh("26/0042", QDate(2026, 3, 12));
        testing::ScriptedPrompter prompter;
        testing::ScreenProbe probe(screen_.get());
        prompter.answer(Button::Cancel);
        probe.click("delete");
        QCOMPARE(prompter.lastText(), "Voulez vous cette supprimer facture");
        QCOMPARE(storedLines(), 3);
        prompter.answer(Button::Ok);
        probe.click("delete");
        QCOMPARE(testing::valueOf(*base_, "SELECT group_concat(date_fac) FROM Facture").toString(),
                 "2026-03-13");
        QCOMPARE(screen_->currentDate(), QDate(2026, 3, 13));
    }

    // The detail of a stored invoice: its customer by name, its lines with their models, their sum; nothing
    // in it can be edited.
    void detailShowsTheStoredLines() {
        testing::execute(*base_,
                         "INSERT INTO Facture (cod_fac, date_fac, cod_soc, mate, qtt, PU, jeur, total) "
                         "VALUES ('26/0042', '2026-03-12', 'S\\0001', '31-777-16', 2, 4500, 3, 13500), "
                         "('26/0042', '2026-03-12', 'S\\0001', 'GONE-1', 1, 1000, 1, 1000)");
        billing::Invoices invoices(*base_);
        billing::InvoiceDetail detail(invoices, "26/0042", QDate(2026, 3, 12));
        testing::ScreenProbe probe(&detail);
        QCOMPARE(probe.text("customer"), "SARL EL BARAKA");
        QAbstractItemModel* lines = detail.grid()->view()->model();
        QCOMPARE(lines->rowCount(), 2);
        QCOMPARE(lines->index(0, InvoiceLinesModel::Model).data().toString(), "Peugeot 208");
        QCOMPARE(lines->index(1, InvoiceLinesModel::Registration).data().toString(), "GONE-1");
        QCOMPARE(detail.grid()->footer(), "Montant : 14,500.00");
        QCOMPARE(detail.grid()->view()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!(lines->flags(lines->index(0, InvoiceLinesModel::UnitPrice)) & Qt::ItemIsEditable));
    }

    // Two clients of the same name are two entries of "Doit", each with its code. Enter takes the one
    // customer a part of a name or code names; with several or none, it stays in "Doit".
    void customersAreToldApartByCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("part of a name") << "baraka"
                                        << "S\\0001";
        QTest::newRow("a code") << "p\\0002"
                                << "P\\0002";
        QTest::newRow("a name twice") << "benali"
                                      << "";
        QTest::newRow("no one") << "zzz"
                                << "";
    }

    void customersAreToldApartByCode() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        testing::ScreenProbe probe(screen_.get());
        probe.click("new");
        QComboBox* customers = screen_->customerField();
        QCOMPARE(customers->count(), 3);
        QVERIFY(customers->itemText(0).startsWith("P\\0001"));
        QVERIFY(customers->itemText(1).startsWith("P\\0002"));
        customers->setFocus();
        QTest::keyClicks(customers->lineEdit(), typed);
        QTest::keyClick(customers->lineEdit(), Qt::Key_Return);
        QCOMPARE(screen_->chosenCustomer(), chosen);
        QCOMPARE(screen_->lines()->rowCount(), chosen.isEmpty() ? 0 : 1);
    }
};

QTEST_MAIN(TestInvoiceScreen)
#include "test_invoice_screen.moc"
