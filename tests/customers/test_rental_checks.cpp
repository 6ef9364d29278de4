// What the agency asks before handing over the keys: the rules as one table of cases (each check off and on,
// the boundary days, a birth date that does not read as one, a company marked), the settings and the mark as
// their screens store them, and the opening dialog saying the refusal.
#include "contracts/opening_dialog.h"
#include "customers/agency.h"
#include "customers/companies.h"
#include "customers/rental_checks.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QtTest>

using customers::RentalChecks;

// Each test starts from a fresh base holding one client, P\0001, and one company, S\0001. The
// rules cases then add an Agence row and change one of those two.
class TestRentalChecks : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    // A fixed day makes the boundary cases exact. Two years before 2026-03-10 is 2024-03-10, and a
    // person born on 10/03/2001 turns 25 on it.
    const QDate day_{2026, 3, 10};

    void run(const QString& sql) const { testing::execute(*base_, sql); }

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        run("INSERT INTO client (cod_cli, nom, prenom) VALUES ('P\\0001', 'BENALI', 'AMINE')");
        run("INSERT INTO Societe (cod_soc, nom_soc) VALUES ('S\\0001', 'SONATRACH')");
    }

    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // The agency's two settings (NULL: never set), the customer's columns, the refusal (empty: may rent).
    void rules_data() {
        // agency is pasted raw into the VALUES list after nom_com, so each value is a pair for
        // ans_permis and age_min. refusal is the exact text expected, and an empty one means the
        // customer may rent.
        QTest::addColumn<QString>("agency");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("refusal");
        // In the rows shown, a 0 behaves like NULL: licence leaves the age check off, and age
        // leaves the licence check off.
        const QString off = "NULL, NULL", licence = "2, 0", age = "0, 25", both = "2, 25";
        const QString shortLicence = "Le permis du client date du 11/03/2024 : l'agence demande un permis "
                                     "d'au moins 2 an(s).";
        const QString young = "Le client, né le 11/03/2001, a 24 ans : l'agence demande un âge minimal de "
                              "25 ans.";
        QTest::newRow("all off, nothing known") << off << "P\\0001"
                                                << ""
                                                << "";
        // With both settings off, even a licence from nine days earlier and a birth in 2010 pass.
        QTest::newRow("all off, young and new licence") << off << "P\\0001"
                                                        << "dat_per = '2026-03-01', dat_nai = '01/01/2010'"
                                                        << "";
        QTest::newRow("client marked") << off << "P\\0001"
                                       << "interdit = 1, motif_int = 'Impayés 2025'"
                                       << "Le client P\\0001 est marqué « Ne pas louer » : Impayés 2025";
        // A motif with interdit = 0 does not refuse.
        QTest::newRow("client unmarked") << off << "P\\0001"
                                         << "interdit = 0, motif_int = 'ancien'"
                                         << "";
        QTest::newRow("company marked")
            << off << "S\\0001"
            << "interdit = 1, motif_int = 'Chèque sans provision'"
            << "L'entreprise S\\0001 est marquée « Ne pas louer » : Chèque sans provision";
        // A company with no dates passes even with both checks on.
        QTest::newRow("company, licence and age on") << both << "S\\0001"
                                                     << ""
                                                     << "";
        // A licence dated 2024-03-10 is exactly two years old on day_ and passes. One dated
        // 2024-03-11 is a day short and gets the shortLicence text.
        QTest::newRow("licence exactly 2 years") << licence << "P\\0001"
                                                 << "dat_per = '2024-03-10'"
                                                 << "";
        QTest::newRow("licence a day short") << licence << "P\\0001"
                                             << "dat_per = '2024-03-11'" << shortLicence;
        // A missing licence date is refused when the licence check is on, whereas an unreadable
        // birth date, further down, is let through.
        QTest::newRow("licence date missing") << licence << "P\\0001"
                                              << ""
                                              << "La date du permis du client manque : l'agence demande un "
                                                 "permis d'au moins 2 an(s). Saisissez-la "
                                                 "dans la fiche du client.";
        QTest::newRow("age: birthday today") << age << "P\\0001"
                                             << "dat_nai = '10/03/2001'"
                                             << "";
        QTest::newRow("age a day short") << age << "P\\0001"
                                         << "dat_nai = '11/03/2001'" << young;
        // A birth date stored as ISO is read too, and the refusal still prints it as 11/03/2001.
        QTest::newRow("age, birth date stored ISO") << age << "P\\0001"
                                                    << "dat_nai = '2001-03-11'" << young;
        QTest::newRow("age, birth date unreadable") << age << "P\\0001"
                                                    << "dat_nai = 'VERS 2001'"
                                                    << "";
        QTest::newRow("age on, licence off, no licence date") << age << "P\\0001"
                                                              << "dat_nai = '1990-01-01'"
                                                              << "";
        // These three rows fix the order of the checks: the mark comes before the licence, and the
        // licence comes before the age.
        QTest::newRow("both on, the mark said first")
            << both << "P\\0001"
            << "interdit = 1, motif_int = 'Accident', dat_per = '2026-01-01'"
            << "Le client P\\0001 est marqué « Ne pas louer » : Accident";
        QTest::newRow("both on, the licence before the age")
            << both << "P\\0001"
            << "dat_per = '2024-03-11', dat_nai = '11/03/2001'" << shortLicence;
        QTest::newRow("both on, both met") << both << "P\\0001"
                                           << "dat_per = '2010-06-01', dat_nai = '15/08/1985'"
                                           << "";
    }

    void rules() {
        QFETCH(QString, agency);
        QFETCH(QString, customer);
        QFETCH(QString, columns);
        QFETCH(QString, refusal);
        run("INSERT INTO Agence (nom_com, ans_permis, age_min) VALUES ('SAHEL AUTO', " + agency + ")");
        if (!columns.isEmpty())
            run(customer.startsWith('P') ? "UPDATE client SET " + columns : "UPDATE Societe SET " + columns);
        QCOMPARE(RentalChecks::refusal(*base_, customer, day_), refusal);
    }

    // No agency row at all: nothing is asked.
    void noAgencyNoCheck() { QCOMPARE(RentalChecks::refusal(*base_, "P\\0001", day_), QString()); }

    void agencySettings_data() {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("refusal");
        // An empty field leaves the setting off. 50 years of licence and an age of 99 are the
        // highest values accepted, and one more is refused with the field's own caption.
        QTest::newRow("empty: off") << ""
                                    << ""
                                    << "";
        QTest::newRow("the highest") << "50"
                                     << "99"
                                     << "";
        QTest::newRow("licence 51") << "51"
                                    << ""
                                    << "« Ancienneté minimale du permis (années) » : de 0 à 50 ans.";
        QTest::newRow("age 100") << ""
                                 << "100"
                                 << "« Âge minimal du conducteur (années) » : deux chiffres au plus.";
    }

    void agencySettings() {
        QFETCH(QString, licence);
        QFETCH(QString, age);
        QFETCH(QString, refusal);
        customers::Agency agency(*base_);
        const store::Problem problem =
            agency.save({{"nom_com", "SAHEL AUTO"}, {"ans_permis", licence}, {"age_min", age}});
        QCOMPARE(problem.message, refusal);
        // A refused save stores no Agence row at all. An accepted one stores exactly one.
        QCOMPARE(testing::valueOf(*base_, "SELECT count(*) FROM Agence").toInt(), refusal.isEmpty() ? 1 : 0);
        if (refusal.isEmpty())
            QCOMPARE(agency.load().value("ans_permis").toString(), licence);
    }

    // A mark without its motif is refused, naming the motif; with it, both are stored.
    void theMarkNeedsItsMotif() {
        customers::Clients clients(*base_);
        customers::Companies companies(*base_);
        // The same checks run on clients and on companies through their common CustomerFile base,
        // and keyColumn supplies each one's own key.
        for (customers::CustomerFile* file : {static_cast<customers::CustomerFile*>(&clients),
                                              static_cast<customers::CustomerFile*>(&companies)}) {
            const QString number = file == &clients ? "P\\0001" : "S\\0001";
            const store::Problem problem =
                file->update({{file->keyColumn(), number}, {"interdit", true}, {"motif_int", "  "}});
            QCOMPARE(problem.column, QString("motif_int"));
            QCOMPARE(problem.message, QString("Une fiche marquée « Ne pas louer » doit en donner le motif."));
            QCOMPARE(file->load(number)->value("interdit").toBool(), false);
            QCOMPARE(file->update({{file->keyColumn(), number}, {"interdit", true}, {"motif_int", "Impayés"}})
                         .message,
                     QString());
            // The motif is stored in capitals: Impayés comes back as IMPAYÉS.
            QCOMPARE(file->load(number)->value("motif_int").toString(), QString("IMPAYÉS"));
        }
    }

    // The dialog says why, and the contract is not opened.
    void theOpeningDialogSaysTheRefusal() {
        run("INSERT INTO vehicule (mate, mode, choix, despo) VALUES ('16-123-45', 'Renault Symbol', 1, 1)");
        // Only the licence rule is set here: three years, against a licence one year old.
        run("INSERT INTO Agence (nom_com, ans_permis) VALUES ('SAHEL AUTO', 3)");
        const QDate start = QDate::currentDate();
        // The licence date is taken from today's start, so it is one year old whatever day the
        // test runs.
        const QDate issued = start.addYears(-1);
        run("UPDATE client SET dat_per = '" + issued.toString(Qt::ISODate) + "'");
        contracts::OpeningDialog dialog(*base_, contracts::Kind::Individual, "P\\0001");
        // Any notices the dialog raises as it opens are handled before clear, so lastText below is
        // validate's message alone.
        QCoreApplication::processEvents(); // the number's notices, if any
        prompter_->clear();
        dialog.takeBooking("16-123-45", start, start.addDays(2));
        dialog.validate();
        QCOMPARE(prompter_->lastText(), QString("Le permis du client date du %1 : l'agence demande un permis "
                                                "d'au moins 3 an(s).")
                                            .arg(issued.toString("dd/MM/yyyy")));
        // The refusal keeps the dialog from being accepted, so no contract is opened.
        QVERIFY(dialog.result() != QDialog::Accepted);
    }
};

QTEST_MAIN(TestRentalChecks)
#include "test_rental_checks.moc"
