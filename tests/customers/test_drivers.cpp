// The driver file: numbers of three digits, the entry from the number box to the save, the delete that tells
// how many contracts name the driver.
#include "customers/driver_file.h"
#include "customers/drivers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QtTest>

using customers::DriverFile;
using customers::Drivers;
using Button = widgets::Prompter::Button;
using Mode = DriverFile::Mode;

// Each test gets a fresh base, prompter and DriverFile from init, and the probe_ drives that
// screen's widgets by their object names, such as cod_che, nom_che and the new, modify, save and
// delete buttons.
class TestDrivers : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    DriverFile* screen_ = nullptr;
    testing::ScreenProbe probe_;

    // Assertions read the stored rows through this, so a check proves what reached the base and
    // not only what the screen shows.
    QVariant value(const QString& sql) const { return testing::valueOf(*base_, sql); }
    // Pressing in cod_che after typing is what makes the screen judge the number: it either moves
    // from KeyEntry to Editing or refuses the number and stays in KeyEntry.
    void enterNumber(const QString& typed) {
        probe_.type("cod_che", typed);
        probe_.press("cod_che");
    }
    // Walks the whole entry path for a new driver. The Ok is queued before save because save asks
    // a question, and the scripted prompter needs an answer ready for it.
    void addDriver(const QString& typed, const QString& name) {
        probe_.click("new");
        enterNumber(typed);
        QCOMPARE(screen_->mode(), Mode::Editing);
        probe_.type("nom_che", name);
        prompter_->answer(Button::Ok);
        probe_.click("save");
        QCOMPARE(screen_->mode(), Mode::Browsing);
    }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        screen_ = new DriverFile(*base_);
        probe_.setScreen(screen_);
        screen_->show();
        screen_->activateWindow();
        // The window must be active before keys are pressed, since entryFromTheNumberToTheSave
        // compares QApplication::focusWidget after each step.
        QVERIFY(QTest::qWaitForWindowActive(screen_));
    }

    void cleanup() {
        // A nonzero unexpected() count fails the test that just ran. The screen is deleted before
        // the base it was built on.
        QCOMPARE(prompter_->unexpected(), 0);
        delete screen_;
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Accepted input is padded to three digits: 7 becomes 007 and 42 becomes 042. An empty stored
    // value marks a refusal, as 0, 000, 1000, an empty box, a negative or a fraction are.
    void numbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("7") << "7"
                           << "007";
        QTest::newRow("007") << "007"
                             << "007";
        QTest::newRow("42") << "42"
                            << "042";
        QTest::newRow("999") << "999"
                             << "999";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("000") << "000"
                             << "";
        QTest::newRow("1000") << "1000"
                              << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("negative") << "-3"
                                  << "";
        QTest::newRow("fraction") << "2.5"
                                  << "";
    }

    void numbers() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QString problem;
        QCOMPARE(Drivers::storedNumber(typed, &problem), stored);
        // Ties the two outputs together: the problem text is filled exactly when no stored number
        // comes back.
        QCOMPARE(problem.isEmpty(), !stored.isEmpty());
    }

    // From "Nouveau" to the save; 7 and 007 are one number; the dates are kept as their text.
    void entryFromTheNumberToTheSave() {
        probe_.click("modify"); // no driver: nothing starts
        QCOMPARE(screen_->mode(), Mode::Browsing);

        probe_.click("new");
        QCOMPARE(screen_->mode(), Mode::KeyEntry);
        // Typing 0 is refused with the range message, and the screen stays in KeyEntry for another
        // try.
        enterNumber("0");
        QCOMPARE(prompter_->lastText(), QString("Le numéro de chauffeur est un nombre entier de 1 à 999."));
        enterNumber("7");
        QCOMPARE(screen_->mode(), Mode::Editing);
        // Once 7 is accepted, the box is rewritten to its stored form, 007, and focus moves on to
        // nom_che.
        QCOMPARE(probe_.text("cod_che"), QString("007"));
        QCOMPARE(QApplication::focusWidget(), probe_.line("nom_che"));
        probe_.type("nom_che", "Hadj");
        probe_.press("nom_che");
        QCOMPARE(QApplication::focusWidget(), probe_.line("pre_che"));
        // The date is typed as bare digits, 13051980, and is stored with slashes, 13/05/1980, as
        // the query below reads it.
        probe_.type("dat_che", "13051980");

        // With Cancel queued, save asks its question, stores nothing and leaves the screen in
        // Editing.
        prompter_->answer(Button::Cancel); // the entry stays open
        probe_.click("save");
        QCOMPARE(prompter_->lastText(), QString("Voulez vous enregsitre des donnneés "));
        QCOMPARE(screen_->mode(), Mode::Editing);
        prompter_->answer(Button::Ok);
        probe_.click("save");
        QCOMPARE(value("SELECT cod_che || ' ' || nom_che || ' ' || dat_che FROM Chauffeur").toString(),
                 QString("007 Hadj 13/05/1980"));

        probe_.click("new");
        // 007 is the same number as the 7 stored above, so it is refused as a duplicate, the box
        // is emptied and the screen stays in KeyEntry.
        enterNumber("007");
        QCOMPARE(prompter_->lastText(), QString("Ce chiffre existe déjà"));
        QCOMPARE(probe_.text("cod_che"), QString());
        QCOMPARE(screen_->mode(), Mode::KeyEntry);
        probe_.press("cod_che", Qt::Key_Escape); // Escape in the number box abandons the entry
        QCOMPARE(screen_->mode(), Mode::Browsing);

        probe_.click("modify"); // straight to the fields: the number never changes
        QCOMPARE(screen_->mode(), Mode::Editing);
        QCOMPARE(QApplication::focusWidget(), probe_.line("nom_che"));
        QVERIFY(probe_.line("cod_che")->isReadOnly());
        probe_.type("tel_che", "0550 112233");
        prompter_->answer(Button::Ok);
        probe_.click("save");
        QCOMPARE(value("SELECT tel_che FROM Chauffeur WHERE cod_che = '007'").toString(),
                 QString("0550 112233"));
        // A count of one proves that modify updated the existing row rather than adding a second
        // one.
        QCOMPARE(value("SELECT count(*) FROM Chauffeur").toInt(), 1);
    }

    // The contracts that name a deleted driver keep his number; the question says how many they are.
    void deleteTellsTheContracts() {
        addDriver("7", "HADJ");
        addDriver("8", "KARIM");
        // Two CONTRAT_CLI rows and one contrat_soc row name 007, so the delete question must count
        // 3 across both tables.
        testing::execute(*base_, "INSERT INTO CONTRAT_CLI (cod_cont, Cod_che) VALUES ('26/00001', '007'), "
                                 "('26/00002', '007')");
        testing::execute(*base_, "INSERT INTO contrat_soc (cod_cont, Cod_che) VALUES ('26/00001', '007')");
        screen_->select("007");
        // Clearing the prompter makes lastText the delete question alone, not an earlier message
        // from the two addDriver calls.
        prompter_->clear();
        prompter_->answer(Button::Cancel);
        probe_.click("delete");
        QVERIFY2(prompter_->lastText().startsWith("3 contrat(s) nomment ce chauffeur"),
                 qPrintable(prompter_->lastText()));
        QVERIFY(prompter_->lastText().endsWith("Voulez vous supprimer chouffeur"));
        // Answering Cancel still shows the count, but both drivers remain.
        QCOMPARE(value("SELECT count(*) FROM Chauffeur").toInt(), 2);
        prompter_->answer(Button::Ok);
        probe_.click("delete");
        QCOMPARE(value("SELECT count(*) FROM Chauffeur").toInt(), 1);
        // The deleted driver's number stays on both client contracts.
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI WHERE Cod_che = '007'").toInt(), 2);

        screen_->select("008"); // named by no contract: the question as it stands
        prompter_->answer(Button::Cancel);
        probe_.click("delete");
        QCOMPARE(prompter_->lastText(), QString("Voulez vous supprimer chouffeur"));
    }
};

// QTEST_MAIN builds the application object that the widgets and the focus checks need.
QTEST_MAIN(TestDrivers)
#include "test_drivers.moc"
