// The price list: only the active fleet, in the grid and on paper; rates shown with two decimals; what is
// typed over a row stored in the vehicle once the row is left (or the list printed, or the screen closed);
// the values refused (said, the stored rate kept); a vehicle gone meanwhile; and the printed list in both
// languages and as built into the program. With TAVORIN_PDF_OUT set, the PDFs are kept there to be looked at.
#include "billing/price_list_screen.h"
#include "customers/agency.h"
#include "fleet/vehicles.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/record_grid.h"

#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <memory>

using billing::PriceList;
using billing::PriceListScreen;
using Button = widgets::Prompter::Button;

namespace {

// The grid's columns.
enum { Registration, Model, Day, Week, Month, Year, Remark };

} // namespace

class TestPriceList : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<PriceListScreen> screen_;

    void openScreen() {
        screen_ = std::make_unique<PriceListScreen>(folder_->workspace(), *base_, QString("FR"));
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    QTableView* view() const { return screen_->grid()->view(); }
    QString shown(int row, int column) const { return view()->model()->index(row, column).data().toString(); }
    QStringList shownRegistrations() const {
        QStringList mates;
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            mates << shown(row, Registration).remove(QChar(0x2066)).remove(QChar(0x2069));
        return mates;
    }
    QVariant stored(const QString& column, const QString& mate = "16-123-45") const {
        return testing::valueOf(*base_, QString("SELECT %1 FROM vehicule WHERE mate = ?").arg(column),
                                {mate});
    }

    // Types `text` into a cell as a user does: the cell focused, the keys typed, Enter.
    void typeInto(int row, int column, const QString& text, bool enter = true) {
        view()->setFocus();
        view()->setCurrentIndex(view()->model()->index(row, column));
        QTest::keyClick(view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(editor, "the cell opens for typing");
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        if (enter) {
            QTest::keyClick(editor, Qt::Key_Return);
            // The delegate hands the text in once the key is handled; a refusal is said after that.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
    }

    QStringList printedRegistrations() const {
        QStringList mates;
        for (const QVariantMap& row : PriceList(*base_).printed().datasets.value("Tarif"))
            mates << row.value("mate").toString();
        return mates;
    }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        testing::execute(
            *base_,
            "INSERT INTO vehicule (mate, mode, type, choix, despo, JOU, SEM, MOI, ANS, OBS, "
            "c_kelo_act, DA_db_as, da_fi_as) VALUES "
            "('31-777-16', 'Peugeot 208', 'Citadine', 1, 1, 3000, 18000, 70000, 700000, NULL, 12000.0, "
            "NULL, NULL), "
            "('16-123-45', 'Renault Symbol', 'Berline', 1, 0, 4500, 27000, 100000, 1000000, "
            "'Climatisée', 42000.0, '2026-01-15', '2027-01-14'), "
            "('09-555-31', 'Dacia Logan', 'Berline', 0, 1, 2500, 15000, 60000, 600000, NULL, 0, NULL, NULL)");
    }

    void cleanup() {
        screen_.reset();
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // The vehicles in service, by registration; one taken out of service goes from the grid and the paper,
    // one added is there at the next opening.
    void onlyTheActiveFleetIsListed() {
        openScreen();
        QCOMPARE(shownRegistrations(), QStringList({"16-123-45", "31-777-16"}));
        QCOMPARE(printedRegistrations(), QStringList({"16-123-45", "31-777-16"}));

        fleet::VehicleRegistry register_(*base_);
        QCOMPARE(register_.setInService("16-123-45", false), QString());
        QCOMPARE(register_.save({{"mate", "25-100-31"}, {"mode", "Kia Picanto"}}).message, QString());
        openScreen();
        QCOMPARE(shownRegistrations(), QStringList({"25-100-31", "31-777-16"}));
        QCOMPARE(printedRegistrations(), QStringList({"25-100-31", "31-777-16"}));
        // The registration and the model are shown only; the rates and the remark are typed over.
        const Qt::ItemFlags editable = Qt::ItemIsEditable;
        for (int column : {Registration, Model})
            QVERIFY(!(view()->model()->index(0, column).flags() & editable));
        for (int column : {Day, Week, Month, Year, Remark})
            QVERIFY(view()->model()->index(0, column).flags() & editable);
    }

    // Rates are whole dinars shown with two decimals, and typed as whole numbers.
    void ratesAreShownWithTwoDecimals_data() {
        QTest::addColumn<QVariant>("rate");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("editing");
        QTest::newRow("4 500") << QVariant(4500) << "4,500.00"
                               << "4500";
        QTest::newRow("nothing") << QVariant() << ""
                                 << "";
        QTest::newRow("zero") << QVariant(0) << "0.00"
                              << "0";
        QTest::newRow("millions") << QVariant(1234567) << "1,234,567.00"
                                  << "1234567";
    }

    void ratesAreShownWithTwoDecimals() {
        QFETCH(QVariant, rate);
        QFETCH(QString, shown);
        QFETCH(QString, editing);
        testing::execute(*base_, QString("UPDATE vehicule SET JOU = %1 WHERE mate = '16-123-45'")
                                     .arg(rate.isNull() ? QString("NULL") : rate.toString()));
        openScreen();
        QCOMPARE(this->shown(0, Day), shown);
        QCOMPARE(view()->model()->index(0, Day).data(Qt::EditRole).toString(), editing);
        // Shown whole, however narrow the column's other rows: no rate is cut to "1,…".
        QVERIFY(view()->columnWidth(Day) > view()->fontMetrics().horizontalAdvance("99,999,999.00"));
        const QVariantMap printed = PriceList(*base_).printed().datasets.value("Tarif").value(0);
        QCOMPARE(printed.value("jou").toString(), shown);
        QCOMPARE(printed.value("JOU").toString(), shown);
    }

    // What is typed over a row is stored in the vehicle once the row is left, the list printed or the screen
    // closed (a cell still being typed in included), and the other screens hear of it; the vehicle
    // register's own saves keep it.
    void typedRowIsStored_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("row left") << "row left";
        QTest::newRow("printed") << "printed";
        QTest::newRow("closed, cell still open") << "closed";
    }

    void typedRowIsStored() {
        QFETCH(QString, when);
        folder_->installTemplates();
        openScreen();
        QSignalSpy changed(base_, &store::Base::changed);
        typeInto(0, Day, "5200");
        typeInto(0, Remark, "Automatique");
        typeInto(0, Year, "1,200,000", when != "closed");
        QCOMPARE(stored("JOU").toLongLong(), 4500); // not yet: the row is still being typed
        QCOMPARE(shown(0, Day), QString("5,200.00"));
        if (when == "row left") {
            QTest::keyClick(view(), Qt::Key_Down);
            QCOMPARE(screen_->grid()->currentRow(), 1);
        } else if (when == "printed") {
            bool previewed = false;
            testing::whileModal([&](QWidget*) { previewed = true; });
            testing::ScreenProbe(screen_.get()).click("print");
            QVERIFY(previewed);
        } else {
            QVERIFY(screen_->close());
        }
        QCOMPARE(stored("JOU").toLongLong(), 5200);
        QCOMPARE(stored("OBS").toString(), QString("Automatique"));
        QCOMPARE(stored("ANS").toLongLong(), 1'200'000);
        QCOMPARE(stored("SEM").toLongLong(), 27000); // untouched
        QVERIFY(changed.contains({QString("vehicule")}));
        QCOMPARE(prompter_->messages().size(), 0);

        // The register's save of the vehicle writes its own columns only.
        fleet::VehicleRegistry register_(*base_);
        std::optional<store::Record> vehicle = register_.load("16-123-45");
        QVERIFY(vehicle);
        vehicle->insert("coul", "Blanc");
        QCOMPARE(register_.save(*vehicle, "16-123-45").message, QString());
        QCOMPARE(stored("JOU").toLongLong(), 5200);
        QCOMPARE(stored("OBS").toString(), QString("Automatique"));
        if (when != "closed") {
            openScreen();
            QCOMPARE(shown(0, Day), QString("5,200.00"));
        }
    }

    // A rate is a whole number of dinars that the column holds; anything else is said and the stored rate
    // stays. An emptied cell leaves the vehicle without that rate.
    void typedRates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("kept");
        QTest::addColumn<QString>("message");
        const QVariant unchanged(qint64(4500));
        QTest::newRow("centimes") << "4500.5" << unchanged
                                  << "« Jour 24h » : 4500.5 a des centimes ; ce montant se compte en dinars "
                                     "entiers.";
        QTest::newRow("letters") << "abc" << unchanged << "« Jour 24h » : abc n'est pas un montant.";
        QTest::newRow("negative") << "-1" << unchanged << "« Jour 24h » ne peut pas être négatif.";
        QTest::newRow("too big") << "2147483648" << unchanged << "« Jour 24h » : 2,147,483,647.00 au plus.";
        QTest::newRow("largest") << "2147483647" << QVariant(qint64(2147483647)) << "";
        QTest::newRow("as shown") << "5,200.00" << QVariant(qint64(5200)) << "";
        QTest::newRow("emptied") << "" << QVariant() << "";
    }

    void typedRates() {
        QFETCH(QString, typed);
        QFETCH(QVariant, kept);
        QFETCH(QString, message);
        openScreen();
        typeInto(0, Day, typed);
        QCOMPARE(prompter_->lastText(), message);
        QCOMPARE(view()->model()->index(0, Day).data(Qt::EditRole).toString(),
                 kept.isNull() ? QString() : QString::number(kept.toLongLong()));
        QTest::keyClick(view(), Qt::Key_Down);
        if (kept.isNull())
            QVERIFY(stored("JOU").isNull());
        else
            QCOMPARE(stored("JOU").toLongLong(), kept.toLongLong());
        QCOMPARE(prompter_->messages().size(), message.isEmpty() ? 0 : 1);
    }

    // Closing with a refused value still in its cell: it is said, and the user may stay to correct it.
    void closingWithARefusedValueInItsCell() {
        openScreen();
        typeInto(0, Week, "abc", false);
        prompter_->answer(Button::No);
        QVERIFY(!screen_->close());
        QCOMPARE(prompter_->texts(),
                 QStringList({"« Semaine » : abc n'est pas un montant.",
                              "Les tarifs modifiés n'ont pas été enregistrés. Quitter quand même ?"}));
        QVERIFY(screen_->isVisible());
        QCOMPARE(stored("SEM").toLongLong(), 27000);
    }

    // A vehicle deleted while its row was typed over: said, the row focused again with what was typed; Escape
    // gives it up. Closing with a row that cannot be stored asks first.
    void rowThatCannotBeStored() {
        openScreen();
        typeInto(0, Day, "5200");
        testing::execute(*base_, "DELETE FROM vehicule WHERE mate = '16-123-45'");
        QTest::keyClick(view(), Qt::Key_Down);
        QCOMPARE(prompter_->lastText(), QString("Cette fiche n'existe plus."));
        QTRY_COMPARE(screen_->grid()->currentRow(), 0);
        QCOMPARE(shown(0, Day), QString("5,200.00"));

        prompter_->answer(Button::No);
        QVERIFY(!screen_->close());
        QCOMPARE(prompter_->lastText(),
                 QString("Les tarifs modifiés n'ont pas été enregistrés. Quitter quand même ?"));
        QVERIFY(screen_->isVisible());

        QTest::keyClick(view(), Qt::Key_Escape);
        QCOMPARE(shown(0, Day), QString("4,500.00"));
        prompter_->clear();
        QVERIFY(screen_->close());
        QCOMPARE(prompter_->messages().size(), 0);
    }

    // The document from each language's folder and as built into the program: every tag filled, no
    // warning, one page, the active vehicles' models, rates and remarks, the headings and the conditions.
    void pdf_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("FR") << "FR";
        QTest::newRow("AR") << "AR";
        QTest::newRow("built-in") << "";
    }

    void pdf() {
        QFETCH(QString, language);
        QCOMPARE(customers::Agency(*base_)
                     .save({{"nom_com", "SAHEL AUTO"}, {"NOM_com1", "LOCATION DE VOITURES"}})
                     .message,
                 QString());
        testing::execute(*base_, "UPDATE vehicule SET OBS = 'تكييف هوائي' WHERE mate = '31-777-16'");
        const reports::Report report = PriceList(*base_).printed();
        folder_->installTemplates();
        const reports::Engine engine(folder_->workspace(), language);
        if (language.isEmpty())
            QVERIFY(engine.templatePath(report.templateName).startsWith(":/"));
        QString pdf;
        QCOMPARE(testing::printOnOnePage(engine, report, folder_->root(),
                                         QString("Tarif-%1").arg(QTest::currentDataTag()), &pdf),
                 QString());
        const QString spaced = testing::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
        QStringList shown{"SAHEL AUTO", "LOCATION DE VOITURES", "Renault Symbol", "Peugeot 208", "4,500.00",
                          "27,000.00",  "100,000.00",           "1,000,000.00",   "3,000.00",    "Climatisée",
                          "تكييف هوائي"};
        const bool arabic = language == "AR";
        // Headings of two lines are read a line at a time; the Arabic lam-alef is no letter to pdftotext.
        shown += arabic ? QStringList{"التسعيرة",
                                      "الطرازات",
                                      "سنة واحدة",
                                      "شهر",
                                      "أسبوع",
                                      "لكل 24",
                                      "شروط كراء سيارة",
                                      "الطبيعيين",
                                      "أن يكون عمره أكثر من 25",
                                      "أن يحوز رخصة سياقة منذ أكثر من 02",
                                      "أن يحوز جواز سفر ساري"}
                        : QStringList{"TARIF",
                                      "Modélés",
                                      "24H",
                                      "Semaine",
                                      "Un mois",
                                      "01 ans",
                                      "pour 24H",
                                      "Observations",
                                      "LES CONDITION DE LOCATION D'UN VEHICULE POUR LES PERSONNES PHYSIQUES",
                                      "* Etre agé de plus de 25 ans",
                                      "* Avoir un permis de conduire de plus de 02 ans .",
                                      "* Avoir un passeprt en cours de validié ."};
        for (const QString& value : shown)
            QVERIFY2(spaced.contains(value), qPrintable(value + "\n" + spaced));
        QVERIFY2(!spaced.contains("Dacia Logan"), qPrintable(spaced)); // out of service
    }
};

QTEST_MAIN(TestPriceList)
#include "test_price_list.moc"
