// The main window: its toggles and the one rule by which screens open and give the dashboard back.
#include "app/version.h"
#include "shell/main_window.h"
#include "store/catalogue_dialog.h"
#include "support/helpers.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QtTest>

using shell::MainWindow;
using shell::Screen;
using testing::whileModal;

class TestMainWindow : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    // base_ and window_ are recreated for each test by init and deleted by cleanup. Every test
    // therefore starts from a fresh workspace holding the base "Oran" and a shown window.
    store::Base* base_ = nullptr;
    MainWindow* window_ = nullptr;

    // Finds a button by object name anywhere under the window, or gives null if no button has that
    // name.
    QAbstractButton* button(const char* name) const {
        return window_->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        // The window is built only after the base has opened, on the workspace and that base.
        window_ = new MainWindow(folder_->workspace(), *base_);
        window_->show();
    }

    void cleanup() {
        // Objects are deleted in reverse order of creation. The window goes first since it was
        // built on the base and the workspace, then the base, then the folder.
        delete window_;
        delete base_;
        delete folder_;
    }

    void startsOnTheDashboard() {
        QVERIFY(window_->isDashboardShown());
        QVERIFY(window_->isBottomBarShown());
        QVERIFY(!window_->isTileBoardShown());
        QVERIFY(!window_->isSideMenuShown());
        // Panels 0 to 2 hold the version label, the version itself and the working-folder label.
        // Panel 3 holds the open base's file name.
        QCOMPARE(window_->statusText(0), QString("Version "));
        QCOMPARE(window_->statusText(1), QString(TAVORIN_VERSION));
        QCOMPARE(window_->statusText(2), QString("Dossier Travail"));
        // The language code reads French here, and its label stays hidden.
        QCOMPARE(window_->languageCode(), QString("FR"));
        QVERIFY(!window_->findChild<QLabel*>("languageCode")->isVisible());
    }

    void startButtonTogglesTheTileBoard() {
        button("startButton")->click();
        QVERIFY(window_->isTileBoardShown());
        button("startButton")->click();
        QVERIFY(!window_->isTileBoardShown());
    }

    void sideMenuToggles() {
        QVERIFY(button("openSideMenu")->isVisible());
        QVERIFY(!button("closeSideMenu")->isVisible());
        // otherOptions toggles the side menu. While the menu is shown, the open button gives way
        // to the close button.
        button("otherOptions")->click();
        QVERIFY(window_->isSideMenuShown());
        QVERIFY(!button("openSideMenu")->isVisible());
        QVERIFY(button("closeSideMenu")->isVisible());
        button("otherOptions")->click(); // pressed while shown: hidden, and the open button is back
        QVERIFY(!window_->isSideMenuShown());
        QVERIFY(button("openSideMenu")->isVisible());
        button("openSideMenu")->click();
        QVERIFY(window_->isSideMenuShown());
        button("closeSideMenu")->click();
        QVERIFY(!window_->isSideMenuShown());
        // The tile board does not follow the side menu.
        QVERIFY(!window_->isTileBoardShown());
    }

    void sideMenuListsItsEntriesInOrder() {
        const QStringList expected = {"Information de l'agence",
                                      "Information d'une véhicules",
                                      "Consommation des véhicules",
                                      "Statistiques",
                                      "Planning",
                                      "Contrat particulier avec Conducteur",
                                      "Contrat particulier sans Conducteur",
                                      "Contrat Entreprise avec Conducteur",
                                      "Contrat Entreprise sans Conducteur",
                                      "Facture proforma",
                                      "Le barème de prix",
                                      "Restaurer les données",
                                      "Liste de Charge",
                                      "Comptabilité",
                                      "Utilisateurs",
                                      "Journal",
                                      "Changer d'utilisateur"};
        QStringList captions;
        // sideMenuScreens gives the order, and each screen's caption is read through entryButton.
        for (Screen screen : shell::sideMenuScreens())
            captions << window_->entryButton(screen)->text();
        QCOMPARE(captions, expected);
        // The side menu lays them out top to bottom in that order.
        QLayout* column = window_->findChild<QWidget*>("sideMenu")->layout();
        // The entries' indexes in the side menu's layout must rise in that order. Starting at -1
        // lets the first entry pass whatever its index.
        int previous = -1;
        for (Screen screen : shell::sideMenuScreens()) {
            const int at = column->indexOf(window_->entryButton(screen));
            QVERIFY(at > previous);
            previous = at;
        }
    }

    void everyEntryOfTheListIsBuilt() {
        // Every entry in menuEntries must exist under its object name, and a failure names the
        // missing one.
        for (const shell::MenuEntry& entry : shell::menuEntries()) {
            auto* built = window_->findChild<QAbstractButton*>(QLatin1String(entry.objectName));
            QVERIFY2(built, entry.objectName);
            // An entry with a screen must be the very button that entryButton returns. Entries
            // without a screen are only looked up by name.
            if (entry.screen)
                QCOMPARE(window_->entryButton(*entry.screen), built);
            // An entry sits inside the side menu exactly when its place is SideMenu.
            const bool inSideMenu = window_->findChild<QWidget*>("sideMenu")->isAncestorOf(built);
            QCOMPARE(inSideMenu, entry.place == shell::Place::SideMenu);
        }
    }

    void entriesWithoutAScreenAreDisabled() {
        // Every entry is usable exactly when a screen is provided for it.
        for (const shell::MenuEntry& entry : shell::menuEntries()) {
            if (entry.screen)
                QCOMPARE(window_->entryButton(*entry.screen)->isEnabled(),
                         window_->isAvailable(*entry.screen));
        }
        // These four screens are provided as soon as the window is built, so their entries start
        // enabled.
        QVERIFY(window_->entryButton(Screen::Statistics)->isEnabled());
        QVERIFY(window_->entryButton(Screen::Invoices)->isEnabled());
        QVERIFY(window_->entryButton(Screen::Vehicles)->isEnabled());
        QVERIFY(window_->entryButton(Screen::Catalogue)->isEnabled());
        // A screen nobody provides: its entry is disabled, and opening it does nothing.
        window_->withdraw(Screen::ProformaInvoice);
        // Withdrawing one screen disables only its own entry. Opening it then leaves the dashboard
        // shown and docks nothing.
        QVERIFY(!window_->isAvailable(Screen::ProformaInvoice));
        QVERIFY(!window_->entryButton(Screen::ProformaInvoice)->isEnabled());
        QVERIFY(window_->entryButton(Screen::Invoices)->isEnabled());
        window_->open(Screen::ProformaInvoice);
        QVERIFY(window_->isDashboardShown());
        QVERIFY(!window_->dockedScreen());
        // Providing a factory again enables the entry at once. The factory receives the parent to
        // build under.
        window_->provide(Screen::ProformaInvoice, [](QWidget*) { return new QWidget; });
        QVERIFY(window_->entryButton(Screen::ProformaInvoice)->isEnabled());
    }

    void dockedScreenGivesTheDashboardBackWhenItCloses() {
        QPointer<QWidget> screen;
        // The QPointer set by the factory becomes null once the screen is destroyed, which is how
        // its removal is seen.
        window_->provide(Screen::ClientFile, [&](QWidget*) { return screen = new QWidget; });
        button("otherOptions")->click();
        // The entry is clicked from the open side menu. Docking a screen hides the dashboard, the
        // bottom bar and the side menu.
        window_->entryButton(Screen::ClientFile)->click();
        QVERIFY(screen);
        QCOMPARE(window_->dockedScreen(), screen.data());
        QVERIFY(screen->isVisible());
        QVERIFY(!window_->isDashboardShown());
        QVERIFY(!window_->isBottomBarShown());
        QVERIFY(!window_->isSideMenuShown());

        QSignalSpy closed(window_, &MainWindow::screenClosed);
        screen->close();
        // QTRY_VERIFY keeps processing events while it polls, so a deletion that happens later in
        // the event loop is still seen.
        QTRY_VERIFY(!screen);
        QCOMPARE(closed.size(), 1);
        QVERIFY(window_->isDashboardShown());
        QVERIFY(window_->isBottomBarShown());
        QVERIFY(!window_->dockedScreen());
    }

    void modalScreenHidesTheDashboardWhileItRuns() {
        QPointer<QWidget> docked;
        window_->provide(Screen::ClientFile, [&](QWidget*) { return docked = new QWidget; });
        // A factory that returns a QDialog makes a modal screen here, while the plain QWidget
        // above is docked.
        window_->provide(Screen::Charges, [](QWidget* parent) { return new QDialog(parent); });
        window_->open(Screen::ClientFile);

        bool hiddenMeanwhile = false;
        // whileModal runs the check while the modal screen is up, because open does not return
        // until that screen closes.
        whileModal([&](QWidget*) {
            hiddenMeanwhile = !window_->isDashboardShown() && !window_->isBottomBarShown();
        });
        window_->open(Screen::Charges);
        QVERIFY(hiddenMeanwhile);
        QVERIFY(window_->isDashboardShown());
        QVERIFY(window_->isBottomBarShown());
        // This modal screen leaves the docked one where it was.
        QVERIFY(docked);
        QCOMPARE(window_->dockedScreen(), docked.data());
        // Unlike the vehicle register, this modal screen leaves the alerts unarmed.
        QVERIFY(!window_->alertsArmed());
    }

    void vehicleRegisterRemovesTheDockedScreenAndArmsTheAlerts() {
        QPointer<QWidget> docked;
        window_->provide(Screen::CompanyFile, [&](QWidget*) { return docked = new QWidget; });
        window_->provide(Screen::Vehicles, [](QWidget* parent) { return new QDialog(parent); });
        window_->open(Screen::CompanyFile);

        QWidget* dockedMeanwhile = docked;
        // The vehicle register removes the docked screen before it runs, so dockedScreen is
        // already null while it is up.
        whileModal([&](QWidget*) { dockedMeanwhile = window_->dockedScreen(); });
        window_->open(Screen::Vehicles);
        QVERIFY(!dockedMeanwhile);
        QTRY_VERIFY(!docked);
        QVERIFY(window_->isDashboardShown());
        // Closing the register arms the alerts. alertsDue must then arrive within two seconds,
        // after which the alerts are disarmed.
        QVERIFY(window_->alertsArmed());
        QSignalSpy due(window_, &MainWindow::alertsDue);
        QVERIFY(due.wait(2000));
        QVERIFY(!window_->alertsArmed());
    }

    // A modal screen that is no dialog (the vehicle register, the driver file) opens over the middle of the
    // main window, not in a corner of the screen.
    void modalScreensOpenWhereTheEyeIs() {
        window_->provide(Screen::Vehicles, [](QWidget* parent) {
            auto* screen = new QWidget(parent);
            screen->resize(300, 200);
            return screen;
        });
        // With this geometry the window's centre is near (449, 324). The modal's centre must lie
        // within 40 pixels of it, counting the x and y distances together.
        window_->setGeometry(150, 100, 600, 450); // on the test's 800 × 600 screen
        QPoint centre;
        whileModal([&](QWidget* modal) { centre = modal->frameGeometry().center(); });
        window_->open(Screen::Vehicles);
        QVERIFY2((centre - window_->frameGeometry().center()).manhattanLength() <= 40,
                 qPrintable(QString("at %1, %2").arg(centre.x()).arg(centre.y())));
    }

    void catalogueTileOpensAnotherBase() {
        folder_->addBase("Alger");
        testing::ScriptedPrompter prompter;
        // The catalogue is driven while it is modal: it selects the other base and opens it,
        // replacing the base the window was given.
        whileModal([](QWidget* modal) {
            auto* catalogue = qobject_cast<store::CatalogueDialog*>(modal);
            QVERIFY(catalogue);
            QVERIFY(catalogue->select("Alger.tvb"));
            catalogue->openSelected();
        });
        button("tileCatalogue")->click();
        // The same Base object now holds Alger. The status bar follows it, and the alerts are
        // armed.
        QCOMPARE(base_->fileName(), QString("Alger.tvb"));
        QCOMPARE(window_->statusText(3), QString("Alger.tvb"));
        QVERIFY(window_->alertsArmed());
    }

    // Closing goes through the archiving screen; "Retour" (here, closing it) lets the window close.
    void quitTileClosesTheWindowAfterTheArchiving() {
        QString shown;
        // Only the modal's object name is recorded. Once the archiving screen closes, the window
        // must be hidden.
        testing::whileModal([&](QWidget* modal) { shown = modal->objectName(); });
        button("tileQuit")->click();
        QCOMPARE(shown, QString("archiving"));
        QVERIFY(!window_->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
