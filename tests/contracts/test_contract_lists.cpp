// The contract lists of a period: which contracts they hold and their sums, the dialog's refusals and the
// template it prints with, and the four documents in both languages. With TAVORIN_PDF_OUT set, the PDFs are
// kept there to be looked at.
#include "contracts/contract_lists.h"
#include "contracts/contract_lists_dialog.h"
#include "customers/agency.h"
#include "reports/preview_dialog.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/date_field.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using contracts::ContractLists;
using Kind = testing::ScriptedPrompter::Kind;

namespace {

// The period the lists cover, May 2023, given to every `ContractLists::printed` call in this file.
const QDate may1(2023, 5, 1);
const QDate may31(2023, 5, 31);
// Plates of the two vehicles `init` registers: `symbol` is the Renault Symbol, `peugeot` the
// Peugeot 208.
const QString symbol = "16-123-45";
const QString peugeot = "31-777-16";

} // namespace

// Each slot starts from a fresh base holding two vehicles, two individual customers (the second
// without `dat_per`), one company and an agency with a logo.
class TestContractLists : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Created in `init` and deleted in `cleanup`, so no row of one test reaches the next.
    store::Base* base_ = nullptr;
    // Created before anything can prompt and deleted last. `cleanup` fails the test if any prompt
    // came that no answer was scripted for.
    testing::ScriptedPrompter* prompter_ = nullptr;

    // A contract as the base keeps it; `table` is CONTRAT_CLI or contrat_soc, `signed` its dat_con (ISO).
    void contract(const QString& table, const QString& number, const QString& mate, const QString& customer,
                  const QString& signedOn, double perDay, double total, qint64 late) {
        // `jou_deb` repeats `signedOn` through the second `%6`, and `jou_fin` is five days later.
        // For example, "2023-05-01" ends on "2023-05-06". The chained `arg` calls fill `%1`–`%6`,
        // then `%7`–`%8` (amounts with two decimals, so 2500.1 becomes "2500.10"), then `%9` and
        // `%10`.
        testing::execute(
            *base_,
            QString("INSERT INTO %1 (cod_cont, mate, %2, dat_con, jou_deb, jou_fin, "
                    "mon_loc, Tot_loc, mont_rota) VALUES ('%3', '%4', '%5', '%6', '%6', "
                    "'%10', %7, %8, %9)")
                .arg(table, table == "CONTRAT_CLI" ? "cod_cli" : "cod_soc", number, mate, customer, signedOn)
                .arg(QString::number(perDay, 'f', 2), QString::number(total, 'f', 2))
                .arg(late)
                .arg(QDate::fromString(signedOn, Qt::ISODate).addDays(5).toString(Qt::ISODate)));
    }

    // A list's rows, one "num cod_cont dat_con mon_loc Tot_loc mont_rota" each.
    static QStringList lines(const reports::Report& report, const QString& dataset) {
        // An absent or empty dataset gives an empty list, which is what the cases where nothing is
        // listed compare against.
        QStringList shown;
        for (const QVariantMap& row : report.datasets.value(dataset)) {
            QStringList cells;
            for (const char* field : {"num", "cod_cont", "dat_con", "mon_loc", "Tot_loc", "mont_rota"})
                cells << row.value(field).toString();
            shown << cells.join(' ');
        }
        return shown;
    }

    // The lists of May 2023, printed on 2 June, for the vehicle `mate` or the whole fleet.
    std::optional<reports::Report> mayLists(const QString& mate = {}) const {
        // Any problem is logged as a warning so a failed read shows in the test output. The
        // optional is returned unchanged for the caller to check.
        QString problem;
        std::optional<reports::Report> report =
            ContractLists(*base_).printed(may1, may31, mate, QDate(2023, 6, 2), &problem);
        if (!problem.isEmpty())
            qWarning("%s", qPrintable(problem));
        return report;
    }

    // Reads the first row only. An empty dataset yields an empty string, not a failure.
    static QString value(const reports::Report& report, const QString& dataset, const QString& field) {
        return report.datasets.value(dataset).value(0).value(field).toString();
    }

private slots:
    // The prompter comes first so that every message box raised during setup or the test is
    // scripted.
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        // The templates are installed here because `printed` and `pdf` read them from the language
        // folders, and `printed` may remove one of them.
        folder_->installTemplates();
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode, coul) VALUES ('16-123-45', 'Renault "
                                 "Symbol', 'Blanc'), ('31-777-16', 'Peugeot 208', 'Gris')");
        testing::execute(*base_, "INSERT INTO client (cod_cli, nom, prenom, dat_per) VALUES "
                                 "('P\\0001', 'بن علي', 'أمين', '2015-06-20'), ('P\\0002', 'HADJ', 'KARIM', "
                                 "NULL)");
        testing::execute(*base_,
                         "INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SARL EL BARAKA')");
        // A plain 160×80 PNG stored as the agency's logo, so the printed lists have an image to
        // place. `save` writes straight into `png` through the buffer.
        QImage logo(160, 80, QImage::Format_RGB32);
        logo.fill(QColor(30, 90, 160));
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(logo.save(&buffer, "PNG"));
        QCOMPARE(customers::Agency(*base_)
                     .save({{"nom_com", "SAHEL AUTO"}, {"NOM_com1", "Location de voitures"}, {"log", png}})
                     .message,
                 QString());
    }

    // Checked before deleting, so a prompt nobody answered fails the test that raised it.
    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Both days of the period count, by date rather than as text (15/02 lies between 01/05 and 31/05 as
    // text); a vehicle's list holds its own contracts alone; a contract whose customer or vehicle is gone is
    // not listed. The late amount adds to its list's sum and to its summary total; a list without a contract
    // sums to 0.00.
    void listedAndSummed_data() {
        // One contract per row, in the table given, for the customer and vehicle given. The row is
        // then listed for May or not.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("mate");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("signedOn");
        QTest::addColumn<QString>("chosen"); // the vehicle of the list; empty for the whole fleet
        QTest::addColumn<bool>("listed");
        // Nine rows per table. The same cases are run for individual (`CONTRAT_CLI`) and company
        // (`contrat_soc`) contracts, with a customer that exists in each.
        for (const char* table : {"CONTRAT_CLI", "contrat_soc"}) {
            const QString customer = QString(table) == "CONTRAT_CLI" ? "P\\0001" : "S\\0001";
            QTest::addRow("%s on the first day", table) << table << symbol << customer << "2023-05-01"
                                                        << "" << true;
            QTest::addRow("%s on the last day", table) << table << symbol << customer << "2023-05-31"
                                                       << "" << true;
            QTest::addRow("%s the day before", table) << table << symbol << customer << "2023-04-30"
                                                      << "" << false;
            QTest::addRow("%s the day after", table) << table << symbol << customer << "2023-06-01"
                                                     << "" << false;
            QTest::addRow("%s between the days as text", table) << table << symbol << customer << "2023-02-15"
                                                                << "" << false;
            QTest::addRow("%s of the vehicle chosen", table)
                << table << symbol << customer << "2023-05-20" << symbol << true;
            QTest::addRow("%s of another vehicle", table)
                << table << peugeot << customer << "2023-05-20" << symbol << false;
            // `P\\0009` and `S\\0009` are never inserted, so the contract points at no customer.
            QTest::addRow("%s of a customer deleted", table)
                << table << symbol << (QString(table) == "CONTRAT_CLI" ? "P\\0009" : "S\\0009")
                << "2023-05-20"
                << "" << false;
            // `05-000-16` is not in `vehicule`.
            QTest::addRow("%s of a vehicle deleted", table)
                << table << "05-000-16" << customer << "2023-05-20"
                << "" << false;
        }
    }

    void listedAndSummed() {
        QFETCH(QString, table);
        QFETCH(QString, mate);
        QFETCH(QString, customer);
        QFETCH(QString, signedOn);
        QFETCH(QString, chosen);
        QFETCH(bool, listed);
        // Daily price 2500.1, total 12500.5, late amount 1500. When listed, the summary total is
        // 12,500.50 + 1,500.00 = 14,000.50.
        contract(table, "23/00001", mate, customer, signedOn, 2500.1, 12500.5, 1500);

        const std::optional<reports::Report> lists = mayLists(chosen);
        QVERIFY(lists);
        const reports::Report& report = *lists;
        // Individual contracts go to dataset `CONTRAT` and company contracts to `contra_soc`. The
        // other list and its totals must stay empty or zero.
        const bool individual = table == "CONTRAT_CLI";
        const QString own = individual ? "CONTRAT" : "contra_soc";
        const QString other = individual ? "contra_soc" : "CONTRAT";
        // The lists show dates as dd/MM/yyyy, so "2023-05-20" is expected as "20/05/2023".
        const QString date = QDate::fromString(signedOn, Qt::ISODate).toString("dd/MM/yyyy");
        // In a row the late amount stays bare ("1500"). In the totals it is formatted
        // ("1,500.00").
        QCOMPARE(lines(report, own),
                 listed ? QStringList{"001 23/00001 " + date + " 2,500.10 12,500.50 1500"} : QStringList());
        QCOMPARE(lines(report, other), QStringList());
        QCOMPARE(value(report, own + "_totaux", "Tot_loc"), QString(listed ? "12,500.50" : "0.00"));
        QCOMPARE(value(report, own + "_totaux", "mont_rota"), QString(listed ? "1,500.00" : "0.00"));
        QCOMPARE(value(report, other + "_totaux", "Tot_loc"), QString("0.00"));
        QCOMPARE(value(report, "liste", individual ? "normale" : "societe"),
                 QString(listed ? "14,000.50" : "0.00"));
        QCOMPARE(value(report, "liste", individual ? "societe" : "normale"), QString("0.00"));
    }

    // Both lists at once, each by date and numbered from 001, every row with its customer's and vehicle's
    // columns (no photo) and the period; the vehicle's list names its vehicle, the fleet's none.
    void rowsOfBothLists() {
        // A photo is given to the Symbol so the test can check that the rows carry no `PHOTO`
        // column.
        testing::valueOf(*base_, "UPDATE vehicule SET PHOTO = ? WHERE mate = '16-123-45'",
                         {QByteArray::fromHex("89504e47")});
        // Inserted out of date order: 23/00002 comes before 23/00001. The expected list puts 01/05
        // first and numbers the rows from 001 after sorting.
        contract("CONTRAT_CLI", "23/00002", symbol, "P\\0002", "2023-05-31", 1000, 3000, 0);
        contract("CONTRAT_CLI", "23/00001", peugeot, "P\\0001", "2023-05-01", 2500, 1234567.5, 1500);
        contract("CONTRAT_CLI", "23/00003", symbol, "P\\0001", "2023-05-31", 1000, 2000, 200);
        contract("contrat_soc", "23/00001", symbol, "S\\0001", "2023-05-10", 5000, 50000, 0);
        const std::optional<reports::Report> fleetLists = mayLists();
        QVERIFY(fleetLists);
        const reports::Report& fleet = *fleetLists;
        QCOMPARE(fleet.templateName, QString("liste_contra_general"));
        QCOMPARE(lines(fleet, "CONTRAT"), (QStringList{"001 23/00001 01/05/2023 2,500.00 1,234,567.50 1500",
                                                       "002 23/00002 31/05/2023 1,000.00 3,000.00 0",
                                                       "003 23/00003 31/05/2023 1,000.00 2,000.00 200"}));
        QCOMPARE(lines(fleet, "contra_soc"), QStringList{"001 23/00001 10/05/2023 5,000.00 50,000.00 0"});
        // 1,234,567.50 + 3,000.00 + 2,000.00. The late amounts 1,500 + 0 + 200 give 1,700.00.
        // Together they make the `normale` total of 1,241,267.50.
        QCOMPARE(value(fleet, "CONTRAT_totaux", "Tot_loc"), QString("1,239,567.50"));
        QCOMPARE(value(fleet, "CONTRAT_totaux", "mont_rota"), QString("1,700.00"));
        QCOMPARE(value(fleet, "liste", "normale"), QString("1,241,267.50"));
        QCOMPARE(value(fleet, "liste", "societe"), QString("50,000.00"));
        QCOMPARE(value(fleet, "liste", "date"), QString("2023.06.02"));
        QCOMPARE(value(fleet, "liste", "da1"), QString("01/05/2023"));
        // A list for the whole fleet names no vehicle, so `vehicule` has no row.
        QVERIFY(fleet.datasets.value("vehicule").isEmpty());
        QCOMPARE(value(fleet, "Agence", "nom_com"), QString("SAHEL AUTO"));

        // The row dated 01/05/2023 is 23/00001, on the Peugeot, for the first customer. Its
        // `dat_per` 2015-06-20 comes back as 20/06/2015, and `da1`/`dat2` repeat the period.
        const QVariantMap first = fleet.datasets.value("CONTRAT").first();
        QCOMPARE(first.value("nom").toString(), QString("بن علي"));
        QCOMPARE(first.value("dat_per").toString(), QString("20/06/2015"));
        QCOMPARE(first.value("mode").toString(), QString("Peugeot 208"));
        QCOMPARE(first.value("da1").toString(), QString("01/05/2023"));
        QCOMPARE(first.value("dat2").toString(), QString("31/05/2023"));
        QVERIFY(!first.contains("PHOTO"));
        QCOMPARE(fleet.datasets.value("contra_soc").first().value("nom_soc").toString(),
                 QString("SARL EL BARAKA"));

        const std::optional<reports::Report> vehicleLists = mayLists(symbol);
        QVERIFY(vehicleLists);
        const reports::Report& one = *vehicleLists;
        QCOMPARE(one.templateName, QString("liste_contra_veichule"));
        // Only the Symbol's two contracts remain and are numbered again from 001. 3,000.00 +
        // 2,000.00 + 200 late gives 5,200.00.
        QCOMPARE(lines(one, "CONTRAT"), (QStringList{"001 23/00002 31/05/2023 1,000.00 3,000.00 0",
                                                     "002 23/00003 31/05/2023 1,000.00 2,000.00 200"}));
        QCOMPARE(value(one, "vehicule", "mode"), QString("Renault Symbol"));
        QCOMPARE(value(one, "liste", "normale"), QString("5,200.00"));
    }

    // A base that cannot be read says so rather than printing empty lists.
    void failedReadIsTold() {
        // With `Societe` dropped, the company list cannot be read. `printed` must return no report
        // and explain why in `problem`.
        contract("contrat_soc", "23/00001", symbol, "S\\0001", "2023-05-10", 5000, 50000, 0);
        testing::execute(*base_, "DROP TABLE Societe");
        QString problem;
        QVERIFY(!ContractLists(*base_).printed(may1, may31, {}, QDate(2023, 6, 2), &problem));
        QVERIFY2(problem.startsWith("La liste des contrats n'a pas pu être lue : "), qPrintable(problem));
    }

    // "Imprimer " with the period not whole: the message, titled " Message errore", and the focus back on a
    // day to type; nothing printed.
    void refusals_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("vehicle");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // The two messages that are asked as questions under the title " Message errore". The date
        // errors below come as warnings.
        const QString nothing = "Aucan de donnee de rechercher ";
        const QString dates = "Choixz date rechercher ";
        // With no day typed, the message depends on whether a vehicle is chosen. The focus goes
        // back to the first empty day.
        QTest::newRow("no day, no vehicle") << ""
                                            << "" << false << nothing << "from";
        QTest::newRow("no day, a vehicle") << ""
                                           << "" << true << dates << "from";
        QTest::newRow("only the start, no vehicle") << "01052023"
                                                    << "" << false << nothing << "to";
        QTest::newRow("only the end, a vehicle") << ""
                                                 << "31052023" << true << dates << "from";
        QTest::newRow("start after end")
            << "31052023"
            << "01052023" << false << "La date « Du » est postérieure à la date « Au »."
            << "from";
        // 31/02/2023 has the right shape but is no date. The message names the field and shows the
        // typed value with slashes.
        QTest::newRow("a day that is none")
            << "31022023"
            << "31052023" << true << "« Du » : 31/02/2023 n'est pas une date valide (jj/mm/aaaa)."
            << "from";
    }

    void refusals() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, vehicle);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        // A contract exists in the period, so the only thing stopping the print is the typed
        // dates.
        contract("CONTRAT_CLI", "23/00001", symbol, "P\\0001", "2023-05-10", 1000, 3000, 0);
        contracts::ContractListsDialog dialog(folder_->workspace(), *base_, "FR");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const testing::ScreenProbe probe(&dialog);
        QVERIFY(dialog.fromField()->lineEdit()->hasFocus());
        if (vehicle)
            dialog.chooseVehicle(symbol);
        probe.type("from", from);
        probe.type("to", to);
        // Only the question-kind messages need a scripted answer. Warnings are checked by kind
        // without one.
        const bool titled = message.startsWith("Aucan") || message.startsWith("Choixz");
        if (titled)
            prompter_->answer(widgets::Prompter::Button::Ok);
        probe.click("print");
        QCOMPARE(prompter_->texts(), QStringList{message});
        QCOMPARE(prompter_->messages().first().kind, titled ? Kind::Question : Kind::Warning);
        if (titled)
            QCOMPARE(prompter_->messages().first().title, QString(" Message errore"));
        // The field named by `focused` must hold the focus again so the user can retype the day.
        // The dialog stays open.
        QVERIFY(probe.line(focused)->hasFocus());
        QVERIFY(dialog.isVisible());
    }

    // The preview of the lists, read from the language's folder; under Arabic, a list missing from etat_Ar
    // is read from etat_fr. Enter walks "Du", "Au", "Véhicule " to "Imprimer ", which prints, and the dialog
    // stays open.
    void printed_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("vehicle");
        // When false, the list's Arabic template is removed before printing, so Arabic falls back
        // to the French one.
        QTest::addColumn<bool>("arabicKept"); // etat_Ar holds the list's template
        QTest::addColumn<QString>("heading");
        QTest::newRow("French, whole fleet") << "FR" << false << true << "Liste des Contrats Normale";
        QTest::newRow("French, one vehicle") << "FR" << true << true << "Liste des Contrats Normale";
        QTest::newRow("Arabic, one vehicle") << "AR" << true << true << "قائمة عقود الخواص";
        QTest::newRow("Arabic, one vehicle, no Arabic file")
            << "AR" << true << false << "Liste des Contrats Normale";
        QTest::newRow("Arabic, whole fleet, no Arabic file")
            << "AR" << false << false << "Liste des Contrats Normale";
        // A language with no folder of its own: the French heading is expected, and
        // `templateLanguage` still returns "EN".
        QTest::newRow("another language: built in") << "EN" << true << false << "Liste des Contrats Normale";
    }

    void printed() {
        QFETCH(QString, language);
        QFETCH(bool, vehicle);
        QFETCH(bool, arabicKept);
        QFETCH(QString, heading);
        contract("CONTRAT_CLI", "23/00001", symbol, "P\\0001", "2023-05-10", 1000, 3000, 0);
        contract("CONTRAT_CLI", "23/00002", peugeot, "P\\0002", "2023-05-11", 1000, 4000, 0);
        // The vehicle list and the fleet list use different templates. The file removed is the one
        // this row prints with.
        const QString name = ContractLists::templateName(vehicle);
        if (!arabicKept)
            QVERIFY(QFile::remove(folder_->workspace().arabicReports() + "/" + name + ".html"));
        const QString read = ContractLists::templateLanguage(folder_->workspace(), language, name);
        QCOMPARE(read, language == "AR" && !arabicKept ? QString("FR") : language);

        contracts::ContractListsDialog dialog(folder_->workspace(), *base_, language);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const testing::ScreenProbe probe(&dialog);
        QComboBox* vehicles = dialog.vehicleField();
        QCOMPARE(vehicles->count(), 3); // the whole fleet, then each vehicle
        QCOMPARE(dialog.chosenVehicle(), QString());
        // Each step checks the focus, so the Enter chain goes "Du" → "Au" → vehicle list →
        // "Imprimer ".
        probe.type("from", "01052023");
        probe.press("from");
        QVERIFY(dialog.toField()->lineEdit()->hasFocus());
        probe.type("to", "31052023");
        probe.press("to");
        QVERIFY(vehicles->hasFocus());
        if (vehicle)
            dialog.chooseVehicle(symbol);
        QTest::keyClick(vehicles, Qt::Key_Return);
        auto* print = probe.find<QPushButton>("print");
        QVERIFY(print->hasFocus());

        QString document;
        // Set up before the key press that opens the preview. The plain text of its document is
        // kept for the checks below.
        testing::whileModal([&](QWidget* modal) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
            QVERIFY(preview);
            document = preview->document().text().toPlainText();
        });
        // No message may come: the dates are whole and both contracts lie in May.
        QTest::keyClick(print, Qt::Key_Return);
        QCOMPARE(prompter_->texts(), QStringList());
        QVERIFY2(document.contains(heading), qPrintable(document));
        // 3,000.00 is the Symbol's contract total and 4,000.00 the Peugeot's. A vehicle list
        // therefore shows only the first.
        QVERIFY(document.contains("3,000.00"));
        QCOMPARE(document.contains("4,000.00"), !vehicle);
        QVERIFY(dialog.isVisible());
    }

    // The four documents in both languages: every tag filled, no warning, on one page, with their values and
    // the language's headings.
    void pdf_data() {
        // Four documents: the fleet and vehicle templates, each in French and Arabic, tagged by
        // template name and language.
        QTest::addColumn<bool>("vehicle");
        QTest::addColumn<QString>("language");
        for (bool vehicle : {false, true})
            for (const char* language : {"FR", "AR"})
                QTest::addRow("%s-%s", qPrintable(ContractLists::templateName(vehicle)), language)
                    << vehicle << QString(language);
    }

    void pdf() {
        QFETCH(bool, vehicle);
        QFETCH(QString, language);
        // A fleet list totals 12,500.50 + 1,500 + 3,000.00 = 17,000.50 for individuals. The
        // Symbol's list drops 23/00002 and totals 14,000.50. The company contract (50,000.00, on
        // the Symbol) is in both.
        contract("CONTRAT_CLI", "23/00001", symbol, "P\\0001", "2023-05-01", 2500, 12500.5, 1500);
        contract("CONTRAT_CLI", "23/00002", peugeot, "P\\0002", "2023-05-31", 1000, 3000, 0);
        contract("contrat_soc", "23/00001", symbol, "S\\0001", "2023-05-10", 5000, 50000, 0);
        const std::optional<reports::Report> report = mayLists(vehicle ? symbol : QString());
        QVERIFY(report);
        const reports::Engine engine(folder_->workspace(), language);
        QString pdf;
        QCOMPARE(testing::printOnOnePage(engine, *report, folder_->root(), QTest::currentDataTag(), &pdf),
                 QString());

        // Line breaks and runs of spaces in the PDF text are folded to one space, so a value split
        // across lines still matches.
        const QString spaced = testing::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
        QStringList shown{"SAHEL AUTO", "2023.06.02", "01/05/2023", "31/05/2023", "23/00001",  "001",
                          "12,500.50",  "1500",       "1,500.00",   "50,000.00",  "10/05/2023"};
        shown << (vehicle ? "14,000.50" : "17,000.50");
        if (vehicle)
            shown << "Renault Symbol" << symbol;
        else
            shown << "23/00002"
                  << "3,000.00";
        shown += language == "AR"
                     ? QStringList{"قائمة عقود الخواص", "قائمة عقود المؤسسات", "مبلغ التأخير",
                                   "مجموع عقود الخواص", "مجموع عقود المؤسسات"}
                     : QStringList{"Liste des Contrats Normale", "Liste des Contrats vehicule",
                                   "Montan retard", "Total Contrat Normale", "Total Contrat Societe"};
        for (const QString& value : shown)
            QVERIFY2(spaced.contains(value), qPrintable(value + "\n" + spaced));
        // 23/00002 is the Peugeot's contract, so it appears only in the fleet list.
        QCOMPARE(spaced.contains("23/00002"), !vehicle);
    }
};

QTEST_MAIN(TestContractLists)
#include "test_contract_lists.moc"
