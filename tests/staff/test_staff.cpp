// Users, their sign-in and rights, and the journal every write leaves: who changed what, read back.
#include "billing/invoices.h"
#include "contracts/contracts.h"
#include "customers/clients.h"
#include "customers/companies.h"
#include "fleet/expenses.h"
#include "shell/navigation.h"
#include "shell/scheduled_tasks.h"
#include "staff/journal.h"
#include "staff/rights.h"
#include "staff/users.h"
#include "store/table.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QSqlQuery>

#include <QtTest>

using staff::Role;
using staff::SignInGate;
using staff::Users;

// Lets staff::Action be a column of a data table and be read back with QFETCH.
Q_DECLARE_METATYPE(staff::Action)

namespace {

const QString password = QStringLiteral("sésame-2026");

// Returns an empty QVariant when the query fails or yields no row. Callers then read 0 or an empty
// string.
QVariant valueOf(const store::Base& base, const QString& sql) {
    QSqlQuery query(base.database());
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

// A failing statement marks the test failed, with the SQL as the message. QVERIFY2 returns only
// from this helper, so the calling test runs on.
void run(const store::Base& base, const QString& sql) {
    QSqlQuery query(base.database());
    QVERIFY2(query.exec(sql), qPrintable(sql));
}

} // namespace

class TestStaff : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;

    // The journal rows after `from`, as "table key operation".
    QStringList journalSince(qint64 from) const {
        // The fourth field is the user, with "-" for unsigned rows. Rows come in num order, which
        // the tests take as the order of writes.
        QStringList rows;
        QSqlQuery query(base_->database());
        query.exec(QString("SELECT tabl, cle, operation, coalesce(qui, '-') FROM journal WHERE num > %1 "
                           "ORDER BY num")
                       .arg(from));
        while (query.next())
            rows << QString("%1 %2 %3 %4")
                        .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString());
        return rows;
    }
    qint64 lastJournalRow() const {
        // Returns 0 for an empty journal, so journalSince(0) then returns every row.
        return valueOf(*base_, "SELECT coalesce(max(num), 0) FROM journal").toLongLong();
    }

    // Samir is added first because a first user must be an active manager.
    void addManagerAndAgent() {
        Users users(*base_);
        QCOMPARE(users.add({"Samir", Role::Manager, true}, password), QString());
        QCOMPARE(users.add({"Nadia", Role::Agent, true}, password), QString());
    }

    // Refers to the vehicle and the client inserted in init. The contract runs four days, from 10
    // to 13 December.
    contracts::ContractDraft contract() const {
        contracts::ContractDraft draft;
        draft.kind = contracts::Kind::Individual;
        draft.number = "26/00001";
        draft.vehicle = "16-123-45";
        draft.customer = "P\\0001";
        draft.start = QDate(2026, 12, 10);
        draft.end = QDate(2026, 12, 13);
        draft.contractDate = QDate(2026, 12, 10);
        draft.pricePerDay = 2500;
        return draft;
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        // The vehicle starts with despo 1, which a saved contract turns to 0 in the journal below.
        run(*base_, "INSERT INTO vehicule (mate, mode, choix, despo, c_kelo_act) VALUES "
                    "('16-123-45', 'Renault Symbol', 1, 1, 45200)");
        run(*base_, "INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'بن علي', 'أمين')");
    }

    void cleanup() {
        delete base_;
        delete folder_;
    }

    // Without users nobody signs in and everyone may do everything, as before users existed.
    void aBaseWithoutUsersNeedsNoSignIn() {
        QCOMPARE(Users(*base_).state().signInRequired, false);
        QCOMPARE(Users(*base_).state().damage, QString());
        // With no users, even a manager's action is allowed.
        QVERIFY(staff::Rights::allow(*base_, staff::Action::DeleteContract));
    }

    void passwordsAreKeptOnlyAsArgon2idHashes() {
        addManagerAndAgent();
        // Two users make sign-in required.
        QVERIFY(Users(*base_).state().signInRequired);
        const QString hash =
            valueOf(*base_, "SELECT mot_passe FROM utilisateur WHERE nom = 'Samir'").toString();
        // The stored hash must begin with the argon2id tag.
        QVERIFY2(hash.startsWith("$argon2id$"), qPrintable(hash));
        QVERIFY(!hash.contains(password));
        // Nor does the journal keep the hash.
        QSqlQuery journal(base_->database());
        // Coalesces NULLs to '' before concatenating, so an insert or delete row still reads as
        // text.
        QVERIFY(journal.exec("SELECT coalesce(avant, '') || coalesce(apres, ''), tabl, apres FROM journal"));
        int withheld = 0;
        while (journal.next()) {
            QVERIFY(!journal.value(0).toString().contains("argon2"));
            QVERIFY(!journal.value(0).toString().contains(password));
            const QJsonObject added = QJsonDocument::fromJson(journal.value(2).toString().toUtf8()).object();
            // A user's journal row keeps mot_passe, but its value is replaced by ***.
            if (journal.value(1).toString() == "utilisateur" && added.value("mot_passe") == "***")
                ++withheld;
        }
        // One withheld password per user added, Samir and Nadia, makes 2.
        QCOMPARE(withheld, 2);
    }

    void badUsers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("message");
        // A name of spaces only counts as empty.
        QTest::newRow("empty name") << "  " << 1 << password << "Saisissez le nom de l'utilisateur.";
        // SAMIR clashes with Samir, so names are compared without case.
        QTest::newRow("name taken, other case")
            << "SAMIR" << 1 << password << "L'utilisateur SAMIR existe déjà.";
        // 31 characters, one over the limit.
        QTest::newRow("name too long")
            << QString(31, 'x') << 1 << password << "Le nom d'un utilisateur compte au plus 30 caractères.";
        // 5 characters, one under the minimum.
        QTest::newRow("short password") << "Karim" << 1 << "12345"
                                        << "Le mot de passe doit compter au moins 6 caractères.";
    }

    void badUsers() {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, secret);
        QFETCH(QString, message);
        addManagerAndAgent();
        QCOMPARE(Users(*base_).add({name, Role(role), true}, secret), message);
        // Each refusal leaves the list at the two users added before.
        QCOMPARE(Users(*base_).list().size(), 2);
    }

    void theFirstUserIsAnActiveManager() {
        // The first user must be an active manager. An agent is refused, and nothing is added.
        QCOMPARE(Users(*base_).add({"Nadia", Role::Agent, true}, password),
                 QString("Le premier utilisateur doit être un gérant actif."));
        QVERIFY(Users(*base_).list().isEmpty());
    }

    // Removing or demoting the last active manager would lock the agency out of its own rights.
    void theLastManagerStays() {
        addManagerAndAgent();
        Users users(*base_);
        const QString refusal = "Samir est le dernier gérant actif : l'agence ne pourrait plus gérer ses "
                                "utilisateurs. Nommez d'abord un autre gérant.";
        // Both demoting and deactivating are refused. The lower-case "samir" finds the same user.
        QCOMPARE(users.setRole("Samir", Role::Agent), refusal);
        QCOMPARE(users.setActive("samir", false), refusal);
        QCOMPARE(users.find("Samir")->role, Role::Manager);
        // With a second manager, either may step down.
        QCOMPARE(users.setRole("Nadia", Role::Manager), QString());
        QCOMPARE(users.setActive("Samir", false), QString());
        QCOMPARE(users.setRole("Nadia", Role::Agent), QString(refusal).replace("Samir", "Nadia"));
    }

    void signIn() {
        addManagerAndAgent();
        qint64 now = 1000;
        // The gate reads time from this clock. The 10 000 and 20 000 steps in fiveWrongTriesWait
        // show it counts milliseconds.
        SignInGate gate([&] { return now; });
        // The lower-case name signs Nadia in.
        QCOMPARE(gate.signIn(*base_, "nadia", password).message, QString());
        QCOMPARE(base_->actor().name, QString("Nadia"));
        QVERIFY(!base_->actor().manager);
        QCOMPARE(gate.signIn(*base_, "Samir", "wrong!").message, QString("Nom ou mot de passe incorrect."));
        QCOMPARE(base_->actor().name, QString("Nadia")); // a wrong try changes nobody
        // An unknown name reads as a wrong password, so that a try tells nothing of who exists.
        QCOMPARE(gate.signIn(*base_, "Inconnu", password).message, QString("Nom ou mot de passe incorrect."));
        // An inactive user may not sign in.
        QCOMPARE(Users(*base_).setRole("Nadia", Role::Manager),
                 QString("Seul un gérant peut gérer les utilisateurs."));
        // Nadia, an agent, was signed in, so the setRole just above was refused. Samir now signs
        // in as manager.
        QCOMPARE(gate.signIn(*base_, "Samir", password).message, QString());
        QVERIFY(base_->actor().manager);
        // Samir can deactivate Nadia now. Her password is still right, yet her sign-in fails with
        // the same message as a wrong one.
        QCOMPARE(Users(*base_).setActive("Nadia", false), QString());
        QCOMPARE(gate.signIn(*base_, "Nadia", password).message, QString("Nom ou mot de passe incorrect."));
    }

    // Five wrong tries in a row wait 30 s before the next one is even checked; the right one then signs in.
    void fiveWrongTriesWait() {
        addManagerAndAgent();
        qint64 now = 1000;
        SignInGate gate([&] { return now; });
        // Four wrong tries give the plain message; the fifth adds the wait.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(gate.signIn(*base_, "Samir", "wrong!").message,
                     QString("Nom ou mot de passe incorrect."));
        QVERIFY(gate.signIn(*base_, "Samir", "wrong!").message.contains("attendez 30 seconde(s)"));
        QCOMPARE(gate.secondsToWait(), 30);
        // 10 000 ms later, 20 of the 30 s remain. Even the right password is not checked, and no
        // user is returned.
        now += 10'000;
        const SignInGate::Outcome early = gate.signIn(*base_, "Samir", password);
        QVERIFY(!early.user);
        QVERIFY2(early.message.startsWith("Trop d'essais manqués : attendez 20 seconde(s)"),
                 qPrintable(early.message));
        // After the remaining 20 000 ms the wait is 0, and the right password signs in.
        now += 20'000;
        QCOMPARE(gate.secondsToWait(), 0);
        QCOMPARE(gate.signIn(*base_, "Samir", password).message, QString());
        // One wrong try after that success gets the plain message with no wait, so a success
        // resets the count.
        QCOMPARE(gate.signIn(*base_, "Samir", "wrong!").message, QString("Nom ou mot de passe incorrect."));
    }

    void roleTable_data() {
        QTest::addColumn<staff::Action>("action");
        // Each row is named by its action's refusal sentence.
        for (const staff::Action action : staff::everyAction)
            QTest::newRow(qPrintable(staff::Rights::refusal(action))) << action;
    }

    // Each action of the list is refused to an agent with its own sentence, and allowed to a manager.
    void roleTable() {
        QFETCH(staff::Action, action);
        // Actors are set directly, without signing in, since the rights read only the actor.
        base_->setActor({"Nadia", false});
        QVERIFY(!staff::Rights::allow(*base_, action));
        QVERIFY(staff::Rights::refusal(action).startsWith("Seul un gérant peut"));
        base_->setActor({"Samir", true});
        QVERIFY(staff::Rights::allow(*base_, action));
    }

    // The deletions refuse an agent in the logic itself, whichever screen asks; nothing is removed.
    void deletionsRefuseAnAgent() {
        // This save runs before any actor is set and with no users, so it is allowed. Its result
        // is false on success; the bad save later gives true.
        QVERIFY(!contracts::Contracts(*base_, contracts::Kind::Individual).save(contract()));
        run(*base_, "INSERT INTO Voiture_consomation (cod_mat, typ_con, dat_con, pri_con) VALUES "
                    "('16-123-45', 'VIDANGE', '2026-12-01', 3000)");
        run(*base_, "INSERT INTO Facture (cod_fac, date_fac, cod_soc, mate, qtt, PU, jeur, total) VALUES "
                    "('1', '2026-12-01', 'S\\0001', '16-123-45', 1, 100, 1, 100)");
        // From here on, the actor is the agent.
        base_->setActor({"Nadia", false});
        QCOMPARE(contracts::Contracts(*base_, contracts::Kind::Individual).remove("26/00001").message,
                 QString("Seul un gérant peut supprimer un contrat."));
        customers::Clients clients(*base_);
        QCOMPARE(clients.remove("P\\0001"), QString("Seul un gérant peut supprimer un client."));
        QCOMPARE(clients.removeContract("26/00001"), QString("Seul un gérant peut supprimer un contrat."));
        customers::Companies companies(*base_);
        QCOMPARE(companies.remove("S\\0001"), QString("Seul un gérant peut supprimer une entreprise."));
        QCOMPARE(billing::Invoices(*base_).remove("1", QDate(2026, 12, 1)).message,
                 QString("Seul un gérant peut supprimer une facture."));
        QCOMPARE(fleet::Expenses(*base_).remove(1).message,
                 QString("Seul un gérant peut supprimer une dépense."));
        // One row each in contracts, clients, invoices and expenses: nothing was removed, so the
        // total is 4.
        QCOMPARE(valueOf(*base_,
                         "SELECT (SELECT count(*) FROM CONTRAT_CLI) + (SELECT count(*) FROM client) + "
                         "(SELECT count(*) FROM Facture) + (SELECT count(*) FROM Voiture_consomation)")
                     .toInt(),
                 4);
    }

    void theNavigationHidesAManagersScreens() {
        QList<shell::Screen> forAgent;
        for (const shell::MenuEntry& entry : shell::menuEntries()) {
            // Collects every screen for which rightFor gives a right, in menu order.
            if (entry.screen && shell::rightFor(*entry.screen))
                forAgent << *entry.screen;
        }
        using enum shell::Screen;
        QCOMPARE(forAgent, (QList<shell::Screen>{Agency, Statistics, Restore, Charges, Users, Journal}));
    }

    // A contract's save, return and delete leave exactly their rows, signed, with the values before and
    // after.
    void aContractsLifeInTheJournal() {
        addManagerAndAgent();
        base_->setActor({"Samir", true});
        contracts::Contracts contracts(*base_, contracts::Kind::Individual);
        qint64 mark = lastJournalRow();
        QCOMPARE(contracts.save(contract()).message, QString());
        // Saving writes two rows. The contract's insert (operation 0) comes first, then the
        // vehicle's update (operation 1) of despo from 1 to 0.
        QCOMPARE(journalSince(mark),
                 (QStringList{"CONTRAT_CLI 26/00001 0 Samir", "vehicule 16-123-45 1 Samir"}));
        // entry(mark + 1) relies on these rows taking the next numbers after mark.
        const auto added = staff::JournalList(*base_).entry(mark + 1);
        QVERIFY(added);
        QCOMPARE(added->after.value("mate").toString(), QString("16-123-45"));
        QCOMPARE(added->after.value("jou_deb").toString(), QString("2026-12-10"));
        QVERIFY(added->before.isEmpty());
        const auto vehicleOut = staff::JournalList(*base_).entry(mark + 2);
        QCOMPARE(vehicleOut->before, (QJsonObject{{"despo", 1}}));
        QCOMPARE(vehicleOut->after, (QJsonObject{{"despo", 0}}));

        mark = lastJournalRow();
        // recordReturn writes an update of the contract and an update of the vehicle.
        QCOMPARE(contracts.recordReturn("26/00001", 45900, 4, 0).message, QString());
        const QStringList returned = journalSince(mark);
        QCOMPARE(returned, (QStringList{"CONTRAT_CLI 26/00001 1 Samir", "vehicule 16-123-45 1 Samir"}));
        const auto back = staff::JournalList(*base_).entry(mark + 1);
        QCOMPARE(back->after.value("kelo_arr").toInteger(), 45900);
        QCOMPARE(back->before.value("kelo_arr").toDouble(), 0.0); // none returned yet
        QVERIFY(!back->after.contains("mate"));                   // a change keeps only what changed

        // Deleted, the contract can be read back in full from its last row.
        mark = lastJournalRow();
        QCOMPARE(contracts.remove("26/00001").message, QString());
        QCOMPARE(journalSince(mark), (QStringList{"CONTRAT_CLI 26/00001 2 Samir"}));
        const auto removed = staff::JournalList(*base_).entry(mark + 1);
        QCOMPARE(removed->before.value("cod_cli").toString(), QString("P\\0001"));
        // The deleted row's before still holds the value recorded at the return.
        QCOMPARE(removed->before.value("kelo_arr").toInteger(), 45900);
        QCOMPARE(removed->before.value("jou_fin").toString(), QString("2026-12-13"));
        QVERIFY(removed->after.isEmpty());
        // lines() lists the columns; the first is cod_cont with its value before.
        const QList<staff::JournalEntry::Line> lines = removed->lines();
        QCOMPARE(lines.first().column, QString("cod_cont"));
        QCOMPARE(lines.first().before, QString("26/00001"));
    }

    // A write that fails leaves no journal row; a rolled-back one neither, and the next write is not
    // charged with what it gathered.
    void aFailedWriteLeavesNoJournalRow() {
        // The mark is taken before both the failing save and the rolled-back update, so neither
        // can slip past the check.
        const qint64 mark = lastJournalRow();
        contracts::ContractDraft bad = contract();
        bad.vehicle = "NO-SUCH";
        // Fails because the vehicle does not exist; a true result means the save failed.
        QVERIFY(contracts::Contracts(*base_, contracts::Kind::Individual).save(bad));
        {
            store::Transaction write(*base_);
            run(*base_, "UPDATE vehicule SET mode = 'Clio' WHERE mate = '16-123-45'");
        } // rolled back
        QCOMPARE(journalSince(mark), QStringList());
        // A new transaction after the rolled-back one. With no actor set, its row is signed "-".
        store::Transaction write(*base_);
        run(*base_, "UPDATE client SET prenom = 'Amine' WHERE cod_cli = 'P\\0001'");
        QVERIFY(write.commit());
        // Only the client's update appears; the rolled-back vehicle change was not carried into
        // it.
        QCOMPARE(journalSince(mark), (QStringList{"client P\\0001 1 -"}));
    }

    void theJournalScreensFilters_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("keys"); // newest first
        // Invalid dates mean no bound on that side. Newest first: the 12-03 booking, 12-02 11:00
        // P\0002, 12-02 10:00 P\0001, then 12-01 P\0001.
        QTest::newRow("everything") << QDate() << QDate() << ""
                                    << ""
                                    << ""
                                    << QStringList{"16-123-45 · 2026-12-20", "P\\0002", "P\\0001", "P\\0001"};
        QTest::newRow("one day") << QDate(2026, 12, 2) << QDate(2026, 12, 2) << ""
                                 << ""
                                 << "" << QStringList{"P\\0002", "P\\0001"};
        // The lower-case "nadia" matches Nadia's two rows.
        QTest::newRow("one user") << QDate() << QDate() << "nadia"
                                  << ""
                                  << "" << QStringList{"16-123-45 · 2026-12-20", "P\\0002"};
        // "-" selects the only row whose qui is NULL, the 12-01 insert.
        QTest::newRow("nobody signed in") << QDate() << QDate() << "-"
                                          << ""
                                          << "" << QStringList{"P\\0001"};
        QTest::newRow("one table") << QDate() << QDate() << ""
                                   << "client"
                                   << "" << QStringList{"P\\0002", "P\\0001", "P\\0001"};
        // The key, typed in lower case, keeps both P\0001 rows of the client table.
        QTest::newRow("one row") << QDate() << QDate() << ""
                                 << "client"
                                 << "p\\0001" << QStringList{"P\\0001", "P\\0001"};
        QTest::newRow("the first part of a key") << QDate() << QDate() << ""
                                                 << ""
                                                 << "16-123-45" << QStringList{"16-123-45 · 2026-12-20"};
        // As a LIKE pattern, "P%" would match every client key. The empty list shows it is taken
        // as plain text.
        QTest::newRow("a pattern typed is no pattern") << QDate() << QDate() << ""
                                                       << ""
                                                       << "P%" << QStringList{};
    }

    void theJournalScreensFilters() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, user);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, keys);
        // Replaces the rows init and the setup wrote with four known rows.
        run(*base_, "DELETE FROM journal");
        run(*base_,
            "INSERT INTO journal (quand, qui, tabl, cle, operation, avant, apres) VALUES "
            "('2026-12-01T09:00:00', NULL, 'client', 'P\\0001', 0, NULL, '{\"cod_cli\":\"P\\\\0001\"}'), "
            "('2026-12-02T10:00:00', 'Samir', 'client', 'P\\0001', 1, '{\"nom\":\"A\"}', '{\"nom\":\"B\"}'), "
            "('2026-12-02T11:00:00', 'Nadia', 'client', 'P\\0002', 0, NULL, '{}'), "
            "('2026-12-03T08:00:00', 'Nadia', 'reservation', '16-123-45 · 2026-12-20', 2, '{}', NULL)");
        staff::JournalList list(*base_);
        // The five fields are from, to, user, table and key, in that order.
        const store::Filter filter = list.filterOf({from, to, user, table, key});
        QCOMPARE(list.totals(filter).count, keys.size());
        // Asks for the first page of up to 10 rows, which holds every expected row.
        QSqlQuery page = list.page(filter, 0, 10, false, keys.size(), {});
        QStringList actual;
        QList<qint64> numbers;
        while (page.next()) {
            actual << page.value("cle").toString();
            numbers << page.value("num").toLongLong();
        }
        QCOMPARE(actual, keys);
        // position must find each row's num at the index the page gave it, under the same filter.
        for (int row = 0; row < numbers.size(); ++row)
            QCOMPARE(list.position(numbers.at(row), filter, keys.size()), std::optional<int>(row));
    }

    // The scheduled archive runs as the system's task, with no sign-in, and the archive carries the users and
    // the journal.
    void theScheduledArchiveCarriesUsersAndJournal() {
        // The archive is made from a base kept in a file, which the Postgres engine does not have.
        if (testing::testedEngine == store::Engine::Postgres)
            QSKIP("Archives a base kept in a file");
        addManagerAndAgent();
        const qint64 journalRows = lastJournalRow();
        // Adding two users wrote at least two journal rows.
        QVERIFY(journalRows >= 2);
        // The base is closed before the archive is made from Oran.tvb.
        base_->close();
        const QString to = folder_->root() + "/SAUVE";
        const auto result =
            shell::ScheduledTasks::archive(folder_->workspace(), to, "Oran.tvb", QDate(2026, 12, 13));
        QVERIFY2(result.ok, qPrintable(result.problem));
        // The archive is looked for anywhere under SAUVE by its .tvaf extension.
        QDirIterator found(to, {"*.tvaf"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(found.hasNext());
        const QString archive = found.next();
        {
            // A connection of its own, opened read only, so checking the archive cannot change it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "archive");
            db.setDatabaseName(archive);
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("SELECT (SELECT count(*) FROM utilisateur), (SELECT count(*) FROM journal)"));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 2);
            // The archive's journal count must equal the highest num read before the base was
            // closed.
            QCOMPARE(query.value(1).toLongLong(), journalRows);
        }
        // The block above has already destroyed db and query, as Qt requires before a connection
        // is removed.
        QSqlDatabase::removeDatabase("archive");
    }

    // A base whose users cannot be trusted lets nobody in: it is told as damaged.
    void damagedUsers_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        // The stored password no longer has the form of a hash.
        QTest::newRow("a password that is no hash")
            << "UPDATE utilisateur SET mot_passe = 'sesame' WHERE nom = 'Nadia'"
            << "Le mot de passe de l'utilisateur Nadia n'est pas un mot de passe enregistré par le "
               "programme.";
        // Setting every role to 1 leaves no active manager, as the message expected shows.
        QTest::newRow("no manager left") << "UPDATE utilisateur SET role = 1"
                                         << "Aucun gérant actif ne reste parmi les utilisateurs.";
        // The users table is emptied after users existed.
        QTest::newRow("users erased behind the program's back")
            << "DELETE FROM utilisateur"
            << "Les utilisateurs de cette base ont été effacés hors du programme.";
    }

    void damagedUsers() {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        addManagerAndAgent();
        run(*base_, damage);
        const Users::State state = Users(*base_).state();
        QCOMPARE(state.damage, message);
        // A damaged base asks for no sign-in. It reports the damage instead, and TestSignIn shows
        // such a base opening read only.
        QVERIFY(!state.signInRequired);
    }
};

QTEST_GUILESS_MAIN(TestStaff)
#include "test_staff.moc"
