// The field panel: editors made from a description, Enter moving on, the record in and out, the focused
// field kept in sight.
#include "customers/clients.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/picture_file.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A blue picture of `size` in the file format given, as a camera or a scanner would store it.
QByteArray pictureFile(const QSize& size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20, 60, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

class TestFieldPanel : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    customers::Clients* clients_ = nullptr;
    widgets::FieldPanel* panel_ = nullptr;
    testing::ScreenProbe probe_;

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        clients_ = new customers::Clients(*base_);
        panel_ = new widgets::FieldPanel(clients_->description());
        panel_->layOutAsForm();
        panel_->resize(420, 200); // far shorter than its 22 fields
        probe_.setScreen(panel_);
        panel_->show();
        panel_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel_));
    }

    void cleanup() {
        delete panel_;
        delete clients_;
        delete base_;
        delete folder_;
    }

    void editorsFollowTheirFields() {
        probe_.type("nom", "benali");
        QCOMPARE(probe_.text("nom"), QString("BENALI"));
        // A text too long for its column is kept whole and marked; saving it is what refuses it.
        probe_.type("nom", QString(31, 'a'));
        QCOMPARE(probe_.text("nom"), QString(31, 'A'));
        QVERIFY(!probe_.line("nom")->toolTip().isEmpty());
        QCOMPARE(clients_->problemWith(panel_->record()).column, QString("nom"));
        probe_.type("nom", QString(30, 'a'));
        QVERIFY(probe_.line("nom")->toolTip().isEmpty());
        QVERIFY(qobject_cast<widgets::DateField*>(probe_.find("dat_per")));
    }

    // Enter walks the fields in order, an empty date field included, and the walk stays in sight.
    void enterMovesOnAndTheFocusedFieldIsInSight() {
        QSignalSpy done(panel_, &widgets::FieldPanel::lastFieldDone);
        // The do-not-rent mark and its reason are set on purpose, never reached by Enter (as the client file
        // orders it).
        QStringList columns = panel_->columns();
        columns.removeAll("interdit");
        columns.removeAll("motif_int");
        panel_->setEnterOrder(columns);
        panel_->focusFirst();
        for (qsizetype i = 0; i + 1 < columns.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), probe_.line(columns.at(i)));
            probe_.press(columns.at(i));
            QWidget* next = probe_.line(columns.at(i + 1));
            QCOMPARE(QApplication::focusWidget(), next);
            const QRect shown = panel_->viewport()->rect();
            const QRect at(next->mapTo(panel_->viewport(), QPoint(0, 0)), next->size());
            QVERIFY2(shown.contains(at), qPrintable(columns.at(i + 1)));
        }
        QVERIFY(panel_->verticalScrollBar()->value() > 0);
        probe_.press(columns.last());
        QCOMPARE(done.size(), 1);
    }

    // A photo is shown in its own colours while the panel is only browsed (disabled).
    void photoKeepsItsColoursWhenBrowsed() {
        const QByteArray png = pictureFile(QSize(40, 30), "PNG");
        widgets::ImageField photo;
        photo.setBytes(png);
        photo.setEnabled(false);
        const QImage shown = photo.picture()->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(20, 60, 200));
    }

    // A stored photo drawn in its box: a camera's large picture fits it with its proportions, a small one
    // is enlarged to fill it, and bytes that are no picture (or half of one) give nothing, never a crash.
    void thumbnailFitsItsBox_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("cut"); // bytes kept of the file, 0 for all
        QTest::addColumn<QSize>("shown");
        QTest::newRow("camera JPEG") << QByteArray("JPG") << QSize(3000, 2000) << 0 << QSize(216, 144);
        QTest::newRow("portrait JPEG") << QByteArray("JPG") << QSize(1200, 1600) << 0 << QSize(109, 146);
        QTest::newRow("scanned BMP") << QByteArray("BMP") << QSize(1040, 738) << 0 << QSize(205, 146);
        QTest::newRow("small PNG") << QByteArray("PNG") << QSize(40, 30) << 0 << QSize(194, 146);
        QTest::newRow("half a PNG") << QByteArray("PNG") << QSize(400, 300) << 60 << QSize(0, 0);
        QTest::newRow("no picture") << QByteArray() << QSize() << 0 << QSize(0, 0);
    }
    void thumbnailFitsItsBox() {
        QFETCH(QByteArray, format);
        QFETCH(QSize, picture);
        QFETCH(int, cut);
        QFETCH(QSize, shown);
        QByteArray bytes("not a picture at all");
        if (!format.isEmpty()) {
            bytes = pictureFile(picture, format.constData());
            QVERIFY(!bytes.isEmpty());
            if (cut)
                bytes.truncate(cut);
        }
        const QPixmap thumbnail = widgets::thumbnail(bytes, QSize(216, 146));
        QCOMPARE(thumbnail.size(), shown);
    }

    // The picture fits the box its screen gives the field, inside the frame: none cut, none lost.
    void imageFieldFitsTheBoxItIsGiven_data() {
        QTest::addColumn<QSize>("box");
        QTest::newRow("its own") << QSize();
        QTest::newRow("agency logo") << QSize(170, 150);
        QTest::newRow("alert list") << QSize(240, 170);
    }
    void imageFieldFitsTheBoxItIsGiven() {
        QFETCH(QSize, box);
        const QByteArray bytes = pictureFile(QSize(3000, 2000), "JPG");
        widgets::ImageField field;
        if (box.isValid())
            field.setFixedSize(box);
        field.setBytes(bytes);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        const QSize room = field.picture()->contentsRect().size();
        const QSize shown = field.picture()->pixmap().deviceIndependentSize().toSize();
        QCOMPARE(field.size(), box.isValid() ? box : QSize(220, 150));
        QVERIFY2(shown.width() <= room.width() && shown.height() <= room.height() &&
                     (shown.width() >= room.width() - 4 || shown.height() >= room.height() - 4),
                 qPrintable(QString("%1 × %2 in %3 × %4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    void recordInAndOut() {
        panel_->setRecord({{"nom", "HADJ"}, {"dat_per", QDate(2019, 5, 13)}});
        QCOMPARE(probe_.text("nom"), QString("HADJ"));
        QCOMPARE(probe_.text("dat_per"), QString("13/05/2019"));
        store::Problem problem;
        store::Record record = panel_->record(&problem);
        QVERIFY(problem.isEmpty());
        QCOMPARE(record.value("dat_per").toDate(), QDate(2019, 5, 13));
        QVERIFY(!record.value("dat_cart").toDate().isValid());

        probe_.type("dat_cart", "31022024");
        record = panel_->record(&problem);
        QCOMPARE(problem.column, QString("dat_cart"));
        QVERIFY2(problem.message.contains("31/02/2024"), qPrintable(problem.message));

        panel_->setEditable(false);
        QVERIFY(probe_.line("nom")->isReadOnly());
        QVERIFY(probe_.find<widgets::DateField>("dat_per")->isReadOnly());
    }
};

QTEST_MAIN(TestFieldPanel)
#include "test_field_panel.moc"
