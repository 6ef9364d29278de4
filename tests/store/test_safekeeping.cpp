// Archives, compaction and restoring: the day's generations as a table of cases, nothing left beside the
// base after success, failures said with their cause, only a sound base restored, the scheduled archive,
// and the archiving and restoring screens.
#include "shell/scheduled_tasks.h"
#include "shell/single_instance.h"
#include "store/archive_dialog.h"
#include "store/restore_dialog.h"
#include "store/safekeeping.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"

#include <QDir>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTreeView>
#include <QtTest>

using store::Safekeeping;
using Button = widgets::Prompter::Button;

// Each test starts with a scripted prompter, a workspace and the base Oran holding client P\0001
// named FIRST. Tests change that name to tell which state of the data a file holds.
class TestSafekeeping : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    QString basePath_;

    // Archives go to SAUVE/ARCHIVE under the workspace root.
    QString archives() const { return folder_->root() + "/SAUVE/ARCHIVE"; }
    QStringList archiveFiles() const {
        // Hidden files are listed too, so a leftover ".tavorin-…part" would show up in the
        // comparisons. Folders are not listed, and names are sorted.
        return QDir(archives()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The marker the base holds: which state of the data a file is.
    static QString markerOf(const QString& path) {
        // A separate Base is used, so the file under test is read without touching base_. open
        // returns an error text, empty on success. In SQL, 'P\\0001' is the literal P\0001, with
        // no escape.
        store::Base base;
        if (!base.open(path).isEmpty())
            return "unreadable";
        return testing::valueOf(base, "SELECT nom FROM client WHERE cod_cli = 'P\\0001'").toString();
    }
    void setMarker(const QString& name) const {
        // valueOf is used here to run an UPDATE with the name as a bound parameter.
        testing::valueOf(*base_, "UPDATE client SET nom = ? WHERE cod_cli = 'P\\0001'", {name});
    }

private slots:
    void init() {
        // The prompter is created first and deleted last, so it exists for as long as the base and
        // the dialogs might prompt.
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        basePath_ = folder_->addBase("Oran");
        QCOMPARE(base_->open(basePath_), QString());
        testing::execute(*base_, "INSERT INTO client (cod_cli, nom) VALUES ('P\\0001', 'FIRST')");
    }

    void cleanup() {
        // A prompt that no test had scripted fails the test here.
        QCOMPARE(prompter_->unexpected(), 0);
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // Names follow ARCH_TAVO-<generation>-<day>.<month>.<year>.tvaf, without zero padding. A day
    // keeps at most four: with 1 to 4 present, the new archive becomes 1, the old ones shift up,
    // and the old 4 is dropped. With 1, 2 and 4 present, 1 and 2 shift to 2 and 3 and stay clear
    // of 4.
    void generations_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("after");
        const QDate day(2024, 3, 5);
        QTest::newRow("first of the day") << QStringList{} << day << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf"};
        QTest::newRow("second") << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf"} << day
                                << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf", "ARCH_TAVO-2-5.3.2024.tvaf"};
        QTest::newRow("fifth keeps four")
            << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf", "ARCH_TAVO-2-5.3.2024.tvaf",
                           "ARCH_TAVO-3-5.3.2024.tvaf", "ARCH_TAVO-4-5.3.2024.tvaf"}
            << day
            << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf", "ARCH_TAVO-2-5.3.2024.tvaf",
                           "ARCH_TAVO-3-5.3.2024.tvaf", "ARCH_TAVO-4-5.3.2024.tvaf"};
        // An interrupted run left a gap: it is filled, and the oldest of the day is kept.
        QTest::newRow("gap filled") << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf", "ARCH_TAVO-2-5.3.2024.tvaf",
                                                   "ARCH_TAVO-4-5.3.2024.tvaf"}
                                    << day
                                    << QStringList{"ARCH_TAVO-1-5.3.2024.tvaf", "ARCH_TAVO-2-5.3.2024.tvaf",
                                                   "ARCH_TAVO-3-5.3.2024.tvaf", "ARCH_TAVO-4-5.3.2024.tvaf"};
        QTest::newRow("another day untouched")
            << QStringList{"ARCH_TAVO-1-4.3.2024.tvaf"} << day
            << QStringList{"ARCH_TAVO-1-4.3.2024.tvaf", "ARCH_TAVO-1-5.3.2024.tvaf"};
        QTest::newRow("31 December") << QStringList{} << QDate(2025, 12, 31)
                                     << QStringList{"ARCH_TAVO-1-31.12.2025.tvaf"};
        QTest::newRow("1 January") << QStringList{} << QDate(2026, 1, 1)
                                   << QStringList{"ARCH_TAVO-1-1.1.2026.tvaf"};
    }

    void generations() {
        QFETCH(QStringList, before);
        QFETCH(QDate, day);
        QFETCH(QStringList, after);
        // The base is closed before being archived.
        base_->close();
        QVERIFY(QDir().mkpath(archives()));
        // Each older archive holds its own name, to see where it went.
        for (const QString& name : before) {
            QFile file(archives() + '/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
        QString written;
        // An empty return means success, and the path of the new generation 1 comes back through
        // written.
        QCOMPARE(Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", day, &written), QString());
        QCOMPARE(archiveFiles(), after);
        QCOMPARE(written, archives() + '/' + Safekeeping::archiveName(1, day));
        // The new generation 1 is a real copy of the base, with its marker FIRST.
        QCOMPARE(markerOf(written), QString("FIRST"));
        // The day's older ones moved up by one as far as the first free name: generation 2 is what
        // generation 1 was, and a generation 4 that was not in the way stays.
        const auto holds = [&](int g) {
            QFile file(archives() + '/' + Safekeeping::archiveName(g, day));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // Generation 2 must now hold the content of the former generation 1, which is its own
        // name.
        if (before.contains(Safekeeping::archiveName(1, day)))
            QCOMPARE(holds(2), Safekeeping::archiveName(1, day));
        // In the gap case, the former generation 4 did not need to move and keeps its own content.
        if (before.size() == 3 && !before.contains(Safekeeping::archiveName(3, day)))
            QCOMPARE(holds(4), Safekeeping::archiveName(4, day));
    }

    // Archived, compacted: the base keeps its name and data, smaller, with nothing left beside it.
    void archiveAndCompact() {
        // Adding 2000 rows and then deleting them leaves free space in the file, which compaction
        // must give back.
        for (int i = 0; i < 2000; ++i)
            testing::valueOf(*base_, "INSERT INTO client (cod_cli, nom) VALUES (?, 'X')",
                             {QString("C%1").arg(i)});
        testing::execute(*base_, "DELETE FROM client WHERE nom = 'X'");
        base_->close();
        const qint64 before = QFileInfo(basePath_).size();
        // A copy an interrupted archive left half written is swept.
        QVERIFY(QDir().mkpath(archives()));
        QFile part(archives() + "/.tavorin-0123456789ab.part");
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.close();
        // The stale .part file is removed, so only the new archive remains in the listing.
        QCOMPARE(Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", QDate(2024, 3, 5)), QString());
        QCOMPARE(archiveFiles(), QStringList{"ARCH_TAVO-1-5.3.2024.tvaf"});
        // After compaction no bakPath or compPath file is left, the base is smaller, and it still
        // holds FIRST.
        QCOMPARE(Safekeeping::compact(basePath_), QString());
        QVERIFY(QFileInfo(basePath_).size() < before);
        QVERIFY(!QFileInfo::exists(Safekeeping::bakPath(basePath_)));
        QVERIFY(!QFileInfo::exists(Safekeeping::compPath(basePath_)));
        QCOMPARE(markerOf(basePath_), QString("FIRST"));
        // What an interrupted compaction left is no obstacle.
        QFile stale(Safekeeping::compPath(basePath_));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("half a copy");
        stale.close();
        // A stale half copy at compPath is overwritten and does not cause a failure.
        QCOMPARE(Safekeeping::compact(basePath_), QString());
        QCOMPARE(markerOf(basePath_), QString("FIRST"));
    }

    void failuresAreSaid() {
        base_->close();
        // The chosen "folder" is a file: no ARCHIVE can be made in it.
        QFile blocker(folder_->root() + "/SAUVE");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // With SAUVE as a plain file, the message begins "Le dossier". The file is then removed so
        // the next archive can make the folder.
        QVERIFY(
            Safekeeping::archive(basePath_, blocker.fileName(), QDate(2024, 3, 5)).startsWith("Le dossier"));
        QVERIFY(blocker.remove());

        // The oldest generation cannot go (a folder with files took its name): said, and nothing lost.
        QCOMPARE(Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", QDate(2024, 3, 5)), QString());
        // A non-empty folder takes the name of generation 4. The next archive must report that it
        // cannot be replaced and still leave generation 1 with FIRST.
        QVERIFY(QDir().mkpath(archives() + "/ARCH_TAVO-4-5.3.2024.tvaf/inside"));
        const QString problem =
            Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", QDate(2024, 3, 5));
        QVERIFY2(problem.startsWith("L'archive ARCH_TAVO-4-5.3.2024.tvaf ne peut pas être remplacée"),
                 qPrintable(problem));
        QCOMPARE(markerOf(archives() + "/ARCH_TAVO-1-5.3.2024.tvaf"), QString("FIRST"));
    }

    void restoring_data() {
        // The candidate can be a real archive, a damaged archive, a text file or a folder. refusal
        // is a part of the expected message, and empty means the restore succeeds.
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("refusal"); // empty: restored
        QTest::newRow("an archive of ours") << "archive"
                                            << "";
        QTest::newRow("not a base") << "text"
                                    << "n'est pas une base";
        QTest::newRow("a damaged base") << "damaged"
                                        << "endommagée";
        QTest::newRow("a folder") << "folder"
                                  << "dossier";
    }

    void restoring() {
        QFETCH(QString, candidate);
        QFETCH(QString, refusal);
        const QString path = folder_->root() + "/candidate";
        // Both archive-based cases start from a copy of a real archive. The base is closed while
        // it is archived and then reopened at its path.
        if (candidate == "archive" || candidate == "damaged") {
            base_->close();
            QString written;
            QCOMPARE(Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", QDate(2024, 3, 5), &written),
                     QString());
            QVERIFY(QFile::copy(written, path));
            QCOMPARE(base_->open(basePath_), QString());
            if (candidate == "damaged") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                // 40000 bytes of 0xff overwrite the content from offset 100, leaving the first
                // bytes of the file in place.
                file.seek(100); // past the header: the schema and the first tables
                file.write(QByteArray(40000, '\xff'));
            }
        } else if (candidate == "text") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("a list of cars\n");
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        // The marker is set after the candidate is made. A restore then shows FIRST, and a refusal
        // keeps NOW.
        setMarker("NOW");
        const QString problem = Safekeeping::restore(*base_, path);
        // Whatever the outcome, the base is open again at its own path, with no .bak file and no
        // hidden .tavorin-* file left beside it.
        QVERIFY(base_->isOpen());
        QCOMPARE(base_->filePath(), basePath_);
        if (refusal.isEmpty()) {
            QCOMPARE(problem, QString());
            QCOMPARE(testing::valueOf(*base_, "SELECT nom FROM client").toString(), QString("FIRST"));
        } else {
            QVERIFY2(problem.contains(refusal), qPrintable(problem + " / " + refusal));
            QCOMPARE(testing::valueOf(*base_, "SELECT nom FROM client").toString(), QString("NOW"));
        }
        QVERIFY(!QFileInfo::exists(Safekeeping::bakPath(basePath_)));
        const QStringList hidden =
            QDir(QFileInfo(basePath_).absolutePath()).entryList({".tavorin-*"}, QDir::Hidden | QDir::Files);
        QCOMPARE(hidden, QStringList{});
    }

    void scheduledArchive() {
        base_->close();
        const QString to = folder_->root() + "/SAUVE";
        // The scheduled task works from the workspace and the base's file name and reports the
        // archive it wrote.
        auto result = shell::ScheduledTasks::archive(folder_->workspace(), to, "Oran.tvb", QDate(2024, 3, 5));
        QVERIFY2(result.ok, qPrintable(result.problem));
        QVERIFY(result.report.contains("ARCH_TAVO-1-5.3.2024.tvaf"));
        QVERIFY(!QFileInfo::exists(Safekeeping::bakPath(basePath_)));
        // Not while the program holds the working folder.
        shell::SingleInstance running(folder_->workspace().root());
        // While a SingleInstance holds the workspace root, the task refuses with "Tavorin est
        // ouvert" and writes no second archive.
        QVERIFY(running.hold());
        result = shell::ScheduledTasks::archive(folder_->workspace(), to, "Oran.tvb", QDate(2024, 3, 5));
        QVERIFY(!result.ok);
        QVERIFY(result.problem.startsWith("Tavorin est ouvert"));
        QCOMPARE(archiveFiles(), QStringList{"ARCH_TAVO-1-5.3.2024.tvaf"});
    }

    void archivingScreen() {
        store::ArchiveDialog dialog(folder_->workspace(), *base_);
        dialog.setDay(QDate(2024, 3, 5));
        testing::ScreenProbe probe;
        probe.setScreen(&dialog);
        // The folder field starts at the workspace root in native separators. Cleared, it makes
        // "archive" prompt for a location, reject the dialog and keep the base open.
        QCOMPARE(dialog.folder()->text(), QDir::toNativeSeparators(folder_->workspace().root()));
        dialog.folder()->clear();
        probe.click("archive");
        QCOMPARE(prompter_->lastText(), QString("Choisissez un emplacement pour l'information"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(base_->isOpen());

        // With a valid folder the dialog reports success, is accepted, leaves its progress bar at
        // 4 and writes one archive.
        dialog.folder()->setText(folder_->root() + "/SAUVE");
        probe.click("archive");
        QCOMPARE(prompter_->lastText(), QString("Nous avons enregistré avec succès"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(probe.find<QProgressBar>("progress")->value(), 4);
        QCOMPARE(archiveFiles(), QStringList{"ARCH_TAVO-1-5.3.2024.tvaf"});
        QVERIFY(!QFileInfo::exists(Safekeeping::bakPath(basePath_)));
    }

    // Two archives selected: the first one of the list is restored.
    void restoringScreen() {
        // The first archive holds FIRST. After the marker is set to SECOND, the second archive
        // shifts it to generation 2, so generation 1 holds SECOND and generation 2 holds FIRST.
        // The live base ends with NOW.
        base_->close();
        QCOMPARE(Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", QDate(2024, 3, 5)), QString());
        QCOMPARE(base_->open(basePath_), QString());
        setMarker("SECOND");
        base_->close();
        QCOMPARE(Safekeeping::archive(basePath_, folder_->root() + "/SAUVE", QDate(2024, 3, 5)), QString());
        QCOMPARE(base_->open(basePath_), QString());
        setMarker("NOW");

        store::RestoreDialog dialog(folder_->workspace(), *base_);
        testing::ScreenProbe probe;
        probe.setScreen(&dialog);
        dialog.show();
        dialog.folder()->setText(archives());
        // QTRY_COMPARE retries until the list shows the folder's two archives.
        QTRY_COMPARE(dialog.files()->model()->rowCount(dialog.files()->rootIndex()), 2);
        // The list is sorted by name once the folder is read, as the user sees it.
        QTRY_COMPARE(dialog.files()->model()->index(0, 0, dialog.files()->rootIndex()).data().toString(),
                     QString("ARCH_TAVO-1-5.3.2024.tvaf"));
        // With nothing selected, "restore" only prompts the user to choose an archive.
        probe.click("restore");
        QCOMPARE(prompter_->lastText(),
                 QString("Vous devez choisir l'archive appropriée pour la recherche d'information complète"));
        // The selection order is 2 then 1, but the list's first row, generation 1, is the one
        // restored, so the result is SECOND.
        dialog.select({"ARCH_TAVO-2-5.3.2024.tvaf", "ARCH_TAVO-1-5.3.2024.tvaf"});
        // Answering No to the confirmation leaves the live data at NOW.
        prompter_->answer(Button::No);
        probe.click("restore");
        QCOMPARE(testing::valueOf(*base_, "SELECT nom FROM client").toString(), QString("NOW"));
        prompter_->answer(Button::Yes);
        probe.click("restore");
        QCOMPARE(prompter_->lastText(), QString("Extraction de l'information a bien été"));
        QCOMPARE(testing::valueOf(*base_, "SELECT nom FROM client").toString(), QString("SECOND"));
    }
};

// QTEST_MAIN provides main(), and the .moc include serves the Q_OBJECT class declared in this
// .cpp.
QTEST_MAIN(TestSafekeeping)
#include "test_safekeeping.moc"
