// The report engine: template lookup per language, filling, hiding, images, pages, PDF output; the formats.
#include "reports/report.h"
#include "store/formats.h"
#include "support/helpers.h"
#include "support/temp_workspace.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTextDocument>
#include <QtTest>

using reports::Engine;
using reports::Report;
using testing::pdfPages;
using testing::pdfText;

namespace {

void writeTemplate(const QString& folder, const QString& name, const QString& html) {
    QDir().mkpath(folder);
    QFile file(folder + '/' + name + ".html");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void templateIsLookedUpInTheLanguagesFolder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("FR") << "FR"
                            << "ROOT/etat_fr/Contrat_virg.html";
        QTest::newRow("AR") << "AR"
                            << "ROOT/etat_Ar/Contrat_virg.html";
        QTest::newRow("fr: built in") << "fr"
                                      << ":/reports/etat_fr/Contrat_virg.html";
        QTest::newRow("FR with a blank: built in") << "FR "
                                                   << ":/reports/etat_fr/Contrat_virg.html";
        QTest::newRow("empty: built in") << ""
                                         << ":/reports/etat_fr/Contrat_virg.html";
    }

    void templateIsLookedUpInTheLanguagesFolder() {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        testing::TempWorkspace folder;
        const Engine engine(folder.workspace(), code);
        QCOMPARE(engine.templatePath("Contrat_virg"),
                 QString(expected).replace("ROOT", folder.workspace().root()));
    }

    void builtInLayoutsAreInTheProgram() {
        testing::TempWorkspace folder; // no template files at all
        Report report;
        report.templateName = "Contrat_virg";
        report.datasets.insert("Agence", {});
        const auto prepared = Engine(folder.workspace(), "xx").prepare(report);
        QVERIFY2(prepared.document, qPrintable(prepared.problem));
    }

    void aMissingTemplateIsReportedWithItsPath() {
        testing::TempWorkspace folder;
        Report report;
        report.templateName = "Facture";
        const auto prepared = Engine(folder.workspace(), "AR").prepare(report);
        QVERIFY(!prepared.document);
        QVERIFY2(prepared.problem.contains(
                     QDir::toNativeSeparators(folder.workspace().arabicReports() + "/Facture.html")),
                 qPrintable(prepared.problem));
        QVERIFY(!Engine(folder.workspace(), "AR").writePdf(report, folder.root() + "/out.pdf").isEmpty());
        QVERIFY(!QFileInfo::exists(folder.root() + "/out.pdf"));
    }

    void fillsValuesListsAndHidesNamedObjects() {
        Report report;
        report.datasets.insert("Agence", {{{"nom_com", "Auto <Sahel> & Fils"}, {"TEL", QVariant()}}});
        report.datasets.insert("Cont", {{{"cod_cont", "26/00001"}, {"jou_deb", QDate(2026, 12, 1)}},
                                        {{"cod_cont", "26/00002"}, {"jou_deb", QDate(2026, 12, 31)}}});
        report.hidden << "rich1";
        const QString html = "<p>{{Agence.nom_com}}|{{Agence.TEL}}|{{Agence.absent}}</p>"
                             "{{#Agence.TEL}}<p>Tél. {{Agence.TEL}}</p>{{/Agence.TEL}}"
                             "{{#Cont}}<p>{{cod_cont}} {{jou_deb}}</p>{{/Cont}}"
                             "{{^hide.rich1}}<p>CHAUFFEUR</p>{{/hide.rich1}}"
                             "{{^hide.memo3}}<p>SANS CHAUFFEUR</p>{{/hide.memo3}}";
        QString problem;
        const QString filled = Engine::fill(html, report, nullptr, &problem);
        QCOMPARE(problem, QString());
        QCOMPARE(filled, QString("<p>Auto &lt;Sahel&gt; &amp; Fils||</p>"
                                 "<p>26/00001 01/12/2026</p><p>26/00002 31/12/2026</p>"
                                 "<p>SANS CHAUFFEUR</p>"));

        // A broken template is reported, not rendered.
        Engine::fill("{{#Cont}} never closed", report, nullptr, &problem);
        QVERIFY(!problem.isEmpty());
    }

    void showsImagesFromBlobs() {
        testing::TempWorkspace folder;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        writeTemplate(folder.workspace().frenchReports(), "Logo",
                      "{{#Agence.log}}<img src=\"{{Agence.log}}\">{{/Agence.log}}");
        Report report;
        report.templateName = "Logo";
        report.datasets.insert("Agence", {{{"log", png}}});
        const auto prepared = Engine(folder.workspace(), "FR").prepare(report);
        QVERIFY(prepared.document);
        const QString html = prepared.document->text().toHtml();
        static const QRegularExpression source("src=\"([^\"]+)\"");
        const QString name = source.match(html).captured(1);
        QVERIFY2(name.startsWith("tavorin-image:"), qPrintable(html));
        const QImage shown =
            prepared.document->text().resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        QCOMPARE(shown.size(), QSize(40, 20));
    }

    void pageSetupComesFromTheTemplate() {
        const auto setup = Engine::pageSetupOf(
            "<html dir=\"rtl\"><head><meta name=\"page\" content=\"size=A4; orientation=landscape; "
            "margins=15 12 20 10; numbers=on\"></head>");
        QCOMPARE(setup.orientation, QPageLayout::Landscape);
        QCOMPARE(setup.margins, QMarginsF(10, 15, 12, 20));
        QVERIFY(setup.pageNumbers);
        QVERIFY(setup.rightToLeft);
        const auto plain = Engine::pageSetupOf("<html><body></body></html>");
        QCOMPARE(plain.size.id(), QPageSize::A4);
        QVERIFY(!plain.pageNumbers);
        QVERIFY(!plain.rightToLeft);
    }

    void arabicDocumentRendersToPdfWithItsArabicText() {
        testing::TempWorkspace folder;
        QString rows;
        for (int i = 1; i <= 120; ++i)
            rows += QString("{{#Lignes}}<p>%1 {{texte}}</p>{{/Lignes}}").arg(i);
        writeTemplate(folder.workspace().arabicReports(), "Essai",
                      "<html dir=\"rtl\"><head><meta name=\"page\" content=\"size=A4; margins=10 10 10 10; "
                      "numbers=on\"></head><body><h1>عقد كراء سيارة</h1><p>{{Agence.nom_com}}</p>" +
                          rows + "</body></html>");
        Report report;
        report.templateName = "Essai";
        report.datasets.insert("Agence", {{{"nom_com", "وكالة الساحل"}}});
        report.datasets.insert("Lignes", {{{"texte", "سطر"}}});
        const QString pdf = folder.root() + "/essai.pdf";
        QCOMPARE(Engine(folder.workspace(), "AR").writePdf(report, pdf), QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("عقد كراء سيارة"), qPrintable(text.left(300)));
        QVERIFY(text.contains("وكالة الساحل"));
        QVERIFY(pdfPages(pdf) >= 2);
        QVERIFY2(text.contains("Page 2 / "), qPrintable(text.right(300)));
    }

    void formats() {
        using namespace store::formats;
        QCOMPARE(money(1234567.5), QString("1,234,567.50"));
        QCOMPARE(money(0), QString("0.00"));
        QCOMPARE(money(-950.5), QString("-950.50"));
        QCOMPARE(showDate(QDate(2026, 3, 9)), QString("09/03/2026"));
        QCOMPARE(showDate(QDate()), QString());
        QCOMPARE(readDate("09/03/2026"), QDate(2026, 3, 9));
        QVERIFY(!readDate("31/02/2026").isValid());
        QVERIFY(!readDate("2026-03-09").isValid());
        QCOMPARE(isoDate(QDate(2026, 3, 9)), QString("2026-03-09"));
        QCOMPARE(fromIso("2026-03-09"), QDate(2026, 3, 9));
    }

    void documentDatePatterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("yyyy.mm.dd") << "yyyy.mm.dd"
                                    << "yyyy.MM.dd"
                                    << "2026.03.09";
        QTest::newRow("yyyy.MM.DD") << "yyyy.MM.DD"
                                    << "yyyy.MM.dd"
                                    << "2026.03.09";
        QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy"
                                    << "dd/MM/yyyy"
                                    << "09/03/2026";
        QTest::newRow("hh:nn") << "hh:nn"
                               << "hh:mm"
                               << "14:05";
        QTest::newRow("dd/mm/yyyy hh:mm") << "dd/mm/yyyy hh:mm"
                                          << "dd/MM/yyyy hh:mm"
                                          << "09/03/2026 14:05";
        QTest::newRow("quoted") << "'le' dd/mm/yyyy"
                                << "'le' dd/MM/yyyy"
                                << "le 09/03/2026";
    }

    void documentDatePatterns() {
        QFETCH(QString, pattern);
        QFETCH(QString, qt);
        QFETCH(QString, shown);
        QCOMPARE(store::formats::qtPattern(pattern), qt);
        QCOMPARE(store::formats::date(QDateTime(QDate(2026, 3, 9), QTime(14, 5)), pattern), shown);
    }
};

QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
