// The proforma invoice: its amounts and TVA to the centime, its scratch rows (one addressee, lines in the
// order typed, erased together or not at all), the screen driven with the keyboard and found again when it
// is opened anew, the questions before erasing, the line without a vehicle told and left out, and the printed
// proforma in both languages and as built in. With TAVORIN_PDF_OUT set, the PDFs are kept there to be looked
// at.
#include "billing/invoice_lines.h"
#include "billing/proforma.h"
#include "billing/proforma_screen.h"
#include "customers/agency.h"
#include "reports/preview_dialog.h"
#include "reports/template_fields.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using billing::InvoiceLinesModel;
using billing::Proforma;
using billing::ProformaAddressee;
using billing::ProformaLine;
using billing::ProformaScreen;
using Button = widgets::Prompter::Button;

Q_DECLARE_METATYPE(billing::ProformaLine)
Q_DECLARE_METATYPE(widgets::Prompter::Button)

namespace {

const QDate day(2026, 3, 12);

ProformaLine line(const QString& vehicle, int quantity, qint64 unitPriceCentimes, int days) {
    return {0, vehicle, quantity, unitPriceCentimes, days};
}

} // namespace

class TestProforma : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    std::unique_ptr<ProformaScreen> screen_;

    // The stored lines as "mate qtt PU jeur", in their order.
    QString storedLines() const {
        return testing::rowsAsText(*base_, "SELECT mate, qtt, PU, jeur FROM Facure_pro ORDER BY rowid", "; ");
    }
    int addresseeRows() const { return testing::valueOf(*base_, "SELECT count(*) FROM Soc_fac_pro").toInt(); }

    void storeLines(QList<ProformaLine> lines) {
        Proforma proforma(*base_);
        for (ProformaLine& each : lines)
            QCOMPARE(proforma.storeLine(each).message, QString());
    }

    void openScreen() {
        screen_ = std::make_unique<ProformaScreen>(folder_->workspace(), *base_, "FR");
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    void keys(const QString& text) {
        QTest::keyClicks(focused(), text);
        QTest::keyClick(focused(), Qt::Key_Return);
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
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode) VALUES ('16-123-45', 'Renault Symbol'), "
                                 "('31-777-16', 'Peugeot 208')");
        QCOMPARE(customers::Agency(*base_)
                     .save({{"nom_com", "SAHEL AUTO"},
                            {"NOM", "BENALI"},
                            {"PREN", "Amine"},
                            {"ADR", "12 rue Larbi Ben Mhidi, Oran"},
                            {"RC", "31/00-123456"},
                            {"NIF", "000531011112222"},
                            {"cod_act", "604101"},
                            {"Lib_act", "Location de véhicules"},
                            {"WILAYA", "Oran"}})
                     .message,
                 QString());
    }

    void cleanup() {
        screen_.reset();
        delete base_;
        delete folder_;
    }

    // A line counts every vehicle (quantity × days × unit price); the TVA is 17 % of the sum, rounded half up
    // to the centime once, and the printed totals add up. Without TVA its page is hidden and the total is the
    // sum.
    void amounts_data() {
        QTest::addColumn<QList<ProformaLine>>("lines");
        QTest::addColumn<bool>("withTva");
        QTest::addColumn<QStringList>("lineTotals");
        QTest::addColumn<QStringList>("printed"); // without tax, TVA, total
        QTest::newRow("2 vehicles, 3 days")
            << QList<ProformaLine>{line("16-123-45", 2, 400000, 3)} << true << QStringList{"24,000.00"}
            << QStringList{"24,000.00", "4,080.00", "28,080.00"};
        const QList<ProformaLine> two{line("16-123-45", 2, 400000, 3), line("31-777-16", 1, 200000, 3)};
        QTest::newRow("with TVA") << two << true << QStringList{"24,000.00", "6,000.00"}
                                  << QStringList{"30,000.00", "5,100.00", "35,100.00"};
        QTest::newRow("without TVA") << two << false << QStringList{"24,000.00", "6,000.00"}
                                     << QStringList{"30,000.00", "0.00", "30,000.00"};
        // Prices are whole dinars: 17 % of them falls on the centime.
        QTest::newRow("odd dinars") << QList<ProformaLine>{line("16-123-45", 3, 1700, 7)} << true
                                    << QStringList{"357.00"} << QStringList{"357.00", "60.69", "417.69"};
        QTest::newRow("no line") << QList<ProformaLine>{} << true << QStringList{}
                                 << QStringList{"0.00", "0.00", "0.00"};
    }

    void amounts() {
        QFETCH(QList<ProformaLine>, lines);
        QFETCH(bool, withTva);
        QFETCH(QStringList, lineTotals);
        QFETCH(QStringList, printed);
        storeLines(lines);
        const reports::Report report = Proforma(*base_).printed(withTva, day);
        QCOMPARE(report.templateName, "facture_proforma");
        QStringList totals;
        for (const QVariantMap& row : report.datasets.value("Facure_pro"))
            totals << row.value("tot").toString();
        QCOMPARE(totals, lineTotals);
        const QVariantMap sums = report.datasets.value("totaux").value(0);
        QCOMPARE((QStringList{sums.value("ht").toString(), sums.value("tva").toString(),
                              sums.value("ttc").toString()}),
                 printed);
        QCOMPARE(sums.value("date").toString(), "2026.03.12");
        QCOMPARE(report.hidden, QStringList{withTva ? "Page2" : "Page1"});
        // A template editor offers the lines as rows to repeat, however many there are.
        const QList<reports::TemplateField> offered = reports::templateFields(report);
        const auto band =
            std::find_if(offered.begin(), offered.end(),
                         [](const reports::TemplateField& field) { return field.name == "Facure_pro"; });
        QVERIFY(band != offered.end() && band->kind == reports::TemplateField::Kind::Band);
    }

    // One addressee row however often it is saved; lines kept in the order they were added, changed and
    // removed by their own row; values beyond their columns refused, nothing written.
    void scratchRows() {
        Proforma proforma(*base_);
        QCOMPARE(proforma.addressee(), ProformaAddressee());
        QVERIFY(proforma.isEmpty());
        QCOMPARE(proforma.saveAddressee({"SARL EL BARAKA", "Oran"}).message, QString());
        QCOMPARE(proforma.saveAddressee({"شركة البركة", "وهران"}).message, QString());
        QCOMPARE(addresseeRows(), 1);
        QCOMPARE(proforma.addressee(), (ProformaAddressee{"شركة البركة", "وهران"}));

        ProformaLine first = line("31-777-16", 1, 500000, 2);
        ProformaLine second = line("", 3, 100, 1);
        ProformaLine third = line("16-123-45", 1, 200, 1);
        for (ProformaLine* each : {&first, &second, &third})
            QCOMPARE(proforma.storeLine(*each).message, QString());
        second.vehicle = "16-123-45";
        QCOMPARE(proforma.storeLine(second).message, QString());
        QCOMPARE(proforma.removeLine(first.id).message, QString());
        QCOMPARE(storedLines(), "16-123-45 3 1 1; 16-123-45 1 2 1");
        QCOMPARE(proforma.lines().value(0).id, second.id);

        for (const ProformaLine& wrong :
             {line("16-123-45", Proforma::largestCount + 1, 100, 1), line("16-123-45", 1, 100, -1),
              line("16-123-45", 1, Proforma::largestUnitPrice + 100, 1), line("16-123-45", 1, 450050, 1),
              line("16-123-45-ABCDEFGH", 1, 100, 1)}) {
            ProformaLine refused = wrong;
            QVERIFY(!proforma.storeLine(refused).message.isEmpty());
            QCOMPARE(refused.id, 0);
        }
        QCOMPARE(storedLines(), "16-123-45 3 1 1; 16-123-45 1 2 1");
    }

    // Erasing takes the addressee and the lines together, or neither when the base refuses part of it.
    void eraseIsAllOrNothing() {
        Proforma proforma(*base_);
        QCOMPARE(proforma.saveAddressee({"SARL EL BARAKA", "Oran"}).message, QString());
        storeLines({line("16-123-45", 1, 100, 1)});
        QVERIFY(testing::refuseWrites(*base_, "Facure_pro", "DELETE"));
        QVERIFY(proforma.erase().message.startsWith("La suppression a échoué"));
        QCOMPARE(addresseeRows(), 1);
        QCOMPARE(storedLines(), "16-123-45 1 1 1");
        QVERIFY(testing::stopRefusing(*base_, "Facure_pro"));
        QCOMPARE(proforma.erase().message, QString());
        QVERIFY(proforma.isEmpty());
    }

    // Enter alone from "Entreprise" to the last cell: the addressee and each line written as typed, the
    // amount counting the quantity, the footer their sum; the proforma is there again when the screen is
    // opened anew.
    void typedWithTheKeyboardAndFoundAgain() {
        testing::ScriptedPrompter prompter;
        openScreen();
        QCOMPARE(focused(), screen_->nameField());
        keys("SARL EL BARAKA");
        QCOMPARE(focused(), screen_->addressField());
        keys("Zone industrielle, Oran");
        QCOMPARE(Proforma(*base_).addressee(),
                 (ProformaAddressee{"SARL EL BARAKA", "Zone industrielle, Oran"}));
        typeLine("16-123-45", "2", "4000", "3");
        QCOMPARE(storedLines(), "16-123-45 2 4000 3");
        QCOMPARE(screen_->lines()->index(0, InvoiceLinesModel::Amount).data().toString(), "24,000.00");
        typeLine("31-777-16", "1", "2,000.00", "3");
        QCOMPARE(screen_->lineGrid()->footer(), "Montant : 30,000.00");
        QCOMPARE(screen_->lines()->rowCount(), 3);  // Enter after the last line begins another
        QTest::keyClick(focused(), Qt::Key_Return); // ... and on its empty vehicle ends the lines
        QCOMPARE(focused(), screen_->findChild<QPushButton*>("withTva"));
        QCOMPARE(storedLines(), "16-123-45 2 4000 3; 31-777-16 1 2000 3");
        // A stored line changed in its cell is changed in the base.
        QAbstractItemModel* lines = screen_->lines();
        QVERIFY(lines->setData(lines->index(1, InvoiceLinesModel::Days), "4"));
        QCOMPARE(storedLines(), "16-123-45 2 4000 3; 31-777-16 1 2000 4");

        // Typed but never left: kept all the same when the screen closes.
        screen_->addressField()->setText("Hassi Ameur, Oran");
        testing::ScreenProbe(screen_.get()).click("quit");
        QVERIFY(!screen_->isVisible());
        screen_.reset();
        openScreen();
        QCOMPARE(screen_->nameField()->text(), "SARL EL BARAKA");
        QCOMPARE(screen_->addressField()->text(), "Hassi Ameur, Oran");
        QCOMPARE(screen_->lines()->rowCount(), 2); // the line never begun was not kept
        QCOMPARE(screen_->lines()->index(1, InvoiceLinesModel::Model).data().toString(), "Peugeot 208");
        QCOMPARE(screen_->lineGrid()->footer(), "Montant : 32,000.00");
        QCOMPARE(prompter.texts(), QStringList());
    }

    // "annuler" asks first: No erases nothing, Yes erases the addressee, when there is one, and every line.
    void eraseAsks_data() {
        QTest::addColumn<bool>("addressee");
        QTest::addColumn<Button>("answer");
        QTest::newRow("addressee, yes") << true << Button::Yes;
        QTest::newRow("no addressee, yes") << false << Button::Yes;
        QTest::newRow("addressee, no") << true << Button::No;
    }

    void eraseAsks() {
        QFETCH(bool, addressee);
        QFETCH(Button, answer);
        if (addressee)
            QCOMPARE(Proforma(*base_).saveAddressee({"SARL EL BARAKA", "Oran"}).message, QString());
        storeLines({line("16-123-45", 1, 100, 1), line("31-777-16", 2, 100, 1)});
        openScreen();
        testing::ScriptedPrompter prompter;
        prompter.answer(answer);
        testing::ScreenProbe(screen_.get()).click("erase");
        QCOMPARE(prompter.texts(), QStringList{Proforma::eraseQuestion()});
        const bool erased = answer == Button::Yes;
        QCOMPARE(addresseeRows(), addressee && !erased ? 1 : 0);
        QCOMPARE(storedLines(), erased ? QString() : "16-123-45 1 1 1; 31-777-16 2 1 1");
        QCOMPARE(screen_->lines()->rowCount(), erased ? 0 : 2);
        QCOMPARE(screen_->nameField()->text(), addressee && !erased ? "SARL EL BARAKA" : "");
        QCOMPARE(screen_->lineGrid()->footer(), erased ? "Montant : 0.00" : "Montant : 3.00");
    }

    // Removing a stored line asks first; a line never begun goes without a question.
    void removingALineAsks() {
        storeLines({line("16-123-45", 1, 100, 1), line("31-777-16", 2, 100, 1)});
        openScreen();
        testing::ScriptedPrompter prompter;
        testing::ScreenProbe probe(screen_.get());
        screen_->lineGrid()->setCurrentRow(0);
        prompter.answer(Button::No);
        probe.click("removeLine");
        QCOMPARE(prompter.lastText(), "Voulez-vous supprimer la ligne 1 ?");
        QCOMPARE(screen_->lines()->rowCount(), 2);
        prompter.answer(Button::Yes);
        probe.click("removeLine");
        QCOMPARE(storedLines(), "31-777-16 2 1 1");
        QCOMPARE(screen_->lines()->rowCount(), 1);
        probe.click("addLine");
        QCOMPARE(screen_->lines()->rowCount(), 2);
        prompter.clear();
        probe.click("removeLine");
        QCOMPARE(screen_->lines()->rowCount(), 1);
        QCOMPARE(prompter.texts(), QStringList());
        QCOMPARE(prompter.unexpected(), 0);
    }

    // A vehicle is one of the register, a model given or not; a price beyond what a line may hold is said,
    // and the grid shows again what the base keeps.
    void cellsTakeWhatALineHolds() {
        testing::execute(*base_, "INSERT INTO vehicule (mate) VALUES ('09-555-31')");
        storeLines({line("16-123-45", 1, 100, 1)});
        openScreen();
        testing::ScriptedPrompter prompter;
        QAbstractItemModel* lines = screen_->lines();
        QVERIFY(!lines->setData(lines->index(0, InvoiceLinesModel::Model), "99-999-99"));
        QVERIFY(lines->setData(lines->index(0, InvoiceLinesModel::Model), "09-555-31"));
        QCOMPARE(storedLines(), "09-555-31 1 1 1");
        QVERIFY(lines->setData(lines->index(0, InvoiceLinesModel::UnitPrice), "100,000,000.00"));
        QTRY_COMPARE(prompter.texts(), QStringList{"Le prix unitaire va de 0.00 à 99,999,999.00."});
        QCOMPARE(lines->index(0, InvoiceLinesModel::UnitPrice).data().toString(), "1.00");
        QVERIFY(lines->setData(lines->index(0, InvoiceLinesModel::UnitPrice), "4500.50"));
        QTRY_COMPARE(prompter.texts().size(), 2);
        QCOMPARE(prompter.texts().last(), "Le prix unitaire se compte en dinars entiers, sans centimes.");
        QCOMPARE(lines->index(0, InvoiceLinesModel::UnitPrice).data().toString(), "1.00");
        QCOMPARE(storedLines(), "09-555-31 1 1 1");
    }

    // A line without a vehicle is told before the preview and left out of it, its amount out of the sums.
    void lineWithoutVehicleIsToldAndLeftOut() {
        storeLines({line("", 1, 7700, 1), line("16-123-45", 2, 400000, 3), line("", 1, 100, 1)});
        QCOMPARE(Proforma(*base_).printed(true, day).datasets.value("Facure_pro").size(), 1);
        folder_->installTemplates();
        openScreen();
        testing::ScriptedPrompter prompter;
        QString previewed;
        testing::whileModal([&](QWidget* modal) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
            QVERIFY(preview);
            previewed = preview->document().text().toPlainText();
        });
        testing::ScreenProbe(screen_.get()).click("withTva");
        QCOMPARE(prompter.texts(),
                 QStringList{"Les lignes 1, 3 n'ont pas de véhicule : elles ne seront pas imprimées."});
        QVERIFY2(previewed.contains("Renault Symbol") && previewed.contains("28,080.00"),
                 qPrintable(previewed));
        QVERIFY2(!previewed.contains("77.00"), qPrintable(previewed));
    }

    // The printed proforma from each language's folder and as built in, with and without TVA: one page,
    // every tag filled, the values, the agency's particulars and the language's headings printed, the TVA
    // only on its page.
    void pdf_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("withTva");
        for (const char* language : {"FR", "AR", ""})
            for (bool withTva : {true, false})
                QTest::addRow("%s-%s", *language ? language : "built-in", withTva ? "TVA" : "sans-TVA")
                    << QString(language) << withTva;
    }

    void pdf() {
        QFETCH(QString, language);
        QFETCH(bool, withTva);
        QCOMPARE(Proforma(*base_).saveAddressee({"شركة البركة", "Zone industrielle, Oran"}).message,
                 QString());
        storeLines({line("16-123-45", 2, 400000, 3), line("31-777-16", 1, 200000, 3)});
        const reports::Report report = Proforma(*base_).printed(withTva, day);
        folder_->installTemplates();
        const reports::Engine engine(folder_->workspace(), language);
        if (language.isEmpty())
            QVERIFY(engine.templatePath(report.templateName).startsWith(":/"));
        QString pdf;
        QCOMPARE(testing::printOnOnePage(engine, report, folder_->root(),
                                         QString("facture_proforma-%1").arg(QTest::currentDataTag()), &pdf),
                 QString());
        const QString spaced = testing::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
        QStringList shown{"SAHEL AUTO",      "BENALI",      "31/00-123456",
                          "000531011112222", "604101",      "Oran",
                          "2026.03.12",      "شركة البركة", "Zone industrielle, Oran",
                          "Renault Symbol",  "Peugeot 208", "16-123-45",
                          "31-777-16",       "4,000.00",    "2,000.00",
                          "24,000.00",       "6,000.00",    "30,000.00"};
        const bool arabic = language == "AR";
        shown += arabic ? QStringList{"فاتورة شكلية",      "تخص",           "ترقيم السيارة",
                                      "المجموع بدون رسوم", "المجموع الكلي", "امضاء وختم الوكالة"}
                        : QStringList{"Facture proforma", "Immatriculation", "Total hors taxes",
                                      "Montant total", "Signature et cachet de l'agence"};
        if (withTva)
            shown << "TVA 17 %"
                  << "5,100.00"
                  << "35,100.00";
        for (const QString& value : shown)
            QVERIFY2(spaced.contains(value), qPrintable(value + "\n" + spaced));
        QCOMPARE(spaced.contains("TVA"), withTva);
        QCOMPARE(spaced.contains("35,100.00"), withTva);
    }
};

QTEST_MAIN(TestProforma)
#include "test_proforma.moc"
