// The agency's charges: their numbering, the refusals (named by field, nothing stored), the period (both
// days in, compared as dates), the list of types, and the printed list, grouped by type, in both languages
// and as built into the program. With TAVORIN_PDF_OUT set, the PDFs are kept there to be looked at.
#include "accounts/charges.h"
#include "customers/agency.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QRegularExpression>
#include <QtTest>

using accounts::ChargeList;
using accounts::Charges;

// Each private slot runs on a workspace and a base of its own. init makes them before the slot and
// cleanup deletes them after it, so rows stored by one slot never reach another.
class TestCharges : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;

    // Counts the rows of Charge with plain SQL rather than through Charges, so a refused record
    // can be shown to have stored nothing at all.
    int stored() const { return testing::valueOf(*base_, "SELECT count(*) FROM Charge").toInt(); }

    // A charge stored as the base keeps it, under a number of the test's choosing.
    void storeCharge(qint64 number, const QString& type, const QDate& day, qint64 tenThousandths = 1'000'000,
                     const QString& remark = {}) {
        // The values are pasted into the SQL text, the texts each between single quotes, so a type
        // or remark holding a quote would break the statement. The day goes in as yyyy-MM-dd and
        // the amount as a whole count of ten-thousandths: the default 1,000,000 is 100.00, and
        // 10,000 prints as 1.00. The two-argument arg fills %2 and %3 in one pass.
        testing::execute(*base_, QString("INSERT INTO Charge (NUM_CHA, CHARGE, DAT_charg, MONTANT, OBS) "
                                         "VALUES (%1, '%2', '%3', %4, '%5')")
                                     .arg(number)
                                     .arg(type, day.toString(Qt::ISODate))
                                     .arg(tenThousandths)
                                     .arg(remark));
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
    }

    void cleanup() {
        // The base goes first, while the folder it was opened in still exists.
        delete base_;
        delete folder_;
    }

    // The highest number plus one, shown with four digits; the highest deleted is given again.
    void numbering_data() {
        // Each row gives the numbers stored directly, one number possibly removed through Charges,
        // the number expected next and how it is shown.
        QTest::addColumn<QList<qint64>>("numbers"); // stored before
        QTest::addColumn<qint64>("deleted");        // through the program; 0 for none
        QTest::addColumn<qint64>("next");
        QTest::addColumn<QString>("shown");
        // With no row the next number is 1, padded to four digits.
        QTest::newRow("first charge") << QList<qint64>{} << qint64(0) << qint64(1) << "0001";
        QTest::newRow("after 1, 2 and 5") << QList<qint64>{1, 2, 5} << qint64(0) << qint64(6) << "0006";
        // Removing the highest, 3, leaves 2 as the highest, so 3 is given again.
        QTest::newRow("highest deleted") << QList<qint64>{1, 2, 3} << qint64(3) << qint64(3) << "0003";
        // Removing 2 leaves 3 as the highest, so the next number is 4 and the gap at 2 stays
        // empty.
        QTest::newRow("another deleted") << QList<qint64>{1, 2, 3} << qint64(2) << qint64(4) << "0004";
        // Padding brings a number to at least four digits but never cuts one, so 10000 shows all
        // five.
        QTest::newRow("five digits") << QList<qint64>{9999} << qint64(0) << qint64(10000) << "10000";
    }

    void numbering() {
        QFETCH(QList<qint64>, numbers);
        QFETCH(qint64, deleted);
        QFETCH(qint64, next);
        QFETCH(QString, shown);
        // Only the numbers matter here, so every stored charge gets the same type and day.
        for (qint64 number : numbers)
            storeCharge(number, "LOYER", QDate(2024, 3, 1));
        Charges charges(*base_);
        // 0 marks the rows with nothing to delete; an empty message means the removal went
        // through.
        if (deleted)
            QCOMPARE(charges.remove(deleted).message, QString());
        QCOMPARE(charges.nextNumber(), next);
        // shownNumber is static and formats whatever number it is given, here the one just
        // computed.
        QCOMPARE(Charges::shownNumber(charges.nextNumber()), shown);

        // The charge added takes that number, whatever number its record carries.
        qint64 given = 0;
        // The record asks for number 1, which most rows already use, and gives its amount as text.
        // add ignores the number asked for and hands back, through the pointer, the number it
        // chose.
        QCOMPARE(charges
                     .add({{"NUM_CHA", qint64(1)},
                           {"DAT_charg", QDate(2024, 3, 2)},
                           {"CHARGE", "EAU"},
                           {"MONTANT", "1500.25"}},
                          &given)
                     .message,
                 QString());
        QCOMPARE(given, next);
        // The text 1500.25 is stored as 1500.25 × 10,000 = 15,002,500 ten-thousandths.
        QCOMPARE(
            testing::valueOf(*base_, "SELECT MONTANT FROM Charge WHERE NUM_CHA = ?", {next}).toLongLong(),
            15'002'500);
    }

    // A date, a type and an amount are needed; each wrong field is named, all at once; nothing is stored.
    void refusals_data() {
        // Each row holds a record given to add, then the columns and the messages expected, in the
        // order add reports them.
        QTest::addColumn<store::Record>("charge");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("messages");
        // A record that add accepts. Each row below spoils one column of it, except the row built
        // from nothing. 25,000,000 ten-thousandths is 2,500.00.
        const store::Record good{
            {"DAT_charg", QDate(2024, 3, 1)}, {"CHARGE", "LOYER"}, {"MONTANT", qint64(25'000'000)}};
        // Returns a copy of the good record with one column set to the given value, so each row
        // differs from an accepted record in that column only.
        const auto with = [&](const QString& column, const QVariant& value) {
            store::Record charge = good;
            charge.insert(column, value);
            return charge;
        };
        // An invalid QDate counts as no date.
        QTest::newRow("no date") << with("DAT_charg", QDate()) << QStringList{"DAT_charg"}
                                 << QStringList{"« Date de Charge » est obligatoire."};
        // A type made only of spaces counts as missing, so the type is trimmed before it is
        // checked.
        QTest::newRow("no type") << with("CHARGE", "  ") << QStringList{"CHARGE"}
                                 << QStringList{"« Nom de Charger » est obligatoire."};
        QTest::newRow("no amount") << with("MONTANT", QVariant()) << QStringList{"MONTANT"}
                                   << QStringList{"« Monant » est obligatoire."};
        // With all three required fields missing, all three are named, date then type then amount,
        // rather than stopping at the first.
        QTest::newRow("nothing") << store::Record{{"OBS", "rien"}}
                                 << QStringList{"DAT_charg", "CHARGE", "MONTANT"}
                                 << QStringList{"« Date de Charge » est obligatoire.",
                                                "« Nom de Charger » est obligatoire.",
                                                "« Monant » est obligatoire."};
        // Day-first text that names no real day is refused, and the message quotes the text as
        // given.
        QTest::newRow("date that is none")
            << with("DAT_charg", "30/02/2024") << QStringList{"DAT_charg"}
            << QStringList{"« Date de Charge » : « 30/02/2024 » n'est pas une date."};
        // The amount text is quoted without the « » marks that the date text gets.
        QTest::newRow("amount that is none") << with("MONTANT", "12a") << QStringList{"MONTANT"}
                                             << QStringList{"« Monant » : 12a n'est pas un montant."};
        QTest::newRow("negative") << with("MONTANT", "-10") << QStringList{"MONTANT"}
                                  << QStringList{"« Monant » ne peut pas être négatif."};
        // One character over each limit: 61 against 60 here for the remark, and 51 against 50
        // below for the type.
        QTest::newRow("remark too long") << with("OBS", QString(61, 'x')) << QStringList{"OBS"}
                                         << QStringList{"« Observation » : 60 caractères au plus."};
        QTest::newRow("type too long") << with("CHARGE", QString(51, 'x')) << QStringList{"CHARGE"}
                                       << QStringList{"« Nom de Charger » : 50 caractères au plus."};
    }

    void refusals() {
        QFETCH(store::Record, charge);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, messages);
        Charges charges(*base_);
        const store::Problem problem = charges.add(charge);
        QStringList saidColumns, said;
        // all() yields column and message pairs in order, so the order counts in both lists
        // compared below.
        for (const auto& [column, message] : problem.all()) {
            saidColumns << column;
            said << message;
        }
        QCOMPARE(saidColumns, columns);
        QCOMPARE(said, messages);
        QCOMPARE(stored(), 0);

        // A stored charge changed to the same record is refused alike, and stays as it was.
        storeCharge(7, "EAU", QDate(2024, 1, 5), 10'000);
        // update must refuse with the same text that add gave.
        QCOMPARE(charges.update(qint64(7), charge).message, problem.message);
        // Reading the row as one string shows its stored form, all unchanged: the type, the ISO
        // day and the amount as a whole count of ten-thousandths.
        QCOMPARE(testing::valueOf(*base_, "SELECT CHARGE || ' ' || DAT_charg || ' ' || MONTANT FROM Charge")
                     .toString(),
                 QString("EAU 2024-01-05 10000"));
    }

    // Nothing chosen to change or delete is said; a change keeps the number; a charge gone is said.
    void changeAndRemove() {
        Charges charges(*base_);
        // A null key means nothing was chosen, for remove and for update alike.
        QCOMPARE(charges.remove(QVariant()).message, Charges::nothingToDelete());
        QCOMPARE(charges.update(QVariant(), {}).message, Charges::nothingToChange());
        storeCharge(4, "EAU", QDate(2024, 1, 5));
        // The record asks for number 9, gives the day as day-first text and the amount with a
        // thousands comma. The load under 4 below shows that the number is kept.
        QCOMPARE(charges
                     .update(qint64(4), {{"NUM_CHA", qint64(9)},
                                         {"DAT_charg", "06/01/2024"},
                                         {"CHARGE", "ELECTRICITE"},
                                         {"MONTANT", "2,500.5"},
                                         {"OBS", "Sonelgaz"}})
                     .message,
                 QString());
        const std::optional<store::Record> changed = charges.load(qint64(4));
        QVERIFY(changed);
        QCOMPARE(changed->value("DAT_charg").toDate(), QDate(2024, 1, 6));
        // 2,500.5 is stored as 2500.5 × 10,000 = 25,005,000.
        QCOMPARE(changed->value("MONTANT").toLongLong(), 25'005'000);
        QCOMPARE(changed->value("OBS").toString(), QString("Sonelgaz"));
        QCOMPARE(charges.remove(qint64(4)).message, QString());
        // The second removal of 4 finds no row and says so, rather than succeeding again.
        QCOMPARE(charges.remove(qint64(4)).message, QString("Cette fiche n'existe plus."));
        QCOMPARE(stored(), 0);
    }

    // Both days of the period count, compared as dates.
    void period_data() {
        // Days around the period from 1 to 31 March 2024: both ends, the day before, the day after
        // and the middle.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("kept");
        QTest::newRow("29 February") << QDate(2024, 2, 29) << false;
        QTest::newRow("1 March") << QDate(2024, 3, 1) << true;
        QTest::newRow("15 March") << QDate(2024, 3, 15) << true;
        QTest::newRow("31 March") << QDate(2024, 3, 31) << true;
        QTest::newRow("1 April") << QDate(2024, 4, 1) << false;
        // The same day and month in another year is left out, where a comparison of day and month
        // alone would keep it.
        QTest::newRow("15 March a year before") << QDate(2023, 3, 15) << false;
    }

    void period() {
        QFETCH(QDate, day);
        QFETCH(bool, kept);
        // 1,000,000 ten-thousandths, that is 100.00.
        storeCharge(1, "LOYER", day, 1'000'000);
        const QDate from(2024, 3, 1), to(2024, 3, 31);
        const ChargeList list(*base_);
        const store::Totals totals = list.totals(list.period(from, to));
        QCOMPARE(totals.count, kept ? 1 : 0);
        // The sum comes back as 10,000, a hundredth of the 1,000,000 stored, so the totals count
        // in hundredths while the rows store ten-thousandths.
        QCOMPARE(totals.sums.value("MONTANT"), kept ? 10'000 : 0);
        // For a charge outside the list, position holds -1 rather than being empty.
        QCOMPARE(list.position(qint64(1), list.period(from, to), totals.count),
                 std::optional<int>(kept ? 0 : -1));
        // printedList takes the period and then the day to print; dCharge holds one row per charge
        // listed.
        const reports::Report printed = Charges(*base_).printedList(from, to, to);
        QCOMPARE(printed.datasets.value("dCharge").size(), kept ? 1 : 0);
        // Without a period, every charge.
        QCOMPARE(list.totals({}).count, 1);
        QCOMPARE(Charges(*base_).printedList({}, {}, to).datasets.value("dCharge").size(), 1);
    }

    // The list reads pages from either end and finds a charge among many without reading the rows before
    // it, by date then as entered.
    void listByPage() {
        // Since 7 and 40 share no factor, (i × 7) mod 40 takes each value from 0 to 39 once. The
        // 40 days therefore all differ, and the order by date is not the order of entry: charge 6
        // falls on 3 January and charge 40 on 1 January.
        for (int i = 1; i <= 40; ++i)
            storeCharge(i, "LOYER", QDate(2024, 1, 1).addDays((i * 7) % 40));
        const ChargeList list(*base_);
        QStringList all;
        // The whole list, read row by row, is the order that every page and position is checked
        // against.
        QSqlQuery rows = list.rows({});
        while (rows.next())
            all << rows.value("numero").toString();
        QCOMPARE(all.size(), 40);
        QSqlQuery first = list.page({}, 0, 3, false, 40, {});
        // The same page asked from the end comes back last row first, which is why its rows are
        // prepended below.
        QSqlQuery last = list.page({}, 0, 3, true, 40, {});
        QStringList head, tail;
        while (first.next())
            head << first.value("numero").toString();
        while (last.next())
            tail.prepend(last.value("numero").toString());
        QCOMPARE(head, all.mid(0, 3));
        // The three rows read from the end are the last three of the whole list, indexes 37 to 39.
        QCOMPARE(tail, all.mid(37));
        // The first place, an early one, a middle one and the last, each found back at its index
        // in the whole list.
        for (int at : {0, 5, 20, 39})
            QCOMPARE(list.position(all.at(at).toLongLong(), {}, 40), std::optional<int>(at));
        QCOMPARE(list.columns().first().title(), QString("Numero Charger"));
    }

    // The user's list of types: a name is needed and said once whatever its case; renaming or deleting a
    // type leaves the charges that name it as they were.
    void types() {
        // The ids of the two types added come back in water and rent through the pointers.
        Charges charges(*base_);
        qint64 water = 0, rent = 0;
        // Stored trimmed, as the clash with "eau" below shows.
        QCOMPARE(charges.addType("  EAU ", &water).message, QString());
        QCOMPARE(charges.addType("LOYER", &rent).message, QString());
        // Names are compared ignoring case, and the message quotes the name as it was typed.
        QCOMPARE(charges.addType("eau").message,
                 QString("Le type de charge « eau » est déjà dans la liste."));
        QCOMPARE(charges.addType(" ").message, QString("« Charger » est obligatoire."));
        QCOMPARE(charges.addType(QString(51, 'x')).message, QString("« Charger » : 50 caractères au plus."));
        // A rename meets the same check against the other types.
        QCOMPARE(charges.renameType(rent, "Eau").message,
                 QString("Le type de charge « Eau » est déjà dans la liste."));
        // A charge naming LOYER, stored before its type is renamed.
        storeCharge(1, "LOYER", QDate(2024, 3, 1));
        QCOMPARE(charges.renameType(rent, "LOYER AGENCE").message, QString());
        // A type may take its own name in another case, because the check leaves out the type
        // being renamed.
        QCOMPARE(charges.renameType(water, "eau").message, QString()); // its own name, another case
        QStringList names;
        for (const accounts::ChargeType& type : charges.types())
            names << type.name;
        QCOMPARE(names, (QStringList{"eau", "LOYER AGENCE"}));
        QCOMPARE(charges.removeType(water).message, QString());
        QCOMPARE(charges.types().size(), 1);
        // The charge still names LOYER after its type was renamed and another type deleted, since
        // the charge holds the name as text.
        QCOMPARE(testing::valueOf(*base_, "SELECT CHARGE FROM Charge").toString(), QString("LOYER"));
    }

    // Grouped by type in the types' order, by date within each; each line numbered by its place in the
    // whole list; the dates and amounts as printed; the sums exact.
    void printedList() {
        // The April charge lies outside the March period printed below, so only three charges are
        // listed.
        storeCharge(1, "LOYER", QDate(2024, 3, 5), 450'000'000, "Mars");
        storeCharge(2, "EAU", QDate(2024, 3, 20), 12'345'678);
        storeCharge(3, "EAU", QDate(2024, 3, 2), 10'000);
        storeCharge(4, "TELEPHONE", QDate(2024, 4, 2), 99'990'000);
        const reports::Report report =
            Charges(*base_).printedList(QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 4, 9));
        QCOMPARE(report.templateName, QString("liste_DECHARGE"));
        QStringList groups;
        // Each group becomes "type [lines] count sum" and each line "place number day amount", so
        // a single comparison covers the order, the numbering and the formats.
        for (const QVariantMap& group : report.datasets.value("dCharge_groupes")) {
            QStringList lines;
            for (const QVariant& line : group.value("lignes").toList()) {
                const QVariantMap l = line.toMap();
                lines << QStringList{l.value("num").toString(), l.value("NUM_CHA").toString(),
                                     l.value("DAT_charg").toString(), l.value("MONTANT").toString()}
                             .join(' ');
            }
            groups << QString("%1 [%2] %3 %4")
                          .arg(group.value("CHARGE").toString(), lines.join(", "),
                               group.value("nombre").toString(), group.value("MONTANT").toString());
        }
        // EAU comes first, and inside it charge 3 of 2 March comes before charge 2 of 20 March.
        // The places run on from 001 to 003 across the groups. 12,345,678 ten-thousandths is
        // 1,234.5678, shown as 1,234.57, and the group sum 1.00 + 1,234.5678 shows as 1,235.57.
        QCOMPARE(groups,
                 (QStringList{"EAU [001 0003 02.03.2024 1.00, 002 0002 20.03.2024 1,234.57] 2 1,235.57",
                              "LOYER [003 0001 05.03.2024 45,000.00] 1 45,000.00"}));
        const QList<QVariantMap> rows = report.datasets.value("dCharge");
        QCOMPARE(rows.size(), 3);
        // The flat rows follow the same order, so the LOYER charge and its remark come last.
        QCOMPARE(rows.last().value("OBS").toString(), QString("Mars"));
        // 45,000 + 1 + 1,234.5678 = 46,235.5678, shown as 46,235.57.
        QCOMPARE(report.datasets.value("dCharge_totaux").value(0).value("MONTANT").toString(),
                 QString("46,235.57"));
        const QVariantMap period = report.datasets.value("MemData1").value(0);
        // The period is printed day/month/year and the printing day year.month.day, unlike the
        // line days, which are printed day.month.year.
        QCOMPARE(period.value("DAT1").toString(), QString("01/03/2024"));
        QCOMPARE(period.value("DAT2").toString(), QString("31/03/2024"));
        QCOMPARE(period.value("date").toString(), QString("2024.04.09"));
        QVERIFY(report.datasets.contains("Agence"));

        const QVariantMap open =
            Charges(*base_).printedList({}, {}, QDate(2024, 4, 9)).datasets.value("MemData1").value(0);
        // Without a period, both ends print empty.
        QCOMPARE(open.value("DAT1").toString(), QString());
        QCOMPARE(open.value("DAT2").toString(), QString());
    }

    // The document from each language's folder and as built into the program: every tag filled, no
    // warning, one page, its values and the language's headings printed, and its period or, without one,
    // that it lists every charge.
    void pdf_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("FR") << "FR";
        QTest::newRow("AR") << "AR";
        // An empty language picks the template built into the program.
        QTest::newRow("built-in") << "";
    }

    void pdf() {
        QFETCH(QString, language);
        // The agency's name is saved so the page heading has one to show.
        QCOMPARE(customers::Agency(*base_).save({{"nom_com", "SAHEL AUTO"}}).message, QString());
        storeCharge(1, "LOYER", QDate(2024, 3, 5), 450'000'000, "Mars");
        // A type and a remark written in Arabic check that such text reaches the PDF.
        storeCharge(2, "كهرباء", QDate(2024, 3, 20), 12'345'678, "سونلغاز");
        storeCharge(3, "LOYER", QDate(2024, 3, 2), 10'000);
        // Built in, the list of every charge: no period to print.
        const bool period = !language.isEmpty();
        const reports::Report report = Charges(*base_).printedList(
            period ? QDate(2024, 3, 1) : QDate(), period ? QDate(2024, 3, 31) : QDate(), QDate(2024, 4, 9));
        // The templates are copied into the workspace so that each language's folder has one. The
        // built-in case must still resolve to a Qt resource path, which starts with ":/".
        folder_->installTemplates();
        const reports::Engine engine(folder_->workspace(), language);
        if (language.isEmpty())
            QVERIFY(engine.templatePath(report.templateName).startsWith(":/"));
        QString pdf;
        // An empty string means the report printed on one page with every tag filled and no
        // warning; the file is named after the data row.
        QCOMPARE(testing::printOnOnePage(engine, report, folder_->root(),
                                         QString("liste_DECHARGE-%1").arg(QTest::currentDataTag()), &pdf),
                 QString());
        // Each run of whitespace in the extracted text becomes one space, so values split over
        // lines still match.
        const QString spaced = testing::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
        // 45,001.00 is the LOYER group, 45,000.00 + 1.00; the total adds the 1,234.57 of the
        // Arabic type.
        QStringList shown{"SAHEL AUTO", "LOYER",      "كهرباء",    "سونلغاز",   "Mars",
                          "45,000.00",  "1,234.57",   "45,001.00", "46,235.57", "02.03.2024",
                          "20.03.2024", "2024.04.09", "001",       "003"};
        const bool arabic = language == "AR";
        shown += arabic ? QStringList{"المجموع الجزئي", "المبلغ", "التاريخ", "الرقم", "العبء"}
                        : QStringList{"Liste des charges", "Numéro",      "Charge", "Date",
                                      "Montant",           "Observation", "Total",  "Le :"};
        // Only the built-in case prints without a period, and it must show the French line saying
        // that every charge is listed.
        if (!period)
            shown << "Toutes les charges";
        else
            shown += arabic ? QStringList{"01/03/2024", "31/03/2024"}
                            : QStringList{"Du : 01/03/2024", "à : 31/03/2024"};
        // On failure, the missing value and the whole text are printed.
        for (const QString& value : shown)
            QVERIFY2(spaced.contains(value), qPrintable(value + "\n" + spaced));
    }
};

// Runs every private slot, with init before each one and cleanup after it.
QTEST_MAIN(TestCharges)
#include "test_charges.moc"
