// Bookings: the overlap rule they share with contracts, their add / change / cancel, the contract that takes
// a booking's place, the opening dialog's refusal of a vehicle booked by another, and the planning board's
// data (the fleet's lines by filter, the bars of a window of days) and the board as printed.
#include "contracts/contract_sheet.h"
#include "contracts/contracts.h"
#include "contracts/opening_dialog.h"
#include "contracts/planning.h"
#include "contracts/planning_screen.h"
#include "contracts/reservation_dialog.h"
#include "contracts/reservations.h"
#include "customers/agency.h"
#include "reports/report.h"
#include "shell/main_window.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QComboBox>

#include <QtTest>

using contracts::Planning;
using contracts::PlanningBar;
using contracts::Reservation;
using contracts::Reservations;

// Registers the enum with Qt's meta-type system so the boardLines data table can hold
// Planning::State in a column and QFETCH can read it back.
Q_DECLARE_METATYPE(Planning::State)

class TestReservations : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // The store each test row works on: init opens a new one and cleanup deletes it, so no row
    // sees another row's inserts or deletions.
    store::Base* base_ = nullptr;
    // Holds the answers a test scripts ahead of a question. Cleanup fails the row if any question
    // reached it without a scripted answer.
    testing::ScriptedPrompter* prompter_ = nullptr;
    // A fixed Tuesday: every rule that depends on "today" (overdue contracts, the board's first
    // Sunday, today's mark) is pinned here. The opening-dialog test is the exception and uses the
    // real clock.
    const QDate today_{2026, 3, 10};

    // Both helpers run raw SQL against base_. count reads the first value of the result as an int,
    // which is how every check below measures stored rows.
    void run(const QString& sql) const { testing::execute(*base_, sql); }
    int count(const QString& sql) const { return testing::valueOf(*base_, sql).toInt(); }
    // Each call builds a fresh Reservations on the same base with today set to today_. A test can
    // therefore call it more than once and always reads the current table.
    Reservations reservations() const {
        Reservations r(*base_);
        r.setToday(today_);
        return r;
    }

private slots:
    // Rebuilt before every row: three vehicles, two customers, one company, one booking of the
    // Symbol (20–25 March, by P\0002), two individual contracts and one company contract. The
    // company contract reuses number 26/00001 in its own table.
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // Opens a new base inside folder_. That is why cleanup must delete base_ before folder_.
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        // The Dacia's registration is 13 characters long. The overlaps table relies on that length
        // to get the "more than 12 characters" refusal.
        run("INSERT INTO vehicule (mate, mode, choix, despo) VALUES ('16-123-45', 'Renault Symbol', 1, 1), "
            "('31-777-16', 'Peugeot 208', 1, 0), ('AB-123-456789', 'Dacia Logan', 1, 1)");
        // The doubled backslash in C++ leaves a single backslash in the stored code, which is how
        // every code in this file is written.
        run("INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'BENALI', 'AMINE'), "
            "('P\\0002', 'HADJ', 'SARA')");
        run("INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SONATRACH')");
        // The one booking every overlap case below is measured against.
        run("INSERT INTO reservation (mate, cod_cli, dat_res, dat_fin) VALUES "
            "('16-123-45', 'P\\0002', '2026-03-20', '2026-03-25')");
        // Returned early in March; out to a company in April; the Peugeot overdue since the 8th.
        run("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, jou_deb, jou_fin, kelo_arr) VALUES "
            "('26/00001', '16-123-45', 'P\\0001', '2026-03-01', '2026-03-05', 5000), "
            "('26/00002', '31-777-16', 'P\\0001', '2026-03-02', '2026-03-08', NULL)");
        // The tests below treat this company contract as still out, while the individual one with
        // 5000 counts as returned.
        run("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, jou_deb, jou_fin, kelo_arr) VALUES "
            "('26/00001', '16-123-45', 'S\\0001', '2026-04-01', '2026-04-10', 0)");
    }

    // Runs after every row, data rows included. The prompter check comes first so a stray question
    // fails the row before anything is freed.
    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Each row tries one add. An empty refusal means the booking must be stored, which overlaps
    // checks by counting one more row.
    void overlaps_data() {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("refusal"); // empty: stored
        const QString symbol = "16-123-45";
        const QString booked = "Le véhicule 16-123-45 est déjà réservé du 20/03/2026 au 25/03/2026 par HADJ "
                               "SARA (P\\0002).";
        // The boundary day is shared. Leaving on the 25th, the day the booking comes back, is
        // accepted, and so is coming back on the 20th, the day it leaves.
        QTest::newRow("leaves the day the booking is back")
            << symbol << "P\\0001" << QDate(2026, 3, 25) << QDate(2026, 3, 28) << "";
        QTest::newRow("back the day the booking leaves")
            << symbol << "P\\0001" << QDate(2026, 3, 15) << QDate(2026, 3, 20) << "";
        // Any shared night is refused. 21–23 lies inside 20–25, and 18–27 covers it whole.
        QTest::newRow("inside a booking")
            << symbol << "P\\0001" << QDate(2026, 3, 21) << QDate(2026, 3, 23) << booked;
        QTest::newRow("around a booking")
            << symbol << "S\\0001" << QDate(2026, 3, 18) << QDate(2026, 3, 27) << booked;
        // Unlike reservedByAnother below, add refuses the booking's own customer too. A second
        // booking by P\0002 over 22–24 still collides with the first.
        QTest::newRow("the same customer twice")
            << symbol << "P\\0002" << QDate(2026, 3, 22) << QDate(2026, 3, 24) << booked;
        // 2–4 March lies inside contract 26/00001 (1–5 March), yet it is accepted because that
        // contract counts as returned.
        QTest::newRow("over a returned contract")
            << symbol << "P\\0002" << QDate(2026, 3, 2) << QDate(2026, 3, 4) << "";
        QTest::newRow("inside an open company contract")
            << symbol << "P\\0001" << QDate(2026, 4, 5) << QDate(2026, 4, 7)
            << "Le véhicule 16-123-45 est loué du 01/04/2026 au 10/04/2026 : contrat entreprise N° 26/00001 "
               "de SONATRACH (S\\0001).";
        // The company contract runs to 10 April. Leaving on the 10th only touches it and is
        // accepted.
        QTest::newRow("the day an open contract is back")
            << symbol << "P\\0001" << QDate(2026, 4, 10) << QDate(2026, 4, 12) << "";
        // The Peugeot's contract ended on 8 March but is still open. It is treated as holding the
        // vehicle through today (the 10th), so 10–12 is refused while 11–12 is accepted.
        QTest::newRow("today, the vehicle of an overdue contract")
            << "31-777-16"
            << "P\\0002" << QDate(2026, 3, 10) << QDate(2026, 3, 12)
            << "Le véhicule 31-777-16 est loué du 02/03/2026 au 08/03/2026 : contrat N° 26/00002 de BENALI "
               "AMINE (P\\0001).";
        QTest::newRow("tomorrow, the vehicle of an overdue contract")
            << "31-777-16"
            << "P\\0002" << QDate(2026, 3, 11) << QDate(2026, 3, 12) << "";
        // A booking whose last day equals its first has no night and is refused as a date error.
        QTest::newRow("back the day it leaves")
            << symbol << "P\\0001" << QDate(2026, 3, 12) << QDate(2026, 3, 12)
            << "Il ya une erreur dans la date de reservation";
        // "AB-123-456789" has 13 characters, one more than the 12 the message names.
        QTest::newRow("a registration the bookings cannot keep")
            << "AB-123-456789"
            << "P\\0001" << QDate(2026, 3, 12) << QDate(2026, 3, 14)
            << "L'immatricule AB-123-456789 a plus de 12 caractères : ce véhicule ne peut pas être réservé.";
        // P\0099 matches neither a customer nor a company, so the booking is refused before any
        // overlap check.
        QTest::newRow("no such customer") << symbol << "P\\0099" << QDate(2026, 3, 12) << QDate(2026, 3, 14)
                                          << "Aucun client ni entreprise ne porte le N° P\\0099.";
    }

    // Checks both the returned message and the row count, so a refusal that still stored a row
    // would fail.
    void overlaps() {
        QFETCH(QString, vehicle);
        QFETCH(QString, customer);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, refusal);
        const int before = count("SELECT count(*) FROM reservation");
        Reservations r = reservations();
        QCOMPARE(r.add({vehicle, customer, first, last, {}}).message, refusal);
        QCOMPARE(count("SELECT count(*) FROM reservation"), before + (refusal.isEmpty() ? 1 : 0));
    }

    // Lengthening 20–25 to 20–28 would collide with the booking itself if change did not leave the
    // old booking out of the overlap check.
    void aChangedBookingIsNotInItsOwnWay() {
        Reservations r = reservations();
        const std::optional<Reservation> booked = r.find("16-123-45", QDate(2026, 3, 20));
        QVERIFY(booked);
        QCOMPARE(booked->customerName, QString("HADJ SARA"));
        Reservation longer = *booked;
        longer.last = QDate(2026, 3, 28);
        // The note taken on the telephone goes with the booking; one too long is refused, naming the limit.
        longer.note = QString(101, QChar(0x0628));
        QCOMPARE(r.change(*booked, longer).message,
                 QString("La note d'une réservation compte au plus 100 caractères."));
        longer.note = "سيارة بمقعد طفل · siège enfant";
        QCOMPARE(r.change(*booked, longer).message, QString());
        QCOMPARE(count("SELECT count(*) FROM reservation WHERE dat_fin = '2026-03-28'"), 1);
        QCOMPARE(r.find("16-123-45", QDate(2026, 3, 20))->note, longer.note);
        // Moved onto the company's contract: refused, and the booking stays as it was.
        Reservation moved = longer;
        // 2–4 April falls inside the company contract (1–10 April). The refusal must name
        // 26/00001, and the row must stay on 20 March.
        moved.first = QDate(2026, 4, 2);
        moved.last = QDate(2026, 4, 4);
        QVERIFY(r.change(longer, moved).message.contains("26/00001"));
        QCOMPARE(count("SELECT count(*) FROM reservation WHERE dat_res = '2026-03-20'"), 1);
        // Once the booking is cancelled, change on it reports that it no longer exists instead of
        // storing a new row.
        QCOMPARE(r.cancel(longer).message, QString());
        QCOMPARE(count("SELECT count(*) FROM reservation"), 0);
        QCOMPARE(r.change(longer, moved).message, QString("Cette réservation n'existe plus."));
    }

    // Only bookings held by someone other than the given customer count. P\0002's own 20–25
    // booking returns nothing for P\0002, but is returned, with its customer, when P\0001 asks.
    void aContractStepsAroundOthersBookingsOnly() {
        Reservations r = reservations();
        QVERIFY(!r.reservedByAnother("16-123-45", QDate(2026, 3, 21), QDate(2026, 3, 22), "P\\0002"));
        const auto other =
            r.reservedByAnother("16-123-45", QDate(2026, 3, 21), QDate(2026, 3, 22), "P\\0001");
        QVERIFY(other);
        QCOMPARE(other->customer, QString("P\\0002"));
    }

    // cancelBooking asks first. A scripted No leaves the row and returns false, and the question's
    // text names the vehicle and both days. A Yes deletes the row.
    void theDialogAsksBeforeCancelling() {
        const Reservation booked = *reservations().find("16-123-45", QDate(2026, 3, 20));
        contracts::ReservationDialog dialog(*base_, booked, true);
        prompter_->answer(widgets::Prompter::Button::No);
        QVERIFY(!dialog.cancelBooking());
        QCOMPARE(prompter_->lastText(),
                 QString("Annuler la réservation du véhicule 16-123-45 du 20/03/2026 au "
                         "25/03/2026 ?"));
        QCOMPARE(count("SELECT count(*) FROM reservation"), 1);
        prompter_->answer(widgets::Prompter::Button::Yes);
        QVERIFY(dialog.cancelBooking());
        QCOMPARE(count("SELECT count(*) FROM reservation"), 0);
    }

    // The second row makes DELETE on reservation fail. Saving must then store nothing at all:
    // neither the contract nor the vehicle change.
    void theContractTakesTheBookingsPlace_data() {
        QTest::addColumn<bool>("deleteFails");
        QTest::newRow("both stored") << false;
        QTest::newRow("neither when the booking cannot go") << true;
    }

    void theContractTakesTheBookingsPlace() {
        QFETCH(bool, deleteFails);
        if (deleteFails)
            QVERIFY(testing::refuseWrites(*base_, "reservation", "DELETE"));
        // bookedVehicle and bookedFirst name the booking this contract replaces: the Symbol's
        // booking starting 20 March.
        contracts::ContractDraft draft;
        draft.number = "26/00010";
        draft.vehicle = "16-123-45";
        draft.customer = "P\\0002";
        draft.start = QDate(2026, 3, 20);
        draft.end = QDate(2026, 3, 25);
        draft.contractDate = draft.start;
        draft.pricePerDay = 3000;
        draft.bookedVehicle = "16-123-45";
        draft.bookedFirst = QDate(2026, 3, 20);
        contracts::Contracts contracts(*base_, contracts::Kind::Individual);
        // save returns an empty string on success and a message on failure.
        QCOMPARE(contracts.save(draft).isEmpty(), !deleteFails);
        QCOMPARE(count("SELECT count(*) FROM CONTRAT_CLI WHERE cod_cont = '26/00010'"), deleteFails ? 0 : 1);
        QCOMPARE(count("SELECT count(*) FROM reservation"), deleteFails ? 1 : 0);
        // Storing the contract moves the Symbol's despo off 1. When the save fails it stays 1,
        // showing the vehicle update was undone with the rest.
        QCOMPARE(count("SELECT count(*) FROM vehicule WHERE mate = '16-123-45' AND despo = 1"),
                 deleteFails ? 1 : 0);
    }

    // From the planning, "Contrat" on a booking: the opening dialog comes filled, the sheet follows, and
    // storing the contract takes the booking away.
    void fromABookingToItsContract() {
        // Runs the whole path through the main window: planning screen, opening dialog, then
        // contract sheet.
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        window.open(shell::Screen::Planning);
        auto* planning = qobject_cast<contracts::PlanningScreen*>(window.dockedScreen());
        QVERIFY(planning);
        // The handler is installed before the signal is emitted, so it is in place when the
        // opening dialog shows modally. It checks the dialog came filled from the booking, then
        // validates it.
        testing::whileModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<contracts::OpeningDialog*>(modal);
            QVERIFY(dialog);
            testing::ScreenProbe probe(dialog);
            QCOMPARE(probe.find<QComboBox>("vehicle")->currentData().toString(), QString("16-123-45"));
            QCOMPARE(probe.text("start"), QString("20/03/2026"));
            QCOMPARE(probe.text("end"), QString("25/03/2026"));
            probe.click("validate");
        });
        emit planning->bookingToContract(*reservations().find("16-123-45", QDate(2026, 3, 20)));
        // Polls until the sheet is docked, because it replaces the planning only after the dialog
        // closes.
        QTRY_VERIFY(qobject_cast<contracts::ContractSheet*>(window.dockedScreen()));
        auto* sheet = qobject_cast<contracts::ContractSheet*>(window.dockedScreen());
        QCOMPARE(sheet->draft().customer, QString("P\\0002"));
        // The booking is still there while the contract is only a draft on the sheet.
        QCOMPARE(count("SELECT count(*) FROM reservation"), 1);
        testing::ScreenProbe probe(sheet);
        probe.type("mon_loc", "3000");
        // Saving asks one question. Without this Yes, cleanup would count it as unexpected.
        prompter_->answer(widgets::Prompter::Button::Yes);
        probe.click("save");
        QCOMPARE(sheet->state(), contracts::ContractSheet::State::Saved);
        QCOMPARE(count("SELECT count(*) FROM reservation"), 0);
        QCOMPARE(
            count("SELECT count(*) FROM CONTRAT_CLI WHERE mate = '16-123-45' AND cod_cli = 'P\\0002' AND "
                  "jou_deb = '2026-03-20'"),
            1);
    }

    void theOpeningDialogRefusesAVehicleBookedByAnother_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another customer") << "P\\0001"
                                          << "Le véhicule 16-123-45 est déjà réservé du 20/03/2026 au "
                                             "25/03/2026 par HADJ SARA (P\\0002).";
        QTest::newRow("the one who booked it") << "P\\0002"
                                               << "";
    }

    // This test uses the real clock because the vehicle list marks bookings that start from
    // tomorrow on. A P\0002 booking from tomorrow to two days later makes the Symbol's entry show
    // "réservé le" and that date, while the unbooked Dacia shows its model alone.
    void theOpeningDialogRefusesAVehicleBookedByAnother() {
        QFETCH(QString, customer);
        QFETCH(QString, refusal);
        // Booked to leave tomorrow too: marked in the list of vehicles.
        const QDate tomorrow = QDate::currentDate().addDays(1);
        run(QString(
                "INSERT INTO reservation (mate, cod_cli, dat_res, dat_fin) VALUES ('16-123-45', 'P\\0002', "
                "'%1', '%2')")
                .arg(tomorrow.toString(Qt::ISODate), tomorrow.addDays(2).toString(Qt::ISODate)));
        contracts::OpeningDialog dialog(*base_, contracts::Kind::Individual, customer);
        testing::ScreenProbe probe(&dialog);
        auto* vehicles = probe.find<QComboBox>("vehicle");
        const int symbol = vehicles->findData("16-123-45");
        QCOMPARE(vehicles->itemText(symbol),
                 QString("Renault Symbol — réservé le %1").arg(tomorrow.toString("dd/MM/yyyy")));
        QCOMPARE(vehicles->itemText(vehicles->findData("AB-123-456789")), QString("Dacia Logan"));
        // Presets 21–23 March, which overlaps HADJ SARA's 20–25 booking. P\0001 gets the refusal
        // and the dialog is not accepted. P\0002, who holds the booking, is accepted with no
        // message.
        dialog.takeBooking("16-123-45", QDate(2026, 3, 21), QDate(2026, 3, 23));
        dialog.validate();
        // When nothing was shown, the comparison uses an empty text so it matches the empty
        // refusal.
        QCOMPARE(prompter_->messages().isEmpty() ? QString() : prompter_->lastText(), refusal);
        QCOMPARE(dialog.result() == QDialog::Accepted, refusal.isEmpty());
    }

    void theBoardFindsWhatItDraws_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("French") << Qt::LeftToRight;
        QTest::newRow("Arabic, mirrored") << Qt::RightToLeft;
    }

    // Runs once left to right and once mirrored. pointOf turns a row and a date into a screen
    // point, so the same hit tests must work in both directions.
    void theBoardFindsWhatItDraws() {
        QFETCH(Qt::LayoutDirection, direction);
        contracts::PlanningScreen screen(*base_);
        screen.setLayoutDirection(direction);
        screen.resize(1200, 600);
        screen.setToday(today_);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        contracts::PlanningBoard* board = screen.board();
        // Today is Tuesday 10 March, so the window opens two days earlier, on Sunday 8 March.
        QCOMPARE(board->from(), QDate(2026, 3, 8)); // the Sunday of today's week
        QCOMPARE(board->rows().size(), 3);
        QCOMPARE(board->rows().at(0).vehicle, QString("16-123-45"));
        // Inside the booking's days, the booking; the day it leaves, half a day is still free.
        const PlanningBar* bar = board->barAt(board->pointOf(0, QDate(2026, 3, 22)));
        QVERIFY(bar);
        QCOMPARE(bar->customer, QString("P\\0002"));
        QVERIFY(!board->barAt(board->pointOf(0, QDate(2026, 3, 19))));
        QCOMPARE(board->barAt(board->pointOf(1, QDate(2026, 3, 9)))->number, QString("26/00002"));
        // A week on, the booking's days are read again with the new window.
        screen.moveBy(1);
        QCOMPARE(board->from(), QDate(2026, 3, 15));
        QVERIFY(board->barAt(board->pointOf(0, QDate(2026, 3, 22))));
    }

    // Each row gives a model text, a state and a day, and lists the registrations the board should
    // show, in order.
    void boardLines_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<Planning::State>("state");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("vehicles");
        QTest::newRow("every vehicle") << "" << Planning::State::All << QDate()
                                       << QStringList{"16-123-45", "31-777-16", "AB-123-456789"};
        // Lowercase "peugeot" still finds "Peugeot 208".
        QTest::newRow("by model, as searches fold it")
            << "peugeot" << Planning::State::All << QDate() << QStringList{"31-777-16"};
        // 3 April lies inside the company contract (1–10 April), so only the Symbol is out.
        QTest::newRow("out on a contract's day")
            << "" << Planning::State::Out << QDate(2026, 4, 3) << QStringList{"16-123-45"};
        // On 10 April the company contract is back, so all three count as free, the Peugeot
        // included.
        QTest::newRow("free the day a contract is back")
            << "" << Planning::State::Free << QDate(2026, 4, 10)
            << QStringList{"16-123-45", "31-777-16", "AB-123-456789"};
        // On today, 10 March, the overdue Peugeot still counts as out.
        QTest::newRow("out today on an overdue contract")
            << "" << Planning::State::Out << QDate(2026, 3, 10) << QStringList{"31-777-16"};
        QTest::newRow("free today") << "" << Planning::State::Free << QDate(2026, 3, 10)
                                    << QStringList{"16-123-45", "AB-123-456789"};
    }

    void boardLines() {
        QFETCH(QString, model);
        QFETCH(Planning::State, state);
        QFETCH(QDate, day);
        QFETCH(QStringList, vehicles);
        Planning planning(*base_);
        planning.setToday(today_);
        QStringList found;
        // The filter is passed as {model, state, day}. The All rows pass an empty model and an
        // invalid date.
        for (const contracts::PlanningRow& row : planning.vehicles({model, state, day}))
            found << row.vehicle;
        QCOMPARE(found, vehicles);
    }

    // In the window 9 March to 5 April, the returned contract (1–5 March) ends before the window
    // and is left out. The company bar keeps its full 1–10 April even though it runs past the
    // window. The overdue Peugeot bar is drawn from 2 March to today, the 10th, instead of to its
    // end on the 8th.
    void boardBars() {
        Planning planning(*base_);
        planning.setToday(today_);
        // Four weeks from 9 March: the booking, the company's contract, the overdue one drawn up to today;
        // the contract back on the 5th is before the window.
        QStringList found;
        for (const PlanningBar& bar : planning.bars(QDate(2026, 3, 9), QDate(2026, 4, 5)))
            found << QString("%1 %2 %3..%4 %5%6")
                         .arg(bar.vehicle, bar.label(), bar.first.toString(Qt::ISODate),
                              bar.last.toString(Qt::ISODate))
                         .arg(bar.returned ? "returned" : "open")
                         .arg(bar.overdue ? " overdue" : "");
        // Sorted because the order bars() returns them in is not part of the check.
        found.sort();
        QCOMPARE(found, (QStringList{
                            "16-123-45 26/00001 SONATRACH 2026-04-01..2026-04-10 open",
                            "16-123-45 HADJ SARA 2026-03-20..2026-03-25 open",
                            "31-777-16 26/00002 BENALI AMINE 2026-03-02..2026-03-10 open overdue",
                        }));
        // A window that reaches the returned contract shows it as returned.
        const QList<PlanningBar> march = planning.bars(QDate(2026, 2, 23), QDate(2026, 3, 2));
        QCOMPARE(march.size(), 2);
        for (const PlanningBar& bar : march)
            QCOMPARE(bar.returned, bar.vehicle == "16-123-45");
    }

    // The four weeks in sight as printed: a holding's days in one cell (a contract's until the day before it
    // is back, an overdue one through today), today marked; from each language's folder and as built in, on
    // one landscape page with every tag filled.
    void printedPlanning_data() {
        // One row per language folder plus an empty language, whose tag reads "built-in".
        QTest::addColumn<QString>("language");
        for (const char* language : {"FR", "AR", ""})
            QTest::newRow(*language ? language : "built-in") << QString(language);
    }

    void printedPlanning() {
        QFETCH(QString, language);
        // The agency name is stored first so the printed header has it. The PDF check below looks
        // for it.
        QCOMPARE(customers::Agency(*base_).save({{"nom_com", "SAHEL AUTO"}}).message, QString());
        contracts::PlanningScreen screen(folder_->workspace(), *base_, language);
        screen.setToday(today_);
        const reports::Report report = screen.printed();
        // Each Vehicules entry is one vehicle line. Its "Cases" list holds cells, each with a
        // width "nb", a text "txt" and a today flag "auj".
        const reports::Report::Dataset vehicles = report.datasets.value("Vehicules");
        QCOMPARE(vehicles.size(), 3);
        const auto cellsOf = [&](int row) {
            QStringList cells;
            for (const QVariant& cell : vehicles.at(row).value("Cases").toList())
                cells << QString("%1:%2")
                             .arg(cell.toMap().value("nb").toInt())
                             .arg(cell.toMap().value("txt").toString());
            return cells;
        };
        // From Sunday 8 March to Saturday 4 April.
        QStringList symbol(12, "1:");
        symbol << "5:R" << QStringList(7, "1:") << "4:26/00001";
        QCOMPARE(cellsOf(0), symbol);
        // Peugeot: the overdue contract takes 8, 9 and 10 March (through today) in one 3-day cell,
        // then 25 single days (11 March–4 April). 3+25 = 28.
        QStringList peugeot{"3:26/00002"};
        peugeot << QStringList(25, "1:");
        QCOMPARE(cellsOf(1), peugeot);
        // The Symbol's third cell is 10 March, because its first cells are single days from the
        // 8th. The third entry of "Jours" is the same day, so both carry today's mark.
        QVERIFY(vehicles.at(0).value("Cases").toList().at(2).toMap().value("auj").toBool());
        QVERIFY(report.datasets.value("Jours").at(2).value("auj").toBool());

        // The templates are installed into the workspace before the engine reads the Planning
        // template's page setup.
        folder_->installTemplates();
        const reports::Engine engine(folder_->workspace(), language);
        QString problem;
        QCOMPARE(reports::Engine::pageSetupOf(
                     *reports::Engine::readTemplate(engine.templatePath("Planning"), &problem))
                     .orientation,
                 QPageLayout::Landscape);
        QString pdf;
        // printOnOnePage returns an empty string when the report printed on one page, and fills
        // pdf with the file it wrote.
        QCOMPARE(testing::printOnOnePage(engine, report, folder_->root(),
                                         QString("Planning-%1").arg(QTest::currentDataTag()), &pdf),
                 QString());
        const QString text = testing::pdfText(pdf);
        // The agency, both window ends, a registration, a model and both contract numbers must
        // appear in the printed text. On a miss, the whole text is shown.
        for (const QString shown :
             {"SAHEL AUTO", "08/03/2026", "04/04/2026", "16-123-45", "Peugeot 208", "26/00001", "26/00002"})
            QVERIFY2(text.contains(shown), qPrintable(shown + "\n" + text));
    }
};

QTEST_MAIN(TestReservations)
#include "test_reservations.moc"
