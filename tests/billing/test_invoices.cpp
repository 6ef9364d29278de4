// Invoices: the amounts and their words, storing (refusals said all at once, all lines or none, adding to an
// invoice of the same number and date), deleting, the list, and the printed invoice in both languages for a
// client and for a company. With TAVORIN_PDF_OUT set, the PDFs are kept there to be looked at.
#include "billing/amount_in_words.h"
#include "billing/invoices.h"
#include "customers/agency.h"
#include "support/helpers.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "support/test_engine.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using billing::InvoiceDraft;
using billing::InvoiceLine;
using billing::Invoices;

// QTest data columns of these types (and of QList<InvoiceLine>) need them known to the meta-type
// system, or addColumn and QFETCH would not compile.
Q_DECLARE_METATYPE(billing::InvoiceLine)
Q_DECLARE_METATYPE(billing::InvoiceDraft)

namespace {

// The invoice date every helper and test uses unless given another: 12 March 2026, stored as
// "2026-03-12".
const QDate day(2026, 3, 12);

// Prices are written in whole dinars and kept in centimes, so line("16-123-45", 2, 4500, 3) holds
// a unit price of 450000.
InvoiceLine line(const QString& vehicle, int quantity, qint64 unitPriceDinars, int days) {
    return {vehicle, quantity, unitPriceDinars * 100, days};
}

// By default a draft is invoice 26/0042 of day for the client P\0001; a company draft passes
// "S\\0001" as the customer.
InvoiceDraft invoice(QList<InvoiceLine> lines, const QString& customer = "P\\0001",
                     const QString& number = "26/0042", const QDate& date = day) {
    return {number, date, customer, std::move(lines)};
}

} // namespace

// Each test gets a new workspace and base from init, with the same two vehicles, one client, one
// company and the agency SAHEL AUTO.
class TestInvoices : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;

    // One Facture row per invoice line, so this counts lines, not invoices: two lines saved under
    // one number give 2.
    int storedLines() const { return testing::valueOf(*base_, "SELECT count(*) FROM Facture").toInt(); }
    // The list's rows as "number date sum".
    QStringList listed() const {
        // The list's montant is in whole dinars here, while its totals sum centimes, as
        // sameNumberAndDate shows.
        QSqlQuery rows = billing::InvoiceList(*base_).rows({});
        QStringList shown;
        while (rows.next())
            shown << QStringList{rows.value("cod_fac").toString(), rows.value("date_fac").toString(),
                                 rows.value("montant").toString()}
                         .join(' ');
        return shown;
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        // The client's Arabic name and address and the company's registration numbers are printed
        // by pdf and searched for in its text.
        TAVORIN_OPEN_FRESH_BASE(*base_, *folder_, "Oran");
        testing::execute(*base_, "INSERT INTO vehicule (mate, mode) VALUES ('16-123-45', 'Renault Symbol'), "
                                 "('31-777-16', 'Peugeot 208')");
        testing::execute(*base_, "INSERT INTO client (cod_cli, nom, prenom, adre, gsm) VALUES ('P\\0001', "
                                 "'بن علي', 'أمين', 'حي الصومام، وهران', '0770-11-22-33')");
        testing::execute(*base_, "INSERT INTO Societe (cod_soc, nom_soc, RC, mat_soc, nif, adr_soc) VALUES "
                                 "('S\\0001', 'SARL EL BARAKA', '31/00-0123456B', '000531098765432', "
                                 "'000531011112222', 'Zone industrielle Hassi Ameur, Oran')");
        // The agency name SAHEL AUTO is one of the values the printed invoice must show; the save
        // must return no message.
        QCOMPARE(customers::Agency(*base_)
                     .save({{"nom_com", "SAHEL AUTO"}, {"WILAYA", "Oran"}, {"RC", "31/00-123456"}})
                     .message,
                 QString());
    }

    // The base is deleted before the workspace it was opened in.
    void cleanup() {
        delete base_;
        delete folder_;
    }

    // Amounts in centimes: days × unit price per line (never the quantity), the TVA 19 % of the sum, and the
    // words of what is to pay.
    void amounts_data() {
        QTest::addColumn<QList<InvoiceLine>>("lines");
        QTest::addColumn<bool>("withTva");
        QTest::addColumn<QStringList>("printed"); // without tax, TVA, with all taxes
        QTest::addColumn<double>("toPay");
        QTest::addColumn<QString>("stored"); // the lines' totals in the base, whole dinars
        // Days × price only: 4500 × 3 = 13500, the quantity 2 leaves it unchanged, and without TVA
        // the tax prints 0.00.
        QTest::newRow("quantity apart")
            << QList<InvoiceLine>{line("16-123-45", 2, 4500, 3)} << false
            << QStringList{"13,500.00", "0.00", "13,500.00"} << 13500.0 << "13500";
        const QList<InvoiceLine> two{line("16-123-45", 1, 10000, 1), line("31-777-16", 1, 5000, 1)};
        // 10000 + 5000 = 15000; 19 % of it is 2850, so 17850 is to pay, while each stored total
        // stays the line's own dinars.
        QTest::newRow("with TVA") << two << true << QStringList{"15,000.00", "2,850.00", "17,850.00"}
                                  << 17850.0 << "10000 5000";
        QTest::newRow("without TVA") << two << false << QStringList{"15,000.00", "0.00", "15,000.00"}
                                     << 15000.0 << "10000 5000";
        // A 3-dinar line: 19 % gives 0.57, so centimes appear only in the TVA and in what is to
        // pay, never in the stored total "3".
        QTest::newRow("TVA with centimes") << QList<InvoiceLine>{line("16-123-45", 1, 3, 1)} << true
                                           << QStringList{"3.00", "0.57", "3.57"} << 3.57 << "3";
    }

    void amounts() {
        QFETCH(QList<InvoiceLine>, lines);
        QFETCH(bool, withTva);
        QFETCH(QStringList, printed);
        QFETCH(double, toPay);
        QFETCH(QString, stored);
        Invoices invoices(*base_);
        QCOMPARE(invoices.save(invoice(lines), false).message, QString());
        // The same stored invoice is printed in each language; the amounts must not change, only
        // the words.
        for (const QString language : {"FR", "AR"}) {
            QString problem;
            const auto report = invoices.printed("26/0042", day, withTva, language, &problem);
            QVERIFY2(report, qPrintable(problem));
            // The totaux dataset has one row carrying ht, tva, ttc and the words; each facte row
            // must carry the same words.
            const QVariantMap totals = report->datasets.value("totaux").value(0);
            QCOMPARE((QStringList{totals.value("ht").toString(), totals.value("tva").toString(),
                                  totals.value("ttc").toString()}),
                     printed);
            const QString words = language == "AR" ? billing::NumdAr(toPay) : billing::NumdFr(toPay);
            QCOMPARE(totals.value("letre").toString(), words);
            for (const QVariantMap& row : report->datasets.value("facte"))
                QCOMPARE(row.value("letre").toString(), words);
        }
        // Stored totals are read in insertion order and joined with spaces, so "10000 5000"
        // follows the lines' order.
        QCOMPARE(testing::rowsAsText(*base_, "SELECT total FROM Facture ORDER BY rowid", " "), stored);
    }

    // The French words follow the spelling the agency chose, the customary one when it chose none or there is
    // no agency; the Arabic words have one spelling.
    void wordsFollowTheAgencySpelling_data() {
        // An invalid QVariant deletes the agency row; a valid but null LongLong saves orth_mont as
        // null; 0 and 1 are the two spellings.
        QTest::addColumn<QVariant>("spelling"); // orth_mont saved; invalid: no agency at all
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("words");
        // For 2000 the customary spelling gives "DEUX MILLES DA" and the standard one "DEUX MILLE
        // DA".
        QTest::newRow("no agency") << QVariant() << "FR"
                                   << "DEUX MILLES DA";
        QTest::newRow("none chosen") << QVariant(QMetaType(QMetaType::LongLong)) << "FR"
                                     << "DEUX MILLES DA";
        QTest::newRow("customary") << QVariant(0) << "FR"
                                   << "DEUX MILLES DA";
        QTest::newRow("standard") << QVariant(1) << "FR"
                                  << "DEUX MILLE DA";
        // The Arabic words are taken from NumdAr itself, so this row only checks that the French
        // choice leaves them alone.
        QTest::newRow("standard, Arabic") << QVariant(1) << "AR" << billing::NumdAr(2000);
    }

    void wordsFollowTheAgencySpelling() {
        QFETCH(QVariant, spelling);
        QFETCH(QString, language);
        QFETCH(QString, words);
        // isValid is false only for the "no agency" row; the null LongLong is valid and goes
        // through save.
        if (spelling.isValid())
            QCOMPARE(customers::Agency(*base_).save({{"orth_mont", spelling}}).message, QString());
        else
            testing::execute(*base_, "DELETE FROM Agence");
        Invoices invoices(*base_);
        QCOMPARE(invoices.save(invoice({line("16-123-45", 1, 2000, 1)}), false).message, QString());
        QString problem;
        const auto report = invoices.printed("26/0042", day, false, language, &problem);
        QVERIFY2(report, qPrintable(problem));
        QCOMPARE(report->datasets.value("totaux").value(0).value("letre").toString(), words);
        QCOMPARE(report->datasets.value("facte").value(0).value("letre").toString(), words);
    }

    // An invoice is its number and date: saving under both again adds lines only when asked to.
    void sameNumberAndDate() {
        Invoices invoices(*base_);
        QVERIFY(!invoices.exists("26/0042", day));
        QCOMPARE(invoices.save(invoice({line("16-123-45", 1, 4000, 2)}), false).message, QString());
        QVERIFY(invoices.exists("26/0042", day));
        QVERIFY(!invoices.exists("26/0042", day.addDays(1)));

        const InvoiceDraft more = invoice({line("31-777-16", 1, 3000, 1), line("16-123-45", 1, 1000, 1)});
        // Without leave to add, the same number and date is refused with the message alreadyStored
        // builds, and nothing is written.
        const store::Problem refused = invoices.save(more, false);
        QCOMPARE(refused.message, Invoices::alreadyStored("26/0042", day));
        QCOMPARE(storedLines(), 1);
        // With leave, the two lines are added to the stored one: 1 + 2 = 3 lines under 26/0042 of
        // the 12th.
        QCOMPARE(invoices.save(more, true).message, QString());
        QCOMPARE(invoices.load("26/0042", day)->lines.size(), 3);

        // The same number a day later, for the company, is another invoice and is saved without
        // asking.
        QCOMPARE(
            invoices
                .save(invoice({line("31-777-16", 1, 2500, 2)}, "S\\0001", "26/0042", day.addDays(1)), false)
                .message,
            QString());
        // 4000 × 2 + 3000 + 1000 = 12000 on the 12th; 2500 × 2 = 5000 on the 13th.
        QCOMPARE(listed(), (QStringList{"26/0042 2026-03-12 12000", "26/0042 2026-03-13 5000"}));
        billing::InvoiceList list(*base_);
        const store::Totals totals = list.totals({});
        QCOMPARE(totals.count, 2);
        // Totals sum centimes: (12000 + 5000) × 100 = 1,700,000.
        QCOMPARE(totals.sums.value("montant"), 1'700'000);
        // A period beginning the 13th with no end keeps only the second invoice.
        QCOMPARE(list.totals(list.period(day.addDays(1), {})).count, 1);
        // What is typed over the amount, a sum, keeps the same invoices in the totals as in the rows.
        const store::Totals typed = list.totals(list.filter({{"montant", "12"}}));
        QCOMPARE(typed.count, 1);
        QCOMPARE(typed.sums.value("montant"), 1'200'000);
    }

    // The list read by page from either end, and where an invoice stands in it, as its rows give them: past
    // the count from the end that is cut short, several numbers on a day, a period, an invoice left out.
    void listReadByPageAndPosition() {
        QStringList sql;
        // 37 and 700 share no factor, so (i × 37) % 700 takes every value 0 to 699 once: numbers
        // 26/1000 to 26/1699 are all distinct, three to a day over 234 days; i = 1 gives 26/1037,
        // i = 3 gives 26/1111 on 13 March.
        for (int i = 0; i < 700; ++i)
            sql << QString("('%1/%2', '%3', 'P\\0001', '16-123-45', 1, 10, 1, %4)")
                       .arg(26)
                       .arg(1000 + (i * 37) % 700, 4, 10, QChar('0'))
                       .arg(day.addDays(i / 3).toString(Qt::ISODate))
                       .arg(i);
        testing::execute(*base_,
                         "INSERT INTO Facture (cod_fac, date_fac, cod_soc, mate, qtt, PU, jeur, total) "
                         "VALUES " +
                             sql.join(", "));
        billing::InvoiceList list(*base_);
        for (const store::Filter& filter :
             {store::Filter{}, list.period(day.addDays(10), day.addDays(200))}) {
            QStringList keys;
            // The rows' own order gives the expected positions; invoice is the key the list hands
            // back to position and page.
            QSqlQuery rows = list.rows(filter);
            while (rows.next())
                keys << rows.value("invoice").toString();
            const int count = list.totals(filter).count;
            QCOMPARE(count, keys.size());
            // Positions are checked at both ends, the middle, and count - 520 (180 of 700, 53 of
            // 573), each against the row where the key was read.
            for (int row : {0, 1, count / 2, count - 520, count - 2, count - 1})
                QCOMPARE(list.position(keys.at(row), filter, count), std::optional<int>(row));
            // Read from the end with these arguments, the page yields the keys at count - 2, count
            // - 3 and count - 4, in that order.
            QSqlQuery last = list.page(filter, 1, 3, true, count, {});
            QStringList tail;
            while (last.next())
                tail << last.value("invoice").toString();
            QCOMPARE(tail, (QStringList{keys.at(count - 2), keys.at(count - 3), keys.at(count - 4)}));
        }
        const store::Filter late = list.period(day.addDays(100), {});
        // The key is the ISO date, a space and the number; i = 0 gives 26/1000 on the 12th,
        // outside a period from day 100, so its position is -1.
        QCOMPARE(list.position(day.toString(Qt::ISODate) + " 26/1000", late, list.totals(late).count),
                 std::optional<int>(-1));
    }

    // Every wrong field at once, each line named; nothing stored.
    void refusals_data() {
        QTest::addColumn<InvoiceDraft>("draft");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("messages");
        const InvoiceLine good = line("16-123-45", 1, 4000, 2);
        const QString header = Invoices::headerMissing();
        const QString number = Invoices::numberWrong();
        // An empty number, the mask left blank, an invalid date and a blank customer all give the
        // one header message under the column "number".
        QTest::newRow("no number") << invoice({good}, "P\\0001", "") << QStringList{"number"}
                                   << QStringList{header};
        QTest::newRow("the empty mask")
            << invoice({good}, "P\\0001", "  /    ") << QStringList{"number"} << QStringList{header};
        QTest::newRow("no date") << invoice({good}, "P\\0001", "26/0042", QDate()) << QStringList{"number"}
                                 << QStringList{header};
        QTest::newRow("no customer") << invoice({good}, " ") << QStringList{"number"} << QStringList{header};
        // The number must be exactly two digits, a slash and four digits: a digit too few or too
        // many, another separator, a letter or a trailing space is refused.
        for (const char* wrong :
             {"26/042", "26/00421", "260/042", "26-0042", "2600042", "2a/0042", "26/0042 "})
            QTest::addRow("number %s", wrong)
                << invoice({good}, "P\\0001", wrong) << QStringList{"number"} << QStringList{number};
        QTest::newRow("no line") << invoice({}) << QStringList{"line1"}
                                 << QStringList{"La facture n'a aucune ligne."};
        QTest::newRow("wrong lines named")
            << invoice({line("16-123-45", 1, 4000, 2),
                        {" ", 1, 400000, 2},
                        line("16-123-45", 1, 4000, -1),
                        {"16-123-45", 1, 400050, 2},
                        line("16-123-45", 1, -5, 2)})
            << QStringList{"line2", "line3", "line4", "line5"}
            << QStringList{
                   "Ligne 2 : aucun véhicule n'est choisi.",
                   "Ligne 3 : la quantité, le prix unitaire et le nombre de jours ne peuvent être négatifs.",
                   "Ligne 4 : le prix unitaire se compte en dinars entiers, sans centimes.",
                   "Ligne 5 : la quantité, le prix unitaire et le nombre de jours ne peuvent être négatifs."};
        // Header and line faults come together, the number first, so one save reports all of them.
        QTest::newRow("header and line together")
            << invoice({{"", 1, 0, 0}}, "P\\0001", "26/42") << QStringList{"number", "line1"}
            << QStringList{number, "Ligne 1 : aucun véhicule n'est choisi."};
    }

    void refusals() {
        QFETCH(InvoiceDraft, draft);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, messages);
        // Adding is allowed here, so no refusal can come from an invoice already stored; all()
        // yields the column and message pairs in order.
        const store::Problem problem = Invoices(*base_).save(draft, true);
        QStringList saidColumns, said;
        for (const auto& [column, message] : problem.all()) {
            saidColumns << column;
            said << message;
        }
        QCOMPARE(saidColumns, columns);
        QCOMPARE(said, messages);
        QCOMPARE(storedLines(), 0);
    }

    // A line the base refuses after others were written takes them back with it.
    void allLinesOrNone() {
        // The base refuses the second line after the first was written; the message and an empty
        // Facture show the first line was taken back.
        const store::Problem problem = Invoices(*base_).save(
            invoice({line("16-123-45", 1, 4000, 2), line("16-123-45-ABCDEFGH", 1, 4000, 2)}), false);
        QVERIFY(problem.message.startsWith("L'enregistrement a échoué"));
        QCOMPARE(storedLines(), 0);
    }

    void removeTakesEveryLine() {
        Invoices invoices(*base_);
        QCOMPARE(invoices.save(invoice({line("16-123-45", 1, 4000, 2), line("31-777-16", 1, 3000, 1)}), false)
                     .message,
                 QString());
        QCOMPARE(invoices.save(invoice({line("16-123-45", 1, 100, 1)}, "P\\0001", "26/0043"), false).message,
                 QString());
        // Removal is by number and date: both lines of 26/0042 go, while 26/0043 of the same day
        // stays.
        QCOMPARE(invoices.remove("26/0042", day).message, QString());
        QVERIFY(!invoices.exists("26/0042", day));
        QCOMPARE(listed(), QStringList{"26/0043 2026-03-12 100"});
    }

    // The page of the customer's kind is printed; a code of neither kind is refused, not printed twice.
    void pageFollowsTheCustomer_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("filled"); // the dataset holding the addressee
        // The page of the other kind is hidden and only the addressee dataset of the customer's
        // kind gets a row.
        QTest::newRow("client") << "P\\0001" << QStringList{"Page1"} << "fcllient";
        QTest::newRow("company") << "S\\0001" << QStringList{"Page2"} << "socite";
        // A code of neither kind is stored, but printing returns nothing and the problem names the
        // code.
        QTest::newRow("neither") << "X\\0009" << QStringList{} << "";
    }

    void pageFollowsTheCustomer() {
        QFETCH(QString, customer);
        QFETCH(QStringList, hidden);
        QFETCH(QString, filled);
        Invoices invoices(*base_);
        QCOMPARE(invoices.save(invoice({line("16-123-45", 1, 4000, 2)}, customer), false).message, QString());
        QString problem;
        const auto report = invoices.printed("26/0042", day, true, "FR", &problem);
        if (filled.isEmpty()) {
            QVERIFY(!report);
            QVERIFY2(problem.contains("X\\0009"), qPrintable(problem));
            return;
        }
        QVERIFY2(report, qPrintable(problem));
        QCOMPARE(report->hidden, hidden);
        for (const QString dataset : {"fcllient", "socite"})
            QCOMPARE(report->datasets.value(dataset).size(), dataset == filled ? 1 : 0);
        // A date under which nothing is stored prints nothing.
        QVERIFY(!invoices.printed("26/0042", day.addDays(1), true, "FR", &problem));
    }

    // The printed invoice in both languages, for a client and for a company: one page, every tag filled, the
    // invoice's values and the language's headings printed.
    void pdf_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("language");
        // Four rows, client and entreprise in FR and AR, also used as the PDF file names.
        for (const char* customer : {"P\\0001", "S\\0001"})
            for (const char* language : {"FR", "AR"})
                QTest::addRow("%s-%s", customer[0] == 'P' ? "client" : "entreprise", language)
                    << QString(customer) << QString(language);
    }

    void pdf() {
        QFETCH(QString, customer);
        QFETCH(QString, language);
        const bool arabic = language == "AR";
        Invoices invoices(*base_);
        QCOMPARE(invoices
                     .save(invoice({line("16-123-45", 2, 10000, 1), line("31-777-16", 1, 2500, 2)}, customer),
                           false)
                     .message,
                 QString());
        QString problem;
        const auto report = invoices.printed("26/0042", day, true, language, &problem);
        QVERIFY2(report, qPrintable(problem));
        // The templates are installed before the engine is made for the language.
        folder_->installTemplates();
        const reports::Engine engine(folder_->workspace(), language);

        QString pdf;
        // An empty string means the invoice fit on one page; pdf receives the path of the written
        // file.
        QCOMPARE(testing::printOnOnePage(engine, *report, folder_->root(),
                                         QString("facture-%1").arg(QTest::currentDataTag()), &pdf),
                 QString());

        const QString printed = testing::pdfText(pdf);
        // Quantity is ignored again: 10000 × 1 and 2500 × 2 give 15000, with TVA 2850 and 17850 to
        // pay; the date prints as 12.03.2026.
        QStringList shown{"26/0042",    "12.03.2026",
                          "SAHEL AUTO", "16-123-45",
                          "Renault",    "Peugeot",
                          "10,000.00",  "2,500.00",
                          "5,000.00",   "15,000.00",
                          "2,850.00",   "17,850.00",
                          "TVA 19 %",   "Location d'un véhicule leger"};
        shown += customer.startsWith('P') ? QStringList{"بن علي", "0770-11-22-33"}
                                          : QStringList{"SARL EL BARAKA", "000531011112222"};
        // The words of 17 850.00, their start at least: a long text may wrap.
        const QString words = arabic ? billing::NumdAr(17850) : billing::NumdFr(17850);
        shown << words.section(' ', 0, 1);
        shown += arabic ? QStringList{"فاتورة رقم", "مجموع خارج الرسوم", "امضاء وختم الوكالة"}
                        : QStringList{"Facture N°", "Total hors taxes", "Signature et cachet de l'agence"};
        // Whitespace runs, line breaks included, become one space so values split across lines in
        // the PDF text still match.
        const QString spaced = QString(printed).replace(QRegularExpression("\\s+"), " ");
        for (const QString& value : shown)
            QVERIFY2(spaced.contains(value), qPrintable(value + "\n" + printed));
        // Only the addressee of the customer's kind.
        QCOMPARE(spaced.contains("SARL EL BARAKA"), customer.startsWith('S'));
        QCOMPARE(spaced.contains("بن علي"), customer.startsWith('P'));
    }
};

QTEST_MAIN(TestInvoices)
#include "test_invoices.moc"
