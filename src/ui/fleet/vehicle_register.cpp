/*
 * Manages the register of vehicles on top of the EntryScreen base, which drives the grid, the
 * entry panel and the questions through the hooks overridden here. VehicleRegistry does the
 * storing, counting and checking, with registrations as string keys, and VehicleListModel supplies
 * the grid rows. makePanel arranges the vehicle table's fields into identity, photo, insurance and
 * inspection periods, mileage and service plans. It also connects the mileage fields so that the
 * next-due and current mileage are recomputed as the user types.
 */
#include "fleet/vehicle_register.h"

#include "fleet/vehicle_list.h"
#include "widgets/field_panel.h"
#include "widgets/number_field.h"
#include "widgets/picture_file.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace table = store::columns;

using widgets::prompter;

namespace fleet {

VehicleRegister::VehicleRegister(store::Base& base, QWidget* parent)
    : EntryScreen(base, parent), registry_(base) {
    setObjectName(QStringLiteral("vehicleRegister"));
    setWindowTitle(tr("Véhicules"));
    resize(1100, 720);

    // A store failure reported by the model is shown as an error dialog on this screen.
    model_ = new VehicleListModel(base, this);
    grid()->setModel(model_);
    connect(model_, &VehicleListModel::storeFailed, this,
            [this](const QString& problem) { prompter().error(this, QString(), problem); });
    QHeaderView* header = grid()->view()->horizontalHeader();
    // The choice and availability columns are fixed-width; the label and registration columns get
    // only a starting width.
    header->setSectionResizeMode(VehicleListModel::Choice, QHeaderView::Fixed);
    header->setSectionResizeMode(VehicleListModel::Available, QHeaderView::Fixed);
    header->resizeSection(VehicleListModel::Choice, 60);
    header->resizeSection(VehicleListModel::Label, 260);
    header->resizeSection(VehicleListModel::Registration, 160);
    header->resizeSection(VehicleListModel::Available, 90);

    Look look;
    look.heading = tr("Liste des Véhicules");
    look.barColour = QStringLiteral("#1f4e79");
    look.panelAboveGrid = true;
    look.titlesTheEntry = true;
    look.keyTyped = true;
    // The base class's questions to the user offer Yes and No.
    look.questionButtons = {widgets::Prompter::Button::Yes, widgets::Prompter::Button::No};
    setUp(look, makePanel());
}

VehicleRegister::~VehicleRegister() = default;

widgets::FieldPanel* VehicleRegister::makePanel() {
    QStringList columns;
    // Every column of the vehicle table goes into the panel except "choix".
    for (const store::Field& field : vehicleTable().fields) {
        if (field.column != QLatin1String("choix")) // ticked in the grid, not in the panel
            columns << field.column;
    }
    auto* panel = new widgets::FieldPanel(vehicleTable(), columns);
    const auto editor = [panel](const char* column) {
        return panel->editor(QLatin1String(column));
    };
    const auto caption = [panel](const char* column) {
        return panel->caption(QLatin1String(column));
    };

    // Tight rows: the panel and at least ten rows of the grid share a 768-pixel screen.
    const auto tight = [](QLayout* layout) {
        layout->setSpacing(3);
        layout->setContentsMargins(6, 4, 6, 4);
    };
    auto* identity = new QGridLayout;
    tight(identity);
    int row = 0;
    // These eight fields fill rows 0 to 7 with their captions. "despo" then sits in row 8 in the
    // editor column, with no caption.
    for (const char* column : {"mate", "n_sha", "type", "mode", "coul", "forc", "carb", "nbr_pla"}) {
        identity->addWidget(caption(column), row, 0);
        identity->addWidget(editor(column), row, 1);
        ++row;
    }
    identity->addWidget(editor("despo"), row, 1);

    photoButton_ = new QPushButton(tr("Photo"));
    photoButton_->setObjectName(QStringLiteral("photoButton"));
    connect(photoButton_, &QPushButton::clicked, this, &VehicleRegister::choosePhoto);
    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(editor("PHOTO"));
    photoColumn->addWidget(photoButton_);
    photoColumn->addStretch();

    // A period on two rows, its alert beside its start.
    const auto period = [&](const QString& title, const char* from, const char* to, const char* alert) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        tight(grid);
        grid->addWidget(new QLabel(tr("Du")), 0, 0);
        grid->addWidget(editor(from), 0, 1);
        grid->addWidget(new QLabel(tr("à")), 1, 0);
        grid->addWidget(editor(to), 1, 1);
        auto* alertRow = new QHBoxLayout;
        alertRow->addWidget(new QLabel(tr("Alert")));
        // The alert day count is narrowed to 50 pixels so the "Alert … Jour" row fits beside the
        // start date.
        editor(alert)->setMaximumWidth(50);
        alertRow->addWidget(editor(alert));
        alertRow->addWidget(new QLabel(tr("Jour")));
        alertRow->addStretch();
        grid->addLayout(alertRow, 0, 2);
        return box;
    };
    // A service plan shows its interval, then the alert distance in km, then the next-due mileage
    // computed from the interval.
    const auto plan = [&](const QString& title, const char* interval, const char* alert, const char* next) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        tight(grid);
        grid->addWidget(caption(interval), 0, 0);
        grid->addWidget(editor(interval), 0, 1);
        auto* alertRow = new QHBoxLayout;
        alertRow->addWidget(new QLabel(tr("Alert")));
        alertRow->addWidget(editor(alert));
        alertRow->addWidget(new QLabel(tr("km")));
        grid->addLayout(alertRow, 1, 1);
        grid->addWidget(caption(next), 2, 0);
        grid->addWidget(editor(next), 2, 1);
        return box;
    };

    auto* mileage = new QGroupBox(tr("Kilométrage"));
    auto* mileageGrid = new QGridLayout(mileage);
    tight(mileageGrid);
    mileageGrid->addWidget(caption("c_kelo_ini"), 0, 0);
    mileageGrid->addWidget(editor("c_kelo_ini"), 0, 1);
    mileageGrid->addWidget(caption("c_kelo_act"), 1, 0);
    mileageGrid->addWidget(editor("c_kelo_act"), 1, 1);
    // The current mileage is styled as red, bold, borderless text rather than as an input box.
    editor("c_kelo_act")
        ->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-weight: bold; font-size: 12pt; border: "
                                       "none; background: transparent; }"));

    auto* dates = new QVBoxLayout;
    dates->setSpacing(3);
    dates->addWidget(period(tr("Assurance Vehicule"), "DA_db_as", "da_fi_as", "alr_as"));
    dates->addWidget(period(tr("Scanair Vehicule"), "da_db_sa", "da_fi_sc", "alr_sc"));
    dates->addWidget(mileage);
    dates->addStretch();
    auto* plans = new QVBoxLayout;
    plans->setSpacing(3);
    plans->addWidget(plan(tr("La chaine"), "c_nbr_kelo", "ale_che", "c_pro_kelo"));
    plans->addWidget(plan(tr("Vidange"), "z_nbr_kelo", "Ale_vid", "z_pro_kelo"));
    plans->addStretch();

    auto* group = new QGroupBox(tr("Information sur véhicule"));
    auto* detail = new QHBoxLayout(group);
    tight(detail);
    detail->addLayout(identity, 3);
    detail->addLayout(photoColumn, 2);
    detail->addLayout(dates, 3);
    detail->addLayout(plans, 3);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(group);
    panel->setBody(body);
    // The minimum height keeps the grid below from squeezing the details group.
    panel->setMinimumHeight(group->sizeHint().height() + 4);

    // Enter walks the identity and the two periods in reading order.
    panel->setEnterOrder({table::vehicule::n_sha, table::vehicule::type, table::vehicule::mode,
                          table::vehicule::coul, table::vehicule::forc, table::vehicule::carb,
                          table::vehicule::nbr_pla, table::vehicule::DA_db_as, table::vehicule::da_fi_as,
                          table::vehicule::alr_as, table::vehicule::da_db_sa, table::vehicule::da_fi_sc,
                          table::vehicule::alr_sc});

    auto* chainInterval = qobject_cast<QLineEdit*>(editor("c_nbr_kelo"));
    auto* oilInterval = qobject_cast<QLineEdit*>(editor("z_nbr_kelo"));
    auto* initial = qobject_cast<QLineEdit*>(editor("c_kelo_ini"));
    // textEdited fires only on the user's typing, never on setValue, so values written by code do
    // not start another recomputation.
    connect(chainInterval, &QLineEdit::textEdited, this,
            [this] { nextDueChanged(table::vehicule::c_nbr_kelo, table::vehicule::c_pro_kelo); });
    connect(oilInterval, &QLineEdit::textEdited, this,
            [this] { nextDueChanged(table::vehicule::z_nbr_kelo, table::vehicule::z_pro_kelo); });
    // The current mileage is adjusted once, when the initial-mileage field is left or Enter is
    // pressed there.
    connect(initial, &QLineEdit::editingFinished, this, &VehicleRegister::initialMileageDone);
    return panel;
}

void VehicleRegister::reloadRows() {
    model_->reload();
}

QString VehicleRegister::footerText() const {
    // The count is padded to two digits, so 5 vehicles show "Nbre = 05" followed by two spaces.
    return QStringLiteral("%1 %2  ").arg(
        tr("Nbre ="), QStringLiteral("%1").arg(registry_.count(), 2, 10, QLatin1Char('0')));
}

int VehicleRegister::rowOf(const QVariant& key) const {
    // The row is found through the registry's position for the registration, so it follows the
    // registry's own order.
    return registry_.position(key.toString());
}

QVariant VehicleRegister::keyAt(int row) const {
    return model_->mateAt(row);
}

std::optional<store::Record> VehicleRegister::loadRecord(const QVariant& key) const {
    return registry_.load(key.toString());
}

store::Problem VehicleRegister::checkKey(QString& typed) {
    // The typed registration is checked against the others, leaving out the one being modified.
    // Only when it passes does a new vehicle get the registry's default values poured into the
    // panel.
    if (const store::Problem problem = registry_.checkRegistration(typed, entryKey().toString()))
        return problem;
    if (entry() == Entry::New) {
        const store::Record defaults = VehicleRegistry::newVehicle();
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            panel()->setValue(it.key(), it.value());
    }
    return {};
}

// The new due mileage is the current mileage plus the interval, as computed by nextDueMileage,
// rounded to a whole number. When that yields nothing, the due field keeps its value.
void VehicleRegister::nextDueChanged(const QString& interval, const QString& nextDue) {
    const double current = panel()->value(table::vehicule::c_kelo_act).toDouble();
    if (const auto next = nextDueMileage(current, panel()->value(interval).toDouble()))
        panel()->setValue(nextDue, qRound64(*next));
}

void VehicleRegister::initialMileageDone() {
    // Outside editing the panel is only showing a record, so nothing is recomputed.
    if (mode() != Mode::Editing)
        return;
    const double current = panel()->value(table::vehicule::c_kelo_act).toDouble();
    const double initial = panel()->value(table::vehicule::c_kelo_ini).toDouble();
    panel()->setValue(table::vehicule::c_kelo_act, qRound64(currentMileageAfterInitial(current, initial)));
}

store::Problem VehicleRegister::write(const store::Record& record) {
    // A modify passes the registration as it was loaded, so the registry knows which vehicle it
    // changes. A new vehicle passes an empty string.
    return registry_.save(record, entry() == Entry::Modify ? entryKey().toString() : QString());
}

QString VehicleRegister::remove(const QVariant& key) {
    return registry_.remove(key.toString());
}

QString VehicleRegister::saveQuestion() const {
    return tr("Voules vous enregsitre des données");
}

QString VehicleRegister::deleteQuestion(const QVariant&) const {
    return tr("Voules vous supprimer de cette voiture");
}

void VehicleRegister::saveDeclined() {
    // After a declined save, focus returns to the type field.
    panel()->focusField(table::vehicule::type);
}

void VehicleRegister::deleted() {
    prompter().information(this, QString(), tr("Nous avons enregistré avec succès"));
}

void VehicleRegister::choosePhoto() {
    // A cancelled file dialog gives an empty path, and then nothing changes.
    if (const QString path = widgets::askForPicture(this, tr("Photo")); !path.isEmpty())
        loadPhoto(path);
}

void VehicleRegister::loadPhoto(const QString& path) {
    // A photo is taken only while editing. A picture that reads as no bytes leaves the current
    // photo in place.
    if (mode() != Mode::Editing)
        return;
    if (const QByteArray bytes = widgets::readPicture(this, path); !bytes.isEmpty())
        panel()->setValue(table::vehicule::PHOTO, bytes);
}

} // namespace fleet
