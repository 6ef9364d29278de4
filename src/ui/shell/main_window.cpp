/*
 * Builds the main window and runs every screen's opening and closing through a single path. The
 * window is a stack holding either the dashboard (with its tile and alert boards) or the docking
 * area, plus a side menu, a strip that toggles that menu, and a bottom bar with the status panels.
 * Menu entries become buttons that call open(). open() looks up the screen's navigation rule and
 * the user's rights, then docks the window or runs it modally. A docked screen's destruction, or
 * the end of a modal one, goes through screenHasClosed(), which brings the dashboard back and arms
 * the alert timer as the rule says. The alert timer, the rights shown and the status panels all
 * follow the store::Base signals for opening and closing a base and for changing the signed-in
 * actor.
 */
#include "shell/main_window.h"

#include "app/version.h"
#include "contracts/contract_sheet.h"
#include "contracts/opening_dialog.h"
#include "contracts/reservations.h"
#include "fleet/alert_board.h"
#include "fleet/alert_list.h"
#include "reports/preview_dialog.h"
#include "shell/dashboard.h"
#include "shell/language_dialog.h"
#include "shell/screens.h"
#include "staff/rights.h"
#include "staff/sign_in_dialog.h"
#include "staff/users.h"
#include "store/archive_dialog.h"
#include "store/catalogue_dialog.h"
#include "store/restore_dialog.h"
#include "widgets/bidi.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

MainWindow::MainWindow(const store::Workspace& workspace, store::Base& base, QWidget* parent)
    : QMainWindow(parent), workspace_(workspace), base_(base) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Tavorin"));
    resize(1200, 700); // shown maximised; this is its size once restored

    // Single shot, 500 ms: armAlerts() restarts it, so a burst of armings leads to one refresh.
    alertTimer_.setInterval(500);
    alertTimer_.setSingleShot(true);
    connect(&alertTimer_, &QTimer::timeout, this, &MainWindow::refreshAlerts);

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    content_ = new QStackedWidget;
    dashboard_ = new Dashboard;
    alertBoard_ = new fleet::AlertBoard;
    // The alert board lives inside the dashboard, so its counts are only seen while the dashboard
    // is the current page.
    dashboard_->alertRows()->addWidget(alertBoard_);
    connect(alertBoard_, &fleet::AlertBoard::listRequested, this, &MainWindow::openAlertList);
    dockArea_ = new QStackedWidget;
    dockArea_->setObjectName(QStringLiteral("dockArea"));
    // Index 0 is the dashboard and index 1 the docking area; showDashboard() and
    // hideRegionsForScreen() switch between them.
    content_->addWidget(dashboard_);
    content_->addWidget(dockArea_);
    columns->addWidget(content_, 1);

    sideMenu_ = new QWidget;
    sideMenu_->setObjectName(QStringLiteral("sideMenu"));
    sideMenu_->setMinimumWidth(260);
    auto* sideLayout = new QVBoxLayout(sideMenu_);
    sideLayout->setContentsMargins(4, 8, 4, 8);
    sideLayout->setSpacing(2);
    columns->addWidget(sideMenu_);

    // The strip that opens and closes the side menu stays reachable while a screen is docked.
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("rightStrip"));
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(0);
    auto* caption = new VerticalCaption;
    caption->setObjectName(QStringLiteral("otherOptions"));
    caption->setText(tr("Autres Options"));
    auto* openButton = new QToolButton;
    openButton->setObjectName(QStringLiteral("openSideMenu"));
    openButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    openButton->setToolTip(tr("Autres Options"));
    auto* closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("closeSideMenu"));
    closeButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    openSideButton_ = openButton;
    closeSideButton_ = closeButton;
    stripLayout->addWidget(openButton);
    stripLayout->addWidget(closeButton);
    stripLayout->addWidget(caption, 1);
    columns->addWidget(strip);
    // The caption toggles the menu, while the two arrow buttons set it explicitly;
    // setSideMenuShown() shows only the arrow that fits the current state.
    connect(caption, &QAbstractButton::clicked, this, &MainWindow::toggleSideMenu);
    connect(openButton, &QAbstractButton::clicked, this, [this] { setSideMenuShown(true); });
    connect(closeButton, &QAbstractButton::clicked, this, [this] { setSideMenuShown(false); });

    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addLayout(columns, 1);
    // The bottom bar has to exist before buildEntries(), because bottom-bar entries are added to
    // its layout, and before applyRights(), which writes to userPanel_.
    QHBoxLayout* bottomLayout = buildBottomBar();
    rows->addWidget(bottomBar_);
    // The side menu's stretch is added after the entries so that they stay packed at the top.
    buildEntries(sideLayout, bottomLayout);
    sideLayout->addStretch(1);
    setCentralWidget(central);

    // Start-up state: side menu closed, dashboard and bottom bar shown.
    setSideMenuShown(false);
    showDashboard();

    connect(&base_, &store::Base::opened, this, [this](const QString& fileName) {
        // Panel 3 is the value next to the "Dossier Travail" label in panel 2, so the open base's
        // file name appears there; closing the base clears it.
        panels_.at(3)->setText(fileName);
        applyRights();
        armAlerts();
    });
    connect(&base_, &store::Base::closed, this, [this] {
        panels_.at(3)->clear();
        applyRights();
    });
    connect(&base_, &store::Base::actorChanged, this, &MainWindow::applyRights);

    // The screens built so far; the entries of the others stay disabled.
    provideScreens(*this);
    applyRights();
}

QWidget* MainWindow::preview(const reports::Report& report, const QString& title, QWidget* parent) {
    return reports::makePreview(workspace_, languageCode(), report, title, parent);
}

MainWindow::~MainWindow() {
    // Docked screens die with the window: their closing must not touch what is already gone.
    for (QObject* screen : dockArea_->children())
        disconnect(screen, nullptr, this, nullptr);
}

namespace {

QIcon iconOf(const QStyle* style, Icon icon) {
    static const QHash<Icon, QStyle::StandardPixmap> pixmaps = {
        {Icon::Home, QStyle::SP_DirHomeIcon},        {Icon::Search, QStyle::SP_FileDialogContentsView},
        {Icon::Close, QStyle::SP_DialogCloseButton}, {Icon::FolderOpen, QStyle::SP_DirOpenIcon},
        {Icon::Computer, QStyle::SP_ComputerIcon},   {Icon::File, QStyle::SP_FileIcon},
        {Icon::Drive, QStyle::SP_DriveHDIcon},       {Icon::Details, QStyle::SP_FileDialogDetailedView},
        {Icon::Info, QStyle::SP_FileDialogInfoView}, {Icon::NewFolder, QStyle::SP_FileDialogNewFolder},
        {Icon::List, QStyle::SP_FileDialogListView}, {Icon::Reload, QStyle::SP_BrowserReload},
        {Icon::Save, QStyle::SP_DialogSaveButton},   {Icon::Question, QStyle::SP_MessageBoxQuestion},
    };
    // An icon missing from the table gets QHash's default-constructed pixmap value rather than a
    // lookup failure.
    return style->standardIcon(pixmaps.value(icon));
}

} // namespace

// The tiles, the side menu and the bottom bar's language button, all from the one list of entries.
void MainWindow::buildEntries(QVBoxLayout* sideMenu, QHBoxLayout* bottomBar) {
    // entry.group indexes this array, so the tile groups are 0 for individual contracts and 1 for
    // company contracts.
    const QString groups[] = {tr("Contrats particulier"), tr("Contrat de l'entreprise")};
    // Each entry produces exactly one button, in the place it names. The order of menuEntries() is
    // the order of the tiles and of the side menu lines.
    for (const MenuEntry& entry : menuEntries()) {
        const QString caption = tr(entry.caption);
        const QIcon icon = iconOf(style(), entry.icon);
        QAbstractButton* button = nullptr;
        switch (entry.place) {
        case Place::Tile:
            button = dashboard_->addTile(entry.group, groups[entry.group], caption,
                                         entry.subCaption ? tr(entry.subCaption) : QString(), icon,
                                         QLatin1String(entry.objectName));
            break;
        case Place::SideMenu: {
            auto* line = new QToolButton;
            line->setText(caption);
            line->setIcon(icon);
            line->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            line->setAutoRaise(true);
            line->setObjectName(QLatin1String(entry.objectName));
            sideMenu->addWidget(line);
            button = line;
            break;
        }
        case Place::BottomBar: {
            auto* tool = new QToolButton;
            tool->setObjectName(QLatin1String(entry.objectName));
            tool->setIcon(icon);
            tool->setToolTip(caption);
            bottomBar->addWidget(tool);
            button = tool;
            break;
        }
        }
        // An entry with no screen closes the window, which goes through closeEvent() and so
        // through the archiving dialog.
        if (entry.screen)
            registerEntry(*entry.screen, button);
        else
            connect(button, &QAbstractButton::clicked, this, &QWidget::close);
    }
}

QHBoxLayout* MainWindow::buildBottomBar() {
    bottomBar_ = new QWidget;
    bottomBar_->setObjectName(QStringLiteral("bottomBar"));
    auto* layout = new QHBoxLayout(bottomBar_);
    layout->setContentsMargins(4, 2, 4, 2);

    auto* start = new QPushButton(tr("< Démarrer >"));
    start->setObjectName(QStringLiteral("startButton"));
    connect(start, &QPushButton::clicked, this, &MainWindow::toggleTileBoard);
    layout->addWidget(start);

    statusBar_ = new QStatusBar;
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(false);
    // Each label and its value share one widget, so that right to left they change sides together and the
    // value stays beside its own label. Label and value take the width their text needs (a label aligns by
    // its text's own direction, so wider boxes would leave a gap inside the pair); the pair keeps the room
    // of both panels, its spare room on the far side.
    const int widths[] = {50, 120, 100, 150};
    for (int pair = 0; pair < 2; ++pair) {
        auto* both = new QWidget;
        auto* row = new QHBoxLayout(both);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        for (int i = 2 * pair; i < 2 * pair + 2; ++i) {
            auto* panel = new QLabel;
            panel->setObjectName(QStringLiteral("statusPanel%1").arg(i));
            row->addWidget(panel);
            panels_.append(panel);
        }
        row->addStretch(1);
        // Pair 0 is at least 50 + 120 + 6 = 176 pixels wide and pair 1 is at least 100 + 150 + 6 =
        // 256 pixels.
        both->setMinimumWidth(widths[2 * pair] + widths[2 * pair + 1] + row->spacing());
        both->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); // the stretch stays inside
        statusBar_->addWidget(both);
    }
    // Panels 0 and 2 hold labels, panel 1 holds the build's version, and panel 3 is filled when a
    // base opens.
    panels_.at(0)->setText(tr("Version "));
    panels_.at(1)->setText(QStringLiteral(TAVORIN_VERSION));
    panels_.at(2)->setText(tr("Dossier Travail"));
    userPanel_ = new QLabel;
    userPanel_->setObjectName(QStringLiteral("userPanel"));
    statusBar_->addWidget(userPanel_);
    layout->addWidget(statusBar_, 1);

    languageCode_ = new QLabel(QStringLiteral("FR"));
    languageCode_->setObjectName(QStringLiteral("languageCode"));
    languageCode_->hide();
    layout->addWidget(languageCode_);
    return layout;
}

void MainWindow::registerEntry(Screen screen, QAbstractButton* button) {
    entryButtons_.insert(screen, button);
    // Enabled only once a factory has been provided. At construction time none has been, so
    // provide() does the enabling later.
    button->setEnabled(isAvailable(screen));
    connect(button, &QAbstractButton::clicked, this, [this, screen] { open(screen); });
}

void MainWindow::applyRights() {
    // Without an open base, sign-in is never required and the Users state is not read.
    signInRequired_ = base_.isOpen() && staff::Users(base_).state().signInRequired;
    for (auto it = entryButtons_.cbegin(); it != entryButtons_.cend(); ++it) {
        // Only screens that have a right change visibility; the others keep whatever visibility
        // they had.
        if (const std::optional<staff::Action> right = rightFor(it.key()))
            it.value()->setVisible(staff::Rights::allow(base_, *right));
    }
    // Applied after the loop, so the switch-user entry follows whether sign-in is required, not
    // the rights check.
    if (QAbstractButton* switchUser = entryButtons_.value(Screen::SwitchUser))
        switchUser->setVisible(signInRequired_);
    userPanel_->setText(signedInText());
}

QString MainWindow::signedInText() const {
    const store::Actor& actor = base_.actor();
    // An empty name with manager rights means a base without users, so nothing is shown. An empty
    // name without them is the state that signInIfNeeded() sets after a refused sign-in.
    if (!base_.isOpen() || (actor.name.isEmpty() && actor.manager))
        return {};
    if (actor.name.isEmpty())
        return tr("Utilisateur : personne");
    return tr("Utilisateur : %1 (%2)")
        .arg(widgets::isolated(actor.name),
             staff::Users::roleName(actor.manager ? staff::Role::Manager : staff::Role::Agent));
}

void MainWindow::signInIfNeeded() {
    applyRights();
    // Nothing to ask when no sign-in is required or someone is already signed in.
    if (!signInRequired_ || !base_.actor().name.isEmpty())
        return;
    staff::SignInDialog signIn(base_, staff::SignInGate::shared(), this);
    if (signIn.exec() != QDialog::Accepted)
        base_.setActor({QString(), false}); // users exist now: nobody signed in has a manager's rights
}

void MainWindow::provide(Screen screen, ScreenFactory factory) {
    // insert() replaces an earlier factory for the same screen. The factory may be empty, as the
    // catalogue's is, because open() handles that screen before calling any factory.
    factories_.insert(screen, std::move(factory));
    if (QAbstractButton* button = entryButtons_.value(screen))
        button->setEnabled(true);
}

void MainWindow::withdraw(Screen screen) {
    factories_.remove(screen);
    if (QAbstractButton* button = entryButtons_.value(screen))
        button->setEnabled(false);
}

bool MainWindow::isAvailable(Screen screen) const {
    return factories_.contains(screen);
}

QString MainWindow::languageCode() const {
    return languageCode_->text();
}

void MainWindow::setLanguageCode(const QString& code) {
    languageCode_->setText(code);
}

bool MainWindow::isDashboardShown() const {
    return content_->currentWidget() == dashboard_;
}
// isHidden() reads the widget's own hidden flag, so these queries give the right answer even
// before the main window has been shown.
bool MainWindow::isTileBoardShown() const {
    return !dashboard_->tileBoard()->isHidden();
}
bool MainWindow::isSideMenuShown() const {
    return !sideMenu_->isHidden();
}
bool MainWindow::isBottomBarShown() const {
    return !bottomBar_->isHidden();
}
QWidget* MainWindow::dockedScreen() const {
    return dockArea_->currentWidget();
}
QString MainWindow::statusText(int panel) const {
    // value() returns nullptr for an index outside 0 to 3, so such a panel reads as empty instead
    // of failing.
    return panels_.value(panel) ? panels_.at(panel)->text() : QString();
}

void MainWindow::refreshAlerts() {
    // Stopped so that a direct call is not followed by a second refresh when an armed timer fires.
    alertTimer_.stop();
    if (base_.isOpen()) {
        // Kept so that openAlertList() shows the same day as the counts, even after midnight.
        alertsDay_ = QDate::currentDate(); // one day for the six counts and the lists they open
        QString problem;
        const auto counts = fleet::Alerts(base_).counts(alertsDay_, &problem);
        if (counts)
            alertBoard_->show(*counts);
        else // said once: the board waits for the next arming
            widgets::prompter().error(this, QString(), problem);
    }
    // Emitted after every refresh, including when no base is open or counting failed.
    emit alertsDue();
}

void MainWindow::openAlertList(fleet::Alert alert) {
    if (!base_.isOpen())
        return;
    // If no refresh has run yet, alertsDay_ is invalid and today is used instead.
    fleet::AlertList list(base_, alert, alertsDay_.isValid() ? alertsDay_ : QDate::currentDate(), this);
    list.exec();
    armAlerts();
}

void MainWindow::armAlerts() {
    alertTimer_.start();
}

void MainWindow::toggleTileBoard() {
    // Flips the tile board: it is shown if it was hidden and hidden if it was shown.
    dashboard_->tileBoard()->setVisible(dashboard_->tileBoard()->isHidden());
}

void MainWindow::toggleSideMenu() {
    setSideMenuShown(sideMenu_->isHidden());
}

void MainWindow::setSideMenuShown(bool shown) {
    sideMenu_->setVisible(shown);
    openSideButton_->setVisible(!shown);
    closeSideButton_->setVisible(shown);
}

void MainWindow::hideRegionsForScreen() {
    content_->setCurrentWidget(dockArea_);
    bottomBar_->hide();
    setSideMenuShown(false);
}

void MainWindow::showDashboard() {
    // Only the dashboard and the bottom bar return; the side menu stays closed as
    // hideRegionsForScreen() left it.
    content_->setCurrentWidget(dashboard_);
    bottomBar_->show();
}

bool MainWindow::removeDockedScreens() {
    // currentWidget() moves to the next page once one is removed, and returns nullptr when the
    // area is empty, which ends the loop. close() deletes the screen later through
    // WA_DeleteOnClose, so its destroyed handler runs after any replacement has been docked.
    while (QWidget* screen = dockArea_->currentWidget()) {
        // A screen with an entry typed asks first; "Annuler" keeps it, and what was about to replace it
        // does not come.
        if (!screen->close())
            return false;
        dockArea_->removeWidget(screen);
    }
    return true;
}

void MainWindow::screenHasClosed(Screen screen, bool replaced) {
    const NavigationRule& rule = ruleFor(screen);
    // For example, if a customer file is docked and the planning replaces it, the file's destroyed
    // handler sees the planning as the current page, passes replaced as true, and the regions stay
    // hidden.
    if (rule.hidesRegions && !replaced)
        showDashboard();
    if (rule.armsAlertsOnClose)
        armAlerts();
    emit screenClosed(screen);
}

// Order matters. Rights are checked before the docked screens are closed, so a refused user loses
// nothing. The regions are hidden before the factory runs, so a screen that builds itself sees the
// docking layout.
void MainWindow::open(Screen screen) {
    // The catalogue is a plain dialog with its own result and never goes through factories or
    // rules.
    if (screen == Screen::Catalogue) {
        openCatalogue();
        return;
    }
    const ScreenFactory factory = factories_.value(screen);
    if (!factory)
        return;
    // Screens without a right are open to everyone.
    if (const std::optional<staff::Action> right = rightFor(screen);
        right && !staff::Rights::allow(base_, *right)) {
        widgets::prompter().warning(this, QString(), staff::Rights::refusal(*right));
        return;
    }
    const NavigationRule& rule = ruleFor(screen);
    // If the user keeps a docked screen with typed input, nothing else changes and the new screen
    // does not open.
    if (rule.removesDocked && !removeDockedScreens())
        return;
    if (rule.reenablesSideMenu)
        sideMenu_->setEnabled(true);
    if (rule.hidesRegions)
        hideRegionsForScreen();

    QWidget* window = factory(this);
    if (!window) { // a report that could not be prepared has said why already
        // The regions were already hidden above, so they are brought back here.
        if (rule.hidesRegions)
            showDashboard();
        return;
    }
    // Closing deletes the window, both for modal screens and for docked ones.
    window->setAttribute(Qt::WA_DeleteOnClose);

    if (rule.opening == Opening::Docked) {
        dock(screen, window);
        return;
    }

    // Modal screens and previews: the main window waits until they are closed.
    widgets::runModal(window);
    // Called directly here, because modal screens get no destroyed connection.
    screenHasClosed(screen);
}

void MainWindow::dock(Screen screen, QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // After reparenting, the window flags are reset to a plain widget so that a dialog becomes a
    // page inside the stack instead of a separate window.
    window->setParent(dockArea_);
    window->setWindowFlags(Qt::Widget);
    connect(window, &QObject::destroyed, this, [this, screen, window] {
        // While it is being destroyed it may still be the current page: only compared, never used.
        const QWidget* current = dockArea_->currentWidget();
        // The window is never dereferenced here, only compared, because it is already
        // mid-destruction.
        screenHasClosed(screen, current && current != window);
    });
    dockArea_->addWidget(window);
    dockArea_->setCurrentWidget(window);
    window->show();
    // After a dialog that opened it, the keys must come back to this window, not be lost on the way.
    activateWindow();
    if (!window->focusWidget()) // a screen that put the focus in its first field keeps it there
        window->setFocus();
}

void MainWindow::openNewContract(contracts::Kind kind, const QString& customer) {
    contracts::OpeningDialog dialog(base_, kind, customer, this);
    if (dialog.exec() == QDialog::Accepted)
        openSheet(dialog.draft());
}

void MainWindow::openBookedContract(const contracts::Reservation& booking) {
    // The contract's kind comes from whether the booking's customer is a company.
    const contracts::Kind kind = contracts::Reservations(base_).isCompany(booking.customer)
                                     ? contracts::Kind::Company
                                     : contracts::Kind::Individual;
    contracts::OpeningDialog dialog(base_, kind, booking.customer, this);
    dialog.takeBooking(booking.vehicle, booking.first, booking.last);
    if (dialog.exec() == QDialog::Accepted)
        openSheet(dialog.draft());
}

void MainWindow::openStoredContract(contracts::Kind kind, const QString& number) {
    const std::optional<contracts::ContractDraft> draft = contracts::Contracts(base_, kind).load(number);
    // The contract may have been deleted since the list showing it was built.
    if (!draft) {
        widgets::prompter().warning(this, QString(),
                                    contracts::Contracts::tr("Le contrat N° %1 n'existe plus.").arg(number));
        return;
    }
    openSheet(*draft);
}

void MainWindow::openSheet(const contracts::ContractDraft& draft) {
    const contracts::Kind kind = draft.kind;
    const Screen sheet =
        kind == contracts::Kind::Individual ? Screen::ClientContractSheet : Screen::CompanyContractSheet;
    const NavigationRule& rule = ruleFor(sheet);
    if (rule.removesDocked && !removeDockedScreens()) // the calling file leaves the docking area
        return;
    if (rule.hidesRegions)
        hideRegionsForScreen();
    // Created without a parent; dock() reparents it into the docking area.
    auto* window = new contracts::ContractSheet(workspace_, base_, languageCode(), draft);
    if (kind == contracts::Kind::Company)
        connect(window, &contracts::ContractSheet::quitPressed, this, [this] { setSideMenuShown(true); });
    dock(sheet, window);
}

void MainWindow::openCatalogue() {
    // The third argument is true when no base is open.
    store::CatalogueDialog catalogue(workspace_, base_, !base_.isOpen(), this);
    if (catalogue.exec() == store::CatalogueDialog::QuitProgram)
        QCoreApplication::exit(0); // at once: the program ends without its closing steps
}

bool MainWindow::chooseBaseAtStart() {
    store::CatalogueDialog catalogue(workspace_, base_, true, this);
    // Accepting the dialog is not enough: it only counts if a base is actually open afterwards.
    return catalogue.exec() == QDialog::Accepted && base_.isOpen();
}

void MainWindow::bringForward() {
    // Clears only the minimised bit, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the user keeps a docked screen, the window stays open and archiving is not offered.
    if (!removeDockedScreens()) {
        event->ignore();
        return;
    }
    // The last screen of every use: archive and compact, or leave; either way the program ends.
    store::ArchiveDialog archiving(workspace_, base_, this);
    // Any result other than Quit lets the close go ahead through the event's accept.
    if (archiving.exec() == store::ArchiveDialog::Quit)
        QCoreApplication::exit(0);
    event->accept();
}

} // namespace shell
