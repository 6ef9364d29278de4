// Every window fits a 1366 × 768 screen, and the grids show at least ten rows once maximised.
#include "accounts/charge_screen.h"
#include "accounts/charge_types_dialog.h"
#include "accounts/statistics_screen.h"
#include "billing/invoice_screen.h"
#include "billing/price_list_screen.h"
#include "billing/proforma_screen.h"
#include "contracts/contract_lists_dialog.h"
#include "contracts/contract_search_screen.h"
#include "contracts/contract_sheet.h"
#include "contracts/opening_dialog.h"
#include "contracts/planning_screen.h"
#include "contracts/reservation_dialog.h"
#include "contracts/return_dialog.h"
#include "customers/agency_screen.h"
#include "customers/clients.h"
#include "customers/contract_list_dialog.h"
#include "customers/customer_file_screen.h"
#include "customers/driver_file.h"
#include "fleet/alert_list.h"
#include "fleet/expense_comparison_screen.h"
#include "fleet/expense_screen.h"
#include "fleet/vehicle_register.h"
#include "reports/preview_dialog.h"
#include "reports/template_editor.h"
#include "shell/blank_forms.h"
#include "shell/interface_language.h"
#include "shell/language_dialog.h"
#include "shell/main_window.h"
#include "store/archive_dialog.h"
#include "store/catalogue_dialog.h"
#include "store/restore_dialog.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/record_grid.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What a maximised window has on a 1366 × 768 screen, once the window manager's title bar is drawn.
const QSize screen(1366, 768 - 32);

} // namespace

// Each row builds one window on a fresh workspace and base, checks its smallest size and its
// opening size against the screen, then resizes it and checks every visible grid.
class TestWindowSizes : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // base_ and prompter_ are recreated for each row by init and deleted by cleanup.
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;

    using Make = std::function<QWidget*()>;

private slots:
    void init() {
        // The prompter is created first and deleted last, so it exists through set-up, the
        // window's whole life and teardown.
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        folder_->installTranslations();
        folder_->installTemplates();
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        // Thirty clients are inserted, with codes padded to four digits: i = 7 gives code P\0007
        // and name CLIENT 7. More than ten rows are needed so the grids can show ten.
        for (int i = 1; i <= 30; ++i)
            testing::execute(*base_,
                             QString("INSERT INTO client (cod_cli, nom) VALUES ('P\\%1', 'CLIENT %2')")
                                 .arg(i, 4, 10, QChar('0'))
                                 .arg(i));
        // Long values: the grid's columns must still be in sight side by side.
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode, choix, despo) VALUES "
                                 "('12345-116-31', 'Volkswagen Golf 7 TDI Confortline', 1, 0)");
        // The first client gets long names, so the client grids are measured with wide cells.
        testing::execute(*base_, "UPDATE client SET nom = 'BENABDERRAHMANE-BOUZIANE', "
                                 "prenom = 'MOHAMED EL AMINE' WHERE cod_cli = 'P\\0001'");
        // Contract 26/00001 links the long-named vehicle and the first client. The return dialog
        // and the contract list below open on it.
        testing::execute(*base_, "INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, lie_deb, dat_con, joure) "
                                 "VALUES ('26/00001', '12345-116-31', 'P\\0001', 'AEROPORT AHMED BEN BELLA', "
                                 "'2026-12-01', 12345)");
    }

    void cleanup() {
        // Windows are built in both languages. Resetting to French keeps later rows in French and
        // left-to-right. The objects are then deleted in reverse order of creation.
        shell::applyInterfaceLanguage(folder_->workspace(), "FR");
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Rows are named by window and language, for example "vehicles AR", so each window is tried in
    // French and in Arabic.
    void windowsFitTheScreen_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("window");
        for (const char* language : {"FR", "AR"}) {
            for (const char* window : {"vehicles",       "drivers",
                                       "agency",         "contract opening",
                                       "contract sheet", "contract search",
                                       "return",         "vehicles out",
                                       "clients",        "companies",
                                       "contract list",  "catalogue",
                                       "language",       "preview",
                                       "main",           "archiving",
                                       "restoring",      "template editor",
                                       "invoices",       "invoice entry",
                                       "expenses",       "expense comparison",
                                       "statistics",     "contract lists",
                                       "proforma"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(window, language))) << language << window;
            for (const char* window : {"charges", "charge entry", "charge types", "price list"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(window, language))) << language << window;
        }
    }

    void windowsFitTheScreen() {
        QFETCH(QString, language);
        QFETCH(QString, window);
        shell::applyInterfaceLanguage(folder_->workspace(), language);
        // These objects are built before the window and outlive it: the unique_ptr holding the
        // window is declared later, so it is destroyed first.
        customers::Clients clients(*base_);
        accounts::Charges charges(*base_);
        // Each maker builds one window from the base, the workspace and the language. Only the
        // maker named by the row is called.
        const QMap<QString, Make> makers{
            {"vehicles",
             [&] {
                 return new fleet::VehicleRegister(*base_);
             }},
            {"clients",
             [&] {
                 return new customers::CustomerFileScreen(folder_->workspace(), *base_, language,
                                                          customers::CustomerFileScreen::Kind::Clients);
             }},
            {"companies",
             [&] {
                 return new customers::CustomerFileScreen(folder_->workspace(), *base_, language,
                                                          customers::CustomerFileScreen::Kind::Companies);
             }},
            {"contract list",
             [&] {
                 return new customers::ContractListDialog(folder_->workspace(), clients, "P\\0001", language);
             }},
            {"catalogue",
             [&] {
                 return new store::CatalogueDialog(folder_->workspace(), *base_, false);
             }},
            {"language",
             [&] {
                 return new shell::LanguageDialog(folder_->workspace().languageFile());
             }},
            {"invoices",
             [&] {
                 return new billing::InvoiceScreen(folder_->workspace(), *base_, language);
             }},
            {"invoice entry",
             [&] {
                 // A new invoice is started before showing, so the entry form is measured and not
                 // only the list.
                 auto* invoices = new billing::InvoiceScreen(folder_->workspace(), *base_, language);
                 invoices->newInvoice();
                 return invoices;
             }},
            {"proforma",
             [&] {
                 return new billing::ProformaScreen(folder_->workspace(), *base_, language);
             }},
            {"expenses",
             [&] {
                 return new fleet::ExpenseScreen(folder_->workspace(), *base_, language);
             }},
            {"charges",
             [&] {
                 return new accounts::ChargeScreen(folder_->workspace(), *base_, language);
             }},
            {"charge entry",
             [&] {
                 // Likewise, a new charge is started so the charge entry form is measured.
                 auto* screen = new accounts::ChargeScreen(folder_->workspace(), *base_, language);
                 screen->newCharge();
                 return screen;
             }},
            {"charge types",
             [&] {
                 return new accounts::ChargeTypesDialog(charges);
             }},
            {"price list",
             [&] {
                 return new billing::PriceListScreen(folder_->workspace(), *base_, language);
             }},
            {"drivers",
             [&] {
                 return new customers::DriverFile(*base_);
             }},
            {"contract opening",
             [&] {
                 return new contracts::OpeningDialog(*base_, contracts::Kind::Individual, "P\\0001");
             }},
            {"contract sheet",
             [&] {
                 // The draft uses the contract inserted by init and the first client, over three
                 // days.
                 contracts::ContractDraft draft;
                 draft.number = "26/00001";
                 draft.customer = "P\\0001";
                 draft.start = QDate(2026, 12, 12);
                 draft.end = QDate(2026, 12, 15);
                 return new contracts::ContractSheet(folder_->workspace(), *base_, language, draft);
             }},
            {"contract search",
             [&] {
                 return new contracts::ContractSearchScreen(folder_->workspace(), *base_, language,
                                                            contracts::Kind::Individual);
             }},
            {"return",
             [&] {
                 return new contracts::ReturnDialog(*base_, contracts::Kind::Individual, "26/00001");
             }},
            {"vehicles out",
             [&] {
                 // The list of vehicles out is built for a fixed day, so its contents do not
                 // depend on the clock.
                 return new fleet::AlertList(*base_, fleet::Alert::Out, QDate(2026, 12, 12));
             }},
            {"contract lists",
             [&] {
                 return new contracts::ContractListsDialog(folder_->workspace(), *base_, language);
             }},
            {"expense comparison",
             [&] {
                 return new fleet::ExpenseComparisonScreen(folder_->workspace(), *base_, language);
             }},
            {"statistics",
             [&] {
                 return new accounts::StatisticsScreen(*base_, language);
             }},
            {"planning",
             [&] {
                 return new contracts::PlanningScreen(*base_);
             }},
            {"reservation",
             [&] {
                 return new contracts::ReservationDialog(
                     *base_, {"16-123-45", "P\\0001", QDate(2026, 12, 12), QDate(2026, 12, 15), {}}, true);
             }},
            {"agency",
             [&] {
                 return new customers::AgencyScreen(folder_->workspace(), *base_, language);
             }},
            {"main",
             [&] {
                 return new shell::MainWindow(folder_->workspace(), *base_);
             }},
            {"archiving",
             [&] {
                 return new store::ArchiveDialog(folder_->workspace(), *base_);
             }},
            {"restoring",
             [&] {
                 return new store::RestoreDialog(folder_->workspace(), *base_);
             }},
            {"template editor",
             [&] {
                 // The template editor and the preview both work on the blank client contract form
                 // with driver, built from the base's database.
                 return new reports::TemplateEditor(
                     folder_->workspace(), language,
                     *shell::blankContractForm(shell::Screen::BlankClientFormWithDriver, base_->database()));
             }},
            {"preview",
             [&]() -> QWidget* {
                 reports::Prepared prepared =
                     reports::Engine(folder_->workspace(), language)
                         .prepare(*shell::blankContractForm(shell::Screen::BlankClientFormWithDriver,
                                                            base_->database()));
                 // Without a prepared document there is nothing to preview. qFatal ends the whole
                 // run with the engine's problem text.
                 if (!prepared.document)
                     qFatal("%s", qPrintable(prepared.problem));
                 // The document is moved into the dialog, which holds it from then on.
                 return new reports::PreviewDialog(std::move(prepared.document), "Contrat");
             }},
        };
        // The unique_ptr deletes the window when the row ends, whichever check fails first.
        std::unique_ptr<QWidget> shown(makers.value(window)());
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        // The smallest size must leave 40 pixels of width for the main window's side strip and
        // must fit the full height, so at most 1326 × 736.
        const QSize hint = shown->minimumSizeHint();
        // Docked, a screen shares the width with the main window's side strip.
        QVERIFY2(hint.width() <= screen.width() - 40 && hint.height() <= screen.height(),
                 qPrintable(QString("smallest %1 × %2").arg(hint.width()).arg(hint.height())));
        // A preview takes the height of the screen it opens on (here the test's screen), whole pages in
        // sight.
        const QSize room = window == "preview" ? shown->screen()->availableGeometry().size() : screen;
        // The opening size must fit within room.
        QVERIFY2(shown->width() <= room.width() && shown->height() <= room.height(),
                 qPrintable(QString("opens at %1 × %2").arg(shown->width()).arg(shown->height())));

        // Maximised, a grid shows ten rows at least, and its columns side by side without a scroll bar
        // (docked, beside the main window's side strip).
        shown->resize(screen - QSize(40, 0));
        // Processing events lets the layouts take the new size before the grids are measured.
        QCoreApplication::processEvents();
        // Every grid under the window is checked, however deeply it is nested.
        for (widgets::RecordGrid* grid : shown->findChildren<widgets::RecordGrid*>()) {
            if (!grid->isVisibleTo(shown.get()))
                continue; // another tab's, or a part the screen shows later
            // The rows in sight are the viewport height divided by the default row height, rounded
            // down. For example, a 520-pixel viewport with 30-pixel rows holds 17.
            const int rows =
                grid->view()->viewport()->height() / grid->view()->verticalHeader()->defaultSectionSize();
            QVERIFY2(rows >= 10, qPrintable(QString("%1 rows").arg(rows)));
            // A horizontal scroll bar whose maximum is 0 has nothing to scroll, so every column is
            // in sight. Otherwise its maximum is the hidden width, which the message reports.
            QVERIFY2(grid->view()->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QString("%1: %2 pixels of columns out of sight")
                                    .arg(grid->objectName())
                                    .arg(grid->view()->horizontalScrollBar()->maximum())));
        }
    }
};

QTEST_MAIN(TestWindowSizes)
#include "test_window_sizes.moc"
