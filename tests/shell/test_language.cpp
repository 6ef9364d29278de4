// The interface language: read from LAN.DLL, applied to every window, chosen on its screen.
#include "shell/interface_language.h"
#include "shell/language.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Reads a whole file for a byte-for-byte comparison. A file that cannot be opened yields the
// marker "<missing>", so a vanished file fails the comparison instead of matching an empty
// expectation.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates or truncates the file and writes the bytes exactly as given. The file is opened without
// QIODevice::Text, so line ends are not converted. A failed open fails the check.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Where, across `window`, a label's text is drawn: its first and last columns with ink.
std::pair<int, int> inkColumns(QLabel* label, QWidget* window) {
    // The label is rendered on its own, so its top-left pixel is taken as the paper. A column has
    // ink when any of its pixels differs from that grey level by more than 80.
    const QImage image = label->grab().toImage();
    const int paper = qGray(image.pixel(0, 0));
    int first = -1;
    int last = -1;
    // The scan goes column by column. The inner loop stops at the first inked pixel, since one is
    // enough to mark the column. first keeps the earliest such column and last the latest.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAbs(qGray(image.pixel(x, y)) - paper) > 80) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    // The columns are in the label's own coordinates. Shifting them by the label's left edge in
    // window coordinates puts ink from different labels on one axis. Example: a label at x = 200
    // with ink in columns 3 to 57 gives {203, 257}.
    const int left = label->mapTo(window, QPoint(0, 0)).x();
    return {left + first, left + last};
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    // applyInterfaceLanguage changes application-wide state, namely the layout direction and the
    // loaded translations. Each test function is therefore followed by a return to French,
    // whatever language it chose.
    void cleanup() { shell::applyInterfaceLanguage(store::Workspace("."), "FR"); }

    // Each row gives the bytes of the language file and what reading them must give: the first
    // line as kept, whether a problem is reported, whether the line counts as Arabic, and the name
    // of the report folder for it.
    void languageComesFromTheFirstLine_data() {
        QTest::addColumn<QByteArray>("file"); // "<none>": no file at all
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("reportFolder");
        QTest::newRow("FR") << QByteArray("FR\n") << "FR" << false << false << "etat_fr";
        QTest::newRow("AR") << QByteArray("AR\n") << "AR" << false << true << "etat_Ar";
        // Only the first line counts, and its carriage return is dropped. The second line is
        // ignored.
        QTest::newRow("AR, Windows line end")
            << QByteArray("AR\r\nFR\r\n") << "AR" << false << true << "etat_Ar";
        QTest::newRow("AR, UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                                      "AR\n")
                                        << "AR" << false << true << "etat_Ar";
        // The length 8 is given explicitly because the bytes hold zeros: two mark bytes, then "A",
        // "R" and the line end, each followed by a zero byte. Without the length, the array would
        // stop at the first zero.
        QTest::newRow("AR, UTF-16 mark") << QByteArray("\xFF\xFE"
                                                       "A\0R\0\n\0",
                                                       8)
                                         << "AR" << false << true << "etat_Ar";
        // Codes are matched exactly as written. A lower-case code, or one with a trailing blank,
        // is kept in the line, is not Arabic and names no report folder.
        QTest::newRow("fr") << QByteArray("fr\n") << "fr" << false << false << "";
        QTest::newRow("FR with a blank") << QByteArray("FR \n") << "FR " << false << false << "";
        // An empty file and an absent one both read as an empty line with a problem reported. Both
        // fall back to left-to-right.
        QTest::newRow("empty") << QByteArray() << "" << true << false << "";
        QTest::newRow("missing") << QByteArray("<none>") << "" << true << false << "";
    }

    void languageComesFromTheFirstLine() {
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        QFETCH(bool, reported);
        QFETCH(bool, arabic);
        QFETCH(QString, reportFolder);
        testing::TempWorkspace folder;
        folder.installTranslations();
        const store::Workspace& workspace = folder.workspace();
        QFile::remove(workspace.languageFile());
        if (file != "<none>")
            writeFile(workspace.languageFile(), file);

        const auto reading = shell::language::read(workspace.languageFile());
        QCOMPARE(reading.line, line);
        QCOMPARE(!reading.problem.isEmpty(), reported);
        QCOMPARE(shell::language::isArabic(reading.line), arabic);
        // The report folder names differ in letter case between the two languages. An unknown code
        // gives no folder name.
        QCOMPARE(QFileInfo(workspace.reportFolder(reading.line)).fileName(), reportFolder);

        // An empty string means the language was applied without a problem.
        QCOMPARE(shell::applyInterfaceLanguage(workspace, reading.line), QString());
        QCOMPARE(QApplication::layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // A widget created after the change takes the application's direction, which windows
        // opened later rely on.
        QWidget window; // windows opened later follow
        QCOMPARE(window.layoutDirection(), arabic ? Qt::RightToLeft : Qt::LeftToRight);
        // French is the source text here. A translation that differs from it therefore shows that
        // the Arabic catalogue was loaded; under French it comes back unchanged.
        const QString quit = QCoreApplication::translate("shell::MainWindow", "Quitter");
        QCOMPARE(quit != "Quitter", arabic);
        // Qt's own buttons too, in French as well as in Arabic.
        const QString yes = QCoreApplication::translate("QPlatformTheme", "&Yes");
        // Under Arabic, Qt's button text must be neither the English source nor the French word.
        // That shows Qt's own Arabic catalogue replaced the French one.
        if (arabic)
            QVERIFY(yes != "&Yes" && yes != "&Oui");
        else
            QCOMPARE(yes, QString("&Oui"));
        // The file dialog's kinds of file, which Qt's catalogues leave out, come from ours.
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder") != "Folder", arabic);
    }

    // The file dialogs' dates and sizes follow the interface language: the time and message locale of the
    // process are its own, LC_ALL does not override them, numbers stay C's and the character set the user's.
    void systemLocaleFollowsTheInterface_data() {
        // Each row gives the interface code and the locale expected for time and messages. A code
        // other than AR falls back to the French locale.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("FR") << "FR" << QByteArray("fr_DZ.UTF-8");
        QTest::newRow("AR") << "AR" << QByteArray("ar_DZ.UTF-8");
        QTest::newRow("anything else") << "EN" << QByteArray("fr_DZ.UTF-8");
    }

    void systemLocaleFollowsTheInterface() {
        QFETCH(QString, code);
        QFETCH(QByteArray, locale);
        // These five variables are saved first and restored afterwards, because the call changes
        // the process environment and later tests share it.
        const QStringList names{"LC_ALL", "LC_CTYPE", "LC_TIME", "LC_MESSAGES", "LC_NUMERIC"};
        QMap<QString, QByteArray> before;
        for (const QString& name : names)
            before.insert(name, qgetenv(qPrintable(name)));
        // LC_ALL is set to a recognisable locale and LC_CTYPE is cleared. This shows that the call
        // moves the former LC_ALL value into LC_CTYPE and then empties LC_ALL.
        qputenv("LC_ALL", "de_DE.UTF-8");
        qunsetenv("LC_CTYPE");
        shell::language::adoptSystemLocale(code);
        // The values are captured right after the call, and the environment is restored before
        // comparing. A failing comparison leaves the function, but the environment is already back
        // as it was.
        const QMap<QString, QByteArray> after{{"LC_ALL", qgetenv("LC_ALL")},
                                              {"LC_CTYPE", qgetenv("LC_CTYPE")},
                                              {"LC_TIME", qgetenv("LC_TIME")},
                                              {"LC_MESSAGES", qgetenv("LC_MESSAGES")},
                                              {"LC_NUMERIC", qgetenv("LC_NUMERIC")}};
        for (const QString& name : names) {
            // qgetenv gives an empty array for an unset variable, so an empty saved value is
            // restored by unsetting the variable.
            if (before.value(name).isEmpty())
                qunsetenv(qPrintable(name));
            else
                qputenv(qPrintable(name), before.value(name));
        }
        // Expected after the call: LC_ALL emptied so it overrides nothing, the character set kept
        // from the former LC_ALL, time and messages in the interface's locale, and numbers in C.
        QCOMPARE(after, (QMap<QString, QByteArray>{{"LC_ALL", ""},
                                                   {"LC_CTYPE", "de_DE.UTF-8"},
                                                   {"LC_TIME", locale},
                                                   {"LC_MESSAGES", locale},
                                                   {"LC_NUMERIC", "C"}}));
    }

    // Each row gives the file's bytes, the code the box shows on opening, the text then typed, and
    // the bytes written on validating. It also gives the language names shown beside the box
    // before and after typing, empty for a code the box does not know.
    void choiceScreenShowsTheFileAndRewritesIt_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("shownName"); // the language named beside the box
        QTest::addColumn<QString>("typedName");
        QTest::newRow("FR to AR") << QByteArray("FR\n") << "FR"
                                  << "AR" << QByteArray("AR\n") << "Français"
                                  << "العربية";
        // Validating rewrites the file even when the code is unchanged. The Windows line end and
        // the second line are replaced by the code and a single "\n".
        QTest::newRow("unchanged") << QByteArray("AR\r\nsomething else\r\n") << "AR"
                                   << "AR" << QByteArray("AR\n") << "العربية"
                                   << "العربية";
        // Typed text is written as it stands, blank included, and no language name is shown for
        // it.
        QTest::newRow("typed text kept as it is") << QByteArray("FR\n") << "FR"
                                                  << "fr " << QByteArray("fr \n") << "Français"
                                                  << "";
        // With no usable file, the box starts empty and no message is shown on opening.
        QTest::newRow("empty file") << QByteArray() << ""
                                    << "FR" << QByteArray("FR\n") << ""
                                    << "Français";
        QTest::newRow("missing file") << QByteArray("<none>") << ""
                                      << "AR" << QByteArray("AR\n") << ""
                                      << "العربية";
    }

    void choiceScreenShowsTheFileAndRewritesIt() {
        QFETCH(QByteArray, before);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, after);
        QFETCH(QString, shownName);
        QFETCH(QString, typedName);
        testing::TempWorkspace folder;
        const QString path = folder.workspace().languageFile();
        QFile::remove(path);
        if (before != "<none>")
            writeFile(path, before);
        // Messages go to the prompter, which records them. Opening must record none, and
        // validating exactly one.
        testing::ScriptedPrompter prompter;
        shell::LanguageDialog dialog(path);
        const auto* name = dialog.findChild<QLabel*>("languageName");
        QCOMPARE(dialog.choice()->currentText(), shown);
        QCOMPARE(name->text(), shownName);
        QCOMPARE(prompter.messages().size(), 0);

        // Setting the text as if typed updates the name label at once, before validating.
        dialog.choice()->setCurrentText(typed);
        QCOMPARE(name->text(), typedName);
        // The spy is attached before the click, so the programMustEnd signal emitted on validating
        // is counted.
        QSignalSpy ending(&dialog, &shell::LanguageDialog::programMustEnd);
        dialog.findChild<QPushButton*>("validateLanguage")->click();
        QCOMPARE(contentsOf(path), after);
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.messages().at(0).title, QString("Message"));
        // After writing the file, the dialog asks for a restart and requests the program's end.
        // Each of these is checked to happen exactly once.
        QCOMPARE(prompter.messages().at(0).text, QString("Redémarré le programme Tavorin "));
        QCOMPARE(ending.size(), 1);
    }

    // The list offers each code with its language; picking one writes the code alone.
    void pickingFromTheListWritesTheCode() {
        testing::TempWorkspace folder;
        const QString path = folder.workspace().languageFile();
        writeFile(path, "FR\n");
        testing::ScriptedPrompter prompter;
        shell::LanguageDialog dialog(path);
        // The list holds the two known codes, with French first and Arabic at index 1. The box
        // shows the code alone, while the label beside it names the language.
        QCOMPARE(dialog.choice()->count(), 2);
        dialog.choice()->setCurrentIndex(1);
        QCOMPARE(dialog.choice()->currentText(), QString("AR"));
        QCOMPARE(dialog.findChild<QLabel*>("languageName")->text(), QString("العربية"));
        dialog.findChild<QPushButton*>("validateLanguage")->click();
        QCOMPARE(contentsOf(path), QByteArray("AR\n"));
    }

    void statusBarKeepsEachValueBesideItsLabel_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("FR") << "FR";
        QTest::newRow("AR") << "AR";
    }

    // "Version " then the version, "Dossier Travail" then the base: read in the interface's direction, each
    // value comes right after its own label.
    void statusBarKeepsEachValueBesideItsLabel() {
        QFETCH(QString, language);
        testing::TempWorkspace folder;
        folder.installTranslations();
        QCOMPARE(shell::applyInterfaceLanguage(folder.workspace(), language), QString());
        store::Base base;
        shell::MainWindow window(folder.workspace(), base);
        // The window is given the size of a maximised window on a 1366 × 768 screen, so the panel
        // spacing is measured at the size users see.
        window.resize(1366, 736);
        window.show();
        // The base is opened after the window is built. The fourth panel then names its file,
        // which shows the window follows the base.
        QCOMPARE(base.open(folder.addBase("Oran")), QString());
        QCOMPARE(window.statusText(3), QString("Oran.tvb"));
        // Pending layout and paint events are processed, so the labels have their final places
        // before their pixels are grabbed.
        QCoreApplication::processEvents();
        const bool rightToLeft = language == "AR";
        QCOMPARE(window.isRightToLeft(), rightToLeft);

        // previous starts at the edge reading begins from: the window's right edge when
        // right-to-left, column 0 when left-to-right.
        int previous = rightToLeft ? window.width() : 0; // where the last pair ended
        // Panels 0 and 2 are labels, each followed by its value in panel 1 and panel 3.
        for (int label : {0, 2}) {
            const auto name =
                inkColumns(window.findChild<QLabel*>(QString("statusPanel%1").arg(label)), &window);
            const auto value =
                inkColumns(window.findChild<QLabel*>(QString("statusPanel%1").arg(label + 1)), &window);
            // The gap runs from the label's ink to the value's ink in reading direction. Example
            // left-to-right: label ink ending at 60 and value ink starting at 66 give 6, within
            // the allowed 1 to 16. Right-to-left, the label lies on the right, so the value's last
            // column is subtracted from the label's first.
            const int gap = rightToLeft ? name.first - value.second : value.first - name.second;
            QVERIFY2(gap > 0 && gap <= 16,
                     qPrintable(QString("panel %1: %2 pixels to its value").arg(label).arg(gap)));
            // The pairs follow each other in reading order too.
            QVERIFY(rightToLeft ? name.second < previous : name.first > previous);
            // The next pair's label must lie beyond where this value's ink ends, in reading order.
            previous = rightToLeft ? value.first : value.second;
        }
    }

    void quitWritesNothingAndGivesTheDashboardBack() {
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("Oran")), QString());
        shell::MainWindow window(folder.workspace(), base);
        window.show();
        QSignalSpy due(&window, &shell::MainWindow::alertsDue);
        // The file is written with a Windows line end after the window is shown. The test can then
        // check that quitting leaves these exact bytes.
        writeFile(folder.workspace().languageFile(), "AR\r\n");

        bool hiddenMeanwhile = false;
        // Clicking the entry runs the dialog modally and returns only once the dialog closes. The
        // dialog is therefore driven from a zero-delay timer, which fires inside the dialog's
        // event loop.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<shell::LanguageDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // This is read while the dialog is up, when the dashboard must be hidden.
            hiddenMeanwhile = !window.isDashboardShown();
            // A different code is typed before quitting, so an unchanged file shows that quitting
            // wrote nothing.
            dialog->choice()->setCurrentText("FR");
            dialog->findChild<QPushButton*>("quitLanguage")->click();
        });
        window.entryButton(shell::Screen::LanguageChoice)->click();
        QVERIFY(hiddenMeanwhile);
        QCOMPARE(contentsOf(folder.workspace().languageFile()), QByteArray("AR\r\n"));
        QVERIFY(window.isDashboardShown());
        QVERIFY(window.isBottomBarShown());
        // Once the dialog is gone, the alerts are armed and alertsDue must arrive within two
        // seconds.
        QVERIFY(window.alertsArmed());
        QVERIFY(due.wait(2000)); // refreshed half a second later
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
