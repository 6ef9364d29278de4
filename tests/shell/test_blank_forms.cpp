// The four blank contract forms, in both languages: the letterhead printed, exactly one of the driver block
// and the no-driver notice shown. With TAVORIN_PDF_OUT set, the PDFs are kept there to be looked at.
#include "reports/preview_dialog.h"
#include "shell/blank_forms.h"
#include "shell/main_window.h"
#include "support/helpers.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using shell::Screen;
using testing::pdfText;

namespace {

QString templateText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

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
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        QSqlQuery query(base_->database());
        QVERIFY(query.exec("INSERT INTO Agence (nom_com, ADR, TEL) VALUES ('Sahel Auto', '12 rue Khemisti', "
                           "'041 00 00 00')"));
        QVERIFY(query.exec("INSERT INTO Agence (nom_com) VALUES ('Second row, never printed')"));
    }

    void cleanup() {
        delete base_;
        delete folder_;
        delete prompter_;
    }

    void forms_data() {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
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
        QCOMPARE(report->hidden, QStringList{hidden});

        const reports::Engine engine(folder_->workspace(), language);
        const QString path = engine.templatePath(report->templateName);
        QVERIFY2(path.contains(language == "AR" ? "/etat_Ar/" : "/etat_fr/"), qPrintable(path));
        const QString source = templateText(path);
        QVERIFY2(source.contains("{{^hide." + shown + "}}"), qPrintable(path));
        QVERIFY2(source.contains("{{^hide." + hidden + "}}"), qPrintable(path));

        // The hidden object leaves the document; the other one stays.
        QString problem;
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
        QVERIFY(!filled.contains("{{"));

        QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
        if (out.isEmpty())
            out = folder_->root();
        QDir().mkpath(out);
        const QString pdf =
            QString("%1/%2-%3.pdf").arg(out, QString(QTest::currentDataTag()).replace(' ', '-'), language);
        QCOMPARE(engine.writePdf(*report, pdf), QString());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Sahel Auto"), qPrintable(text.left(400)));
        QVERIFY(text.contains("12 rue Khemisti"));
        QVERIFY(!text.contains("Second row"));
    }

    void sideMenuEntriesPreviewTheForms() {
        shell::MainWindow window(folder_->workspace(), *base_);
        window.setLanguageCode("AR");
        window.show();
        QString title;
        QTimer::singleShot(0, &window, [&] {
            auto* preview = qobject_cast<reports::PreviewDialog*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            title = preview->windowTitle();
            preview->close();
        });
        window.entryButton(Screen::BlankCompanyFormWithDriver)->click();
        QCOMPARE(title, QString("Contrat_soc_vir"));
        QVERIFY(window.isDashboardShown());
        QCOMPARE(prompter_->messages().size(), 0);
    }

    void aMissingTemplateIsSaidNotPreviewed() {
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
