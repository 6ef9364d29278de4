// The contract searches and the return: returns as a table of cases, deleting open and returned contracts,
// open rows painted, hostile text in the search row, "Modifier" keeping the return, the template editor and
// its list of fields, and a rental followed from the client file to the vehicle's return through the real
// screens.
#include "contracts/contract_search_screen.h"
#include "contracts/contract_sheet.h"
#include "contracts/contracts.h"
#include "contracts/opening_dialog.h"
#include "contracts/return_dialog.h"
#include "customers/agency.h"
#include "customers/customer_file_screen.h"
#include "reports/preview_dialog.h"
#include "reports/template_editor.h"
#include "shell/main_window.h"
#include "store/dialect.h"
#include "store/window_model.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"
#include "widgets/record_grid.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

using contracts::ContractDraft;
using contracts::Contracts;
using contracts::ContractSearchScreen;
using contracts::Kind;
using Button = widgets::Prompter::Button;

namespace {

using Typed = QMap<QString, QString>;

// A cell as the grid shows it, without the marks that keep its direction.
QString shown(const QAbstractItemModel* model, int row, int column) {
    // Reads the display role and drops the isolate marks U+2066, U+2068 and U+2069, so a wrapped
    // "23/00001" compares equal to the plain "23/00001" the tests expect.
    return model->data(model->index(row, column))
        .toString()
        .remove(QChar(0x2066))
        .remove(QChar(0x2068))
        .remove(QChar(0x2069));
}

} // namespace

// Each test gets its own workspace, base and scripted prompter from init, and cleanup fails the
// test if the prompter met a question it had no answer for.
class TestContractSearch : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // Owned by the fixture: created in init with a fresh schema and the shared vehicles, customers
    // and company, deleted in cleanup.
    store::Base* base_ = nullptr;
    // Answers are queued with answer() before the click that asks; lastText() gives the last text
    // shown, which the tests compare with the screens' own wording.
    testing::ScriptedPrompter* prompter_ = nullptr;

    // Reads a single stored value, used to check what a screen or dialog wrote after it acted.
    QVariant value(const QString& sql) const { return testing::valueOf(*base_, sql); }
    void run(const QString& sql) const { testing::execute(*base_, sql); }
    // A stored open contract of 16-123-45 (mileage 45 200), 10 to 13 May 2023.
    void rent(const QString& number, const QString& vehicle = "16-123-45",
              const QString& customer = "P\\0001") {
        // Goes through Contracts.open then save rather than inserting rows, so the vehicle is
        // marked out as a real opening does; 2 500 a day over the 3 days from 10 to 13 May bills 7
        // 500.
        ContractDraft draft;
        draft.number = number;
        draft.vehicle = vehicle;
        draft.customer = customer;
        draft.start = QDate(2023, 5, 10);
        draft.end = QDate(2023, 5, 13);
        draft.pricePerDay = 2500;
        draft.placeFrom = "ORAN";
        Contracts contracts(*base_, Kind::Individual);
        // An empty message means the step succeeded; open must succeed before save is tried.
        QCOMPARE(contracts.open(draft).message, QString());
        QCOMPARE(contracts.save(draft).message, QString());
    }
    // Drives the return dialog by the keyboard only, as an agent would, rather than by the
    // validate button.
    void returnThrough(const QString& number, const QString& arrival, const QString& fuel) {
        contracts::ReturnDialog dialog(*base_, Kind::Individual, number);
        testing::ScreenProbe probe;
        probe.setScreen(&dialog);
        dialog.show();
        dialog.activateWindow();
        // The window must be active, or the key presses below would not reach its fields.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        probe.type("arrival", arrival);
        probe.press("arrival");
        // Enter in the arrival mileage must move the focus to the fuel field, or the fuel would be
        // typed into the wrong line.
        QVERIFY(probe.line("fuel")->hasFocus());
        probe.type("fuel", fuel);
        probe.press("fuel");
        probe.press("late"); // Enter in the late amount validates
    }

private slots:
    // Two available vehicles, 16-123-45 at 45 200 km and 05-222-16 at 3 000 km, two customers and
    // one company, which every test may rely on.
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        run("INSERT INTO vehicule (mate, mode, choix, despo, c_kelo_act) VALUES "
            "('16-123-45', 'Renault Symbol', 1, 1, 45200), ('05-222-16', 'Kia Picanto', 1, 1, 3000)");
        run("INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'BENALI', 'AMINE'), "
            "('P\\0002', 'HADJ', 'KARIM')");
        run("INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SONATRACH')");
    }

    // Checked first, while the prompter still exists; the base is deleted before the folder it was
    // opened in.
    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // The search reads its rows, counts them and places a contract by several ways (from the contracts,
    // from the customers or vehicles it names, for many or few matches): each filter gives the same rows
    // every way. A contract whose vehicle was deleted from the register is still listed; one naming no
    // stored customer too (a base from elsewhere), each found by its own columns.
    void everyWayOfReadingAgrees_data() {
        // The rows: 23/00001 16-123-45 for P\0001, 23/00002 05-222-16 for P\0002, 23/00003
        // 05-222-16 for P\0001, 23/00004 09-999-31 for P\0001, 23/00005 16-123-45 for the unknown
        // P\0009, 23/00006 16-123-45 for P\0002.
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<QStringList>("numbers");
        const QStringList all{"23/00001", "23/00002", "23/00003", "23/00004", "23/00005", "23/00006"};
        QTest::newRow("nothing typed") << Typed{} << all;
        // "bén" finds BENALI, so case and accents are ignored; 23/00005 names no stored customer,
        // so no name matches it.
        QTest::newRow("customer") << Typed{{"nom", "bén"}} << QStringList{"23/00001", "23/00003", "23/00004"};
        QTest::newRow("vehicle") << Typed{{"mode", "kia"}} << QStringList{"23/00002", "23/00003"};
        QTest::newRow("customer and vehicle")
            << Typed{{"nom", "ben"}, {"mode", "KIA"}} << QStringList{"23/00003"};
        QTest::newRow("contract only") << Typed{{"lie_deb", "ora"}} << all;
        // KARIM is P\0002, on 23/00002 and 23/00006; both start at ORAN, so the two conditions
        // together keep both.
        QTest::newRow("contract and customer")
            << Typed{{"lie_deb", "oran"}, {"prenom", "karim"}} << QStringList{"23/00002", "23/00006"};
        QTest::newRow("nothing matches") << Typed{{"nom", "zz"}} << QStringList{};
        // An empty filter with a single expected number selects the hand-written condition at the
        // top of the test body.
        QTest::newRow("written by hand") << Typed{} << QStringList{"23/00004"};
    }
    void everyWayOfReadingAgrees() {
        QFETCH(Typed, typed);
        QFETCH(QStringList, numbers);
        // The extra vehicle exists only while the contracts are inserted; it is deleted below so
        // that 23/00004 names a vehicle that is gone.
        run("INSERT INTO vehicule (mate, mode) VALUES ('09-999-31', 'Dacia Logan')");
        const QList<std::pair<QString, QString>> contracts{
            {"16-123-45", "P\\0001"}, {"05-222-16", "P\\0002"}, {"05-222-16", "P\\0001"},
            {"09-999-31", "P\\0001"}, {"16-123-45", "P\\0009"}, {"16-123-45", "P\\0002"}};
        // The number is padded to five digits: i = 0 gives 23/00001, i = 5 gives 23/00006.
        for (int i = 0; i < contracts.size(); ++i)
            run(QString("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, lie_deb, kelo_arr) "
                        "VALUES ('23/%1', '%2', '%3', 'ORAN', 1)")
                    .arg(i + 1, 5, 10, QChar('0'))
                    .arg(contracts[i].first, contracts[i].second));
        run("DELETE FROM vehicule WHERE mate = '09-999-31'"); // 23/00004 loses its vehicle
        const contracts::ContractSearch search(*base_, Kind::Individual);
        // Nothing typed: a condition written by hand, which names no column, instead: the contract that
        // lost its vehicle.
        const store::Filter filter = typed.isEmpty() && numbers.size() == 1
                                         ? store::Filter{"v.mode IS NULL", {}, {}}
                                         : search.filter(typed);
        // Collects cod_cont in the order the query returns it, so order is compared as well as
        // content.
        const auto numbersOf = [](QSqlQuery query) {
            QStringList read;
            while (query.next())
                read << query.value("cod_cont").toString();
            return read;
        };
        // rows and count must agree on the same filter, including the empty result of "nothing
        // matches".
        QCOMPARE(numbersOf(search.rows(filter)), numbers);
        QCOMPARE(search.count(filter), numbers.size());
        // Said to match one row, then a million: the page is read from the customers, then by number.
        QStringList reversed = numbers;
        std::reverse(reversed.begin(), reversed.end());
        // The count the page is told must only change how it reads, never what it returns: 1 and a
        // million give the same rows.
        for (const int told : {1, 1000000}) {
            QCOMPARE(numbersOf(search.page(filter, 0, 100, false, told)), numbers);
            QCOMPARE(numbersOf(search.page(filter, 0, 100, true, told)), reversed);
            // One row from position 1 is the second number; for an empty or one-row list mid gives
            // an empty list.
            QCOMPARE(numbersOf(search.page(filter, 1, 1, false, told)), numbers.mid(1, 1));
        }
        // Pages read from a focused contract, before it, across it and after it, in both orders.
        const int n = int(numbers.size());
        // With n = 6 and start 0, ascending rows 0 and 1 are expected, and descending from
        // position 4 gives the same two rows reversed, since position 4 in reverse order is
        // numbers[1].
        for (int focused = 0; focused < n; ++focused) {
            const store::Anchor anchor{numbers[focused], focused};
            for (int start = 0; start + 2 <= n; ++start) {
                const QStringList expected = numbers.mid(start, 2);
                QCOMPARE(numbersOf(search.page(filter, start, 2, false, n, anchor)), expected);
                QCOMPARE(numbersOf(search.page(filter, n - start - 2, 2, true, n, anchor)),
                         (QStringList{expected[1], expected[0]}));
            }
        }
        // position and standing must both give the index the row had in rows, and standing its
        // total count as well.
        for (int i = 0; i < numbers.size(); ++i) {
            QCOMPARE(search.position(numbers[i], filter, numbers.size()), std::optional<int>(i));
            const store::Standing standing = search.standing(numbers[i], filter);
            QCOMPARE(standing.totals.count, numbers.size());
            QCOMPARE(standing.position, std::optional<int>(i));
        }
        // A number the filter excludes gives -1, a value distinct from an empty optional.
        if (!numbers.contains("23/00005")) {
            QCOMPARE(search.position("23/00005", filter, numbers.size()), std::optional<int>(-1));
            QCOMPARE(search.standing("23/00005", filter).position, std::optional<int>(-1));
        }
    }

    // A long list reads only what it shows: with the newest of 100 000 contracts focused, opening, typing a
    // name and clearing it keep that contract focused, and the grid reads a few pages, never the rows before
    // it.
    void longListKeepsItsFocusByPage() {
        // i runs from 1 to 100 000: i / 100000 is 0 below 100 000, giving 20/00001 to 20/99999,
        // and 100 000 gives 21/00000; odd i go to P\0001, even i to P\0002.
        run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, dat_con, jou_deb, jou_fin, joure, kelo_arr) "
            "SELECT " +
            store::dialect::zeroPadded("20 + i / 100000", 2) + " || '/' || " +
            store::dialect::zeroPadded("i % 100000", 5) +
            ", '16-123-45', CASE WHEN i % 2 = 1 THEN 'P\\0001' ELSE 'P\\0002' END, '2023-05-10', "
            "'2023-05-10', '2023-05-13', 3, 1 FROM n");
        const QString newest = "21/00000"; // 100 000: the greatest number
        // The grid is sized and shown so it has visible rows to read pages for.
        ContractSearchScreen screen(folder_->workspace(), *base_, "FR", Kind::Individual);
        screen.resize(1200, 700);
        screen.show();
        // rowsRead counts the rows the windowed model has fetched, which bounds the reading below.
        auto* model = qobject_cast<store::WindowModel*>(screen.grid()->view()->model());
        QVERIFY(model);
        // Focuses the newest number, which is the last of 100 000 rows in ascending order.
        screen.refresh(newest);
        QCOMPARE(screen.currentNumber(), newest);
        QCOMPARE(screen.grid()->currentRow(), 99999);
        QCOMPARE(screen.grid()->footer(), QString("Nbr :  100000"));
        const qint64 opened = model->rowsRead();
        // Opening on the last row may read at most four pages, far fewer than the 100 000 rows
        // before it.
        QVERIFY2(opened <= 4 * store::WindowModel::pageRows, qPrintable(QString::number(opened)));

        QTest::keyClicks(screen.grid()->filterBox(5),
                         "hadj"); // P\0002: the even numbers, the newest among them
        QCOMPARE(screen.currentNumber(), newest);
        // HADJ is P\0002, the even i: 50 000 rows, and the newest, i = 100 000, is even, so it
        // stays focused as row 49 999.
        QCOMPARE(screen.grid()->currentRow(), 49999);
        QCOMPARE(screen.grid()->footer(), QString("Nbr :  50000"));
        // Clearing the box must put back the full list with the same contract focused on its old
        // row.
        screen.grid()->filterBox(5)->clear();
        QCOMPARE(screen.currentNumber(), newest);
        QCOMPARE(screen.grid()->currentRow(), 99999);
        const qint64 typed = model->rowsRead() - opened;
        // Budget of four pages for each of the four letters typed, the clearing included.
        QVERIFY2(typed <= 4 * 4 * store::WindowModel::pageRows, qPrintable(QString::number(typed)));

        // The first rows are still there, read on their own.
        screen.grid()->setCurrentRow(0);
        // Row 0 is i = 1, far from the pages read near the end, so it has to be fetched on its
        // own.
        QCOMPARE(screen.currentNumber(), QString("20/00001"));
    }

    // The vehicle leaves at 45 200 km in every row; only an arrival at or above it is recorded.
    void returns_data() {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("message"); // empty: recorded
        QTest::addColumn<double>("mileage");  // the vehicle's afterwards
        QTest::addColumn<int>("available");
        QTest::newRow("45 200 to 45 650") << "45650"
                                          << "" << 45650.0 << 1;
        QTest::newRow("not driven") << "45200"
                                    << "" << 45200.0 << 1;
        // 45 100 is below the 45 200 departure, so the return is refused and nothing changes.
        QTest::newRow("below departure") << "45100"
                                         << "Kilométrage arrivé < Kilométrage Demarage" << 45200.0 << 0;
        // A zero arrival is taken as not typed and refused with its own message.
        QTest::newRow("no arrival") << "0"
                                    << "Saiser le Kilométrage Arriver......" << 45200.0 << 0;
    }

    void returns() {
        QFETCH(QString, arrival);
        QFETCH(QString, message);
        QFETCH(double, mileage);
        QFETCH(int, available);
        rent("23/00001");
        // The dialog reads the contract and the vehicle's mileage when it is built.
        contracts::ReturnDialog dialog(*base_, Kind::Individual, "23/00001");
        testing::ScreenProbe probe;
        probe.setScreen(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The departure shown is the vehicle's current mileage, 45 200, read when the contract was
        // rented.
        QCOMPARE(probe.line("departure")->text(), QString("45200"));
        probe.type("arrival", arrival);
        // The difference follows the typed arrival: 45 650 shows 450, 0 shows -45 200.
        QCOMPARE(probe.line("difference")->text(), QString::number(arrival.toLongLong() - 45200));
        probe.type("fuel", "20");
        probe.click("validate");
        QCOMPARE(prompter_->lastText(), message);
        // The dialog closes as accepted only when nothing was said; a refusal keeps it rejected.
        QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(value("SELECT c_kelo_act FROM vehicule WHERE mate = '16-123-45'").toDouble(), mileage);
        // A recorded return makes the vehicle available again; a refused one leaves it out as
        // renting left it.
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), available);
        // On refusal the contract keeps no arrival and no fuel.
        QCOMPARE(value("SELECT kelo_arr FROM CONTRAT_CLI").toDouble(),
                 message.isEmpty() ? arrival.toDouble() : 0.0);
        QCOMPARE(value("SELECT qtt_gaz FROM CONTRAT_CLI").toInt(), message.isEmpty() ? 20 : 0);
    }

    // A second validation moves the mileage by the change of arrival only, and leaves the vehicle as it is.
    void returnValidatedTwice() {
        rent("23/00001");
        returnThrough("23/00001", "45650", "20");
        QCOMPARE(value("SELECT c_kelo_act FROM vehicule WHERE mate = '16-123-45'").toDouble(), 45650.0);
        // The newer contract takes the vehicle out again, so validating the old return a second
        // time must not free it.
        rent("23/00002"); // out again, on a newer contract
        contracts::ReturnDialog dialog(*base_, Kind::Individual, "23/00001");
        testing::ScreenProbe probe;
        probe.setScreen(&dialog);
        // The dialog reopens on the recorded return, without being shown, and loads its arrival
        // and fuel.
        QCOMPARE(probe.line("arrival")->text(), QString("45650"));
        QCOMPARE(probe.line("fuel")->text(), QString("20"));
        probe.type("arrival", "45700");
        probe.click("validate");
        // Only the 50 km change from 45 650 to 45 700 is added, giving 45 700 and not 45 650 plus
        // another run.
        QCOMPARE(value("SELECT c_kelo_act FROM vehicule WHERE mate = '16-123-45'").toDouble(), 45700.0);
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 0);
        QCOMPARE(value("SELECT kelo_arr FROM CONTRAT_CLI WHERE cod_cont = '23/00001'").toDouble(), 45700.0);
    }

    void deleting_data() {
        QTest::addColumn<bool>("returned");
        QTest::newRow("open") << false;
        QTest::newRow("returned, vehicle out again") << true;
    }

    void deleting() {
        QFETCH(bool, returned);
        rent("23/00001");
        // After the return the vehicle is free, which lets 23/00002 rent it again.
        if (returned) {
            QCOMPARE(Contracts(*base_, Kind::Individual).recordReturn("23/00001", 45650, 20, 0).message,
                     QString());
            rent("23/00002");
        }
        ContractSearchScreen screen(folder_->workspace(), *base_, "FR", Kind::Individual);
        testing::ScreenProbe probe;
        probe.setScreen(&screen);
        // The count is shown padded to two digits.
        QCOMPARE(screen.grid()->footer(), QString(returned ? "Nbr :  02" : "Nbr :  01"));
        QCOMPARE(screen.currentNumber(), QString("23/00001"));
        // Cancel on the confirmation must leave every contract stored.
        prompter_->answer(Button::Cancel);
        probe.click("delete");
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI").toInt(), returned ? 2 : 1);
        prompter_->answer(Button::Ok);
        probe.click("delete");
        QCOMPARE(prompter_->lastText(), QString("Voulez vous cette supprimer contrat"));
        QCOMPARE(value("SELECT count(*) FROM CONTRAT_CLI WHERE cod_cont = '23/00001'").toInt(), 0);
        // Deleting the open contract frees its vehicle; deleting the returned one leaves it out,
        // since 23/00002 still holds it.
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), returned ? 0 : 1);
        // The focus moves to the remaining contract, or to no number when the list is empty.
        QCOMPARE(screen.currentNumber(), QString(returned ? "23/00002" : ""));
        if (!returned) { // an empty list says so
            // Both buttons must report the empty list instead of acting on no contract.
            probe.click("delete");
            QCOMPARE(prompter_->lastText(), QString("Pas de enregistrement pour la suppression"));
            probe.click("modify");
            QCOMPARE(prompter_->lastText(),
                     QString("N'a pas d'un contrat enregistré des informations afin de changer"));
        }
    }

    void openRowsArePainted() {
        // Both contracts are rented on different vehicles, and only the first is returned below.
        rent("23/00001");
        rent("23/00002", "05-222-16");
        QCOMPARE(Contracts(*base_, Kind::Individual).recordReturn("23/00001", 45650, 20, 0).message,
                 QString());
        ContractSearchScreen screen(folder_->workspace(), *base_, "FR", Kind::Individual);
        QAbstractItemModel* model = screen.grid()->view()->model();
        // Confirms row 0 is the returned 23/00001 before its background is checked.
        QCOMPARE(shown(model, 0, 0), QString("23/00001"));
        QVERIFY(!model->data(model->index(0, 3), Qt::BackgroundRole).isValid());
        // The open contract, row 1, carries a background colour in column 3; the returned one
        // carries none.
        QCOMPARE(model->data(model->index(1, 3), Qt::BackgroundRole).value<QColor>(), QColor(196, 255, 255));
    }

    // The panel shows the total as billed, not the price × days of today's price; "Montant Location" has
    // its second row, the total.
    void detailShowsTheBilledTotal() {
        rent("23/00001");
        // mon_loc now differs from what was billed, so a total computed as 3 000 × 3 would give 9
        // 000 instead of the stored 7 500.
        run("UPDATE CONTRAT_CLI SET mon_loc = 3000"); // the price changed after the contract was billed
        // A driver with a stored date lets the panel's date format be checked.
        run("INSERT INTO Chauffeur (cod_che, nom_che, dat_per_che) VALUES ('007', 'HADJ', '10/10/2010')");
        run("UPDATE CONTRAT_CLI SET Cod_che = '007'");
        const contracts::ContractSearch search(*base_, Kind::Individual);
        const store::Record detail = search.detail("23/00001");
        QCOMPARE(detail.value("Tot_loc").toDouble(), 7500.0);
        QCOMPARE(detail.value("mon_loc").toDouble(), 3000.0);
        QStringList rows;
        for (const store::Column& line : search.detailLines()) {
            if (line.field == "mon_loc" || line.field == "Tot_loc")
                rows << line.field + " " + line.title();
            else if (line.field == "dat_per_che") // one date format on screen
                QCOMPARE(line.onScreen(detail.value(line.field)), QString("10/10/2010"));
        }
        // Tot_loc appears twice, as the second row under "Montant Location" and again as "Montant
        // total".
        QCOMPARE(rows, QStringList({"mon_loc Montant Location", "Tot_loc Montant Location",
                                    "Tot_loc Montant total"}));
    }

    // What is typed is searched for as it stands: quotes, % and _ included.
    void searchRowTakesTextLiterally_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Column 5 holds the customer name, column 7 the starting place and column 3 the contract
        // date.
        QTest::newRow("name") << 5 << "hadj" << QStringList{"23/00002"};
        QTest::newRow("percent") << 7 << "50%" << QStringList{"23/00002"};
        // Taken as a plain character, "_" matches nothing, since neither starting place contains
        // one.
        QTest::newRow("underscore") << 7 << "_" << QStringList{};
        // The quote and the comment marks are searched for as plain text and match no name.
        QTest::newRow("quote") << 5 << "' OR 1=1 --" << QStringList{};
        // "/2023" matches the date as the grid shows it, not the stored form 2023-05-10.
        QTest::newRow("date as shown") << 3 << "/2023" << QStringList{"23/00001", "23/00002"};
    }

    void searchRowTakesTextLiterally() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        rent("23/00001");
        rent("23/00002", "05-222-16", "P\\0002");
        // Only 23/00002 starts at "ORAN 50%", so the percent search finds it alone.
        run("UPDATE CONTRAT_CLI SET lie_deb = 'ORAN 50%', dat_con = '2023-05-10' WHERE cod_cont = "
            "'23/00002'");
        run("UPDATE CONTRAT_CLI SET dat_con = '2023-05-09' WHERE cod_cont = '23/00001'");
        ContractSearchScreen screen(folder_->workspace(), *base_, "FR", Kind::Individual);
        QTest::keyClicks(screen.grid()->filterBox(column), typed);
        QStringList listed;
        QAbstractItemModel* model = screen.grid()->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            listed << shown(model, row, 0);
        QCOMPARE(listed, found);
        // The footer pads the count to two digits: none found gives "Nbr :  00".
        QCOMPARE(screen.grid()->footer(), QString("Nbr :  %1").arg(found.size(), 2, 10, QChar('0')));
    }

    // "Modifier" brings the contract into its sheet; saving it keeps its return.
    void modifyKeepsTheReturn() {
        rent("23/00001");
        // The return is recorded with 45 650 km, 20 of fuel and 300 as its fourth value, which
        // must all survive the save.
        QCOMPARE(Contracts(*base_, Kind::Individual).recordReturn("23/00001", 45650, 20, 300).message,
                 QString());
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        // The search opens docked in the main window, where "Modifier" replaces it with the sheet.
        window.open(shell::Screen::ClientContractSearch);
        auto* search = qobject_cast<ContractSearchScreen*>(window.dockedScreen());
        QVERIFY(search);
        testing::ScreenProbe probe;
        probe.setScreen(search);
        probe.click("modify");
        auto* sheet = qobject_cast<contracts::ContractSheet*>(window.dockedScreen());
        QVERIFY(sheet);
        probe.setScreen(sheet);
        QVERIFY(!probe.line("jou_fin")->isReadOnly()); // a stored contract's dates can be changed
        probe.type("lie_fin", "ALGER");
        // Queued before the click, since saving asks for confirmation.
        prompter_->answer(Button::Yes);
        probe.click("save");
        QCOMPARE(prompter_->lastText(), QString("Voulez vous enregsitre des données "));
        QCOMPARE(sheet->state(), contracts::ContractSheet::State::Saved);
        QCOMPARE(value("SELECT lie_fin FROM CONTRAT_CLI").toString(), QString("ALGER"));
        // The arrival and the 300 stored as mont_rota come back unchanged after the sheet saved
        // the contract.
        QCOMPARE(value("SELECT kelo_arr FROM CONTRAT_CLI").toDouble(), 45650.0);
        QCOMPARE(value("SELECT mont_rota FROM CONTRAT_CLI").toInt(), 300);
        // The vehicle stays available, as the return left it.
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 1);
    }

    void templateEditor() {
        folder_->installTemplates();
        // A company contract on screen, as the search gives the editor.
        run("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, jou_deb, jou_fin, kelo_dem) VALUES "
            "('23/00001', '05-222-16', 'S\\0001', '2023-05-10', '2023-05-13', 3000)");
        // The company contract is printed as a sample report, which gives the editor its template
        // and data.
        const reports::Report sample = *Contracts(*base_, Kind::Company).printed("23/00001", true, nullptr);
        reports::TemplateEditor editor(folder_->workspace(), "AR", sample);
        testing::ScreenProbe probe;
        probe.setScreen(&editor);
        // "AR" opens the template under etat_Ar, named after the sample's template.
        QCOMPARE(editor.path(), folder_->root() + "/etat_Ar/Contrat_soc.html");
        QCOMPARE(editor.problem(), QString());
        QPlainTextEdit* text = editor.text();
        const QString original = text->toPlainText();

        // A broken template is reported, and saved only when the user insists.
        text->setPlainText(original + "{{#Contrat}}");
        editor.updatePreview();
        QVERIFY(!editor.problem().isEmpty());
        // Refusing to save a broken template must leave the file as it was on disk.
        prompter_->answer(Button::No);
        probe.click("save");
        QVERIFY(prompter_->lastText().startsWith("Ce modèle ne s'imprime plus"));
        QFile file(editor.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), original);
        file.close();

        // A valid change is saved without a question, and the file then holds the added paragraph.
        text->setPlainText(QString(original).replace("</body>", "<p>ESSAI DU MODELE</p></body>"));
        editor.updatePreview();
        QCOMPARE(editor.problem(), QString());
        probe.click("save");
        QCOMPARE(prompter_->lastText(), QString("Le modèle a été enregistré."));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll()).contains("ESSAI DU MODELE"));
        file.close();

        // The built-in layout replaces the text, dropping the saved paragraph from the editor.
        probe.click("builtIn");
        QVERIFY(!text->toPlainText().contains("ESSAI DU MODELE"));
        prompter_->answer(Button::Yes); // leave without saving the built-in layout
        editor.close();
    }

    // The contract's fields, listed by their meaning, go into the text as their exact tag: a value at the
    // cursor, a band around the selection, by the keyboard, the mouse or the button; the preview prints them.
    // The window is named after the template, not its path.
    void templateEditorInsertsTheDocumentsFields_data() {
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("moreOften");
        QTest::newRow("a value, by Enter") << "Nom de l'entreprise"
                                           << ""
                                           << "enter"
                                           << "{{Contrat.nom_soc}}"
                                           << "SONATRACH" << 1;
        // The sample has no photo, so the inserted picture adds no "ESSAI" to the preview.
        QTest::newRow("a picture, by a double-click")
            << "Photo du véhicule"
            << ""
            << "double-click"
            << "{{#Contrat.PHOTO}}<img src=\"{{Contrat.PHOTO}}\" height=\"80\">{{/Contrat.PHOTO}}"
            << "ESSAI" << 0;
        // No driver on this contract: the band repeats its part zero times.
        QTest::newRow("a band, by the button") << "Chauffeur"
                                               << "ESSAI"
                                               << "button"
                                               << "{{#Cheff}}ESSAI{{/Cheff}}"
                                               << "ESSAI" << -1;
    }

    // Each row places the cursor or a selection on the added "ESSAI" paragraph, inserts one field
    // and compares text and preview.
    void templateEditorInsertsTheDocumentsFields() {
        QFETCH(QString, meaning);
        QFETCH(QString, selected);
        QFETCH(QString, how);
        QFETCH(QString, inserted);
        QFETCH(QString, printed);
        QFETCH(int, moreOften);
        folder_->installTemplates();
        run("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, jou_deb, jou_fin, kelo_dem) VALUES "
            "('23/00001', '05-222-16', 'S\\0001', '2023-05-10', '2023-05-13', 3000)");
        const reports::Report sample = *Contracts(*base_, Kind::Company).printed("23/00001", true, nullptr);
        reports::TemplateEditor editor(folder_->workspace(), "FR", sample);
        QVERIFY(editor.windowTitle().contains("Contrat_soc"));
        QVERIFY(!editor.windowTitle().contains(folder_->root()));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        QPlainTextEdit* text = editor.text();
        // A known paragraph gives the insertion a place and the preview a text to count.
        const QString before = QString(text->toPlainText()).replace("</body>", "<p>ESSAI</p></body>");
        text->setPlainText(before);
        editor.updatePreview();
        QCOMPARE(editor.problem(), QString());
        // Counted before inserting, so the check below sees only the change the insertion made.
        const int printedBefore = int(editor.document()->text().toPlainText().count(printed));
        const int at = int(before.indexOf("ESSAI"));
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(at);
        // With an empty selection both positions are the same, leaving a plain cursor before
        // "ESSAI".
        cursor.setPosition(at + int(selected.size()), QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);

        QTreeWidget* fields = editor.fields();
        // Fields are found by their meaning anywhere in the tree, and a missing one fails with its
        // name.
        const QList<QTreeWidgetItem*> found =
            fields->findItems(meaning, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(meaning));
        QTreeWidgetItem* item = found.first();
        fields->setCurrentItem(item);
        fields->scrollToItem(item);
        if (how == "enter") {
            fields->setFocus();
            QTest::keyClick(fields, Qt::Key_Return);
        } else if (how == "double-click") {
            // The press that comes before the double-click, as a mouse gives it.
            const QPoint point = fields->visualItemRect(item).center();
            QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(fields->viewport(), Qt::LeftButton, {}, point);
        } else {
            testing::ScreenProbe probe;
            probe.setScreen(&editor);
            probe.click("insertField");
        }
        // The selection, if any, is replaced by the tag: the text before it, the tag, and the rest
        // from its end.
        QCOMPARE(text->toPlainText(), before.left(at) + inserted + before.mid(at + selected.size()));
        // The focus goes back to the text, so typing can go on at once.
        QVERIFY(text->hasFocus());

        editor.updatePreview();
        QCOMPARE(editor.problem(), QString());
        // With no driver the band repeats zero times, so wrapping "ESSAI" in it prints it once
        // fewer, the -1 of that row.
        QCOMPARE(int(editor.document()->text().toPlainText().count(printed)), printedBefore + moreOften);
        prompter_->answer(Button::Yes); // leave without saving
        editor.close();
    }

    // A template the editor could only show in part (and would save cut) is refused before anything shows,
    // with the limit named; so is a file that is no regular file.
    void templateEditorRefusesWhatItCannotHold_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("over 2 MB") << "big"
                                   << "taille supérieure à 2 Mo";
        QTest::newRow("a FIFO") << "fifo"
                                << "ce n'est pas un fichier ordinaire";
    }

    void templateEditorRefusesWhatItCannotHold() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        folder_->installTemplates();
        // The French contract template is removed and replaced by something the editor must
        // refuse.
        const QString path = folder_->workspace().frenchReports() + "/Contrat.html";
        QVERIFY(QFile::remove(path));
        if (kind == "big") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Three megabytes of spaces put the file above the 2 MB limit named in the message.
            file.write("<html><body>" + QByteArray(3 * 1024 * 1024, ' ') + "</body></html>");
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        reports::Report sample;
        sample.templateName = "Contrat";
        QWidget parent;
        // The static edit checks the file before building an editor, so refusing leaves no editor
        // child on the parent.
        reports::TemplateEditor::edit(folder_->workspace(), "FR", sample, &parent);
        QVERIFY2(prompter_->lastText().startsWith("Ce modèle ne peut pas être modifié ici : "),
                 qPrintable(prompter_->lastText()));
        QVERIFY2(prompter_->lastText().contains(said), qPrintable(prompter_->lastText()));
        QVERIFY(parent.findChildren<reports::TemplateEditor*>().isEmpty());
    }

    // A rental from the client file to the vehicle's return, through the screens the agency uses.
    void rentalEndToEnd() {
        folder_->installTemplates();
        // The agency's name and place are stored first, so the contract can be printed.
        QCOMPARE(customers::Agency(*base_).save({{"nom_com", "SAHEL AUTO"}, {"WILAYA", "ORAN"}}).message,
                 QString());
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        testing::ScreenProbe probe;

        window.open(shell::Screen::ClientFile);
        auto* file = qobject_cast<customers::CustomerFileScreen*>(window.dockedScreen());
        QVERIFY(file);
        // The handler is set before the call that opens the modal, since that call blocks until
        // the dialog closes.
        testing::whileModal([&](QWidget* modal) {
            testing::ScreenProbe dialog;
            dialog.setScreen(modal);
            auto* vehicles = dialog.find<QComboBox>("vehicle");
            vehicles->setCurrentIndex(vehicles->findData("16-123-45"));
            // The date is typed as digits, 10 May 2023, and the rental runs 3 days.
            dialog.type("start", "10052023");
            dialog.type("days", "3");
            dialog.click("validate");
        });
        file->createContract();
        auto* sheet = qobject_cast<contracts::ContractSheet*>(window.dockedScreen());
        QVERIFY(sheet);
        probe.setScreen(sheet);
        probe.type("mon_loc", "2500");
        // 2 500 a day over 3 days, shown with separators and two decimals.
        QCOMPARE(probe.line("Tot_loc")->text(), QString("7,500.00"));
        prompter_->answer(Button::Yes);
        probe.click("save");
        // The sheet gives the number the contract got, used to find it in print and in the search.
        const QString number = sheet->draft().number;
        QCOMPARE(value("SELECT Tot_loc FROM CONTRAT_CLI").toDouble(), 7500.0);
        // Saving takes the vehicle out of the available ones.
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 0);
        QString printed;
        testing::whileModal([&](QWidget* modal) {
            printed = qobject_cast<reports::PreviewDialog*>(modal)->document().text().toPlainText();
        });
        // Printing opens the preview modal, whose text the handler above keeps.
        sheet->print(false);
        QVERIFY2(printed.contains(number) && printed.contains("BENALI"), qPrintable(printed));
        probe.click("quit");
        // Quitting the sheet brings back the dashboard, which may take a turn of the event loop.
        QTRY_VERIFY(window.isDashboardShown());

        window.open(shell::Screen::ClientContractSearch);
        auto* search = qobject_cast<ContractSearchScreen*>(window.dockedScreen());
        QVERIFY(search);
        // The new contract is the only one, and the search opens focused on it.
        QCOMPARE(search->currentNumber(), number);
        // The return dialog is the modal opened by the double-click on the row below.
        testing::whileModal([&](QWidget* modal) {
            testing::ScreenProbe dialog;
            dialog.setScreen(modal);
            dialog.type("arrival", "45650");
            dialog.type("fuel", "20");
            dialog.click("validate");
        });
        QTableView* view = search->grid()->view();
        const QPoint cell = view->visualRect(view->model()->index(0, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell); // an item view takes a press first
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(search->currentNumber(), number);
        // The return went through: arrival stored, vehicle mileage moved and the vehicle
        // available.
        QCOMPARE(value("SELECT kelo_arr FROM CONTRAT_CLI").toDouble(), 45650.0);
        QCOMPARE(value("SELECT c_kelo_act FROM vehicule WHERE mate = '16-123-45'").toDouble(), 45650.0);
        QCOMPARE(value("SELECT despo FROM vehicule WHERE mate = '16-123-45'").toInt(), 1);
        // The returned contract is no longer painted as open.
        QVERIFY(!view->model()->data(view->model()->index(0, 0), Qt::BackgroundRole).isValid());

        // The vehicle is offered to the next contract again.
        contracts::OpeningDialog next(*base_, Kind::Individual, "P\\0002");
        // The vehicle is listed again when another customer opens a contract.
        QVERIFY(next.findChild<QComboBox*>("vehicle")->findData("16-123-45") >= 0);
    }
};

// Builds the test runner for the fixture, with the application object its widgets need.
QTEST_MAIN(TestContractSearch)
#include "test_contract_search.moc"
