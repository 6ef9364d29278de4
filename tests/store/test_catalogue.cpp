// The catalogue of bases: its file operations and its window.
#include "store/catalogue.h"
#include "store/catalogue_dialog.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using testing::ScriptedPrompter;
using Button = widgets::Prompter::Button;

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList dataFiles(const testing::TempWorkspace& folder) {
    return QDir(folder.workspace().dataFolder())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList listed(const store::CatalogueDialog& dialog) {
    QStringList names;
    for (int i = 0; i < dialog.list()->count(); ++i)
        names << dialog.list()->item(i)->text();
    return names;
}

QPushButton* button(const QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void namesAFileCannotHoldAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Agence Oran" << true;
        QTest::newRow("arabic") << "وكالة وهران" << true;
        QTest::newRow("digits and dots") << "agence.2026" << true;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("parent folder") << ".." << false;
        QTest::newRow("colon") << "c:base" << false;
        QTest::newRow("star") << "base*" << false;
        QTest::newRow("question mark") << "base?" << false;
        QTest::newRow("quote") << "la \"base\"" << false;
        QTest::newRow("angle brackets") << "<base>" << false;
        QTest::newRow("pipe") << "a|b" << false;
        QTest::newRow("control character") << QString("a\tb") << false;
        QTest::newRow("trailing dot") << "base." << false;
        QTest::newRow("trailing blank") << "base " << false;
        QTest::newRow("device name") << "con" << false;
        QTest::newRow("blank") << "   " << false;
    }

    void namesAFileCannotHoldAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(store::Catalogue::nameProblem(name).isEmpty(), accepted);
    }

    void createCopiesTheTemplateAndNeverOverwrites() {
        testing::TempWorkspace folder;
        const store::Catalogue catalogue(folder.workspace());
        const auto created = catalogue.create("Oran");
        QVERIFY(created.ok());
        QCOMPARE(contentsOf(created.path), contentsOf(folder.workspace().templateBase()));

        folder.addFile("Alger.tvb", "precious");
        const auto again = catalogue.create("Alger");
        QCOMPARE(again.status, store::Catalogue::Status::Exists);
        QCOMPARE(again.message, QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("precious"));

        QCOMPARE(catalogue.create("a/b").status, store::Catalogue::Status::Refused);
        QCOMPARE(dataFiles(folder), QStringList({"Alger.tvb", "Oran.tvb"}));
    }

    void createRebuildsAMissingTemplate() {
        testing::TempWorkspace folder;
        QVERIFY(QFile::remove(folder.workspace().templateBase()));
        QVERIFY(QDir(folder.workspace().dataFolder()).removeRecursively());
        const auto created = store::Catalogue(folder.workspace()).create("Oran");
        QVERIFY(created.ok());
        QVERIFY(created.templateRebuilt);
        QVERIFY(QFileInfo::exists(folder.workspace().templateBase()));
        QCOMPARE(store::Base::problemWith(created.path), QString());
    }

    void aFailedCopyLeavesNothingBehind() {
        testing::TempWorkspace folder;
        // A template that cannot be read: the copy fails, says why, and leaves no file.
        QVERIFY(QFile::remove(folder.workspace().templateBase()));
        QVERIFY(QDir().mkpath(folder.workspace().templateBase()));
        const auto created = store::Catalogue(folder.workspace()).create("Oran");
        QCOMPARE(created.status, store::Catalogue::Status::Failed);
        QVERIFY2(created.message.contains("location.NEW"), qPrintable(created.message));
        QCOMPARE(dataFiles(folder), QStringList());
    }

    void duplicateMakesTheBaseAndItsSpareCopy() {
        testing::TempWorkspace folder;
        const QString source = folder.addFile("Oran.tvb", "oran data");
        const store::Catalogue catalogue(folder.workspace());
        QVERIFY(catalogue.duplicate(source, "Oran 2").ok());
        QCOMPARE(dataFiles(folder), QStringList({"Oran 2", "Oran 2.tvb", "Oran.tvb"}));
        QCOMPARE(contentsOf(folder.workspace().basePath("Oran 2")), QByteArray("oran data"));

        folder.addFile("Alger.tvb", "alger data");
        const auto onto = catalogue.duplicate(source, "Alger");
        QCOMPARE(onto.status, store::Catalogue::Status::Exists);
        QCOMPARE(onto.message, QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("alger data"));
        QVERIFY(!QFileInfo::exists(folder.workspace().dataFolder() + "/Alger"));
    }

    void renameKeepsTheExtensionAndRefusesATakenName() {
        testing::TempWorkspace folder;
        const store::Catalogue catalogue(folder.workspace());
        const QString oran = folder.addFile("Oran.tvb", "oran");
        folder.addFile("Alger.tvb", "alger");
        QCOMPARE(catalogue.rename(oran, "Alger").status, store::Catalogue::Status::Exists);
        const auto renamed = catalogue.rename(oran, "Tlemcen");
        QVERIFY(renamed.ok());
        QCOMPARE(dataFiles(folder), QStringList({"Alger.tvb", "Tlemcen.tvb"}));
        QVERIFY(catalogue.remove(renamed.path).ok());
        QCOMPARE(dataFiles(folder), QStringList({"Alger.tvb"}));
    }

    // The window

    void listsDataSortedAndCreatesItWhenMissing() {
        testing::TempWorkspace folder;
        QVERIFY(QDir(folder.workspace().dataFolder()).removeRecursively());
        ScriptedPrompter prompter;
        store::Base base;
        {
            store::CatalogueDialog dialog(folder.workspace(), base, true);
            QVERIFY(QFileInfo(folder.workspace().dataFolder()).isDir());
            QCOMPARE(dialog.list()->count(), 0);
        }
        folder.addBase("tlemcen");
        folder.addBase("Alger");
        folder.addBase("oran");
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        QCOMPARE(listed(dialog), QStringList({"Alger.tvb", "oran.tvb", "tlemcen.tvb"}));
        QVERIFY(!button(dialog, "openBase")->isEnabled());
        QVERIFY(!button(dialog, "duplicateBase")->isEnabled());
        QVERIFY(dialog.select("oran.tvb"));
        QVERIFY(button(dialog, "openBase")->isEnabled());
        QVERIFY(button(dialog, "duplicateBase")->isEnabled());
        dialog.list()->clearSelection();
        QVERIFY(!button(dialog, "openBase")->isEnabled());
    }

    void newBaseButton() {
        testing::TempWorkspace folder;
        folder.addFile("Alger.tvb", "precious");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);

        prompter.answerText("Oran");
        button(dialog, "newBase")->click();
        QCOMPARE(prompter.messages().at(0).title, QString("Saisser le nom de dossie"));
        QCOMPARE(prompter.messages().at(0).text, QString("Saisser le nom de dossie"));
        QCOMPARE(listed(dialog), QStringList({"Alger.tvb", "Oran.tvb"}));
        QVERIFY(!base.isOpen()); // a new base is not opened

        prompter.answerText("Alger");
        button(dialog, "newBase")->click();
        QCOMPARE(prompter.lastText(), QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("precious"));

        prompter.answerText("a/b");
        button(dialog, "newBase")->click();
        QVERIFY(prompter.lastText().contains("ne peut pas contenir"));

        prompter.clear();
        prompter.answerText(std::nullopt);
        button(dialog, "newBase")->click();
        prompter.answerText(QString());
        button(dialog, "newBase")->click();
        QCOMPARE(prompter.messages().size(), 2); // only the two prompts
        QCOMPARE(dataFiles(folder), QStringList({"Alger.tvb", "Oran.tvb"}));
        QCOMPARE(prompter.unexpected(), 0);
    }

    void newBaseWithTheTemplateMissing() {
        testing::TempWorkspace folder;
        QVERIFY(QFile::remove(folder.workspace().templateBase()));
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        prompter.answerText("Oran");
        button(dialog, "newBase")->click();
        QCOMPARE(prompter.lastText(), store::Catalogue::templateRebuiltNotice());
        QCOMPARE(listed(dialog), QStringList({"Oran.tvb"}));
    }

    void duplicateButton() {
        testing::TempWorkspace folder;
        folder.addBase("Oran");
        folder.addFile("Alger.tvb", "precious");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        QVERIFY(dialog.select("Oran.tvb"));

        prompter.answerText("Oran bis");
        button(dialog, "duplicateBase")->click();
        QCOMPARE(listed(dialog), QStringList({"Alger.tvb", "Oran bis", "Oran bis.tvb", "Oran.tvb"}));
        QCOMPARE(contentsOf(folder.workspace().basePath("Oran bis")),
                 contentsOf(folder.workspace().basePath("Oran")));

        QVERIFY(dialog.select("Oran.tvb"));
        prompter.answerText("Alger");
        button(dialog, "duplicateBase")->click();
        QCOMPARE(prompter.lastText(), QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("precious"));
        QVERIFY(!QFileInfo::exists(folder.workspace().dataFolder() + "/Alger"));
    }

    void openButtonAndDoubleClick_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Ouvrir...") << false;
        QTest::newRow("double click") << true;
    }

    void openButtonAndDoubleClick() {
        QFETCH(bool, doubleClick);
        testing::TempWorkspace folder;
        folder.addBase("Alger");
        folder.addBase("Oran");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        dialog.show();
        QVERIFY(dialog.select("Oran.tvb"));
        if (doubleClick) {
            QListWidget* list = dialog.list();
            const QRect item = list->visualItemRect(list->currentItem());
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        } else {
            button(dialog, "openBase")->click();
        }
        QVERIFY(base.isOpen());
        QCOMPARE(base.fileName(), QString("Oran.tvb"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        const auto* progress = dialog.findChild<QProgressBar*>("openProgress");
        QCOMPARE(progress->value(), progress->maximum());
        QCOMPARE(prompter.messages().size(), 0);
    }

    void openWithNothingSelected() {
        testing::TempWorkspace folder;
        folder.addBase("Oran");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        dialog.openSelected();
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.messages().at(0).kind, ScriptedPrompter::Kind::Information);
        QCOMPARE(prompter.messages().at(0).title, QString());
        QCOMPARE(prompter.lastText(), QString("Dossier non trovier.. Crée dossier"));
        QVERIFY(!base.isOpen());
    }

    void openAFileThatIsNotABaseKeepsTheOpenOne() {
        testing::TempWorkspace folder;
        const QString good = folder.addBase("Oran");
        folder.addFile("notes.tvb", "pas une base");
        ScriptedPrompter prompter;
        store::Base base;
        QCOMPARE(base.open(good), QString());
        store::CatalogueDialog dialog(folder.workspace(), base, false);
        dialog.show();
        QVERIFY(dialog.select("notes.tvb"));
        button(dialog, "openBase")->click();
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.messages().at(0).kind, ScriptedPrompter::Kind::Error);
        QVERIFY(prompter.lastText().contains("notes.tvb"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(base.filePath(), good);
    }

    void closingWithoutABaseKeepsTheUserThere() {
        testing::TempWorkspace folder;
        folder.addBase("Oran");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        dialog.show();
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompter.messages().size(), 1);

        QVERIFY(dialog.select("Oran.tvb"));
        button(dialog, "openBase")->click();
        QVERIFY(!dialog.isVisible());

        // Opened again later with a base open, it closes like any window.
        store::CatalogueDialog again(folder.workspace(), base, false);
        again.show();
        QVERIFY(again.close());
    }

    void quitEndsTheProgram() {
        testing::TempWorkspace folder;
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        QTimer::singleShot(0, &dialog, [&] { button(dialog, "quitProgram")->click(); });
        QCOMPARE(dialog.exec(), int(store::CatalogueDialog::QuitProgram));
    }

    void renameAndDeleteFromTheList() {
        testing::TempWorkspace folder;
        const QString open = folder.addBase("Oran");
        folder.addBase("Alger");
        ScriptedPrompter prompter;
        store::Base base;
        QCOMPARE(base.open(open), QString());
        store::CatalogueDialog dialog(folder.workspace(), base, false);

        // The open base can be neither renamed nor deleted.
        QVERIFY(dialog.select("Oran.tvb"));
        dialog.renameSelected();
        dialog.deleteSelected();
        QCOMPARE(prompter.texts(), QStringList(2, "La base ouverte ne peut être ni renommée ni supprimée."));
        QVERIFY(QFileInfo::exists(open));

        prompter.clear();
        QVERIFY(dialog.select("Alger.tvb"));
        prompter.answerText("Annaba");
        dialog.renameSelected();
        QCOMPARE(listed(dialog), QStringList({"Annaba.tvb", "Oran.tvb"}));

        QVERIFY(dialog.select("Annaba.tvb"));
        prompter.answer(Button::No);
        dialog.deleteSelected();
        QCOMPARE(listed(dialog), QStringList({"Annaba.tvb", "Oran.tvb"}));
        prompter.answer(Button::Yes);
        dialog.deleteSelected();
        QCOMPARE(listed(dialog), QStringList({"Oran.tvb"}));
        QCOMPARE(prompter.unexpected(), 0);
    }
};

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
