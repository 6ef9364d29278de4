// Long tables printed as tables of whole pages: every row once, in order, the header on each page, no blank
// page; what cannot be cut so is left whole.
#include "reports/long_tables.h"
#include "reports/report.h"
#include "support/helpers.h"
#include "support/temp_workspace.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

#include <algorithm>

using namespace reports;

namespace {

// The header row every list here shares; rowPages skips it through the table's header row count,
// and cellsOf drops its three labels, since each piece of a cut table repeats it.
const QString header = "<thead><tr><th width=\"20%\">N°</th><th width=\"40%\">N°contrat</th>"
                       "<th width=\"40%\">Montant</th></tr></thead>";

// A document as the engine makes one from filled HTML.
Document documentOf(const QString& html, bool rightToLeft) {
    // One fixed font and no document margin, so the probe in cutOf and the checks in
    // cutIntoWholePages lay out the same HTML on the same pages.
    auto text = std::make_unique<QTextDocument>();
    text->setDefaultFont(QFont("Noto Sans", 10));
    text->setDocumentMargin(0);
    // The direction goes both into the text's default option and into the page setup built below.
    if (rightToLeft) {
        QTextOption option = text->defaultTextOption();
        option.setTextDirection(Qt::RightToLeft);
        text->setDefaultTextOption(option);
    }
    text->setHtml(html);
    PageSetup page;
    // Page numbers are on, so the probed layout is the one with numbered pages.
    page.pageNumbers = true;
    page.rightToLeft = rightToLeft;
    return Document(std::move(text), page);
}

QString cutOf(const QString& html, bool rightToLeft) {
    // long_tables::cut tries cut points by laying out each candidate through this probe, which
    // returns the page each row of the candidate's last table starts on.
    return long_tables::cut(html, [rightToLeft](const QString& probed) {
        return rowPagesOfLastTable(documentOf(probed, rightToLeft));
    });
}

// Every table's rows after its header rows, in order, as the page each starts on.
QList<int> rowPages(const Document& document) {
    // Every table, nested ones included, gathered by walking the frame tree breadth first from the
    // root frame.
    QList<QTextTable*> tables;
    QList<QTextFrame*> frames{document.text().rootFrame()};
    while (!frames.isEmpty()) {
        QTextFrame* frame = frames.takeFirst();
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
        frames += frame->childFrames();
    }
    // Breadth-first order puts every top-level table before the tables nested in their cells;
    // sorting by start position restores document order.
    std::sort(tables.begin(), tables.end(),
              [](QTextTable* a, QTextTable* b) { return a->firstPosition() < b->firstPosition(); });
    // Built once and asked for the page of each row's first cell.
    const Pages pages(document);
    QList<int> result;
    for (QTextTable* table : std::as_const(tables)) {
        // Starting at the header row count leaves out the rows repeated on each page; in "no
        // header rows" that count is 0, so every row is taken.
        for (int row = table->format().headerRowCount(); row < table->rows(); ++row)
            result.append(pages.pageOf(table->cellAt(row, 0).firstPosition()));
    }
    return result;
}

// The text of the document's cells, the header's left out (each piece repeats it).
QStringList cellsOf(const Document& document) {
    // Lines of the plain text, the empty ones dropped, so blank lines around the pieces cannot
    // make the two lists differ.
    QStringList cells = document.text().toPlainText().split('\n', Qt::SkipEmptyParts);
    // Only exact matches go, so a cell that merely contains a label stays.
    cells.removeIf(
        [](const QString& cell) { return cell == "N°" || cell == "N°contrat" || cell == "Montant"; });
    return cells;
}

// Rows numbered from `from` to `from + count - 1`: row 42 gets "26/00042" and "42 500,00". The row
// whose number equals longAt gets an amount that wraps and makes it taller; with no longAt given,
// no row matches.
QString rows(int count, int from = 1, const QString& longAt = {}) {
    QString text;
    for (int i = from; i < from + count; ++i) {
        const QString amount =
            QString::number(i) == longAt
                ? QString("un montant écrit en toutes lettres, bien trop long pour une ligne")
                : QString("%1 500,00").arg(i);
        text += QString("<tr><td>%1</td><td>26/%2</td><td align=\"right\">%3</td></tr>\n")
                    .arg(i)
                    .arg(i, 5, 10, QChar('0'))
                    .arg(amount);
    }
    return text;
}

// rightToLeft also sets dir="rtl" on the html element, as well as in documentOf.
QString page(const QString& body, bool rightToLeft = false) {
    return QString("<html%1><head><style>body { font-size: 9pt; }</style></head><body>%2</body></html>")
        .arg(rightToLeft ? " dir=\"rtl\"" : "", body);
}

// The letterhead takes room on the first page, so it holds fewer rows than the pages after it.
const QString letterhead = "<p align=\"center\" style=\"font-size: 18pt;\">Auto Sahel</p><p>Période : du "
                           "01/01/2026 au 31/12/2026</p>";
// Only top-level tables start with "<table width"; the checks count them to tell original tables
// from nested ones.
const QString table = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" border=\"1\" "
                      "style=\"margin-top: 8px;\">";

} // namespace

class TestLongTables : public QObject {
    Q_OBJECT

private slots:
    void cutIntoWholePages_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("pieces"); // 0: left whole
        // 1500 rows under a letterhead: four pieces.
        QTest::newRow("a year's list")
            << page(letterhead + table + header + rows(1500) + "</table>") << false << 4;
        QTest::newRow("right to left")
            << page(letterhead + table + header + rows(1500) + "</table>", true) << true << 4;
        // The comment holding "<table" is in both the HTML and the cut, so the counts below still
        // balance.
        QTest::newRow("comments, one in each row")
            << page(letterhead + "<!-- not a <table> -->" + table + header +
                    rows(1500).replace("<tr>", "<tr><!-- une ligne -->") + "</table>")
            << false << 4;
        // Without a thead the table is still cut, into as many pieces.
        QTest::newRow("no header rows") << page(letterhead + table + rows(1500) + "</table>") << false << 4;
        // Each table is cut on its own: six pieces in all, two of them starting a table.
        QTest::newRow("two lists, a total between")
            << page(letterhead + table + header + rows(900) + "</table><p>Total : 1 234,00</p>" + table +
                    header + rows(1000, 901) + "</table>")
            << false << 6;
        // A list that fits its pages is returned unchanged.
        QTest::newRow("a short list")
            << page(letterhead + table + header + rows(600) + "</table>") << false << 0;
        // Row 60 is taller than the others, and the list is left whole.
        QTest::newRow("rows of uneven height")
            << page(letterhead + table + header + rows(1500, 1, "60") + "</table>") << false << 0;
        // Tables nested in the cells leave the list whole.
        QTest::newRow("a table in each row")
            << page(table + header +
                    rows(700).replace("<td>26/", "<td><table><tr><td>26/</td></tr></table>") + "</table>")
            << false << 0;
    }

    void cutIntoWholePages() {
        QFETCH(QString, html);
        QFETCH(bool, rightToLeft);
        QFETCH(int, pieces);
        const QString cut = cutOf(html, rightToLeft);
        // Left whole means the very same string.
        if (pieces == 0) {
            QCOMPARE(cut, html);
            return;
        }
        // Each original table becomes its pieces, while nested or commented "<table" stay as they
        // were: two lists in six pieces give 2 − 2 + 6 = 6.
        QCOMPARE(cut.count("<table"), html.count("<table") - html.count("<table width") + pieces);
        // Every piece but the first of each original table starts a new page: 6 − 2 = 4 breaks for
        // the two lists, 4 − 1 = 3 for one.
        QCOMPARE(cut.count("page-break-before: always"), pieces - html.count("<table width"));
        const Document whole = documentOf(html, rightToLeft);
        const Document inPieces = documentOf(cut, rightToLeft);
        // The first page as the one table has it; then every page full, none blank, never more pages.
        const QList<int> pieced = rowPages(inPieces);
        // The first page keeps the page and the number of rows the uncut table gave it.
        QCOMPARE(pieced.first(), rowPages(whole).first());
        QCOMPARE(pieced.count(pieced.first()), rowPages(whole).count(pieced.first()));
        // From one row to the next the page stays or goes up by one, so no page is skipped and
        // none left blank.
        for (qsizetype i = 1; i < pieced.size(); ++i)
            QVERIFY2(pieced.at(i) - pieced.at(i - 1) == 0 || pieced.at(i) - pieced.at(i - 1) == 1,
                     qPrintable(QString("row %1").arg(i)));
        QVERIFY(Pages(inPieces).count() <= Pages(whole).count());
        // Nothing lost, nothing doubled, in the same order.
        QCOMPARE(cellsOf(inPieces), cellsOf(whole));
    }

    // Printed through the engine: each page of the PDF has the header, and every contract is there once.
    void eachPrintedPageHasItsHeader_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("header");
        QTest::newRow("a template of one list") << "FR"
                                                << "Longue"
                                                << "N°contrat";
        QTest::newRow("the year's contract lists") << "FR"
                                                   << "liste_contra_general"
                                                   << "N°contrat";
        QTest::newRow("the year's contract lists, Arabic")
            << "AR"
            << "liste_contra_general"
            << "المبلغ اليومي"; // no lam-alef, which pdftotext splits
    }

    void eachPrintedPageHasItsHeader() {
        QFETCH(QString, language);
        QFETCH(QString, templateName);
        QFETCH(QString, header);
        // The installed templates supply "liste_contra_general"; "Longue" is written here, in the
        // French folder.
        testing::TempWorkspace folder;
        folder.installTemplates();
        QFile file(folder.workspace().frenchReports() + "/Longue.html");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // `::header` is the header row above; the `header` fetched is only the text looked for on
        // each page. The section repeats one row per record of CONTRAT.
        file.write(page(letterhead + table + ::header +
                        "{{#CONTRAT}}<tr><td>{{num}}</td><td>{{cod_cont}}</td>"
                        "<td>{{Tot_loc}}</td></tr>{{/CONTRAT}}</table>")
                       .toUtf8());
        file.close();
        Report report;
        report.templateName = templateName;
        Report::Dataset contracts, companies;
        // Records 1 to 1500 go to CONTRAT and 1501 to 2200 to contra_soc; "Longue" shows only the
        // first, so it expects 1500 codes, while the general list expects all 2200.
        for (int i = 1; i <= 2200; ++i) {
            (i <= 1500 ? contracts : companies)
                .append({{"num", i},
                         {"cod_cont", QString("26/%1").arg(i, 5, 10, QChar('0'))},
                         {"dat_con", "01/02/2026"},
                         {"jou_deb", "01/02/2026"},
                         {"jou_fin", "08/02/2026"},
                         {"mon_loc", "8 500,00"},
                         {"Tot_loc", "59 500,00"},
                         {"mont_rota", "0,00"}});
        }
        report.datasets.insert("CONTRAT", contracts);
        report.datasets.insert("contra_soc", companies);
        const Engine engine(folder.workspace(), language);
        // With the environment variable set, the PDF is kept in that folder, named after language
        // and template; otherwise it stays in the temporary folder.
        const QString pdf = qEnvironmentVariableIsSet("TAVORIN_PDF_OUT")
                                ? qEnvironmentVariable("TAVORIN_PDF_OUT") + "/longue_" + language + "_" +
                                      templateName + ".pdf"
                                : folder.root() + "/longue.pdf";
        // An empty string from writePdf means the file was written.
        QCOMPARE(engine.writePdf(report, pdf), QString());
        // pdfText separates pages with form feeds.
        const QStringList pages = testing::pdfText(pdf).split('\f', Qt::SkipEmptyParts);
        // More than 30 pages, so the header is checked across many page breaks.
        QVERIFY(pages.size() > 30);
        for (const QString& text : pages)
            QVERIFY2(text.contains(header), qPrintable(text.left(300)));
        const QString all = pages.join('\n');
        const int last = templateName == "Longue" ? 1500 : 2200;
        // Codes are zero padded to five digits, so none is part of another and a count of 1 means
        // the row is neither lost nor printed twice.
        for (int i = 1; i <= last; ++i)
            QCOMPARE(all.count(QString("26/%1").arg(i, 5, 10, QChar('0'))), 1);
    }
};

QTEST_MAIN(TestLongTables)
#include "test_long_tables.moc"
