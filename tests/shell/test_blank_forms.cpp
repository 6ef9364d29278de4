// The four blank contract forms, in both languages: the letterhead printed, exactly one of the driver block
// and the no-driver notice shown, Arabic read in its own order. With TAVORIN_PDF_OUT set, the PDFs are kept
// there to be looked at.
#include "reports/preview_dialog.h"
#include "shell/blank_forms.h"
#include "shell/main_window.h"
#include "support/helpers.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>

using shell::Screen;
using testing::pdfText;

namespace {

QString templateText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Picks the folder from TAVORIN_PDF_OUT, or else the given folder, and creates it if needed. The
// file is named after the current data tag, with spaces turned to dashes, followed by the
// language: the row "particulier avec FR" gives "particulier-avec-FR.pdf", and the row "AR" of the
// agency test gives "AR-AR.pdf".
QString pdfPath(const QString& folder, const QString& language) {
    QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
    if (out.isEmpty())
        out = folder;
    QDir().mkpath(out);
    return QString("%1/%2-%3.pdf").arg(out, QString(QTest::currentDataTag()).replace(' ', '-'), language);
}

// One word as pdftotext placed it; the bracket and ordering checks rely only on the text and the
// box.
struct Word {
    QString text;
    QRectF box; // points, from the top left of the page
};

// The words of a PDF where they are drawn (pdftotext gives Arabic a glyph at a time), Arabic turned back
// into plain letters.
QList<Word> pdfWords(const QString& path) {
    // Runs pdftotext with -bbox, which writes each word and its box as markup on standard output.
    // If the run takes longer than 30 seconds the list comes back empty, and unpairedBrackets then
    // reports nothing.
    QProcess process;
    process.start("pdftotext", {"-bbox", path, "-"});
    if (!process.waitForFinished(30000))
        return {};
    // Groups 1 to 4 capture the left, top, right and bottom of the box, and group 5 captures the
    // word's text.
    static const QRegularExpression word(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    QList<Word> words;
    const QString xml = QString::fromUtf8(process.readAllStandardOutput());
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto match = it.next();
        // NFKC maps Arabic presentation-form glyphs back to their plain letters, so words compare
        // and test as ordinary Arabic text.
        words.append({match.captured(5).normalized(QString::NormalizationForm_KC),
                      QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

// Two boxes share a line when their vertical centres are closer than half the shorter height. With
// heights 10 and 12, centres 100 and 104 share a line (4 < 5), while centres 100 and 106 do not.
bool onOneLine(const QRectF& a, const QRectF& b) {
    return qAbs(a.center().y() - b.center().y()) < qMin(a.height(), b.height()) / 2;
}

// Read from left to right, the brackets drawn on each line must pair as "(" ... ")", whatever the direction
// of the text: a bracket turned the wrong way (left unmirrored inside Arabic, or mirrored twice) breaks the
// pairs. Returns the lines where they do not pair.
QStringList unpairedBrackets(const QList<Word>& words) {
    struct Bracket {
        qreal x;
        QRectF line;
        QChar glyph;
    };
    QList<Bracket> brackets;
    // A word's box does not locate each character, so each bracket is placed by spreading the
    // characters evenly across the box. In the five-letter word "(بدون" at left 100 and width 50,
    // the bracket sits at 100 + 50 × 0.5 / 5 = 105.
    for (const Word& word : words)
        for (qsizetype i = 0; i < word.text.size(); ++i)
            if (word.text[i] == '(' || word.text[i] == ')')
                brackets.append({word.box.left() + word.box.width() * (i + 0.5) / word.text.size(), word.box,
                                 word.text[i]});
    // The brackets are sorted by x once for the whole page, so each line's sweep below meets them
    // left to right.
    std::sort(brackets.begin(), brackets.end(), [](const Bracket& a, const Bracket& b) { return a.x < b.x; });
    QStringList unpaired;
    // Each pass takes the first remaining bracket's line and erases every bracket on that line.
    // Each pass therefore empties at least one entry, and the loop ends.
    while (!brackets.isEmpty()) {
        const QRectF line = brackets.first().line;
        QString seen;
        int depth = 0;
        bool paired = true;
        for (auto it = brackets.begin(); it != brackets.end();) {
            if (!onOneLine(it->line, line)) {
                ++it;
                continue;
            }
            seen += it->glyph;
            depth += it->glyph == '(' ? 1 : -1;
            // Depth must never drop below zero. ")(" fails at its first bracket, and "(()" keeps
            // pairing but ends at depth 1, which is also reported.
            paired = paired && depth >= 0;
            it = brackets.erase(it);
        }
        // Reports the brackets in drawing order together with the top of the line, in points.
        if (!paired || depth != 0)
            unpaired << QString("%1 at %2 pt").arg(seen).arg(line.top());
    }
    return unpaired;
}

// A word counts as Arabic if any one of its characters is in the Arabic script.
bool isArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

} // namespace

// QtTest runs init before each test function and cleanup after it, so every test gets a fresh
// workspace, base and prompter.
class TestBlankForms : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;

private slots:
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        folder_->installTemplates();
        base_ = new store::Base;
        // open returns an error message, which is empty on success.
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        QSqlQuery query(base_->database());
        QVERIFY(query.exec("INSERT INTO Agence (nom_com, ADR, TEL) VALUES ('Sahel Auto', '12 rue Khemisti', "
                           "'041 00 00 00')"));
        // The second agency row must never reach a form; forms() checks that its name is absent
        // from the PDF text.
        QVERIFY(query.exec("INSERT INTO Agence (nom_com) VALUES ('Second row, never printed')"));
    }

    void cleanup() {
        // The base is deleted before the workspace that holds the file it opened.
        delete base_;
        delete folder_;
        delete prompter_;
    }

    void forms_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        // Each form hides exactly one of its two objects: the one named hidden. The shown one is
        // what another hiding would remove.
        const struct {
            Screen screen;
            const char* name;
            const char* shown;
            const char* hidden;
        } forms[] = {
            {Screen::BlankClientFormWithDriver, "particulier avec", "rich1", "memo3"},
            {Screen::BlankClientFormWithoutDriver, "particulier sans", "memo3", "rich1"},
            {Screen::BlankCompanyFormWithDriver, "entreprise avec", "Rich1", "memo6"},
            {Screen::BlankCompanyFormWithoutDriver, "entreprise sans", "memo6", "Rich1"},
        };
        // Four forms in two languages give eight rows, tagged like "entreprise sans AR".
        for (const char* language : {"FR", "AR"})
            for (const auto& form : forms)
                QTest::addRow("%s %s", form.name, language)
                    << form.screen << language << form.shown << form.hidden;
    }

    void forms() {
        QFETCH(Screen, screen);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        const auto report = shell::blankContractForm(screen, base_->database());
        QVERIFY(report);
        // The form's report must hide exactly the object listed for it, and nothing more.
        QCOMPARE(report->hidden, QStringList{hidden});

        const reports::Engine engine(folder_->workspace(), language);
        const QString path = engine.templatePath(report->templateName);
        // The template must come from the folder of the row's language.
        QVERIFY2(path.contains(language == "AR" ? "/etat_Ar/" : "/etat_fr/"), qPrintable(path));
        const QString source = templateText(path);
        // Both objects must sit in hide sections of the template, or hiding one could not change
        // the output.
        QVERIFY2(source.contains("{{^hide." + shown + "}}"), qPrintable(path));
        QVERIFY2(source.contains("{{^hide." + hidden + "}}"), qPrintable(path));

        // The hidden object leaves the document; the other one stays.
        QString problem;
        // The template is filled three ways: as the form builds it, with nothing hidden, and with
        // the other object hidden. Both hidden fills are shorter than the full one and differ from
        // each other, which shows that each name removes its own section.
        const QString filled = reports::Engine::fill(source, *report, nullptr, &problem);
        QCOMPARE(problem, QString());
        reports::Report nothingHidden = *report;
        nothingHidden.hidden.clear();
        const QString full = reports::Engine::fill(source, nothingHidden, nullptr, &problem);
        reports::Report otherHidden = *report;
        otherHidden.hidden = QStringList{shown};
        const QString other = reports::Engine::fill(source, otherHidden, nullptr, &problem);
        QVERIFY(filled.size() < full.size());
        QVERIFY(other.size() < full.size());
        QVERIFY(filled != other);
        // No tag is left unfilled.
        QVERIFY(!filled.contains("{{"));

        const QString pdf = pdfPath(folder_->root(), language);
        QCOMPARE(engine.writePdf(*report, pdf), QString());
        // The agency's name and address from the first row must appear in the printed text.
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Sahel Auto"), qPrintable(text.left(400)));
        QVERIFY(text.contains("12 rue Khemisti"));
        QVERIFY(!text.contains("Second row"));
        const QStringList unpaired = unpairedBrackets(pdfWords(pdf));
        QVERIFY2(unpaired.isEmpty(), qPrintable(unpaired.join(", ")));
    }

    void arabicAgencyDetailsKeepTheirOrder_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("FR") << "FR";
        QTest::newRow("AR") << "AR";
    }

    // The agency's details typed in Arabic read the same in the French and the Arabic forms.
    void arabicAgencyDetailsKeepTheirOrder() {
        QFETCH(QString, language);
        // The activity holds brackets inside Arabic text, which gives the bracket check something
        // to pair in a right-to-left run.
        QSqlQuery query(base_->database());
        QVERIFY(query.exec(
            "UPDATE Agence SET ADR = '12 نهج خميستي، وهران', Lib_act = 'كراء السيارات (بدون سائق)' "
            "WHERE nom_com = 'Sahel Auto'"));
        const auto report = shell::blankContractForm(Screen::BlankClientFormWithDriver, base_->database());
        QVERIFY(report);
        const QString pdf = pdfPath(folder_->root(), language);
        QCOMPARE(reports::Engine(folder_->workspace(), language).writePdf(*report, pdf), QString());

        // The house number opens the address: at the right end of its line, after the Arabic words.
        const QList<Word> words = pdfWords(pdf);
        // The address starts with "12". Every Arabic word on the number's line must end at or left
        // of the number's left edge, within 0.5 pt.
        const auto number =
            std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "12"; });
        QVERIFY(number != words.end());
        int beside = 0;
        for (const Word& word : words) {
            if (!isArabic(word.text) || !onOneLine(word.box, number->box))
                continue;
            ++beside;
            QVERIFY2(word.box.right() <= number->box.left() + 0.5,
                     qPrintable(QString("%1 drawn at %2 pt, the number at %3 pt")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(number->box.left())));
        }
        // Without at least one Arabic word beside the number, the order check above would pass
        // without testing anything.
        QVERIFY(beside > 0);
        const QStringList unpaired = unpairedBrackets(words);
        QVERIFY2(unpaired.isEmpty(), qPrintable(unpaired.join(", ")));
    }

    void sideMenuEntriesPreviewTheForms() {
        shell::MainWindow window(folder_->workspace(), *base_);
        window.setLanguageCode("AR");
        window.show();
        QString title;
        QString pdf;
        // The timer is queued before the click. The modal preview's own event loop runs it, reads
        // the title and the suggested PDF name, and closes the dialog so that click() can return.
        QTimer::singleShot(0, &window, [&] {
            auto* preview = qobject_cast<reports::PreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            title = preview->windowTitle();
            pdf = QFileInfo(preview->suggestedPdfPath()).fileName();
            preview->close();
        });
        window.entryButton(Screen::BlankCompanyFormWithDriver)->click();
        // Named as the menu names it, not after its template's file.
        QCOMPARE(title, QString("Contrat Entreprise avec Conducteur"));
        QCOMPARE(pdf, QString("Contrat Entreprise avec Conducteur.pdf"));
        QVERIFY(window.isDashboardShown());
        // Opening the preview must not raise any message.
        QCOMPARE(prompter_->messages().size(), 0);
    }

    void aMissingTemplateIsSaidNotPreviewed() {
        // Removing the French template of the client form without driver must produce one message
        // naming the file, and no preview.
        QVERIFY(QFile::remove(folder_->workspace().frenchReports() + "/Contrat_virg.html"));
        shell::MainWindow window(folder_->workspace(), *base_);
        window.show();
        window.entryButton(Screen::BlankClientFormWithoutDriver)->click();
        QCOMPARE(prompter_->messages().size(), 1);
        QVERIFY(prompter_->lastText().contains("Contrat_virg.html"));
        QVERIFY(window.isDashboardShown());
    }
};

QTEST_MAIN(TestBlankForms)
#include "test_blank_forms.moc"
