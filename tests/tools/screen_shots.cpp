// Draws the built entry screens with a little data, in French and in Arabic, into PNG files, so that a
// change can be looked at as a user sees it. Not a test: run it by hand, with the folder to write into.
#include "accounts/charge_screen.h"
#include "accounts/charge_types_dialog.h"
#include "accounts/statistics_screen.h"
#include "billing/invoice_lines.h"
#include "billing/invoice_screen.h"
#include "billing/price_list_screen.h"
#include "billing/proforma.h"
#include "billing/proforma_screen.h"
#include "contracts/contract_lists_dialog.h"
#include "contracts/contract_search_screen.h"
#include "contracts/contract_sheet.h"
#include "contracts/opening_dialog.h"
#include "contracts/planning_screen.h"
#include "contracts/reservation_dialog.h"
#include "contracts/return_dialog.h"
#include "customers/agency_screen.h"
#include "customers/customer_file_screen.h"
#include "customers/driver_file.h"
#include "customers/rental_checks.h"
#include "fleet/alert_list.h"
#include "fleet/expense_comparison_screen.h"
#include "fleet/expense_screen.h"
#include "fleet/vehicle_register.h"
#include "reports/preview_dialog.h"
#include "reports/template_editor.h"
#include "shell/blank_forms.h"
#include "shell/interface_language.h"
#include "shell/main_window.h"
#include "staff/journal_screen.h"
#include "store/base.h"
#include "store/formats.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTranslator>

namespace {

// Writes a small sample base: most rows go in by plain SQL, while the agency, the invoices and the
// proforma go through their own classes. The codes and registrations written here are the keys
// that main asks for later, so changing one here means changing it there too.
void fill(store::Base& base) {
    // A plain picture, encoded to PNG in memory, serves both as the photo of vehicle 16-123-45 and
    // as the agency's logo.
    QImage picture(160, 100, QImage::Format_RGB32);
    picture.fill(QColor(70, 110, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QSqlQuery query(base.database());
    // Three vehicles; every later row that names a vehicle uses one of these three registrations.
    query.exec("INSERT INTO vehicule (mate, mode, coul, type, choix, despo, c_kelo_act, c_kelo_ini) VALUES "
               "('16-123-45', 'Renault Symbol', 'Blanc', 'Berline', 1, 1, 42000, 30000), "
               "('31-777-16', 'Peugeot 208', 'Gris', 'Citadine', 1, 0, 12000, 10000), "
               "('09-555-31', 'Dacia Logan', 'Noir', 'Berline', 0, 1, 80000, 60000)");
    // Their rates, as the price list shows them.
    query.exec("UPDATE vehicule SET JOU = 4500, SEM = 27000, MOI = 100000, ANS = 1000000, OBS = 'Climatisée' "
               "WHERE mate = '16-123-45'");
    // Arabic remarks beside French ones, so that the price list shows both scripts in a column.
    query.exec("UPDATE vehicule SET JOU = 3000, SEM = 18000, MOI = 70000, ANS = 700000, OBS = 'تكييف هوائي' "
               "WHERE mate = '31-777-16'");
    // Something due of each kind: a chain and an oil change, an insurance ending, an inspection passed.
    query.exec("UPDATE vehicule SET ale_che = 500, c_pro_kelo = 42400, Ale_vid = 1000, z_pro_kelo = 42500, "
               "da_fi_as = date('now', '+10 days'), alr_as = 15 WHERE mate = '16-123-45'");
    // The dates are computed from date('now'), so these rows still fall due on whatever day the
    // program runs and the alerts always have something to list.
    query.exec("UPDATE vehicule SET da_fi_sc = date('now', '-3 days'), alr_sc = 0 WHERE mate = '09-555-31'");
    // The photo is bound as a value rather than written into the SQL text, since it is binary
    // data.
    query.prepare("UPDATE vehicule SET PHOTO = ? WHERE mate = '16-123-45'");
    query.addBindValue(png);
    query.exec();
    // The C++ literal "P\\0001" is the text P\0001; main and the rows below name the same codes
    // with the same doubled backslash.
    query.exec("INSERT INTO client (cod_cli, nom, prenom, gsm, adre, dat_per) VALUES "
               "('P\\0001', 'BENALI', 'AMINE', '0550 12 34 56', '5 RUE DE LA SOUMMAM ORAN', '2019-05-13'), "
               "('P\\0002', 'بن علي', 'أمين', '0661 22 33 44', '5 نهج الصومام، وهران', NULL), "
               "('P\\0003', 'HADJ', 'KARIM', '0770 98 76 54', NULL, NULL)");
    // Companies, coded S\0001 and S\0002, for the company contracts, the invoices and the company
    // list.
    query.exec("INSERT INTO Societe (cod_soc, nom_soc, TEL, adr_soc) VALUES "
               "('S\\0001', 'SONATRACH', '041 33 22 11', 'ORAN'), ('S\\0002', 'شركة النور', '021 45 67 89', "
               "'الجزائر')");
    // Contract 26/00001 names driver '012', which is written in the Chauffeur table further on; it
    // is also the contract that the template editor and the return dialog open in main.
    query.exec("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, lie_deb, jou_deb, jou_fin, dat_con, joure, "
               "mon_loc, "
               "Tot_loc, kelo_dem, kelo_arr, Cod_che) VALUES "
               "('26/00001', '16-123-45', 'P\\0002', 'وهران', '2026-12-01', '2026-12-04', '2026-12-01', 3, "
               "2500, 7500, "
               "42000, 0, '012'), "
               "('26/00002', '31-777-16', 'P\\0001', 'ORAN', '2026-11-20', '2026-11-22', '2026-11-20', 2, "
               "3000, 6000, "
               "11800, 12000, NULL)");
    // Company contracts go into a table of their own, so number 26/00001 appears here as well as
    // among the client contracts.
    query.exec(
        "INSERT INTO contrat_soc (cod_cont, mate, cod_soc, lie_deb, jou_deb, jou_fin, dat_con, joure, "
        "mon_loc, "
        "Tot_loc, kelo_dem, kelo_arr) VALUES ('26/00001', '31-777-16', 'S\\0002', 'الجزائر', '2026-12-05', "
        "'2026-12-10', '2026-12-05', 5, 4000, 20000, 12000, 0)");
    // What the Symbol cost and brought in over two months, for the comparison.
    query.exec("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, lie_deb, jou_deb, jou_fin, dat_con, joure, "
               "mon_loc, Tot_loc, kelo_dem, kelo_arr) VALUES ('26/00002', '16-123-45', 'S\\0001', 'ORAN', "
               "'2026-11-10', '2026-11-17', '2026-11-10', 7, 3500, 24500, 40000, 41200)");
    // Bookings to come, for the planning.
    query.exec("INSERT INTO reservation (mate, cod_cli, dat_res, dat_fin) VALUES "
               "('16-123-45', 'P\\0003', '2026-12-20', '2026-12-23'), ('31-777-16', 'S\\0001', '2026-12-14', "
               "'2026-12-21')");
    // One leaving today, for the dashboard's row and its list.
    query.exec("INSERT INTO reservation (mate, cod_cli, dat_res, dat_fin) VALUES "
               "('09-555-31', 'P\\0002', date('now'), date('now', '+3 days'))");
    // A client the agency no longer rents to, and what it asks of the others.
    query.exec("UPDATE client SET interdit = 1, motif_int = 'Impayés du contrat 26/00002' "
               "WHERE cod_cli = 'P\\0001'");
    // Expenses of vehicle 16-123-45 in November and December 2026, the span that the expense
    // comparison searches in main.
    query.exec("INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con) VALUES "
               "('16-123-45', 'Vidange', '2026-11-05', 4500), ('16-123-45', 'Pneus', '2026-11-28', 36000), "
               "('16-123-45', 'تصليح المكابح', '2026-12-03', 12000)");
    // The agency goes through customers::Agency rather than SQL; its logo is the PNG made above,
    // and main reads it back with Agency::load for the test page.
    customers::Agency(base).save({{"nom_com", "SAHEL AUTO"},
                                  {"NOM_com1", "LOCATION DE VOITURES"},
                                  {"NOM", "BENALI"},
                                  {"PREN", "KARIM"},
                                  {"ADR", "12 RUE D'ISLY ORAN"},
                                  {"WILAYA", "وهران"},
                                  {"NIF", "000316098765432"},
                                  {"TEL", "041-23-45-67"},
                                  {"MOB", "0555-12-34-56"},
                                  {"ans_permis", 2},
                                  {"age_min", 25},
                                  {"log", png}});
    // A second set of expenses, with upper-case types and remarks, one of them on another vehicle,
    // so that the grouped expense list has more than one group.
    query.exec("INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con, obs_con) VALUES "
               "('16-123-45', 'VIDANGE', '2026-11-03', 4500, 'Huile 5W30 et filtre'), "
               "('16-123-45', 'PNEUS', '2026-11-20', 32000, NULL), "
               "('31-777-16', 'تصليح المكابح', '2026-12-02', 7800, 'ورشة حي الصباح')");
    // Invoice 26/0041, saved here with its date of 2 December 2026, is the one InvoiceDetail shows
    // in main.
    billing::Invoices invoices(base);
    invoices.save(
        {QStringLiteral("26/0041"),
         QDate(2026, 12, 2),
         QStringLiteral("S\\0002"),
         {{QStringLiteral("16-123-45"), 2, 450000, 3}, {QStringLiteral("31-777-16"), 1, 500000, 1}}},
        false);
    invoices.save({QStringLiteral("26/0042"),
                   QDate(2026, 12, 4),
                   QStringLiteral("P\\0002"),
                   {{QStringLiteral("09-555-31"), 1, 1000000, 1}}},
                  false);
    // A proforma whose addressee and lines are all in the base before the proforma screen opens.
    billing::Proforma proforma(base);
    proforma.saveAddressee({QStringLiteral("شركة النور للأشغال"), QStringLiteral("حي الصباح، وهران")});
    // Each line is a copy taken from the braced list and handed to storeLine.
    for (billing::ProformaLine line : {billing::ProformaLine{0, QStringLiteral("16-123-45"), 2, 400000, 3},
                                       billing::ProformaLine{0, QStringLiteral("31-777-16"), 1, 550000, 5}})
        proforma.storeLine(line);
    // Charge types; each CHARGE of the rows below is one of these names.
    query.exec("INSERT INTO Tbale_charg (charge) VALUES ('LOYER'), ('ELECTRICITE'), ('TELEPHONE'), "
               "('أجور العمال')");
    query.exec("INSERT INTO Charge (NUM_CHA, CHARGE, DAT_charg, MONTANT, OBS) VALUES "
               "(1, 'LOYER', '2026-11-01', 450000000, 'Loyer de novembre'), "
               "(2, 'ELECTRICITE', '2026-11-12', 125005000, NULL), "
               "(3, 'أجور العمال', '2026-11-30', 900000000, 'رواتب شهر نوفمبر'), "
               "(4, 'LOYER', '2026-12-01', 450000000, 'Loyer de décembre')");
    // Driver '012' is the one that contract 26/00001 and the contract drafts in main refer to.
    query.exec(
        "INSERT INTO Chauffeur (cod_che, nom_che, pre_che, dat_che, tel_che) VALUES "
        "('007', 'HADJ', 'KARIM', '13/05/1980', '0550112233'), ('012', 'بن يوسف', 'مراد', NULL, NULL)");
    // A day of the journal, signed and not, in both scripts.
    query.exec(
        QStringLiteral(
            "INSERT INTO journal (quand, qui, tabl, cle, operation, avant, apres) VALUES "
            "('%1T08:05:12', NULL, 'client', 'P\\0002', 0, NULL, '{\"cod_cli\":\"P\\\\0002\","
            "\"nom\":\"بن علي\",\"prenom\":\"أمين\",\"gsm\":\"0661 22 33 44\",\"adre\":\"5 نهج "
            "الصومام، وهران\"}'), "
            "('%1T09:31:40', 'Nadia', 'client', 'P\\0001', 1, '{\"adre\":\"5 RUE DE LA SOUMMAM ORAN\","
            "\"gsm\":\"0550 12 34 56\"}', '{\"adre\":\"12 نهج العربي بن مهيدي ORAN\",\"gsm\":\"0550 98 "
            "76 54\"}'), "
            "('%1T10:02:03', 'Samir', 'vehicule', '31-777-16', 1, '{\"OBS\":\"Climatisée\"}', "
            "'{\"OBS\":\"تكييف هوائي\"}'), "
            "('%1T11:15:00', 'Samir', 'reservation', '16-123-45 · 2026-12-20', 2, '{\"mate\":\"16-123-45\","
            "\"cod_cli\":\"P\\\\0003\",\"dat_res\":\"2026-12-20\",\"dat_fin\":\"2026-12-23\"}', NULL)")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
}

// A screen of its own size (a dialog) is drawn as it opens; the others as large as the main window's area.
void shoot(QWidget* screen, const QString& path, bool ownSize = false) {
    // Screens that size themselves are left as they are; every other one is set to 1366×736 before
    // it is drawn.
    if (!ownSize)
        screen->resize(1366, 736);
    // The widget is shown and pending events are handled, so that its layout and painting are done
    // before grab copies it into a picture; the .png ending of the path picks the file format.
    screen->show();
    QApplication::processEvents();
    screen->grab().save(path);
}

} // namespace

// Draws every screen once with French texts and once with Arabic ones, into files under the folder
// named by the first argument.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's locale is set before any screen is built, so that dates and numbers are drawn
    // the way the program shows them.
    store::formats::applyProgramLocale();
    // Without an argument the pictures go to a "shots" folder under the current directory; mkpath
    // also makes any missing parent folders.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(out);
    // The base, the translations and the templates all live in a temporary workspace.
    testing::TempWorkspace folder;
    folder.installTranslations();
    folder.installTemplates();
    store::Base base;
    // base.open returns its problem as text, empty on success, so any text here means there is no
    // base to draw from.
    if (!base.open(folder.addBase("Oran")).isEmpty())
        return 1;
    fill(base);
    // Its own Invoices object, used below to open the detail of an invoice that fill saved.
    billing::Invoices invoices(base);
    // The language is applied before any screen of a round is built. Each screen lives in its own
    // block, so it is destroyed before the next one is made.
    for (const QString& code : {QStringLiteral("FR"), QStringLiteral("AR")}) {
        shell::applyInterfaceLanguage(folder.workspace(), code);
        // The codes give the file endings: "fr" and "ar".
        const QString suffix = code.toLower();
        {
            fleet::VehicleRegister screen(base);
            shoot(&screen, out + "/vehicles_" + suffix + ".png");
            // startNew puts the register into entry of a new vehicle, drawn as a second picture.
            screen.startNew();
            shoot(&screen, out + "/vehicles_new_" + suffix + ".png");
        }
        {
            // The report engine prepares a blank client contract form with a driver. A preview is
            // drawn only when it returns a document, so a form that fails to prepare leaves no
            // file and does not stop the run.
            reports::Prepared prepared = reports::Engine(folder.workspace(), code)
                                             .prepare(*shell::blankContractForm(
                                                 shell::Screen::BlankClientFormWithDriver, base.database()));
            if (prepared.document) {
                reports::PreviewDialog preview(std::move(prepared.document), QStringLiteral("Contrat"));
                shoot(&preview, out + "/preview_" + suffix + ".png");
            }
        }
        {
            // The question text is looked up under the fleet::VehicleRegister context, so the
            // French source text has to match the translation's key exactly, spelling included.
            QMessageBox box(
                QMessageBox::Question, QStringLiteral("Tavorin"),
                QCoreApplication::translate("fleet::VehicleRegister", "Voules vous enregsitre des données"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // The box is shown at the size it picks for itself, as shoot does with ownSize.
            box.show();
            QApplication::processEvents();
            box.grab().save(out + "/question_" + suffix + ".png");
        }
        {
            // The agency screen is drawn at its own size; then a test page is prepared from the
            // agency that fill saved and is previewed when a document comes back.
            customers::AgencyScreen screen(folder.workspace(), base, code);
            shoot(&screen, out + "/agency_" + suffix + ".png", true);
            reports::Prepared prepared =
                reports::Engine(folder.workspace(), code)
                    .prepare(customers::agencyTestPage(customers::Agency(base).load()));
            if (prepared.document) {
                reports::PreviewDialog preview(std::move(prepared.document), QStringLiteral("Test"));
                shoot(&preview, out + "/agency_test_" + suffix + ".png");
            }
        }
        {
            // Opening a contract for client P\0002, one of the clients written in fill.
            contracts::OpeningDialog dialog(base, contracts::Kind::Individual, QStringLiteral("P\\0002"));
            shoot(&dialog, out + "/contract_opening_" + suffix + ".png", true);
        }
        // One draft for each kind, both with the same number, vehicle, dates and driver. Only the
        // customer changes: a client code for Individual and a company code for Company.
        for (contracts::Kind kind : {contracts::Kind::Individual, contracts::Kind::Company}) {
            contracts::ContractDraft draft;
            draft.kind = kind;
            draft.number = QStringLiteral("26/00042");
            draft.vehicle = QStringLiteral("16-123-45");
            draft.customer =
                kind == contracts::Kind::Individual ? QStringLiteral("P\\0002") : QStringLiteral("S\\0002");
            draft.start = QDate(2026, 12, 12);
            draft.end = QDate(2026, 12, 15);
            // The contract date is the first day of the rental.
            draft.contractDate = draft.start;
            draft.driver = QStringLiteral("012");
            // What opening the contract gives it: the agency's province, the present time.
            draft.placeFrom = QStringLiteral("ORAN");
            // Both times are set to the same value, since the draft is built here rather than by
            // opening a contract.
            draft.timeFrom = draft.timeTo = QStringLiteral("09:30");
            contracts::ContractSheet sheet(folder.workspace(), base, code, draft);
            const QString name =
                kind == contracts::Kind::Individual ? "contract_client_" : "contract_company_";
            shoot(&sheet, out + "/" + name + suffix + ".png");
        }
        for (contracts::Kind kind : {contracts::Kind::Individual, contracts::Kind::Company}) {
            contracts::ContractSearchScreen screen(folder.workspace(), base, code, kind);
            const QString name = kind == contracts::Kind::Individual ? "search_client_" : "search_company_";
            shoot(&screen, out + "/" + name + suffix + ".png");
        }
        {
            // printed gives no report when the client contract 26/00001 cannot be read, and then
            // the template editor is left out.
            const std::optional<reports::Report> sample =
                contracts::Contracts(base, contracts::Kind::Individual)
                    .printed(QStringLiteral("26/00001"), true, nullptr);
            if (sample) {
                reports::TemplateEditor editor(folder.workspace(), code, *sample);
                shoot(&editor, out + "/template_editor_" + suffix + ".png", true);
            }
        }
        {
            // The return dialog opens on contract 26/00001 from fill.
            contracts::ReturnDialog dialog(base, contracts::Kind::Individual, QStringLiteral("26/00001"));
            shoot(&dialog, out + "/return_" + suffix + ".png", true);
        }
        {
            shell::MainWindow window(folder.workspace(), base);
            // refreshAlerts runs before the dashboard is drawn. The alerts come from fill's dates
            // taken against today, and each alert's list is saved under the alert's number as an
            // integer.
            window.refreshAlerts();
            shoot(&window, out + "/dashboard_" + suffix + ".png", true);
            for (fleet::Alert alert : fleet::allAlerts) {
                fleet::AlertList list(base, alert, QDate::currentDate());
                shoot(&list, out + QStringLiteral("/alert_%1_").arg(int(alert)) + suffix + ".png", true);
            }
        }
        {
            // The list of invoices is drawn first; then a new invoice is filled in through the
            // screen's own fields and model, and drawn again.
            billing::InvoiceScreen screen(folder.workspace(), base, code);
            shoot(&screen, out + "/invoices_" + suffix + ".png");
            screen.newInvoice();
            screen.numberField()->setText(QStringLiteral("26/0043"));
            screen.dateField()->setDate(QDate(2026, 12, 13));
            screen.chooseCustomer(QStringLiteral("P\\0002"));
            billing::InvoiceLinesModel* lines = screen.lines();
            for (const auto& [vehicle, price] :
                 {std::pair{"16-123-45", "4500"}, std::pair{"31-777-16", "10000"}}) {
                // appendLine returns the new row's index. The model and the unit price are given
                // as text and the days as a number, for the columns named by the model's
                // constants.
                const int row = lines->appendLine();
                lines->setData(lines->index(row, billing::InvoiceLinesModel::Model),
                               QString::fromLatin1(vehicle));
                lines->setData(lines->index(row, billing::InvoiceLinesModel::UnitPrice),
                               QString::fromLatin1(price));
                lines->setData(lines->index(row, billing::InvoiceLinesModel::Days), 3);
            }
            shoot(&screen, out + "/invoice_entry_" + suffix + ".png");
            // The detail is opened with the number and the date under which fill saved that
            // invoice.
            billing::InvoiceDetail detail(invoices, QStringLiteral("26/0041"), QDate(2026, 12, 2));
            shoot(&detail, out + "/invoice_detail_" + suffix + ".png", true);
        }
        {
            billing::ProformaScreen screen(folder.workspace(), base, code);
            shoot(&screen, out + "/proforma_" + suffix + ".png");
        }
        {
            fleet::ExpenseScreen screen(folder.workspace(), base, code);
            // The object name "groupBy" finds the screen's grouping box; index 1 chooses its
            // second grouping before the shot.
            QComboBox* groupBy = screen.findChild<QComboBox*>(QStringLiteral("groupBy"));
            groupBy->setCurrentIndex(1);
            shoot(&screen, out + "/expenses_" + suffix + ".png");
            // modify switches the screen to entry, which is drawn as a second picture.
            screen.modify();
            shoot(&screen, out + "/expense_entry_" + suffix + ".png");
        }
        {
            accounts::ChargeScreen screen(folder.workspace(), base, code);
            shoot(&screen, out + "/charges_" + suffix + ".png", true);
            screen.modify();
            shoot(&screen, out + "/charge_entry_" + suffix + ".png", true);
            // Entry is cancelled before the charge types dialog is built from a Charges object on
            // the same base.
            screen.cancel();
            accounts::Charges charges(base);
            accounts::ChargeTypesDialog types(charges);
            shoot(&types, out + "/charge_types_" + suffix + ".png", true);
        }
        {
            billing::PriceListScreen screen(folder.workspace(), base, code);
            shoot(&screen, out + "/price_list_" + suffix + ".png");
        }
        {
            fleet::ExpenseComparisonScreen screen(folder.workspace(), base, code);
            // Vehicle 16-123-45 over November and December 2026 takes in all of fill's expenses
            // for it and its company contract of 10 November; search runs before the picture so
            // that the results are drawn.
            screen.chooseVehicle(QStringLiteral("16-123-45"));
            screen.fromField()->setDate(QDate(2026, 11, 1));
            screen.toField()->setDate(QDate(2026, 12, 31));
            screen.search();
            shoot(&screen, out + "/expense_comparison_" + suffix + ".png", true);
        }
        {
            contracts::PlanningScreen screen(folder.workspace(), base, code);
            // Today is pinned to 12 December 2026, so the planning always shows the bookings of 14
            // and 20 December, whatever day the program runs.
            screen.setToday(QDate(2026, 12, 12));
            shoot(&screen, out + "/planning_" + suffix + ".png");
            // The printed planning goes through the same engine and preview as the other reports;
            // it is left out when no document comes back.
            reports::Prepared printed = reports::Engine(folder.workspace(), code).prepare(screen.printed());
            if (printed.document) {
                reports::PreviewDialog preview(std::move(printed.document), QStringLiteral("Planning"));
                shoot(&preview, out + "/planning_print_" + suffix + ".png");
            }
            // The dialog is given a booking of vehicle 16-123-45 by client P\0001 from 20 to 23
            // December 2026.
            contracts::ReservationDialog dialog(
                base, {"16-123-45", "P\\0001", QDate(2026, 12, 20), QDate(2026, 12, 23), {}}, true);
            shoot(&dialog, out + "/reservation_" + suffix + ".png", true);
        }
        {
            accounts::StatisticsScreen screen(base, code);
            // filter runs before the shot, so that the statistics are drawn with results.
            screen.filter();
            shoot(&screen, out + "/statistics_" + suffix + ".png");
        }
        {
            contracts::ContractListsDialog dialog(folder.workspace(), base, code);
            // The dates and the vehicle are set before the shot, covering the same two months as
            // the comparison above.
            dialog.fromField()->setDate(QDate(2026, 11, 1));
            dialog.toField()->setDate(QDate(2026, 12, 31));
            dialog.chooseVehicle(QStringLiteral("16-123-45"));
            shoot(&dialog, out + "/contract_lists_" + suffix + ".png", true);
        }
        {
            staff::JournalScreen screen(folder.workspace(), base, code);
            // setCurrentRow counts from 0, so the third row of the journal grid is selected when
            // the screen is drawn.
            screen.list()->grid()->setCurrentRow(2);
            shoot(&screen, out + "/journal_" + suffix + ".png");
        }
        {
            customers::DriverFile screen(base);
            shoot(&screen, out + "/drivers_" + suffix + ".png");
        }
        {
            customers::CustomerFileScreen screen(folder.workspace(), base, code,
                                                 customers::CustomerFileScreen::Kind::Clients);
            shoot(&screen, out + "/clients_" + suffix + ".png");
            // The refusal text is asked for P\0001, the client that fill marks as refused with a
            // reason, so the box has a refusal to show.
            QMessageBox refusal(
                QMessageBox::Warning, QStringLiteral("Tavorin"),
                customers::RentalChecks::refusal(base, QStringLiteral("P\\0001"), QDate::currentDate()),
                QMessageBox::Ok);
            refusal.show();
            QApplication::processEvents();
            refusal.grab().save(out + "/rental_refusal_" + suffix + ".png");
        }
        {
            customers::CustomerFileScreen screen(folder.workspace(), base, code,
                                                 customers::CustomerFileScreen::Kind::Companies);
            shoot(&screen, out + "/companies_" + suffix + ".png");
        }
    }
    // The program ends with 0 once every screen has been drawn; it does not check whether each
    // picture was saved.
    return 0;
}
