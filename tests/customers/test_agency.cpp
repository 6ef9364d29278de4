// The agency screen: the first save on an empty table, Quitter dropping what was typed, the logo kept unless
// another is chosen, telephones stored as typed, the invoices' spelling of amounts, and the letterhead's test
// page in both languages.
#include "customers/agency.h"
#include "customers/agency_screen.h"
#include "reports/preview_dialog.h"
#include "shell/interface_language.h"
#include "shell/main_window.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

using customers::Agency;
using customers::AgencyScreen;

namespace {

// Builds a 40×24 PNG filled with one colour. The tests compare a stored logo with a second call
// for the same colour, so red and blue stand for two different logos.
QByteArray picture(Qt::GlobalColor colour) {
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Every test function, and every data row, gets its own workspace, base and prompter from init().
// cleanup() deletes them, so no agency row or open screen carries over from one test to the next.
class TestAgency : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Created in init() and deleted in cleanup(). The screen and every Agency model in these tests
    // are built on *base_.
    store::Base* base_ = nullptr;
    // Collects the messages the code under test shows. cleanup() fails the test if any of them was
    // not expected, and lastText() gives the most recent one.
    testing::ScriptedPrompter* prompter_ = nullptr;
    // Replaced by each openScreen() call and deleted in cleanup(). It stays null until a test
    // opens the screen.
    AgencyScreen* screen_ = nullptr;
    // Looks up widgets on the current screen by column or object name. openScreen() points it at
    // each new screen, so it never reaches a deleted one.
    testing::ScreenProbe probe_;

    // Returns the first column of the query's result, read straight from the base. The checks
    // therefore see what was stored, not what the screen shows.
    QVariant value(const QString& sql) const { return testing::valueOf(*base_, sql); }
    // Deletes the previous screen first, so every open reloads the agency from the base. It then
    // waits for the window to become active, because the focus and key checks need keyboard focus.
    void openScreen(const QString& language = "FR") {
        delete screen_;
        screen_ = new AgencyScreen(folder_->workspace(), *base_, language);
        probe_.setScreen(screen_);
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_));
    }
    // Writes a complete agency row through the model, not the screen, and requires an empty
    // message, meaning the save was accepted. The values reappear in testPage's printed-text
    // check.
    void storeAgency(const QByteArray& logo) {
        Agency agency(*base_);
        QCOMPARE(agency
                     .save({{"nom_com", "SAHEL AUTO"},
                            {"NOM_com1", "LOCATION DE VOITURES"},
                            {"NOM", "Benali"},
                            {"PREN", "Karim"},
                            {"ADR", "12 rue d'Isly, Oran"},
                            {"NIF", "000316098765432"},
                            {"RC", "31/00-123456"},
                            {"NIS", "12345678901234"},
                            {"WILAYA", "وهران"},
                            {"cod_act", "607010"},
                            {"Lib_act", "Location de véhicules"},
                            {"N_artr", "31012345678"},
                            {"Agenc", "BNA 0412"},
                            {"ccp", "0020041200123456789012"},
                            {"TEL", "041-23-45-67"},
                            {"FAX", "041 23 45 68"},
                            {"MOB", "0555-12-34-56"},
                            {"MOB1", "0661-98-76-54"},
                            {"log", logo}})
                     .message,
                 QString());
    }

private slots:
    // Opens a new, empty base in a new temporary workspace for each test, so the Agence table
    // starts with no row.
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    // Checks for unexpected prompts before anything is torn down. The screen goes before the base
    // it was built on, and the base goes before the workspace folder.
    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete screen_;
        screen_ = nullptr;
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Enter walks the eighteen fields; in the last one it saves, creating the row on an empty table, and
    // says so as the button does, in both languages.
    void firstSaveByEnterCreatesTheRow_data() {
        // Each row gives the interface language and the confirmation that the save must show in
        // that language.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("saved");
        QTest::newRow("FR") << "FR"
                            << "Changements ont été enregistrés";
        QTest::newRow("AR") << "AR"
                            << "تم حفظ التغييرات";
    }

    // Covers both the row's creation and what the first save writes for fields left blank.
    void firstSaveByEnterCreatesTheRow() {
        QFETCH(QString, language);
        QFETCH(QString, saved);
        // The table must be empty here, so the save that follows has to insert the row rather than
        // change one.
        QCOMPARE(value("SELECT count(*) FROM Agence").toInt(), 0);
        // Translations are installed and the language is applied before the screen is built, so
        // its labels and messages come in the row's language.
        folder_->installTranslations();
        shell::applyInterfaceLanguage(folder_->workspace(), language);
        openScreen(language);
        // Focus starts on the first field as soon as the screen opens.
        QVERIFY(probe_.line("nom_com")->hasFocus());
        const QStringList order = {"nom_com", "NOM_com1", "NOM",    "PREN",    "ADR",     "NIF",
                                   "RC",      "NIS",      "WILAYA", "cod_act", "Lib_act", "N_artr",
                                   "Agenc",   "ccp",      "TEL",    "FAX",     "MOB",     "MOB1"};
        // Focus is checked before anything is typed, so the loop proves that Enter moves through
        // the fields in exactly this order. Only the trade name and the telephone get text; the
        // rest stay blank.
        for (const QString& column : order) {
            QVERIFY2(probe_.line(column)->hasFocus(), qPrintable(column));
            if (column == "nom_com")
                QTest::keyClicks(probe_.line(column), "SAHEL AUTO");
            else if (column == "TEL")
                QTest::keyClicks(probe_.line(column), "041234567");
            // Enter goes to whichever widget has focus. In the last field, MOB1, it saves instead
            // of moving on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The message must be the one the save button gives, in the row's language.
        QCOMPARE(prompter_->lastText(), saved);
        // Sets the interface back to French once the message is checked, so the Arabic row ends in
        // the same state as the French one.
        shell::applyInterfaceLanguage(folder_->workspace(), "FR");
        QCOMPARE(value("SELECT count(*) FROM Agence").toInt(), 1);
        QCOMPARE(value("SELECT nom_com FROM Agence").toString(), QString("SAHEL AUTO"));
        // The nine typed digits come back with the separators of the field's mask.
        QCOMPARE(value("SELECT TEL FROM Agence").toString(), QString("041-23-45-67"));
        // A field never typed is stored as NULL, not as an empty string.
        QVERIFY(value("SELECT MOB FROM Agence").isNull());

        // A second save changes that row; it never adds one.
        probe_.type("NOM", "Benali");
        // This save goes through the button and the first one through Enter, so both paths are
        // covered.
        probe_.click("save");
        QCOMPARE(value("SELECT count(*) FROM Agence").toInt(), 1);
        QCOMPARE(value("SELECT NOM FROM Agence").toString(), QString("Benali"));
    }

    // A number typed through a mask is kept as typed: no blanks or dashes left over at its end.
    void maskedNumbers_data() {
        // column is the field typed into, typed is the keystrokes, and stored is the value
        // expected in the base; a null QVariant means NULL.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // Example: "04123" is stored as "041-23", with no trailing separators. An empty mobile is
        // stored as NULL, and the letters in "12ab34" are dropped, leaving "1234".
        QTest::newRow("full telephone") << "TEL"
                                        << "041234567" << QVariant("041-23-45-67");
        QTest::newRow("short telephone") << "TEL"
                                         << "04123" << QVariant("041-23");
        QTest::newRow("short mobile") << "MOB"
                                      << "055512" << QVariant("0555-12");
        QTest::newRow("empty mobile") << "MOB1"
                                      << "" << QVariant();
        QTest::newRow("no letters in a number") << "NIF"
                                                << "12ab34" << QVariant("1234");
    }

    // Types into a single field on an empty table, then saves.
    void maskedNumbers() {
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        openScreen();
        probe_.type(column, typed);
        probe_.click("save");
        // No language is applied here, so the message comes in French, openScreen's default.
        QCOMPARE(prompter_->lastText(), QString("Changements ont été enregistrés"));
        // Shown again when the screen opens, and saved again unchanged.
        for (int round = 0; round < 2; ++round) {
            const QVariant actual = value("SELECT " + column + " FROM Agence");
            // Comparing nullness separately tells NULL apart from an empty string, which
            // toString() alone would treat as equal.
            QCOMPARE(actual.isNull(), stored.isNull());
            QCOMPARE(actual.toString(), stored.toString());
            openScreen();
            probe_.click("save");
        }
    }

    // Checks that Quitter saves nothing: neither a changed field nor a newly chosen logo reaches
    // the base.
    void quitDropsWhatWasTyped() {
        storeAgency(picture(Qt::red));
        openScreen();
        // The screen shows the stored row when it opens.
        QCOMPARE(probe_.line("nom_com")->text(), QString("SAHEL AUTO"));
        probe_.type("nom_com", "AUTRE NOM");
        const QString path = folder_->addFile("logo.png", picture(Qt::blue));
        // Calls loadLogo() directly with a file path, which is how these tests choose a picture.
        screen_->loadLogo(path);
        probe_.click("quit");
        // Quitter hides the screen without saving anything.
        QVERIFY(!screen_->isVisible());
        QCOMPARE(value("SELECT nom_com FROM Agence").toString(), QString("SAHEL AUTO"));
        // The logo is still the red one stored before, not the blue one chosen on the screen.
        QCOMPARE(value("SELECT log FROM Agence").toByteArray(), picture(Qt::red));
    }

    // The stored logo survives both a partial save through the model and a save from the screen.
    void logoIsKeptUnlessAnotherIsChosen() {
        storeAgency(picture(Qt::red));
        // A save with no logo keeps the stored one.
        Agency agency(*base_);
        // Only one column is saved. The logo column is left out, so the stored picture must stay.
        QCOMPARE(agency.save({{"nom_com", "SAHEL AUTO 2"}}).message, QString());
        QCOMPARE(value("SELECT log FROM Agence").toByteArray(), picture(Qt::red));

        openScreen();
        // Saving from the screen without choosing a picture keeps the stored logo.
        probe_.click("save");
        QCOMPARE(value("SELECT log FROM Agence").toByteArray(), picture(Qt::red));

        // A file that is no picture is refused; a picture replaces the logo at the next save.
        screen_->loadLogo(folder_->addFile("notes.bmp", "not a picture"));
        QCOMPARE(prompter_->lastText(), QString("Ce fichier n'est pas une image : notes.bmp"));
        // A real PNG is accepted, but it only replaces the stored logo at the next save.
        screen_->loadLogo(folder_->addFile("logo.png", picture(Qt::blue)));
        probe_.click("save");
        QCOMPARE(value("SELECT log FROM Agence").toByteArray(), picture(Qt::blue));
    }

    // How the invoices spell amounts: the customary way until another is picked, saved with the other fields
    // and shown again; no value but those offered is stored.
    void spellingOfTheAmounts() {
        // Starts from a full agency row, so the other fields can be checked after the spelling is
        // changed.
        storeAgency(picture(Qt::red));
        openScreen();
        auto* spelling = probe_.find<QComboBox>("orth_mont");
        // Only two choices are offered, at index 0 and index 1.
        QCOMPARE(spelling->count(), 2);
        // Index 0, the customary spelling, is selected until another choice is made.
        QCOMPARE(spelling->currentText(), QString("Comme jusqu'ici (DEUX MILLES)"));
        spelling->setFocus();
        // Down moves the selection from index 0 to index 1 while the combo box has focus.
        QTest::keyClick(spelling, Qt::Key_Down);
        QCOMPARE(spelling->currentText(), QString("Orthographe standard (DEUX MILLE)"));
        probe_.click("save");
        // The choice is stored by its index, so the standard spelling is stored as 1.
        QCOMPARE(value("SELECT orth_mont FROM Agence").toInt(), 1);
        // Saving the choice keeps the other fields as they were.
        QCOMPARE(value("SELECT nom_com FROM Agence").toString(), QString("SAHEL AUTO"));
        // The model loads the column as a qint64. QVariant's comparison checks the type as well as
        // the value.
        QCOMPARE(Agency(*base_).load().value("orth_mont"), QVariant(qint64(1)));

        openScreen();
        spelling = probe_.find<QComboBox>("orth_mont");
        // The reopened screen shows the stored choice.
        QCOMPARE(spelling->currentIndex(), 1);
        spelling->setFocus();
        // Up goes back to index 0, which is then stored.
        QTest::keyClick(spelling, Qt::Key_Up);
        probe_.click("save");
        QCOMPARE(value("SELECT orth_mont FROM Agence").toInt(), 0);

        // The model refuses 2, a value the combo box does not offer. The problem names the column,
        // and the stored 0 is left as it was.
        const store::Problem refused = Agency(*base_).save({{"orth_mont", 2}});
        QCOMPARE(refused.column, QString("orth_mont"));
        QCOMPARE(value("SELECT orth_mont FROM Agence").toInt(), 0);
    }

    // Per the message, Agenc takes at most 10 characters; "BANQUE NATIONALE" has 16. The save is
    // refused, focus returns to that field, and the table stays empty.
    void tooLongTextIsRefusedAndNothingStored() {
        openScreen();
        probe_.type("Agenc", "BANQUE NATIONALE");
        probe_.click("save");
        QVERIFY(prompter_->lastText().contains("10 caractères au plus"));
        QVERIFY(probe_.line("Agenc")->hasFocus());
        QCOMPARE(value("SELECT count(*) FROM Agence").toInt(), 0);
    }

    // The test page prints every agency field and the logo, from the folder of the language or from the
    // layout built into the program.
    void testPage_data() {
        // An empty language string selects the layout built into the program rather than a
        // language folder.
        QTest::addColumn<QString>("language");
        QTest::newRow("French") << "FR";
        QTest::newRow("Arabic") << "AR";
        QTest::newRow("built in") << "";
    }

    // Checks the test page's template against the agency table, then fills it and prints it to
    // PDF.
    void testPage() {
        QFETCH(QString, language);
        // Copies the template folders into the workspace, so the FR and AR rows can find their
        // files.
        folder_->installTemplates();
        storeAgency(picture(Qt::red));
        const reports::Report report = customers::agencyTestPage(Agency(*base_).load());
        // The engine picks the template folder from the language given, so each row checks a
        // different Test layout.
        const reports::Engine engine(folder_->workspace(), language);

        QFile source(engine.templatePath("Test"));
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        const QString text = QString::fromUtf8(source.readAll());
        // The first and only row of the Agence dataset holds the values the template's tags draw
        // on.
        const QVariantMap row = report.datasets.value("Agence").first();
        QSet<QString> named;
        // Matches {{Agence.column}}, with optional section marks #, ^ or / and optional spaces,
        // and captures the column name.
        static const QRegularExpression tag(QStringLiteral("\\{\\{[#^/]?\\s*Agence\\.(\\w+)\\s*\\}\\}"));
        for (const QRegularExpressionMatch& match : tag.globalMatch(text)) {
            // Every tag the template uses must have a value in the dataset.
            QVERIFY2(row.contains(match.captured(1)), qPrintable(match.captured(1))); // no tag left unfilled
            named << match.captured(1);
        }
        // Every table field except the three skipped below must appear in the template.
        for (const store::Field& field : customers::agencyTable().fields) {
            // The invoices' spelling and the checks before a rental are no part of the letterhead.
            if (field.column != "orth_mont" && field.column != "ans_permis" && field.column != "age_min")
                QVERIFY2(named.contains(field.column), qPrintable(field.column));
        }

        QMap<QString, QImage> images;
        QString problem;
        QStringList warnings;
        // fill() puts every picture it meets into images, reports a failure in problem, and adds
        // any warnings to warnings.
        const QString filled = reports::Engine::fill(text, report, &images, &problem, &warnings);
        QCOMPARE(problem, QString());
        QCOMPARE(warnings, QStringList());
        // No placeholder is left in the filled text.
        QVERIFY(!filled.contains("{{"));
        QCOMPARE(images.size(), 1); // the logo

        // TAVORIN_PDF_OUT keeps the PDFs somewhere they can be looked at. Without it, they go into
        // the temporary workspace and are deleted with it.
        QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
        if (out.isEmpty())
            out = folder_->root();
        QDir().mkpath(out);
        // For example Test-FR.pdf, Test-AR.pdf or Test-built-in.pdf. An empty language is named
        // built-in.
        const QString pdf = QString("%1/Test-%2.pdf").arg(out, language.isEmpty() ? "built-in" : language);
        QCOMPARE(engine.writePdf(report, pdf), QString());
        // The whole letterhead must fit on a single page.
        QCOMPARE(testing::pdfPages(pdf), 1);
        const QString printed = testing::pdfText(pdf);
        // These are the values written by storeAgency, searched for in the PDF's extracted text,
        // including the Arabic wilaya.
        for (const char* shown :
             {"SAHEL AUTO", "LOCATION DE VOITURES", "Benali", "Karim", "000316098765432", "31/00-123456",
              "12345678901234", "607010", "31012345678", "BNA 0412", "0020041200123456789012", "041-23-45-67",
              "041 23 45 68", "0555-12-34-56", "0661-98-76-54", "وهران"})
            QVERIFY2(printed.contains(QString::fromUtf8(shown)), shown);
    }

    // "voir" shows what is on the screen, saved or not.
    void testPageShowsWhatIsTyped() {
        // The preview needs the templates, even though nothing has been saved yet.
        folder_->installTemplates();
        openScreen();
        probe_.type("nom_com", "AGENCE DU PORT");
        QString shown;
        // The callback is registered before the click, because it has to run while the preview
        // dialog is open. It copies the preview's text for the checks after the click.
        testing::whileModal([&](QWidget* modal) {
            auto* preview = qobject_cast<reports::PreviewDialog*>(modal);
            QVERIFY(preview);
            shown = preview->document().text().toPlainText();
        });
        // The preview shows the name typed on the screen, although it was never saved.
        probe_.click("test");
        QVERIFY2(shown.contains("AGENCE DU PORT"), qPrintable(shown));
        // Showing the preview stores nothing.
        QCOMPARE(value("SELECT count(*) FROM Agence").toInt(), 0);
    }

    // The side menu opens the screen over a window whose dashboard it hides, and gives the dashboard back.
    void openedFromTheSideMenu() {
        // The main window is built on the same workspace and base as the other tests.
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        bool hiddenMeanwhile = false;
        // The dashboard is shown again by the time click() returns, so its hidden state is
        // captured inside the callback, while the agency screen is open.
        testing::whileModal([&](QWidget* modal) {
            QVERIFY(qobject_cast<AgencyScreen*>(modal));
            hiddenMeanwhile = !window.isDashboardShown();
        });
        // The side menu's Agency entry must be enabled before it is clicked.
        QVERIFY(window.entryButton(shell::Screen::Agency)->isEnabled());
        window.entryButton(shell::Screen::Agency)->click();
        QVERIFY(hiddenMeanwhile);
        // Once the agency screen has closed, the dashboard and the bottom bar are shown again.
        QVERIFY(window.isDashboardShown());
        QVERIFY(window.isBottomBarShown());
    }
};

// QTEST_MAIN creates the application and runs each private slot. It calls init() before and
// cleanup() after every test function and every data row.
QTEST_MAIN(TestAgency)
#include "test_agency.moc"
