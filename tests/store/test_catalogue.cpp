// The catalogue of bases: its file operations and its window.
#include "crash_harness.h"
#include "fleet/vehicles.h"
#include "store/catalogue.h"
#include "store/catalogue_dialog.h"
#include "store/table.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

using testing::ScriptedPrompter;
using Button = widgets::Prompter::Button;

namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the data folder's names sorted by name, without "." and "..", so a test can compare the
// exact set of files an operation left, spare copies and journals included. Without QDir::Hidden,
// names starting with a dot are left out on Unix-like systems.
QStringList dataFiles(const testing::TempWorkspace& folder) {
    return QDir(folder.workspace().dataFolder())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// Texts of the dialog's list in the order shown, used to check what the window offers after each
// action.
QStringList listed(const store::CatalogueDialog& dialog) {
    QStringList names;
    for (int i = 0; i < dialog.list()->count(); ++i)
        names << dialog.list()->item(i)->text();
    return names;
}

// Finds a push button by object name anywhere under the dialog, so the tests depend on names such
// as "openBase" and "newBase" rather than on captions.
QPushButton* button(const QWidget& dialog, const char* name) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Sums a base up in one string: the error from opening it, the integrity answer when it is not
// "ok", or else the digest. Comparing two results checks that both bases open cleanly and give the
// same digest, and a failed comparison prints the failure text.
QString digestOf(const QString& path) {
    store::Base base;
    if (const QString problem = base.open(path); !problem.isEmpty())
        return problem;
    const QString integrity = crash::integrity(base.database());
    return integrity == "ok" ? crash::digest(base.database()) : integrity;
}

// Arabic letters take two bytes each in a file name.
QString arabicName(int letters) {
    // For example, arabicName(126) is 252 bytes, the figure the refusal message quotes further
    // down.
    return QString(letters, QChar(0x0628)); // ب
}

} // namespace

// QtTest runs each private slot as a case, feeding a slot ending in "_data" row by row into the
// slot of the same name. Every case that touches files builds its own TempWorkspace, so no case
// sees files another left.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a candidate name and whether nameProblem must accept it. Refused rows cover
    // path separators, characters Windows forbids in file names, a trailing dot or blank, device
    // names in any case and with or without an extension, and an unpaired surrogate. COM10 and
    // console show that only exact device names are refused.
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
        QTest::newRow("COM0") << "COM0" << false;
        QTest::newRow("lpt9 with extension") << "lpt9.txt" << false;
        QTest::newRow("CONIN$") << "conin$" << false;
        QTest::newRow("CONOUT$") << "CONOUT$.tvb" << false;
        QTest::newRow("CLOCK$") << "Clock$" << false;
        // The superscript digit counts as a device digit, so this name is refused like COM1.
        QTest::newRow("superscript COM") << "COM\u00B9" << false;
        QTest::newRow("not a device: COM10") << "COM10" << true;
        QTest::newRow("not a device: console") << "console" << true;
        // 0xD800 is a high surrogate with no low one after it, so the name has no UTF-8 form; the
        // car emoji in the next row is a proper pair and passes.
        QTest::newRow("unpaired surrogate") << QString("agence") + QChar(0xD800) << false;
        QTest::newRow("paired surrogates") << QString("agence \U0001F697") << true;
        // 255 bytes for the longest file of a base, its journal "<name>.tvb-journal".
        QTest::newRow("121 Arabic letters and one Latin: 243 bytes") << arabicName(121) + "a" << true;
        // 122 letters make 244 bytes; with the 12 bytes of ".tvb-journal" that is 256, one past
        // 255. The limit is counted in bytes, not letters, as the Latin rows at 243 and 244
        // confirm.
        QTest::newRow("122 Arabic letters: 244 bytes") << arabicName(122) << false;
        QTest::newRow("126 Arabic letters") << arabicName(126) << false;
        QTest::newRow("243 Latin letters") << QString(243, 'a') << true;
        QTest::newRow("244 Latin letters") << QString(244, 'a') << false;
    }

    // Only emptiness is checked here: an empty string means accepted, any text is the reason. The
    // wording of reasons is checked through the window below.
    void namesAFileCannotHoldAreRefused() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(store::Catalogue::nameProblem(name).isEmpty(), accepted);
    }

    // create copies the template byte for byte. When the target exists, it reports Exists with its
    // French message and leaves the file untouched.
    void createCopiesTheTemplateAndNeverOverwrites() {
        testing::TempWorkspace folder;
        const store::Catalogue catalogue(folder.workspace());
        const auto created = catalogue.create("Oran");
        QVERIFY(created.ok());
        QCOMPARE(contentsOf(created.path), contentsOf(folder.workspace().templateBase()));

        // "precious" is a plain file, not a base, so any write to it would show in its bytes.
        folder.addFile("Alger.tvb", "precious");
        const auto again = catalogue.create("Alger");
        QCOMPARE(again.status, store::Catalogue::Status::Exists);
        QCOMPARE(again.message, QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("precious"));

        // A slash gives Refused, and the listing still holds only two files, so no folder "a" or
        // file "b.tvb" was made.
        QCOMPARE(catalogue.create("a/b").status, store::Catalogue::Status::Refused);
        QCOMPARE(dataFiles(folder), QStringList({"Alger.tvb", "Oran.tvb"}));
    }

    // With both the template and the data folder removed, create still succeeds. It sets
    // templateRebuilt, writes the template again, and the new base passes Base::problemWith with
    // no problem.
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
        // A folder at the template's path makes reading it fail while the path still exists,
        // unlike a missing template, which create rebuilds.
        QVERIFY(QDir().mkpath(folder.workspace().templateBase()));
        const auto created = store::Catalogue(folder.workspace()).create("Oran");
        QCOMPARE(created.status, store::Catalogue::Status::Failed);
        // QVERIFY2 prints the whole message when it does not name "location.NEW".
        QVERIFY2(created.message.contains("location.NEW"), qPrintable(created.message));
        // The data folder is empty afterwards: the failed copy left no partial file.
        QCOMPARE(dataFiles(folder), QStringList());
    }

    // Duplicating writes two files: the base under the new name with ".tvb", and a spare copy
    // under the bare name, here "Oran 2".
    void duplicateMakesTheBaseAndItsSpareCopy() {
        testing::TempWorkspace folder;
        const QString source = folder.addFile("Oran.tvb", "oran data");
        const store::Catalogue catalogue(folder.workspace());
        QVERIFY(catalogue.duplicate(source, "Oran 2").ok());
        QCOMPARE(dataFiles(folder), QStringList({"Oran 2", "Oran 2.tvb", "Oran.tvb"}));
        QCOMPARE(contentsOf(folder.workspace().basePath("Oran 2")), QByteArray("oran data"));

        folder.addFile("Alger.tvb", "alger data");
        // A taken name gives Exists and writes neither file: Alger.tvb keeps its bytes and no
        // spare "Alger" appears.
        const auto onto = catalogue.duplicate(source, "Alger");
        QCOMPARE(onto.status, store::Catalogue::Status::Exists);
        QCOMPARE(onto.message, QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("alger data"));
        QVERIFY(!QFileInfo::exists(folder.workspace().dataFolder() + "/Alger"));
    }

    // rename adds ".tvb" itself, so "Tlemcen" becomes Tlemcen.tvb. Onto "Alger" it reports Exists,
    // and no file moves. remove then takes the path that rename returned.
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

    // The longest name allowed makes a base that opens, takes a save (its journal has the longest file name
    // a disk holds) and duplicates.
    void aNameAtTheLimitMakesABaseThatWorks() {
        testing::TempWorkspace folder;
        const store::Catalogue catalogue(folder.workspace());
        const QString name = arabicName(121) + "a";
        // 121 Arabic letters and "a" make 243 bytes, the largest name accepted.
        const auto created = catalogue.create(name);
        QVERIFY2(created.ok(), qPrintable(created.message));
        {
            // The block ends this Base before duplicate runs on the same file.
            store::Base base;
            QCOMPARE(base.open(created.path), QString());
            QCOMPARE(base.notice(), QString());
            // Adding a row is a write, so SQLite makes the journal, "<name>.tvb-journal": 243 + 12
            // = 255 bytes.
            const store::Problem saved =
                store::Table(base, fleet::vehicleTable()).add({{"mate", "16-ABC-31"}});
            // A Problem that tests false means the add succeeded; otherwise its message is
            // printed.
            QVERIFY2(!saved, qPrintable(saved.message));
        }
        // The copy's name, ending in "b", is also 243 bytes, and its digest must match the saved
        // original.
        const auto copied = catalogue.duplicate(created.path, arabicName(121) + "b");
        QVERIFY2(copied.ok(), qPrintable(copied.message));
        QCOMPARE(digestOf(copied.path), digestOf(created.path));
    }

    // A crash in the middle of a save leaves part of it in the base and the journal that undoes it beside it:
    // the base is copied, moved or removed with what SQLite needs to recover it, and the journal is never
    // offered as an entry of its own.
    void aBaseWithAHotJournalTravelsWhole_data() {
        // One row for each catalogue operation run on a base that has a hot journal beside it.
        QTest::addColumn<QString>("operation");
        QTest::newRow("duplicate") << "duplicate";
        QTest::newRow("rename") << "rename";
        QTest::newRow("delete") << "delete";
        QTest::newRow("new base where a journal was left alone") << "create";
    }

    void aBaseWithAHotJournalTravelsWhole() {
        QFETCH(QString, operation);
        testing::TempWorkspace folder;
        const store::Catalogue catalogue(folder.workspace());
        // addBase makes a real base that opens, unlike addFile, which writes raw bytes.
        const QString path = folder.addBase("Oran");
        // Digest of the fresh base, before any row is added; the "create" branch expects a new
        // base to match it.
        const QString empty = digestOf(path);
        {
            store::Base base;
            QCOMPARE(base.open(path), QString());
            // The row is committed, and the block ends the Base before the write is interrupted.
            QVERIFY(
                !store::Table(base, fleet::vehicleTable()).add({{"mate", "16-ABC-31"}, {"mode", "CLIO"}}));
        }
        // Every branch expects this committed state, never the half-done write that interruptWrite
        // leaves.
        const QString committed = digestOf(path);
        QVERIFY(committed != empty);
        // interruptWrite returns an empty string on success and leaves the base and its journal,
        // as the listing then shows.
        QCOMPARE(crash::interruptWrite(path), QString());
        QCOMPARE(dataFiles(folder), QStringList({"Oran.tvb", "Oran.tvb-journal"}));
        // The journal is no entry: entries() has only Oran.tvb.
        QCOMPARE(catalogue.entries().size(), 1);
        QCOMPARE(catalogue.entries().first().name, QString("Oran.tvb"));

        // digestOf opens each base, and SQLite rolls back a hot journal on opening, so a digest
        // equal to committed shows the journal was where that base needs it.
        if (operation == "duplicate") {
            const auto copied = catalogue.duplicate(path, "Copie");
            QVERIFY2(copied.ok(), qPrintable(copied.message));
            // The ".tvb" copy, its spare, and the source must each read as committed, so each one
            // had its journal or was already rolled back.
            QCOMPARE(digestOf(copied.path), committed);
            QCOMPARE(digestOf(folder.workspace().dataFolder() + "/Copie"), committed);
            QCOMPARE(digestOf(path), committed);
        } else if (operation == "rename") {
            const auto renamed = catalogue.rename(path, "Tlemcen");
            QVERIFY2(renamed.ok(), qPrintable(renamed.message));
            // Only Tlemcen.tvb is left: no journal remains under either name, and the renamed base
            // still reads as committed.
            QCOMPARE(dataFiles(folder), QStringList({"Tlemcen.tvb"}));
            QCOMPARE(digestOf(renamed.path), committed);
        } else if (operation == "delete") {
            // Removing the base removes its journal too, leaving the folder empty.
            QVERIFY(catalogue.remove(path).ok());
            QCOMPARE(dataFiles(folder), QStringList());
        } else if (operation == "create") {
            // The base went without the catalogue; its journal stayed. A new base of that name must not take
            // it for its own.
            QVERIFY(QFile::remove(path));
            // With Oran.tvb gone, the old Oran.tvb-journal would sit where a new Oran.tvb looks
            // for its journal. The new base must match the fresh digest, and the journal must be
            // gone.
            const auto created = catalogue.create("Oran");
            QVERIFY2(created.ok(), qPrintable(created.message));
            QCOMPARE(dataFiles(folder), QStringList({"Oran.tvb"}));
            QCOMPARE(digestOf(created.path), empty);
        }
        // Whatever the branch, no name containing "-journal" is left.
        QCOMPARE(dataFiles(folder).filter("-journal"), QStringList());
    }

    // A disk with no room left: the catalogue says so, and leaves nothing half-written. Run in a process of
    // its own, where data/ is a tiny file system.
    void aFullDiskIsSaidAndLeavesNothing() {
        // The source is copied to the workspace root, outside data/, so it does not sit on the
        // tiny file system.
        testing::TempWorkspace folder;
        const QString source = folder.root() + "/source.tvb";
        QVERIFY(QFile::copy(folder.workspace().templateBase(), source));
        QProcess child;
        // The child gets the mode, the root and the source. It prints one line per step, starting
        // with the step's name and a space.
        child.start(crash::writerProgram(), {"full-disk", folder.root(), source});
        // A child that runs past 60 seconds fails the case here.
        QVERIFY(child.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
        // A child that cannot make the small file system prints "unsupported", and the case is
        // skipped rather than failed.
        if (lines.contains("unsupported"))
            QSKIP("No file system of a chosen size can be made here");
        // Returns the rest of the first line that starts with the word and a space. For "create La
        // base…", mid(7) skips "create " and gives "La base…"; with no such line it returns an
        // empty string.
        const auto said = [&](const QString& what) {
            const QStringList found = lines.filter(QRegularExpression("^" + what + " "));
            return found.isEmpty() ? QString() : found.first().mid(what.size() + 1);
        };
        // Each message names the file, here neuve.tvb and copie.tvb, says the disk is full and
        // asks to free space.
        QCOMPARE(said("create"),
                 QString("La base neuve.tvb n'a pas pu être créée : le disque est plein ; libérez "
                         "de la place, puis recommencez."));
        QCOMPARE(said("duplicate"),
                 QString("La copie copie.tvb n'a pas pu être faite : le disque est plein ; "
                         "libérez de la place, puis recommencez."));
        // "left" must be absent or empty: nothing is reported as left over after the failures.
        QCOMPARE(said("left"), QString());
        QCOMPARE(said("save"),
                 QString("L'enregistrement a échoué : le disque est plein ; libérez de la place, "
                         "puis recommencez."));
        // A non-zero exit code fails the case even when every message matched.
        QCOMPARE(child.exitCode(), 0);
    }

    // The window

    void listsDataSortedAndCreatesItWhenMissing() {
        // The data folder is removed first, so the window must make it again and show an empty
        // list.
        testing::TempWorkspace folder;
        QVERIFY(QDir(folder.workspace().dataFolder()).removeRecursively());
        ScriptedPrompter prompter;
        store::Base base;
        {
            // The last argument is true in every test here where no base is open, and false where
            // one is.
            store::CatalogueDialog dialog(folder.workspace(), base, true);
            QVERIFY(QFileInfo(folder.workspace().dataFolder()).isDir());
            QCOMPARE(dialog.list()->count(), 0);
        }
        folder.addBase("tlemcen");
        folder.addBase("Alger");
        folder.addBase("oran");
        // What SQLite keeps beside a base, and a copy an interruption left half-written, are not entries.
        for (const char* companion :
             {"oran.tvb-journal", "oran.tvb-wal", "oran.tvb-shm", ".tavorin-0a1b2c.part"})
            folder.addFile(companion, "x");
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        // Entries come sorted by name, and the four companion files are not among them.
        QCOMPARE(listed(dialog), QStringList({"Alger.tvb", "oran.tvb", "tlemcen.tvb"}));
        // The first base is picked at once, so that Enter opens it.
        QCOMPARE(dialog.list()->currentItem()->text(), QString("Alger.tvb"));
        // A base is open in no test case before this point, so the button that goes back to one is
        // hidden.
        QVERIFY(button(dialog, "openBase")->isEnabled());
        QVERIFY(!button(dialog, "closeCatalogue")->isVisibleTo(&dialog)); // no base open: no way back
        // Clearing the selection disables the actions that need a base. select() picks a listed
        // name and turns them back on.
        dialog.list()->clearSelection();
        QVERIFY(!button(dialog, "openBase")->isEnabled());
        QVERIFY(!button(dialog, "duplicateBase")->isEnabled());
        QVERIFY(dialog.select("oran.tvb"));
        QVERIFY(button(dialog, "openBase")->isEnabled());
        QVERIFY(button(dialog, "duplicateBase")->isEnabled());
        dialog.list()->clearSelection();
        QVERIFY(!button(dialog, "openBase")->isEnabled());
    }

    // Each click asks for a name through the prompter. The prompt is recorded as the first
    // message, with the same text as its title and body.
    void newBaseButton() {
        testing::TempWorkspace folder;
        folder.addFile("Alger.tvb", "precious");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);

        // answerText sets the reply for the next prompt, so it comes before the click.
        prompter.answerText("Oran");
        button(dialog, "newBase")->click();
        QCOMPARE(prompter.messages().at(0).title, QString("Saisser le nom de dossie"));
        QCOMPARE(prompter.messages().at(0).text, QString("Saisser le nom de dossie"));
        // The list refreshes after creating, and the new base stays closed.
        QCOMPARE(listed(dialog), QStringList({"Alger.tvb", "Oran.tvb"}));
        QVERIFY(!base.isOpen()); // a new base is not opened

        prompter.answerText("Alger");
        button(dialog, "newBase")->click();
        // The last message shown is the Exists text, and Alger.tvb keeps its bytes.
        QCOMPARE(prompter.lastText(), QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("precious"));

        prompter.answerText("a/b");
        button(dialog, "newBase")->click();
        // Refusing "a/b" explains what a name cannot contain.
        QVERIFY(prompter.lastText().contains("ne peut pas contenir"));

        // After clear(), a cancelled prompt (nullopt) and an empty answer each show only their
        // prompt. That makes two messages, no error and no new file.
        prompter.clear();
        prompter.answerText(std::nullopt);
        button(dialog, "newBase")->click();
        prompter.answerText(QString());
        button(dialog, "newBase")->click();
        QCOMPARE(prompter.messages().size(), 2); // only the two prompts
        QCOMPARE(dataFiles(folder), QStringList({"Alger.tvb", "Oran.tvb"}));
        QCOMPARE(prompter.unexpected(), 0);
    }

    // With the template gone, creating from the window still works, and its last message is
    // templateRebuiltNotice.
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

    // Duplicating the selected base adds both the ".tvb" copy and the spare "Oran bis" to the
    // list, with the source's contents.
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
        // A taken name shows the Exists text, Alger.tvb keeps its bytes, and no spare "Alger" is
        // written.
        QCOMPARE(prompter.lastText(), QString("Cette base de données existe déjà"));
        QCOMPARE(contentsOf(folder.workspace().basePath("Alger")), QByteArray("precious"));
        QVERIFY(!QFileInfo::exists(folder.workspace().dataFolder() + "/Alger"));
    }

    // The open test runs once through the "Ouvrir..." button and once through a double click.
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
        // The dialog is shown so the list has the on-screen geometry that visualItemRect and mouse
        // events need.
        dialog.show();
        QVERIFY(dialog.select("Oran.tvb"));
        if (doubleClick) {
            QListWidget* list = dialog.list();
            const QRect item = list->visualItemRect(list->currentItem());
            // QAbstractItemView acts on a double click only at the index it saw pressed, so a
            // press comes first.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, item.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
        } else {
            button(dialog, "openBase")->click();
        }
        // Either way the base opens on Oran.tvb, and the dialog is accepted and hidden.
        QVERIFY(base.isOpen());
        QCOMPARE(base.fileName(), QString("Oran.tvb"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // The progress bar, found by its object name, must be full after opening, and no message
        // may have been shown.
        const auto* progress = dialog.findChild<QProgressBar*>("openProgress");
        QCOMPARE(progress->value(), progress->maximum());
        QCOMPARE(prompter.messages().size(), 0);
    }

    // Reopened from the main window, the catalogue offers a way back to the open base beside "Quitter".
    void closeGoesBackToTheOpenBase() {
        // A base is open before the dialog is built, so it gets false and offers a way back.
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("Oran")), QString());
        folder.addBase("Alger");
        ScriptedPrompter prompter;
        store::CatalogueDialog dialog(folder.workspace(), base, false);
        QCOMPARE(dialog.list()->currentItem()->text(), QString("Oran.tvb")); // the open one is picked
        QVERIFY(button(dialog, "closeCatalogue")->isVisibleTo(&dialog));
        // Closing the catalogue rejects the dialog and leaves the open base as it was, with no
        // message.
        button(dialog, "closeCatalogue")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(base.isOpen());
        QCOMPARE(prompter.messages().size(), 0);
    }

    // openSelected with nothing selected shows one Information message with an empty title, and
    // the base stays closed.
    void openWithNothingSelected() {
        testing::TempWorkspace folder;
        folder.addBase("Oran");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        dialog.list()->clearSelection();
        dialog.openSelected();
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.messages().at(0).kind, ScriptedPrompter::Kind::Information);
        QCOMPARE(prompter.messages().at(0).title, QString());
        QCOMPARE(prompter.lastText(), QString("Dossier non trovier.. Crée dossier"));
        QVERIFY(!base.isOpen());
    }

    // A ".tvb" file that is not a base fails to open. One Error names it, the dialog stays, and
    // the base opened before is still on its path.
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

    // With no base open, close() is refused with one message and the dialog stays. Once a base is
    // opened through it, it hides.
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

    // What a user may offer the window: every refusal says why in French, and the open base stays open.
    void hostileNamesAndFilesAreRefusedWithTheirReason_data() {
        // Each row gives an action, the typed name (or for "open", the kind of file placed in
        // data/), and a fragment the last message must contain.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said");
        QTest::newRow("new base, unpaired surrogate")
            << "create" << QString("agence") + QChar(0xDC00) << "un caractère incomplet";
        QTest::newRow("new base, 126 Arabic letters")
            << "create" << arabicName(126) << "trop long : il occupe 252 octets sur le disque, 243 au plus";
        QTest::newRow("rename, 126 Arabic letters")
            << "rename" << arabicName(126) << "trop long : il occupe 252 octets sur le disque, 243 au plus";
        QTest::newRow("duplicate, 126 Arabic letters") << "duplicate" << arabicName(126) << "trop long";
        QTest::newRow("new base, COM0") << "create"
                                        << "COM0"
                                        << "« COM0 » est un nom que Windows réserve à un périphérique";
        QTest::newRow("rename, CONIN$") << "rename"
                                        << "CONIN$"
                                        << "réserve à un périphérique";
        QTest::newRow("duplicate, clock$.tvb") << "duplicate"
                                               << "clock$.tvb"
                                               << "réserve à un périphérique";
        // For "open" rows, the name column chooses which odd file the test places, not text typed
        // by the user.
        QTest::newRow("open a device") << "open"
                                       << "/dev/zero"
                                       << "n'est pas un fichier : c'est un périphérique du système";
        QTest::newRow("open a FIFO") << "open"
                                     << "fifo"
                                     << "n'est pas un fichier : c'est un tube de communication";
        QTest::newRow("open a damaged base") << "open"
                                             << "damaged"
                                             << "est endommagée";
    }

    void hostileNamesAndFilesAreRefusedWithTheirReason() {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, said);
        testing::TempWorkspace folder;
        const QString open = folder.addBase("Oran");
        folder.addBase("Alger");
        // A link named peripherique.tvb points at a character device, so the entry looks like a
        // base but is no file.
        if (name == "/dev/zero") {
            QVERIFY(QFile::link(name, folder.workspace().dataFolder() + "/peripherique.tvb"));
        } else if (name == "fifo") {
            // mkfifo returns 0 when it has made the named pipe tube.tvb with owner-only
            // permissions.
            QCOMPARE(
                ::mkfifo(QFile::encodeName(folder.workspace().dataFolder() + "/tube.tvb").constData(), 0600),
                0);
        } else if (name == "damaged") {
            // The first page, which every read starts from, overwritten past its header.
            QFile file(folder.addBase("abimee"));
            // Bytes 100 to 4095 are overwritten, leaving SQLite's 100-byte file header intact.
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(100));
            QVERIFY(file.write(QByteArray(3996, '\x5a')) == 3996);
        }
        // The listing is taken before anything runs, and every refusal must leave data/ exactly
        // like it.
        const QStringList before = dataFiles(folder);
        ScriptedPrompter prompter;
        store::Base base;
        QCOMPARE(base.open(open), QString());
        store::CatalogueDialog dialog(folder.workspace(), base, false);
        dialog.show();
        if (action == "open") {
            // For "open", every entry but the two real bases is the placed file, and it is
            // selected before "openBase" is clicked.
            for (const QString& entry : listed(dialog)) {
                if (entry != "Alger.tvb" && entry != "Oran.tvb")
                    QVERIFY(dialog.select(entry));
            }
            button(dialog, "openBase")->click();
        } else {
            // Alger.tvb is selected so that duplicate and rename have a source, and the scripted
            // answer is the name to refuse.
            QVERIFY(dialog.select("Alger.tvb"));
            prompter.answerText(name);
            if (action == "create")
                button(dialog, "newBase")->click();
            else if (action == "duplicate")
                button(dialog, "duplicateBase")->click();
            else
                dialog.renameSelected();
        }
        // The message must contain its reason, and rawEnglishIn must find no untranslated English.
        // The dialog, the open base and data/ must all stay as before.
        QVERIFY2(prompter.lastText().contains(said), qPrintable(prompter.lastText()));
        QVERIFY2(crash::rawEnglishIn(prompter.lastText()).isEmpty(), qPrintable(prompter.lastText()));
        QVERIFY(dialog.isVisible());
        QCOMPARE(base.filePath(), open);
        QCOMPARE(dataFiles(folder), before);
    }

    // ReadOnly tries to make the base read-only; when holds() is false, the case is skipped.
    void aReadOnlyBaseOpensWithAWarning() {
        testing::TempWorkspace folder;
        const QString path = folder.addBase("Oran");
        const crash::ReadOnly readOnly(path);
        if (!readOnly.holds())
            QSKIP("Nothing can be made read-only here");
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        dialog.show();
        QVERIFY(dialog.select("Oran.tvb"));
        // The base still opens, on its own path, with one Warning saying it is read-only, and the
        // dialog closes.
        button(dialog, "openBase")->click();
        QCOMPARE(base.filePath(), path);
        QCOMPARE(prompter.messages().size(), 1);
        QCOMPARE(prompter.messages().at(0).kind, ScriptedPrompter::Kind::Warning);
        QVERIFY2(prompter.lastText().contains("La base Oran.tvb est en lecture seule"),
                 qPrintable(prompter.lastText()));
        QVERIFY(!dialog.isVisible());
        base.close();
    }

    void quitEndsTheProgram() {
        testing::TempWorkspace folder;
        ScriptedPrompter prompter;
        store::Base base;
        store::CatalogueDialog dialog(folder.workspace(), base, true);
        // exec() runs a modal loop and does not return until the dialog ends, so a zero timer
        // fires the click from inside that loop.
        QTimer::singleShot(0, &dialog, [&] { button(dialog, "quitProgram")->click(); });
        // "quitProgram" ends exec() with the QuitProgram result.
        QCOMPARE(dialog.exec(), int(store::CatalogueDialog::QuitProgram));
    }

    // A base is open here, so the dialog gets false, and the open base is the one entry that
    // rename and delete refuse.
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
        // Both refusals show the same text, once each, and the file stays.
        QCOMPARE(prompter.texts(), QStringList(2, "La base ouverte ne peut être ni renommée ni supprimée."));
        QVERIFY(QFileInfo::exists(open));

        prompter.clear();
        QVERIFY(dialog.select("Alger.tvb"));
        prompter.answerText("Annaba");
        // The answer "Annaba" gains ".tvb", and the list is refreshed.
        dialog.renameSelected();
        QCOMPARE(listed(dialog), QStringList({"Annaba.tvb", "Oran.tvb"}));

        QVERIFY(dialog.select("Annaba.tvb"));
        // Deleting asks first: No keeps the base, and Yes removes it from disk and list.
        prompter.answer(Button::No);
        dialog.deleteSelected();
        QCOMPARE(listed(dialog), QStringList({"Annaba.tvb", "Oran.tvb"}));
        prompter.answer(Button::Yes);
        dialog.deleteSelected();
        QCOMPARE(listed(dialog), QStringList({"Oran.tvb"}));
        QCOMPARE(prompter.unexpected(), 0);
    }
};

// QTEST_MAIN builds the application and runs the cases. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
