// The report engine: template lookup per language, filling, hiding, images, pages, PDF output; the formats;
// hostile templates and inputs, each refused or left out with its French message.
#include "reports/page_view.h"
#include "reports/preview_dialog.h"
#include "reports/report.h"
#include "store/formats.h"
#include "support/helpers.h"
#include "support/temp_workspace.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>

using reports::Engine;
using reports::Report;
using testing::pdfPages;
using testing::pdfText;

namespace {

// A message as read, without the marks that keep a path's order within an Arabic sentence.
QString plain(QString text) {
    // Strips U+2066 (left-to-right isolate) and U+2069 (pop directional isolate).
    return text.remove(QChar(0x2066)).remove(QChar(0x2069));
}

QStringList plain(QStringList texts) {
    for (QString& text : texts)
        text = plain(text);
    return texts;
}

// The folder is made first; the HTML is written as UTF-8 and the file closes when `file` goes out
// of scope.
void writeTemplate(const QString& folder, const QString& name, const QString& html) {
    QDir().mkpath(folder);
    QFile file(folder + '/' + name + ".html");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
}

// Where the template of a hostile case comes from.
enum class Source { Written, Fifo, Device, Oversized };

// A report with something for every case: a name, a logo that is no image, a blob too big to be one,
// and two hundred contracts.
Report hostileReport() {
    Report report;
    report.templateName = "Hostile";
    // "log" opens like a GIF but is no image; "plan" is one byte over the image limit.
    report.datasets.insert("Agence", {{{"nom_com", "Auto Sahel"},
                                       {"log", QByteArray("GIF89a, then nothing a decoder could read")},
                                       {"plan", QByteArray(reports::limits::imageBytes + 1, 'x')}}});
    Report::Dataset contracts;
    // 200 contracts: four nested Cont sections would fill cod_cont 200⁴ = 1 600 000 000 times.
    for (int i = 1; i <= 200; ++i)
        contracts.append({{"cod_cont", QString("26/%1").arg(i, 5, 10, QChar('0'))}});
    report.datasets.insert("Cont", contracts);
    return report;
}

} // namespace

// Lets Source be a column of QTest data.
Q_DECLARE_METATYPE(Source)

class TestReportEngine : public QObject {
    Q_OBJECT

private slots:
    void templateIsLookedUpInTheLanguagesFolder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // Only "FR" and "AR" name a folder of the working folder, etat_fr and etat_Ar.
        QTest::newRow("FR") << "FR"
                            << "ROOT/etat_fr/Contrat_virg.html";
        QTest::newRow("AR") << "AR"
                            << "ROOT/etat_Ar/Contrat_virg.html";
        // Any other code, lowercase, padded or empty, falls back to the French layout built into
        // the program.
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
        // ROOT stands for the working folder's root.
        QCOMPARE(engine.templatePath("Contrat_virg"),
                 QString(expected).replace("ROOT", folder.workspace().root()));
    }

    void builtInLayoutsAreInTheProgram() {
        testing::TempWorkspace folder; // no template files at all
        Report report;
        report.templateName = "Contrat_virg";
        report.datasets.insert("Agence", {});
        // An unknown code and no files at all still give a document from the built-in layout, with
        // Agence an empty list.
        const auto prepared = Engine(folder.workspace(), "xx").prepare(report);
        QVERIFY2(prepared.document, qPrintable(prepared.problem));
    }

    void aMissingTemplateIsReportedWithItsPath() {
        testing::TempWorkspace folder;
        Report report;
        report.templateName = "Facture";
        // The missing template is looked up in the Arabic folder, and the problem names it with
        // native separators.
        const auto prepared = Engine(folder.workspace(), "AR").prepare(report);
        QVERIFY(!prepared.document);
        QVERIFY2(prepared.problem.contains(
                     QDir::toNativeSeparators(folder.workspace().arabicReports() + "/Facture.html")),
                 qPrintable(prepared.problem));
        // writePdf refuses as prepare does, and creates no file.
        QVERIFY(!Engine(folder.workspace(), "AR").writePdf(report, folder.root() + "/out.pdf").isEmpty());
        QVERIFY(!QFileInfo::exists(folder.root() + "/out.pdf"));
    }

    void fillsValuesListsAndHidesNamedObjects() {
        Report report;
        // TEL is null: `{{Agence.TEL}}` gives nothing, and its section is not rendered, as for the
        // absent field.
        report.datasets.insert("Agence", {{{"nom_com", "Auto <Sahel> & Fils"}, {"TEL", QVariant()}}});
        report.datasets.insert("Cont", {{{"cod_cont", "26/00001"}, {"jou_deb", QDate(2026, 12, 1)}},
                                        {{"cod_cont", "26/00002"}, {"jou_deb", QDate(2026, 12, 31)}}});
        // rich1 hidden: `{{^hide.rich1}}` drops its text, while memo3, not hidden, keeps "SANS
        // CHAUFFEUR".
        report.hidden << "rich1";
        const QString html = "<p>{{Agence.nom_com}}|{{Agence.TEL}}|{{Agence.absent}}</p>"
                             "{{#Agence.TEL}}<p>Tél. {{Agence.TEL}}</p>{{/Agence.TEL}}"
                             "{{#Cont}}<p>{{cod_cont}} {{jou_deb}}</p>{{/Cont}}"
                             "{{^hide.rich1}}<p>CHAUFFEUR</p>{{/hide.rich1}}"
                             "{{^hide.memo3}}<p>SANS CHAUFFEUR</p>{{/hide.memo3}}";
        QString problem;
        const QString filled = Engine::fill(html, report, nullptr, &problem);
        QCOMPARE(problem, QString());
        // The value is HTML escaped, each Cont record gives one paragraph, and dates come out as
        // dd/MM/yyyy.
        QCOMPARE(filled, QString("<p>Auto &lt;Sahel&gt; &amp; Fils||</p>"
                                 "<p>26/00001 01/12/2026</p><p>26/00002 31/12/2026</p>"
                                 "<p>SANS CHAUFFEUR</p>"));

        // Object names are typed by hand in templates: they are matched whatever their case.
        QCOMPARE(Engine::fill("{{^hide.Rich1}}A{{/hide.Rich1}}{{^hide.RICH1}}B{{/hide.RICH1}}"
                              "{{#hide.rich1}}C{{/hide.rich1}}",
                              report, nullptr, &problem),
                 QString("C"));

        // A broken template is reported, not rendered.
        Engine::fill("{{#Cont}} never closed", report, nullptr, &problem);
        // An unclosed section leaves a problem.
        QVERIFY(!problem.isEmpty());
    }

    void showsImagesFromBlobs() {
        testing::TempWorkspace folder;
        // A 40 × 20 PNG held in memory as the blob of Agence.log.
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
        // The engine replaces the blob with a resource name of its own prefix, registered in the
        // document.
        const QString name = source.match(html).captured(1);
        QVERIFY2(name.startsWith("tavorin-image:"), qPrintable(html));
        // Decoded back from the document's resources at the size it was saved.
        const QImage shown =
            prepared.document->text().resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
        QCOMPARE(shown.size(), QSize(40, 20));
    }

    // The checks keep nothing a template may name: a file beside it, an image written into it.
    void showsImagesTheTemplateNames() {
        testing::TempWorkspace folder;
        const QString reports = folder.workspace().frenchReports();
        QVERIFY(QDir().mkpath(reports));
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // One image in a file beside the template, the other written into it as a data address.
        QVERIFY(logo.save(reports + "/logo.png"));
        QImage dot(10, 10, QImage::Format_RGB32);
        dot.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        dot.save(&buffer, "PNG");
        writeTemplate(reports, "Images",
                      "<p>Texte</p><img src=\"logo.png\"><img src=\"data:image/png;base64," + png.toBase64() +
                          "\">");
        Report report;
        report.templateName = "Images";
        const Engine engine(folder.workspace(), "FR");
        const auto prepared = engine.prepare(report);
        QVERIFY2(prepared.document, qPrintable(prepared.problem));
        // Neither image is left out, so no warning and both img tags remain.
        QCOMPARE(prepared.document->warnings(), QStringList());
        QCOMPARE(prepared.document->text().toHtml().count("<img"), 2);

        const QString pdf = folder.root() + "/images.pdf";
        QCOMPARE(engine.writePdf(report, pdf), QString());
        QProcess images;
        // pdfimages -list prints two heading lines, then one line per image, so 4 lines mean both
        // images reached the PDF; it is given 30 seconds.
        images.start("pdfimages", {"-list", pdf});
        QVERIFY(images.waitForFinished(30000));
        const QStringList lines =
            QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2 + 2); // two heading lines, then one per image
    }

    void pageSetupComesFromTheTemplate() {
        const auto setup = Engine::pageSetupOf(
            "<html dir=\"rtl\"><head><meta name=\"page\" content=\"size=A4; orientation=landscape; "
            "margins=15 12 20 10; numbers=on\"></head>");
        QCOMPARE(setup.orientation, QPageLayout::Landscape);
        // The margins are given top, right, bottom, left, while QMarginsF takes left, top, right,
        // bottom: "15 12 20 10" becomes (10, 15, 12, 20).
        QCOMPARE(setup.margins, QMarginsF(10, 15, 12, 20));
        QVERIFY(setup.pageNumbers);
        QVERIFY(setup.rightToLeft);
        // Without a page meta or dir: A4, no page numbers, left to right.
        const auto plain = Engine::pageSetupOf("<html><body></body></html>");
        QCOMPARE(plain.size.id(), QPageSize::A4);
        QVERIFY(!plain.pageNumbers);
        QVERIFY(!plain.rightToLeft);
    }

    void arabicDocumentRendersToPdfWithItsArabicText() {
        testing::TempWorkspace folder;
        QString rows;
        // 120 sections over the single Lignes record give 120 paragraphs, enough for at least two
        // pages.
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
        // Page numbers are on, so the second page carries its number.
        QVERIFY2(text.contains("Page 2 / "), qPrintable(text.right(300)));
    }

    // Every row either is refused with its message, or renders with the one thing left out and told.
    // The template lives in etat_fr/ beside "pipe", a FIFO nobody writes to.
    void hostileTemplatesAndInputs_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("problem"); // ROOT is the working folder
        QTest::addColumn<QString>("warning");
        // The start of every message about the template, with its trailing space.
        const QString model = "Le modèle d'impression ROOT/etat_fr/Hostile.html ";
        const QString text = "<p>Texte</p>";

        // Nested sections are counted before the template library sees them: its parser copies each
        // section's text, so this one alone would exhaust the memory.
        QTest::newRow("sections 150 000 deep")
            << Source::Written
            << QString("{{#C}}").repeated(150000) + "x" + QString("{{/C}}").repeated(150000)
            << model + "est incorrect : plus de 100 sections imbriquées les unes dans les autres."
            << "";
        QTest::newRow("sections 101 deep")
            << Source::Written
            << QString("{{#Agence}}").repeated(101) + text + QString("{{/Agence}}").repeated(101)
            << model + "est incorrect : plus de 100 sections imbriquées les unes dans les autres."
            << "";
        // Exactly 100 deep is allowed: no problem, no warning.
        QTest::newRow("sections 100 deep, in other delimiters")
            << Source::Written
            << "{{=<% %>=}}" + QString("<%#Agence%>").repeated(100) + text +
                   QString("<%/Agence%>").repeated(100)
            << ""
            << "";
        // The depth is counted under changed delimiters too.
        QTest::newRow("sections 101 deep, in other delimiters")
            << Source::Written
            << "{{=<% %>=}}" + QString("<%#Agence%>").repeated(101) + text +
                   QString("<%/Agence%>").repeated(101)
            << model + "est incorrect : plus de 100 sections imbriquées les unes dans les autres."
            << "";
        // With the 200 contracts of hostileReport, four levels ask for 200⁴ fills; the limit
        // refuses them.
        QTest::newRow("sections repeated inside one another")
            << Source::Written
            << "{{#Cont}}{{#Cont}}{{#Cont}}{{#Cont}}{{cod_cont}}{{/Cont}}{{/Cont}}{{/Cont}}{{/Cont}}"
            << model +
                   "est incorrect : le remplissage dépasse les limites permises (sections répétées les unes "
                   "dans les autres, ou données trop nombreuses)."
            << "";
        // The template is a link to /dev/zero, made in the test below.
        QTest::newRow("template is a device")
            << Source::Device << text
            << model + "ne peut pas être lu : ce n'est pas un fichier ordinaire "
                       "(périphérique, tube ou dossier)."
            << "";
        // Opening a FIFO with no writer would wait forever, so it is refused as no regular file.
        QTest::newRow("template is a FIFO")
            << Source::Fifo << text
            << model + "ne peut pas être lu : ce n'est pas un fichier ordinaire "
                       "(périphérique, tube ou dossier)."
            << "";
        // The text is padded by the byte limit in spaces, so the file is just over it.
        QTest::newRow("template over 2 MB")
            << Source::Oversized << text << model + "ne peut pas être lu : taille supérieure à 2 Mo."
            << "";
        QTest::newRow("tag never closed")
            << Source::Written << "<p>\n{{Agence.nom_com</p>"
            << model + "est incorrect : balise ouverte à la ligne 2 et jamais fermée."
            << "";
        QTest::newRow("section never closed")
            << Source::Written << "<p>x</p>\n\n{{#Cont}}<p>{{cod_cont}}</p>"
            << model + "est incorrect : section « Cont » ouverte à la ligne 3 et jamais fermée."
            << "";
        QTest::newRow("section closed, never opened")
            << Source::Written << "<p>x</p>{{/Cont}}"
            << model + "est incorrect : section « Cont » fermée à la ligne 1 sans avoir été ouverte."
            << "";
        // Only one new delimiter is given where two are needed.
        QTest::newRow("delimiters unreadable")
            << Source::Written << "{{=<% =}}<p>x</p>"
            << model + "est incorrect : balise de changement des délimiteurs illisible à la ligne 1."
            << "";
        // 150 mm at top and bottom make 300 mm, more than the 297 mm of A4.
        QTest::newRow("margins taller than the page")
            << Source::Written << "<meta name=\"page\" content=\"margins=150 10 150 10\">" + text
            << "La mise en page du modèle d'impression ROOT/etat_fr/Hostile.html est impossible : les marges "
               "ne "
               "laissent pas de place pour le texte sur une page de 210 × 297 mm."
            << "";
        // Landscape turns the page 297 mm wide, still less than 150 + 150.
        QTest::newRow("margins wider than a landscape page")
            << Source::Written
            << "<meta name=\"page\" content=\"orientation=landscape; margins=10 150 10 150\">" + text
            << "La mise en page du modèle d'impression ROOT/etat_fr/Hostile.html est impossible : les marges "
               "ne "
               "laissent pas de place pour le texte sur une page de 297 × 210 mm."
            << "";
        // "dix" is no number and −5 is negative.
        QTest::newRow("margins not numbers")
            << Source::Written << "<meta name=\"page\" content=\"margins=dix 10 -5 10\">" + text
            << "La mise en page du modèle d'impression ROOT/etat_fr/Hostile.html est impossible : les marges "
               "« dix 10 -5 10 » ne sont pas quatre nombres positifs de millimètres (haut droite bas gauche)."
            << "";
        // hide.rien is not hidden, so the section is empty and only a space remains.
        QTest::newRow("nothing to print") << Source::Written << "{{#hide.rien}}<p>x</p>{{/hide.rien}} "
                                          << model + "ne donne rien à imprimer."
                                          << "";

        // From here on, rows render: no problem, and one warning for what was left out.
        QTest::newRow("blob that is no image")
            << Source::Written << "{{#Agence.log}}<img src=\"{{Agence.log}}\">{{/Agence.log}}" + text << ""
            << "L'image Agence.log est laissée hors du document : format d'image inconnu ou données abîmées.";
        QTest::newRow("blob over 20 MB")
            << Source::Written << text + "<img src=\"{{Agence.plan}}\">"
            << ""
            << "L'image Agence.plan est laissée hors du document : taille supérieure à 20 Mo.";
        // Both spellings lead to /dev/zero, and a single warning is expected for the two.
        QTest::newRow("image is a device")
            << Source::Written << text + "<img src=\"/dev/zero\"><img src=\"file:///dev/zero\">"
            << ""
            << "L'image /dev/zero est laissée hors du document : hors des dossiers des modèles et du dossier "
               "de travail.";
        // Nothing of the computer beyond the agency's folders, however the template names it.
        QTest::newRow("image above the working folder")
            << Source::Written << text + "<img src=\"../../outside.png\">"
            << ""
            << "L'image ROOT/etat_fr/../../outside.png est laissée hors du document : hors des dossiers des "
               "modèles et du dossier de travail.";
        QTest::newRow("file address outside")
            << Source::Written << text + "<img src=\"file:///etc/hostname\">"
            << ""
            << "L'image /etc/hostname est laissée hors du document : hors des dossiers des modèles et du "
               "dossier de travail.";
        // escape.png is a link inside the folder pointing to /etc/hostname, made in the test
        // below.
        QTest::newRow("link leading outside")
            << Source::Written << text + "<img src=\"escape.png\">"
            << ""
            << "L'image ROOT/etat_fr/escape.png est laissée hors du document : hors des dossiers des modèles "
               "et du dossier de travail.";
        QTest::newRow("style sheet outside")
            << Source::Written
            << "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"/etc/hostname\"></head><body>" +
                   text
            << ""
            << "La feuille de style /etc/hostname est ignorée : hors des dossiers des modèles et du dossier "
               "de "
               "travail.";
        // "pipe" is the FIFO the test makes beside every template.
        QTest::newRow("image is a FIFO")
            << Source::Written << "<img src=\"pipe\">" + text << ""
            << "L'image ROOT/etat_fr/pipe est laissée hors du document : ce n'est pas un fichier ordinaire "
               "(périphérique, tube ou dossier).";
        // A table background is checked like an img.
        QTest::newRow("background is a FIFO")
            << Source::Written << "<table background=\"pipe\"><tr><td>Texte</td></tr></table>"
            << ""
            << "L'image ROOT/etat_fr/pipe est laissée hors du document : ce n'est pas un fichier ordinaire "
               "(périphérique, tube ou dossier).";
        QTest::newRow("style sheet is a FIFO")
            << Source::Written
            << "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"pipe\"></head><body>" + text
            << ""
            << "La feuille de style ROOT/etat_fr/pipe est ignorée : ce n'est pas un fichier ordinaire "
               "(périphérique, tube ou dossier).";
    }

    void hostileTemplatesAndInputs() {
        QFETCH(Source, source);
        QFETCH(QString, html);
        QFETCH(QString, problem);
        QFETCH(QString, warning);
        testing::TempWorkspace folder;
        const QString reports = folder.workspace().frenchReports();
        QVERIFY(QDir().mkpath(reports));
        // Every row gets the FIFO and the outside link, whatever its source.
        QCOMPARE(::mkfifo(QFile::encodeName(reports + "/pipe").constData(), 0600), 0);
        QVERIFY(QFile::link("/etc/hostname", reports + "/escape.png"));
        const QString path = reports + "/Hostile.html";
        switch (source) {
        case Source::Written:
            writeTemplate(reports, "Hostile", html);
            break;
        case Source::Fifo:
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Source::Device:
            QVERIFY(QFile::link("/dev/zero", path));
            break;
        case Source::Oversized:
            // Pads past the limit, as the row's comment says.
            writeTemplate(reports, "Hostile", html + QString(reports::limits::templateBytes, ' '));
            break;
        }
        // The expected texts name the working folder as ROOT.
        problem.replace("ROOT", folder.root());
        warning.replace("ROOT", folder.root());

        const Report report = hostileReport();
        const Engine engine(folder.workspace(), "FR");
        // Both ways in are checked on the same report: prepare, and writePdf with its warnings.
        const auto prepared = engine.prepare(report);
        const QString pdf = folder.root() + "/out.pdf";
        QStringList warnings;
        const QString written = engine.writePdf(report, pdf, &warnings);
        if (!problem.isEmpty()) {
            QVERIFY(!prepared.document);
            QCOMPARE(plain(prepared.problem), problem);
            QCOMPARE(plain(written), problem);
            // The path isolated whole: under Arabic its leading "/" would otherwise go to the sentence's end.
            QVERIFY(prepared.problem.contains(QChar(0x2066) + folder.root()));
            // Nothing is written when the template is refused.
            QVERIFY(!QFileInfo::exists(pdf));
            return;
        }
        const QStringList told = warning.isEmpty() ? QStringList() : QStringList{warning};
        QVERIFY2(prepared.document, qPrintable(prepared.problem));
        QCOMPARE(plain(prepared.document->warnings()), told);
        // Every img is left out: either it was refused, or the row had none.
        QVERIFY(!prepared.document->text().toHtml().contains("<img"));
        QCOMPARE(written, QString());
        QCOMPARE(plain(warnings), told);
        // What is left still prints.
        QVERIFY(pdfText(pdf).contains("Texte"));
    }

    // "Written" is said only of a file that holds the whole document; an old file is never passed as new.
    void aPdfIsWrittenWholeOrNotAtAll_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QMarginsF>("margins");
        QTest::addColumn<QString>("target"); // ROOT is the working folder; "pipe" a FIFO in it
        QTest::addColumn<QString>("problem");
        const QMarginsF usual(12, 12, 12, 12);
        // A document of one space counts as empty; the old file must stay as it was.
        QTest::newRow("blank document")
            << "<p> </p>" << usual << "old.pdf"
            << "Le fichier PDF ROOT/old.pdf n'a pas pu être écrit : le document est vide.";
        // Left 100 and right 120 mm make 220 mm, more than the 210 mm of A4's width.
        QTest::newRow("margins leave no room") << "<p>Texte</p>" << QMarginsF(100, 10, 120, 10) << "old.pdf"
                                               << "Le fichier PDF ROOT/old.pdf n'a pas pu être écrit : les "
                                                  "marges ne laissent pas de place pour le "
                                                  "texte sur une page de 210 × 297 mm.";
        QTest::newRow("a FIFO") << "<p>Texte</p>" << usual << "pipe"
                                << "Le fichier PDF ROOT/pipe n'a pas pu être écrit : ce n'est pas un fichier "
                                   "ordinaire (périphérique, tube ou dossier).";
        QTest::newRow("a folder")
            << "<p>Texte</p>" << usual << "data"
            << "Le fichier PDF ROOT/data n'a pas pu être écrit : ce n'est pas un fichier "
               "ordinaire (périphérique, tube ou dossier).";
        // The parent folder does not exist, so the file cannot be opened.
        QTest::newRow("a missing folder") << "<p>Texte</p>" << usual << "absent/out.pdf"
                                          << "Le fichier PDF ROOT/absent/out.pdf n'a pas pu être écrit : "
                                             "ouverture impossible.";
        // Written over old.pdf, replacing it.
        QTest::newRow("written") << "<p>Texte</p>" << usual << "old.pdf"
                                 << "";
    }

    void aPdfIsWrittenWholeOrNotAtAll() {
        QFETCH(QString, html);
        QFETCH(QMarginsF, margins);
        QFETCH(QString, target);
        QFETCH(QString, problem);
        testing::TempWorkspace folder;
        QCOMPARE(::mkfifo(QFile::encodeName(folder.root() + "/pipe").constData(), 0600), 0);
        // Known bytes, so a refused write can be seen to have left them alone.
        QFile old(folder.root() + "/old.pdf");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 an old document");
        old.close();

        // A document made directly, without the engine, with margins of the row's choice.
        auto text = std::make_unique<QTextDocument>();
        text->setHtml(html);
        reports::PageSetup page;
        page.margins = margins;
        const reports::Document document(std::move(text), page);
        const QString path = folder.root() + '/' + target;
        // replace also changes `problem`, so the branch below still sees it empty or not.
        QCOMPARE(plain(document.writePdf(path)), problem.replace("ROOT", folder.root()));
        QFile result(folder.root() + "/old.pdf");
        QVERIFY(result.open(QIODevice::ReadOnly));
        // When written, old.pdf holds the new document of one page; otherwise the old bytes are
        // unchanged.
        if (problem.isEmpty()) {
            QVERIFY(pdfText(path).contains("Texte"));
            QCOMPARE(pdfPages(path), 1);
        } else {
            QCOMPARE(result.readAll(), QByteArray("%PDF-1.4 an old document"));
        }
    }

    void previewShowsWhatWasLeftOut() {
        testing::TempWorkspace folder;
        writeTemplate(folder.workspace().frenchReports(), "Hostile",
                      "<img src=\"{{Agence.log}}\"><p>{{Agence.nom_com}}</p>");
        // The blob of Agence.log is no image, so exactly one warning.
        auto prepared = Engine(folder.workspace(), "FR").prepare(hostileReport());
        QVERIFY2(prepared.document, qPrintable(prepared.problem));
        const QStringList warnings = prepared.document->warnings();
        QCOMPARE(warnings.size(), 1);
        // The dialog takes the document; the warning was copied out before.
        reports::PreviewDialog preview(std::move(prepared.document), "Hostile");
        auto* shown = preview.findChild<QLabel*>("reportWarnings");
        QVERIFY(shown);
        QCOMPARE(shown->text(), warnings.first());

        // A document with nothing left out shows no such line.
        writeTemplate(folder.workspace().frenchReports(), "Hostile", "<p>{{Agence.nom_com}}</p>");
        reports::PreviewDialog clean(Engine(folder.workspace(), "FR").prepare(hostileReport()).document,
                                     "Hostile");
        // Without warnings the label is not created at all.
        QVERIFY(!clean.findChild<QLabel*>("reportWarnings"));
    }

    // A long document is previewed a page at a time: the pages are those the PDF gets, any page can be
    // brought into sight, and what shows there is that page.
    void aLongDocumentIsPreviewedPageByPage() {
        testing::TempWorkspace folder;
        // 1500 paragraphs at 14 pt, one per contract, make more than 20 pages.
        writeTemplate(folder.workspace().frenchReports(), "Long",
                      "<meta name=\"page\" content=\"numbers=on\">"
                      "{{#Cont}}<p style=\"font-size: 14pt\">{{cod_cont}}</p>{{/Cont}}");
        Report report = hostileReport();
        report.templateName = "Long";
        Report::Dataset contracts;
        for (int i = 1; i <= 1500; ++i)
            contracts.append({{"cod_cont", QString("26/%1").arg(i, 5, 10, QChar('0'))}});
        report.datasets.insert("Cont", contracts);
        auto prepared = Engine(folder.workspace(), "FR").prepare(report);
        QVERIFY2(prepared.document, qPrintable(prepared.problem));
        const QString pdf = folder.root() + "/long.pdf";
        QCOMPARE(prepared.document->writePdf(pdf), QString());
        const int pages = pdfPages(pdf);
        QVERIFY2(pages > 20, qPrintable(QString::number(pages)));

        reports::PreviewDialog preview(std::move(prepared.document), "Long");
        preview.resize(700, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        reports::PageView* view = preview.pages();
        // The preview has as many pages as the PDF.
        QCOMPARE(view->pageCount(), pages);
        auto* number = preview.findChild<QLabel*>("pageNumber");
        QCOMPARE(number->text(), QString("Page 1 / %1").arg(pages));
        // Pages count from 0, so pages − 1 is the last one, shown as "Page N / N".
        view->showPage(pages - 1);
        QCOMPARE(view->currentPage(), pages - 1);
        QCOMPARE(number->text(), QString("Page %1 / %1").arg(pages));
        // Fitting the width keeps the page in sight.
        view->fitWidth();
        QCOMPARE(view->currentPage(), pages - 1);

        // The page in sight is drawn: dark text on its white paper.
        const QImage shown = view->viewport()->grab().toImage();
        int dark = 0;
        // Every second pixel in each direction, a quarter of them; a gray below 80 counts as dark.
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                dark += qGray(shown.pixel(x, y)) < 80;
        QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    }

    void formats() {
        using namespace store::formats;
        // Comma between thousands, point before exactly two decimals, the sign kept.
        QCOMPARE(money(1234567.5), QString("1,234,567.50"));
        QCOMPARE(money(0), QString("0.00"));
        QCOMPARE(money(-950.5), QString("-950.50"));
        QCOMPARE(showDate(QDate(2026, 3, 9)), QString("09/03/2026"));
        // An invalid date shows as nothing.
        QCOMPARE(showDate(QDate()), QString());
        QCOMPARE(readDate("09/03/2026"), QDate(2026, 3, 9));
        // Impossible dates and the ISO form are not read as shown dates.
        QVERIFY(!readDate("31/02/2026").isValid());
        QVERIFY(!readDate("2026-03-09").isValid());
        QCOMPARE(isoDate(QDate(2026, 3, 9)), QString("2026-03-09"));
        QCOMPARE(fromIso("2026-03-09"), QDate(2026, 3, 9));
        QVERIFY(!fromIso("2026-02-30").isValid());
        QVERIFY(!fromIso("2026-0a-09").isValid());
        QVERIFY(!fromIso("").isValid());
        // Years under 1000 are read and shown with four digits.
        QCOMPARE(fromIso("0999-12-31"), QDate(999, 12, 31));
        QCOMPARE(showDate(QDate(999, 12, 31)), QString("31/12/0999"));
        QCOMPARE(showDate(QDate(2026, 12, 31)), QString("31/12/2026"));
    }

    void documentDatePatterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("shown");
        // Document patterns say mm for months and accept DD for days; Qt wants MM and dd.
        QTest::newRow("yyyy.mm.dd") << "yyyy.mm.dd"
                                    << "yyyy.MM.dd"
                                    << "2026.03.09";
        QTest::newRow("yyyy.MM.DD") << "yyyy.MM.DD"
                                    << "yyyy.MM.dd"
                                    << "2026.03.09";
        QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy"
                                    << "dd/MM/yyyy"
                                    << "09/03/2026";
        // nn is minutes, Qt's mm.
        QTest::newRow("hh:nn") << "hh:nn"
                               << "hh:mm"
                               << "14:05";
        // mm after hh stays minutes, while the mm of the date becomes MM.
        QTest::newRow("dd/mm/yyyy hh:mm") << "dd/mm/yyyy hh:mm"
                                          << "dd/MM/yyyy hh:mm"
                                          << "09/03/2026 14:05";
        // Quoted text is kept as it is.
        QTest::newRow("quoted") << "'le' dd/mm/yyyy"
                                << "'le' dd/MM/yyyy"
                                << "le 09/03/2026";
    }

    void documentDatePatterns() {
        QFETCH(QString, pattern);
        QFETCH(QString, qt);
        QFETCH(QString, shown);
        QCOMPARE(store::formats::qtPattern(pattern), qt);
        // 9 March 2026 at 14:05, shown through the pattern.
        QCOMPARE(store::formats::date(QDateTime(QDate(2026, 3, 9), QTime(14, 5)), pattern), shown);
    }
};

QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
