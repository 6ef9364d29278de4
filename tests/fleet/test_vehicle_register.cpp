// The vehicle register screen: its states, its messages and what it stores.
#include "fleet/vehicle_list.h"
#include "fleet/vehicle_register.h"
#include "support/screen_probe.h"
#include "support/scripted_prompter.h"
#include "support/temp_workspace.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/record_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using fleet::VehicleRegister;
using Button = widgets::Prompter::Button;
using Mode = VehicleRegister::Mode;

class TestVehicleRegister : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    store::Base* base_ = nullptr;
    testing::ScriptedPrompter* prompter_ = nullptr;
    VehicleRegister* screen_ = nullptr;

    testing::ScreenProbe probe_;

    // Return in the registration field commits it: this is the step that moves the screen from
    // KeyEntry to Editing, or raises the empty or duplicate message and keeps it in KeyEntry.
    void enterRegistration(const QString& mate) {
        probe_.type("mate", mate);
        QTest::keyClick(probe_.line("mate"), Qt::Key_Return);
    }
    // The first column of the first row of the query's result, as an int.
    int count(const QString& sql) const { return testing::valueOf(*base_, sql).toInt(); }
    QVariant value(const QString& sql) const { return testing::valueOf(*base_, sql); }
    // Runs one whole "new" cycle. Yes is queued before save is clicked because the save asks for
    // confirmation first. The checks confirm that the registration was accepted and that the
    // screen came back to Browsing.
    void addVehicle(const QString& mate, bool available = true) {
        probe_.button("new")->click();
        enterRegistration(mate);
        QCOMPARE(screen_->mode(), Mode::Editing);
        probe_.type("mode", "Peugeot 208");
        probe_.find<QCheckBox>("despo")->setChecked(available);
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        QCOMPARE(screen_->mode(), Mode::Browsing);
    }
    // Rebuilds the screen so it reads the base again, which makes rows written by raw SQL visible.
    // The probe has to be pointed at the new screen, or it would go on searching the deleted one.
    void reopen() {
        delete screen_;
        screen_ = new VehicleRegister(*base_);
        probe_.setScreen(screen_);
        screen_->show();
    }

private slots:
    // Each test gets its own workspace, a fresh base named "Oran" and a new screen. The open must
    // return an empty string, meaning no error. The wait for an active window is needed because
    // several tests check QApplication::focusWidget, which only follows focus in an active window.
    void init() {
        prompter_ = new testing::ScriptedPrompter;
        folder_ = new testing::TempWorkspace;
        base_ = new store::Base;
        QCOMPARE(base_->open(folder_->addBase("Oran")), QString());
        screen_ = new VehicleRegister(*base_);
        probe_.setScreen(screen_);
        screen_->show();
        screen_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen_));
    }

    // A test fails here if the prompter reports any unexpected prompt. The screen is deleted
    // before the base it was built on, and the base before the folder that holds its file.
    void cleanup() {
        QCOMPARE(prompter_->unexpected(), 0);
        delete screen_;
        delete base_;
        delete folder_;
        delete prompter_;
    }

    // The freshly opened screen, with an empty base: only the browsing buttons show, the detail
    // panel is disabled, the title is empty and the footer gives the row count as two digits.
    void browsingState() {
        QCOMPARE(screen_->mode(), Mode::Browsing);
        QVERIFY(probe_.button("new")->isVisible());
        QVERIFY(probe_.button("modify")->isVisible());
        QVERIFY(probe_.button("delete")->isVisible());
        QVERIFY(!probe_.button("save")->isVisible());
        QVERIFY(!probe_.button("cancel")->isVisible());
        QVERIFY(!probe_.find<QWidget>("detail")->isEnabled());
        QCOMPARE(screen_->grid()->footer(), QString("Nbre = 00  "));
        QCOMPARE(probe_.find<QLabel>("modeTitle")->text(), QString());
    }

    // The full path of a new vehicle: KeyEntry with the grid locked, the registration check, Enter
    // moving from field to field, the derived mileages, the input filters, then a refused save and
    // an accepted one.
    void newVehicleFromRegistrationToSave() {
        probe_.button("new")->click();
        QCOMPARE(screen_->mode(), Mode::KeyEntry);
        QCOMPARE(probe_.find<QLabel>("modeTitle")->text(), QString("Nouveau"));
        QVERIFY(!screen_->grid()->isEnabled());
        QVERIFY(probe_.line("n_sha")->isReadOnly());
        QVERIFY(!probe_.button("new")->isVisible());
        QVERIFY(probe_.button("save")->isVisible());

        probe_.button("save")->click(); // before the registration is accepted: nothing
        QCOMPARE(prompter_->messages().size(), 0);
        // An empty registration is refused with a message, and the screen stays in KeyEntry.
        enterRegistration("");
        QCOMPARE(prompter_->lastText(), QString("Entrez le nemuro de voitures"));

        enterRegistration("16-AB-123");
        QCOMPARE(screen_->mode(), Mode::Editing);
        QVERIFY(probe_.line("mate")->isReadOnly());
        QVERIFY(!probe_.line("n_sha")->isReadOnly());
        // Once the registration is accepted it becomes read-only and focus jumps to the first
        // identity field.
        QCOMPARE(QApplication::focusWidget(), probe_.line("n_sha"));

        // Enter walks the identity fields in order.
        QTest::keyClick(probe_.line("n_sha"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), probe_.line("type"));
        // The fuel drop-down takes the keys itself (as it does under a real keyboard) and still moves on.
        QTest::keyClick(probe_.find<QComboBox>("carb"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), probe_.line("nbr_pla"));

        probe_.type("mode", "Renault Symbol");
        probe_.type("c_kelo_ini", "12000");
        // editingFinished is emitted by hand after the Tab, because that signal is what copies the
        // initial mileage into the current one.
        QTest::keyClick(probe_.line("c_kelo_ini"), Qt::Key_Tab);
        emit probe_.line("c_kelo_ini")->editingFinished();
        // Current mileage was empty, so it takes the initial 12000.
        QCOMPARE(probe_.line("c_kelo_act")->text(), QString("12000"));
        probe_.type("z_nbr_kelo", "5000");
        // Next oil change = current 12000 + interval 5000 = 17000.
        QCOMPARE(probe_.line("z_pro_kelo")->text(), QString("17000"));
        probe_.type("c_nbr_kelo", "60000");
        // The other due mileage = 12000 + 60000 = 72000.
        QCOMPARE(probe_.line("c_pro_kelo")->text(), QString("72000"));
        probe_.type("forc", "123"); // two digits at most, digits only
        QCOMPARE(probe_.line("forc")->text(), QString("12"));
        // The letter is dropped and only the digit is kept.
        probe_.type("nbr_pla", "a5");
        QCOMPARE(probe_.line("nbr_pla")->text(), QString("5"));

        // Answering No to the save question keeps the screen in Editing and writes no row.
        prompter_->answer(Button::No);
        probe_.button("save")->click();
        QCOMPARE(screen_->mode(), Mode::Editing);
        QCOMPARE(count("SELECT count(*) FROM vehicule"), 0);

        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        // The last message is the confirmation question itself; a successful save adds no further
        // message.
        QCOMPARE(prompter_->messages().last().text, QString("Voules vous enregsitre des données"));
        QCOMPARE(screen_->mode(), Mode::Browsing);
        // Every derived and filtered value is stored as shown. choix and despo are both 1 even
        // though neither was touched here.
        QCOMPARE(count("SELECT count(*) FROM vehicule WHERE mate = '16-AB-123' AND c_kelo_ini = 12000 AND "
                       "c_kelo_act = 12000 AND z_pro_kelo = 17000 AND c_pro_kelo = 72000 AND forc = 12 AND "
                       "nbr_pla = 5 AND choix = 1 AND despo = 1"),
                 1);
        QCOMPARE(screen_->grid()->footer(), QString("Nbre = 01  "));

        // The same registration again is refused and emptied.
        probe_.button("new")->click();
        // The lower-case form matches the stored upper-case registration, so the check ignores
        // case. The field is emptied and the screen stays in KeyEntry.
        enterRegistration("16-ab-123");
        QCOMPARE(prompter_->lastText(), QString("Le nemuro de cette voiture existe déjà"));
        QCOMPARE(probe_.line("mate")->text(), QString());
        QCOMPARE(screen_->mode(), Mode::KeyEntry);
        probe_.button("cancel")->click();
        QCOMPARE(screen_->mode(), Mode::Browsing);
    }

    // Dates are typed as ddMMyyyy digits. A period that ends on the day it starts is refused, an
    // impossible day such as 31 February is reported, and accepted dates are stored in ISO form.
    void periodsAndDatesAreChecked() {
        probe_.button("new")->click();
        enterRegistration("A-1");
        probe_.type("DA_db_as", "01012024");
        probe_.type("da_fi_as", "01012024");
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        QCOMPARE(prompter_->lastText(), QString("Date de fin est inférieure à la date de début"));
        QCOMPARE(screen_->mode(), Mode::Editing);

        probe_.type("da_fi_as", "31022024");
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        QVERIFY2(prompter_->lastText().contains("n'est pas une date valide"),
                 qPrintable(prompter_->lastText()));

        probe_.type("da_fi_as", "01012025");
        probe_.type("da_fi_sc", "15062025"); // an end alone is accepted
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        QCOMPARE(screen_->mode(), Mode::Browsing);
        QCOMPARE(value("SELECT da_fi_as || ' ' || da_fi_sc FROM vehicule").toString(),
                 QString("2025-01-01 2025-06-15"));
    }

    // The contract row and the raw mileage update are written behind the screen's back, so reopen
    // is needed before they show. Row 0 is expected to hold AB-123.
    void modifyCarriesANewRegistration() {
        addVehicle("AB-123");
        addVehicle("CD-456");
        QSqlQuery(base_->database())
            .exec("INSERT INTO CONTRAT_CLI (cod_cont, mate) VALUES ('26/00001', 'AB-123')");
        QSqlQuery(base_->database())
            .exec("UPDATE vehicule SET c_kelo_act = 50000, c_pro_kelo = 40000, "
                  "z_pro_kelo = 45000 WHERE mate = 'AB-123'");
        reopen();
        screen_->grid()->setCurrentRow(0);
        QCOMPARE(probe_.line("mate")->text(), QString("AB-123"));

        probe_.button("modify")->click();
        QCOMPARE(probe_.find<QLabel>("modeTitle")->text(), QString("Modification"));
        // In modify mode a registration taken by another vehicle is refused, and the field goes
        // back to the vehicle's own value instead of being emptied.
        enterRegistration("CD-456");
        QCOMPARE(prompter_->lastText(), QString("Le nemuro de cette voiture existe déjà"));
        QCOMPARE(probe_.line("mate")->text(), QString("AB-123"));

        enterRegistration("AB-124");
        QCOMPARE(screen_->mode(), Mode::Editing);
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        // The new registration is carried over to the contract that named the old one.
        QCOMPARE(count("SELECT count(*) FROM CONTRAT_CLI WHERE mate = 'AB-124'"), 1);
        // The intervals were not touched: the due mileages stay as stored.
        QCOMPARE(
            value("SELECT c_pro_kelo || '/' || z_pro_kelo FROM vehicule WHERE mate = 'AB-124'").toString(),
            QString("40000.0/45000.0"));
    }

    // "Choix" is stored as it is clicked, on whatever row, and a save puts the vehicle back in service.
    void choiceIsStoredAtOnceAndSavingPutsItBack() {
        // CD-456 is saved with "disponible" unchecked.
        addVehicle("AB-123");
        addVehicle("CD-456", false);
        // The check box is found through the style's own indicator rectangle for row 1 and clicked
        // at its centre, the same way a user would click it.
        auto* model = screen_->model();
        screen_->grid()->setCurrentRow(0);
        QTableView* view = screen_->grid()->view();
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(model->index(1, fleet::VehicleListModel::Choice));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
        // The click writes through at once: CD-456 goes to 0, and AB-123, the current row, keeps
        // 1.
        QCOMPARE(value("SELECT choix FROM vehicule WHERE mate = 'CD-456'").toInt(), 0);
        QCOMPARE(value("SELECT choix FROM vehicule WHERE mate = 'AB-123'").toInt(), 1);
        // Reopening proves the unchecked state was read back from the base, not kept in the model.
        reopen();
        model = screen_->model();
        QCOMPARE(model->data(model->index(1, fleet::VehicleListModel::Choice), Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        // Calling setData directly also writes to the base at once.
        QVERIFY(model->setData(model->index(0, fleet::VehicleListModel::Choice), Qt::Unchecked,
                               Qt::CheckStateRole));
        QCOMPARE(value("SELECT choix FROM vehicule WHERE mate = 'AB-123'").toInt(), 0);

        // The vehicle out is painted light yellow, the other one not.
        QCOMPARE(
            model->data(model->index(1, fleet::VehicleListModel::Label), Qt::BackgroundRole).value<QColor>(),
            QColor(255, 255, 166));
        // AB-123 now has choix 0 but no colour, so the yellow follows the vehicle saved as not
        // available, not choix. An invalid variant means the default background.
        QVERIFY(!model->data(model->index(0, fleet::VehicleListModel::Label), Qt::BackgroundRole).isValid());

        screen_->grid()->setCurrentRow(0);
        probe_.button("modify")->click();
        enterRegistration("AB-123");
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        // Saving the vehicle sets choix back to 1.
        QCOMPARE(value("SELECT choix FROM vehicule WHERE mate = 'AB-123'").toInt(), 1);
    }

    // Deleting with an empty grid asks nothing. Answering No asks once and keeps the row. Yes asks
    // again and then reports success.
    void deleteAsksAndSays() {
        probe_.button("delete")->click(); // an empty fleet: not even a question
        QCOMPARE(prompter_->messages().size(), 0);
        addVehicle("AB-123");
        // Clears the messages from addVehicle so that texts() lists only the delete prompts.
        prompter_->clear();
        prompter_->answer(Button::No);
        probe_.button("delete")->click();
        QCOMPARE(count("SELECT count(*) FROM vehicule"), 1);
        prompter_->answer(Button::Yes);
        probe_.button("delete")->click();
        QCOMPARE(prompter_->texts(), QStringList({"Voules vous supprimer de cette voiture",
                                                  "Voules vous supprimer de cette voiture",
                                                  "Nous avons enregistré avec succès"}));
        QCOMPARE(count("SELECT count(*) FROM vehicule"), 0);
        // The footer count drops back to 00.
        QCOMPARE(screen_->grid()->footer(), QString("Nbre = 00  "));
    }

    // Closing mid-entry asks whether to save. With No, nothing is written and the screen returns
    // to Browsing.
    void closingDuringAnEntryStoresNothing() {
        probe_.button("new")->click();
        enterRegistration("AB-123");
        probe_.type("mode", "Dacia");
        prompter_->answer(Button::No); // asked whether to save: no
        screen_->close();
        QCOMPARE(count("SELECT count(*) FROM vehicule"), 0);
        QCOMPARE(screen_->mode(), Mode::Browsing);
    }

    // A text file with a .bmp name is refused, and the message gives its file name. A real 30×20
    // BMP is accepted and shown, and the stored PHOTO bytes equal the file byte for byte.
    void photoMustBeAnImage() {
        probe_.button("new")->click();
        enterRegistration("AB-123");
        const QString notes = folder_->addFile("notes.bmp", "not a picture");
        screen_->loadPhoto(notes);
        QCOMPARE(prompter_->lastText(), QString("Ce fichier n'est pas une image : notes.bmp"));

        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString path = folder_->root() + "/car.bmp";
        QVERIFY(picture.save(path, "BMP"));
        screen_->loadPhoto(path);
        QVERIFY(!probe_.find<widgets::ImageField>("PHOTO")->picture()->pixmap().isNull());
        prompter_->answer(Button::Yes);
        probe_.button("save")->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(value("SELECT PHOTO FROM vehicule").toByteArray(), file.readAll());
    }
};

// QTEST_MAIN builds a full application object, which the widget tests need.
QTEST_MAIN(TestVehicleRegister)
#include "test_vehicle_register.moc"
