// Signing in as the agency uses it: the dialog, the main window's entries for each role, and a base whose
// users cannot be trusted.
#include "shell/main_window.h"
#include "staff/sign_in_dialog.h"
#include "staff/users.h"
#include "staff/users_dialog.h"
#include "support/helpers.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include <QtTest>

using shell::Screen;
using staff::Role;

namespace {

// Holds a non-ASCII letter, which is why the dialogs' fields receive it through setText rather
// than keyClicks.
const QString password = QStringLiteral("sésame-2026");

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    // Catches the messages the code would show, read back with lastText and messages. It is
    // created first in init and deleted last in cleanup.
    testing::ScriptedPrompter* prompter_ = nullptr;

    // Samir is added first because a base's first user must be an active manager.
    void addManagerAndAgent() {
        staff::Users users(*base_);
        QCOMPARE(users.add({"Samir", Role::Manager, true}, password), QString());
        QCOMPARE(users.add({"Nadia", Role::Agent, true}, password), QString());
    }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // Only a base is opened here; no user exists until a test adds one.
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
    }

    void cleanup() {
        delete base_;
        delete folder_;
        delete prompter_;
    }

    void theDialogSignsInOrSaysWhyNot() {
        addManagerAndAgent();
        staff::SignInGate gate;
        staff::SignInDialog dialog(*base_, gate);
        dialog.nameField()->setText("Nadia");
        dialog.passwordField()->setText("faux mot");
        // A wrong password leaves the dialog open and puts the reason on its label.
        dialog.tryToSignIn();
        QCOMPARE(dialog.messageLabel()->text(), QString("Nom ou mot de passe incorrect."));
        QVERIFY(dialog.passwordField()->text().isEmpty()); // never kept once tried
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.passwordField()->setText(password);
        QTest::keyClick(dialog.passwordField(), Qt::Key_Return); // Enter signs in
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A successful sign-in sets the base's actor, which the rights checks read.
        QCOMPARE(base_->actor().name, QString("Nadia"));
    }

    // The navigation list walked for both roles: an agent sees none of a manager's entries, and one asked
    // for anyway is refused with its reason.
    void theEntriesFollowTheRole_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("manager") << "Samir";
        QTest::newRow("agent") << "Nadia";
    }

    void theEntriesFollowTheRole() {
        QFETCH(QString, user);
        addManagerAndAgent();
        // The window is shown before anyone signs in. Its user panel and entries must then update
        // from the sign-in made through gate.
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        staff::SignInGate gate;
        QCOMPARE(gate.signIn(*base_, user, password).message, QString());
        const bool manager = user == "Samir";
        // The name is wrapped in U+2068 and U+2069, first-strong isolate marks. A name in another
        // script then cannot reorder the rest of the label.
        QCOMPARE(window.findChild<QLabel*>("userPanel")->text(),
                 QString("Utilisateur : %1 (%2)")
                     .arg(QChar(0x2068) + user + QChar(0x2069), manager ? "Gérant" : "Agent"));
        // A screen is docked first, so there is one to stay on when Statistics is refused.
        window.open(Screen::ClientFile);
        for (const shell::MenuEntry& entry : shell::menuEntries()) {
            // Only side-menu entries tied to a screen have a button to check.
            if (!entry.screen || entry.place != shell::Place::SideMenu)
                continue;
            // An entry is for managers only when rightFor returns a right for its screen.
            const bool managersOnly = shell::rightFor(*entry.screen).has_value();
            QCOMPARE(!window.entryButton(*entry.screen)->isHidden(), manager || !managersOnly);
        }
        prompter_->clear();
        // The prompter was cleared just before, so for the manager any message at all is a
        // failure.
        window.open(Screen::Statistics);
        if (manager) {
            QVERIFY(prompter_->messages().isEmpty());
        } else {
            QCOMPARE(prompter_->lastText(), QString("Seul un gérant peut consulter les statistiques."));
            QVERIFY(window.dockedScreen()->inherits("customers::CustomerFileScreen")); // left where it was
        }
    }

    // Users made for the first time: whoever made them signs in before going on.
    void theFirstManagerMadeSignsIn() {
        shell::MainWindow window(folder_->workspace(), *base_);
        // With no users yet, there is no one to switch to and no name to show.
        QVERIFY(window.entryButton(Screen::SwitchUser)->isHidden());
        QVERIFY(window.findChild<QLabel*>("userPanel")->text().isEmpty());
        {
            // Typed from the keyboard alone: Enter goes down the form and, on the confirmation, saves.
            staff::UsersDialog dialog(*base_);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            dialog.nameField()->setFocus();
            QTest::keyClicks(dialog.nameField(), "Samir");
            // Return in each field moves focus to the next one: role, active, then password.
            for (QWidget* next : std::initializer_list<QWidget*>{dialog.roleField(), dialog.activeField(),
                                                                 dialog.passwordField()}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            // The role field offers Gérant without being touched, the only role a first user may
            // have.
            QCOMPARE(dialog.roleField()->currentText(), QString("Gérant"));
            dialog.passwordField()->setText(password); // keyClicks types ASCII only
            QTest::keyClick(dialog.passwordField(), Qt::Key_Return);
            QTest::keyClicks(dialog.confirmationField(), "autre chose");
            // Return on the confirmation tries to save. The mismatched passwords are refused with
            // a message, and no row is added.
            QTest::keyClick(dialog.confirmationField(), Qt::Key_Return);
            QCOMPARE(prompter_->lastText(), QString("Les deux mots de passe ne sont pas les mêmes."));
            QCOMPARE(dialog.table()->rowCount(), 0);
            dialog.confirmationField()->setText(password);
            QTest::keyClick(dialog.confirmationField(), Qt::Key_Return);
            QCOMPARE(dialog.table()->rowCount(), 1);
        }
        // whileModal answers the next modal dialog with this function. signInIfNeeded opens the
        // sign-in dialog, and the lower-case "samir" still signs in as Samir.
        testing::whileModal([](QWidget* modal) {
            auto* signIn = qobject_cast<staff::SignInDialog*>(modal);
            QVERIFY(signIn);
            signIn->nameField()->setText("samir");
            signIn->passwordField()->setText(password);
            signIn->tryToSignIn();
        });
        window.signInIfNeeded();
        QCOMPARE(base_->actor().name, QString("Samir"));
        // Once someone is signed in, the entry for switching user shows.
        QVERIFY(!window.entryButton(Screen::SwitchUser)->isHidden());
    }

    // Users that cannot be trusted let nobody in: the base opens read only, no manager's entry shows.
    void aBaseWithDamagedUsersOpensReadOnly() {
        addManagerAndAgent();
        // Plain text in place of a hash makes the users untrustworthy.
        QSqlQuery(base_->database()).exec("UPDATE utilisateur SET mot_passe = 'sesame' WHERE nom = 'Samir'");
        // The base is closed and opened again, so the damage is met on opening, where
        // signInOnOpening looks for it.
        const QString path = base_->filePath();
        base_->close();
        QCOMPARE(base_->open(path), QString());
        // signInOnOpening returns true, so the base is still opened, only read only.
        QVERIFY(staff::signInOnOpening(*base_, nullptr));
        QVERIFY(base_->isReadOnly());
        QVERIFY(prompter_->lastText().contains("lecture seule"));
        QVERIFY(!base_->actor().manager);
        // Reads still succeed in read-only mode.
        QVERIFY(QSqlQuery(base_->database()).exec("SELECT count(*) FROM client"));
        store::Transaction write(*base_);
        // The insert fails even inside a transaction.
        QVERIFY(!QSqlQuery(base_->database()).exec("INSERT INTO client (cod_cli) VALUES ('P\\0009')"));
    }
};

QTEST_MAIN(TestSignIn)
#include "test_sign_in.moc"
