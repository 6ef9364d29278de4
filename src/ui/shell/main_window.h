#pragma once

#include "reports/report.h"
#include "shell/navigation.h"
#include "store/base.h"
#include "store/workspace.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QStackedWidget;
class QStatusBar;
class QToolButton;

namespace fleet {
class AlertBoard;
enum class Alert;
} // namespace fleet

namespace contracts {
enum class Kind;
struct ContractDraft;
struct Reservation;
} // namespace contracts

namespace shell {

class Dashboard;

// The main window: dashboard, tile board, side menu, docking area and bottom bar, and the one rule by which
// every screen is opened and its closing gives the dashboard back.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Makes the window of a screen. Docked screens are plain widgets; modal ones are dialogs.
    using ScreenFactory = std::function<QWidget*(QWidget* parent)>;

    MainWindow(const store::Workspace& workspace, store::Base& base, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Offers a screen: its entries become enabled. Entries of screens nobody provides stay disabled.
    void provide(Screen screen, ScreenFactory factory);
    // Takes the screen back: its entries are disabled again.
    void withdraw(Screen screen);
    bool isAvailable(Screen screen) const;
    QAbstractButton* entryButton(Screen screen) const { return entryButtons_.value(screen); }

    // The preview of a report in the interface's language; nullptr, once the user has been told why, when the
    // report cannot be prepared.
    QWidget* preview(const reports::Report& report, const QString& title, QWidget* parent);

    // Shows the catalogue until a base is open; false when the user ended the program there.
    bool chooseBaseAtStart();

    QString languageCode() const;
    void setLanguageCode(const QString& code);
    const store::Workspace& workspace() const { return workspace_; }
    store::Base& base() const { return base_; }

    bool isDashboardShown() const;
    bool isTileBoardShown() const;
    bool isSideMenuShown() const;
    bool isBottomBarShown() const;
    QWidget* dockedScreen() const;
    QString statusText(int panel) const;

    // The alert board is refreshed once, half a second after the last arming.
    void armAlerts();
    // Who is signed in, as the status bar shows it; empty on a base without users.
    QString signedInText() const;
    // Once a screen that makes users has closed: a base that now has users asks who works on it.
    void signInIfNeeded();
    bool alertsArmed() const { return alertTimer_.isActive(); }
    fleet::AlertBoard* alertBoard() const { return alertBoard_; }
    // Counts the fleet's alerts and shows them on the dashboard (what the timer does when it fires).
    void refreshAlerts();
    // The list behind one count, over the main window; closing it arms the board.
    void openAlertList(fleet::Alert alert);

public slots:
    void open(shell::Screen screen);
    // The opening dialog of a new contract for `customer`, then its sheet in place of the calling screen.
    void openNewContract(contracts::Kind kind, const QString& customer);
    // The opening dialog filled with a booking's customer, vehicle and days, then its sheet; the booking goes
    // when that contract is stored.
    void openBookedContract(const contracts::Reservation& booking);
    // A stored contract in its sheet, in place of the calling screen.
    void openStoredContract(contracts::Kind kind, const QString& number);
    void toggleTileBoard();
    void toggleSideMenu();
    void setSideMenuShown(bool shown);
    // Brings the window to the front, as a second start of the program asks.
    void bringForward();

signals:
    void alertsDue();
    // A screen opened through open() has closed (after the main window's regions came back).
    void screenClosed(shell::Screen screen);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the entries the signed-in user may open, and who he is.
    void applyRights();
    QHBoxLayout* buildBottomBar();
    void buildEntries(QVBoxLayout* sideMenu, QHBoxLayout* bottomBar);
    void registerEntry(Screen screen, QAbstractButton* button);
    void hideRegionsForScreen();
    void showDashboard();
    // `replaced`: another screen has taken its place in the docking area, and keeps the regions hidden.
    void screenHasClosed(Screen screen, bool replaced = false);
    // Closes the docked screens; false when one of them stays (an entry the user keeps).
    bool removeDockedScreens();
    // Puts `window` in the docking area as `screen`, the regions hidden as its rule says.
    void dock(Screen screen, QWidget* window);
    void openSheet(const contracts::ContractDraft& draft);
    void openCatalogue();

    const store::Workspace& workspace_;
    store::Base& base_;
    QHash<Screen, ScreenFactory> factories_;
    QHash<Screen, QAbstractButton*> entryButtons_;

    QStackedWidget* content_ = nullptr; // the dashboard, or the docking area
    Dashboard* dashboard_ = nullptr;
    QStackedWidget* dockArea_ = nullptr;
    QWidget* sideMenu_ = nullptr;
    QAbstractButton* openSideButton_ = nullptr;
    QAbstractButton* closeSideButton_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QList<QLabel*> panels_;
    QLabel* userPanel_ = nullptr;
    bool signInRequired_ = false;
    QLabel* languageCode_ = nullptr;
    QTimer alertTimer_;
    fleet::AlertBoard* alertBoard_ = nullptr;
    QDate alertsDay_; // the day the shown counts were made for
};

} // namespace shell
