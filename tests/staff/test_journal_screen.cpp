// The journal screen on a few changes: the day itself at opening, each filter narrowing the list, the focused
// change's columns before and after, Enter through the filter, and the printed journal in both languages
// (every tag filled), refused beyond its limit.
#include "staff/journal_report.h"
#include "staff/journal_screen.h"
#include "staff/users.h"
#include "store/columns_model.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

using staff::JournalScreen;

namespace {

// The journal rows written in init are dated from these values. The screen opens on the current
// day, so it finds exactly three of those rows and leaves yesterday's out.
const QDate today = QDate::currentDate();
const QString yesterday = today.addDays(-1).toString(Qt::ISODate);
const QString day = today.toString(Qt::ISODate);

// Takes the text by value and strips the Unicode isolate marks U+2066 to U+2069 from that copy.
// The detail cells are compared without these invisible marks, so only the visible values have to
// match.
QString plain(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[\\x{2066}-\\x{2069}]")));
}

} // namespace

// Each test gets a fresh workspace, a base with two users and four known journal rows from init. A
// test calls open itself when it needs the screen.
class TestJournalScreen : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    // Owned by the test so that cleanup can destroy the screen before the base it was built on.
    std::unique_ptr<JournalScreen> screen_;

    // The screen is shown, activated and waited for because the keyboard tests read
    // QApplication::focusWidget. Focus is only reported inside the active window.
    void open() {
        screen_ = std::make_unique<JournalScreen>(folder_->workspace(), *base_, "FR");
        screen_->resize(1366, 736);
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_.get()));
    }

    // The keys the list shows, top to bottom.
    QStringList listed() const {
        QStringList keys;
        // Reads the raw "cle" value rather than the displayed text, so any formatting of the
        // column cannot change the comparison.
        const store::ColumnsModel* model = screen_->list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->raw(row, "cle").toString();
        return keys;
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // An empty string from open means success. Every QCOMPARE against QString() in these tests
        // follows that convention.
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        staff::Users users(*base_);
        // The manager is added before the agent because a base refuses an agent as its first user.
        QCOMPARE(users.add({"Samir", staff::Role::Manager, true}, "sésame-2026"), QString());
        QCOMPARE(users.add({"Nadia", staff::Role::Agent, true}, "sésame-2026"), QString());
        // Adding the two users wrote journal rows of their own. Clearing the table leaves only the
        // four rows inserted below.
        testing::execute(*base_, "DELETE FROM journal");
        // Keys go through two levels of escaping. The C++ literal P\\0001 reaches SQL as P\0001.
        // Inside the JSON, four backslashes become two in SQL and one once the JSON is read, so
        // the key and cod_cli agree. Yesterday holds Samir's insert of P\0001. Today holds an
        // unsigned insert of P\0002, Nadia's update of P\0001 and Samir's deletion of a booking
        // (operations 0, 1 and 2).
        testing::execute(
            *base_,
            QString(
                "INSERT INTO journal (quand, qui, tabl, cle, operation, avant, apres) VALUES "
                "('%1T10:00:00', 'Samir', 'client', 'P\\0001', 0, NULL, "
                "'{\"cod_cli\":\"P\\\\0001\",\"nom\":\"BENALI\"}'), "
                "('%2T08:00:00', NULL, 'client', 'P\\0002', 0, NULL, "
                "'{\"cod_cli\":\"P\\\\0002\",\"nom\":\"بن علي\",\"adre\":\"5 نهج الصومام\"}'), "
                "('%2T09:30:00', 'Nadia', 'client', 'P\\0001', 1, '{\"nom\":\"BENALI\",\"gsm\":\"0550\"}', "
                "'{\"nom\":\"بن علي\",\"gsm\":\"0661\"}'), "
                "('%2T11:15:00', 'Samir', 'reservation', '16-123-45 · 2026-12-20', 2, "
                "'{\"mate\":\"16-123-45\",\"dat_res\":\"2026-12-20\"}', NULL)")
                .arg(yesterday, day));
    }

    void cleanup() {
        // The screen goes first because it was built on *base_. The base goes before the folder
        // that holds its file.
        screen_.reset();
        delete base_;
        delete folder_;
    }

    // The day itself, newest first, with its count at the foot; nobody's change shown as such.
    void opensOnTheDay() {
        open();
        QCOMPARE(screen_->fromField()->date(), today);
        QCOMPARE(screen_->toField()->date(), today);
        // Today's rows newest first: the 11:15 booking, the 09:30 update, then the 08:00 insert.
        // Yesterday's 10:00 row lies outside the range the screen opens on.
        QCOMPARE(listed(), (QStringList{"16-123-45 · 2026-12-20", "P\\0001", "P\\0002"}));
        QCOMPARE(screen_->list()->grid()->footer(), QString("Nombre de modifications : 3"));
        // Row 2 is the 08:00 insert, whose qui is NULL.
        QCOMPARE(screen_->list()->model()->raw(2, "qui").toString(), QString("-")); // as in print
        QCOMPARE(screen_->userChoice()->itemText(1), QString("(personne)"));
        // The users follow the first two entries of the choice; the test expects Nadia at index 2.
        QCOMPARE(screen_->userChoice()->findText("Nadia"), 2);
    }

    // Each row gives how many days before today the range starts, the user and table data to
    // select, and the key typed. It then gives the keys expected newest first. Empty data means no
    // restriction on that field, and "-" selects the changes nobody signed.
    void filtersNarrowTheList_data() {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("two days") << 1 << ""
                                  << ""
                                  << ""
                                  << QStringList{"16-123-45 · 2026-12-20", "P\\0001", "P\\0002", "P\\0001"};
        // Samir's rows are today's booking deletion and yesterday's insert; Nadia's update is left
        // out.
        QTest::newRow("a user") << 1 << "Samir"
                                << ""
                                << "" << QStringList{"16-123-45 · 2026-12-20", "P\\0001"};
        QTest::newRow("nobody") << 0 << "-"
                                << ""
                                << "" << QStringList{"P\\0002"};
        QTest::newRow("a table") << 0 << ""
                                 << "client"
                                 << "" << QStringList{"P\\0001", "P\\0002"};
        // Typed in lower case, the key still finds both P\0001 rows, so the match ignores case.
        QTest::newRow("a key over two days") << 1 << ""
                                             << ""
                                             << "p\\0001" << QStringList{"P\\0001", "P\\0001"};
        // The typed key matches the start of a stored key, here the vehicle part of a booking's
        // key.
        QTest::newRow("a vehicle's bookings") << 0 << ""
                                              << ""
                                              << "16-123-45" << QStringList{"16-123-45 · 2026-12-20"};
        QTest::newRow("nothing") << 0 << "Nadia"
                                 << "reservation"
                                 << "" << QStringList{};
    }

    void filtersNarrowTheList() {
        QFETCH(int, daysBack);
        QFETCH(QString, user);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, keys);
        open();
        screen_->fromField()->setDate(today.addDays(-daysBack));
        // findData selects an item by its data, not by its shown text.
        screen_->userChoice()->setCurrentIndex(screen_->userChoice()->findData(user));
        screen_->tableChoice()->setCurrentIndex(screen_->tableChoice()->findData(table));
        QTest::keyClicks(screen_->keyField(), key);
        QCOMPARE(listed(), keys);
        // The count in the totals must agree with the rows listed under the same filter.
        QCOMPARE(screen_->list()->totals().count, keys.size());
    }

    // The focused change's columns in the table's order, before and after; what changed is coloured.
    void theFocusedChangeInDetail() {
        open();
        // Reads the detail model afresh on each call. For each row it joins the column name, the
        // value before and the value after with "|".
        const auto lines = [this] {
            QStringList shown;
            const QStandardItemModel* detail = screen_->detail();
            for (int row = 0; row < detail->rowCount(); ++row)
                shown << QString("%1|%2|%3")
                             .arg(plain(detail->item(row, 0)->text()), plain(detail->item(row, 1)->text()),
                                  plain(detail->item(row, 2)->text()));
            return shown;
        };
        // The screen starts on row 0, the booking deletion. Its columns have values before and
        // none after.
        QCOMPARE(lines(), (QStringList{"mate|16-123-45|", "dat_res|2026-12-20|"}));
        // Row 1 is Nadia's update. Only the two columns in its JSON appear, each with its old and
        // its new value.
        screen_->list()->grid()->setCurrentRow(1);
        QCOMPARE(lines(), (QStringList{"nom|BENALI|بن علي", "gsm|0550|0661"}));
        // The after cell of nom must carry a background brush because that value changed.
        QVERIFY(screen_->detail()->item(0, 2)->background().style() != Qt::NoBrush);
        // Down in the grid's view moves to row 2, the unsigned insert. The detail follows the
        // keyboard just as it follows setCurrentRow.
        QTest::keyClick(screen_->list()->grid()->view(), Qt::Key_Down);
        // An insert has nothing before it. Its columns come in the order cod_cli, nom, adre.
        QCOMPARE(lines(), (QStringList{"cod_cli||P\\0002", "nom||بن علي", "adre||5 نهج الصومام"}));
        // A filter that keeps nothing empties the detail.
        screen_->tableChoice()->setCurrentIndex(screen_->tableChoice()->findData("vehicule"));
        // None of today's rows belong to vehicule.
        QCOMPARE(lines(), QStringList());
    }

    void enterWalksTheFilter() {
        open();
        testing::ScreenProbe probe(screen_.get());
        // Focus starts in the from date's line edit. Each Return must move it one step along
        // order, ending in the grid's view.
        screen_->fromField()->lineEdit()->setFocus();
        const QList<QWidget*> order{screen_->toField()->lineEdit(), screen_->userChoice(),
                                    screen_->tableChoice(), screen_->keyField(),
                                    screen_->list()->grid()->view()};
        for (QWidget* next : order) {
            // Return is sent to whatever widget holds focus. A step that fails to move focus
            // therefore fails the comparison at that step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The journal printed from each language's folder and as built in: every tag filled, the filter, the
    // changes and their values of both scripts on one page.
    void printed_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("FR") << "FR";
        QTest::newRow("AR") << "AR";
        // An empty language prints with the templates built into the program instead of a language
        // folder.
        QTest::newRow("built-in") << "";
    }

    void printed() {
        QFETCH(QString, language);
        // Copies the templates into the workspace so that the FR and AR rows print from their
        // language folders.
        folder_->installTemplates();
        QString problem;
        // The filter runs from yesterday to today on the client table, with no user or key. It
        // keeps three rows: yesterday's insert of BENALI, today's unsigned insert with its Arabic
        // name and address, and Nadia's update of gsm to 0661. When no report comes back, problem
        // receives the reason.
        const std::optional<reports::Report> report = staff::JournalReport(*base_).printed(
            {today.addDays(-1), today, "", "client", ""}, today, &problem);
        QVERIFY2(report, qPrintable(problem));
        const reports::Engine engine(folder_->workspace(), language);
        QString pdf;
        // The data tag names the PDF, so each row writes its own file.
        QCOMPARE(testing::printOnOnePage(engine, *report, folder_->root(),
                                         QString("Journal-%1").arg(QTest::currentDataTag()), &pdf),
                 QString());
        // Runs of whitespace collapse to one space, so text broken across lines in the PDF still
        // matches.
        const QString text = testing::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
        for (const QString& shown :
             {QString("BENALI"), QString("بن علي"), QString("نهج الصومام"), QString("0661"),
              QString("P\\0002"), QString("Nadia"), QString("gsm"), QString("client")})
            QVERIFY2(text.contains(shown), qPrintable(shown + " not in " + text));
        // The booking deletion belongs to another table, so its key must not be printed.
        QVERIFY(!text.contains("16-123-45"));
        // The Arabic lam-alef is no letter to pdftotext.
        QVERIFY(text.contains(language == "AR" ? "سجل التعدي" : "Journal des modifications"));
    }

    // Beyond the limit the print is refused with the count; an empty list has nothing to print.
    void printRefused() {
        // Adds limit − 2 vehicule rows dated today, numbered 1 to limit − 2 by the recursive CTE,
        // with keys V1, V2 and so on. Together with today's three rows, the day then holds limit +
        // 1 rows, one more than allowed.
        testing::execute(
            *base_, QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO journal (quand, qui, tabl, cle, operation, apres) "
                            "SELECT '%2T12:00:00', 'Nadia', 'vehicule', 'V' || i, 0, '{}' FROM n")
                        .arg(staff::JournalReport::limit - 2)
                        .arg(day));
        // Opened after the insert so that the list already counts every row.
        open();
        // Collects the messages print would show, so no dialog blocks the test.
        testing::ScriptedPrompter prompter;
        screen_->print();
        // The refusal carries the count reached, limit + 1.
        QCOMPARE(prompter.texts(),
                 QStringList{staff::JournalReport::tooMany(staff::JournalReport::limit + 1)});
        // Cleared so the next comparison sees only the second print's message.
        prompter.clear();
        screen_->tableChoice()->setCurrentIndex(screen_->tableChoice()->findData("Charge"));
        screen_->print();
        QCOMPARE(prompter.texts(), QStringList{staff::JournalReport::nothingToPrint()});
    }
};

QTEST_MAIN(TestJournalScreen)
#include "test_journal_screen.moc"
