#include "fleet/vehicle_register.h"

#include "fleet/vehicle_list.h"
#include "store/formats.h"
#include "store/schema.h"
#include "widgets/date_field.h"
#include "widgets/number_field.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using widgets::prompter;

namespace fleet {

namespace {

QLineEdit* textField(const char* column) {
    auto* field = new QLineEdit;
    if (const int limit = store::schema::textLimit(QStringLiteral("vehicule"), QLatin1String(column)))
        field->setMaxLength(limit);
    return field;
}

QString wholeNumber(double value) {
    return QString::number(qRound64(value));
}

void setEditable(QWidget* field, bool editable) {
    if (auto* date = qobject_cast<widgets::DateField*>(field))
        date->setReadOnly(!editable);
    else if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setReadOnly(!editable);
    else
        field->setEnabled(editable);
}

} // namespace

VehicleRegister::VehicleRegister(store::Base& base, QWidget* parent)
    : QDialog(parent), base_(base), registry_(base) {
    setObjectName(QStringLiteral("vehicleRegister"));
    setWindowTitle(tr("Véhicules"));
    resize(1100, 820);
    buildLayout();

    model_ = new VehicleListModel(base_, this);
    grid_->setModel(model_);
    QHeaderView* header = grid_->view()->horizontalHeader();
    header->setSectionResizeMode(VehicleListModel::Choice, QHeaderView::Fixed);
    header->setSectionResizeMode(VehicleListModel::Available, QHeaderView::Fixed);
    header->resizeSection(VehicleListModel::Choice, 60);
    header->resizeSection(VehicleListModel::Label, 260);
    header->resizeSection(VehicleListModel::Registration, 160);
    header->resizeSection(VehicleListModel::Available, 90);
    connect(grid_, &widgets::RecordGrid::currentRowChanged, this, [this](int current, int previous) {
        leaveRow(previous);
        if (mode_ == Mode::Browsing)
            showVehicle(current < 0 ? std::nullopt : registry_.load(model_->idAt(current)));
    });
    refreshGrid(0);
    setMode(Mode::Browsing, Entry::None);
}

VehicleRegister::~VehicleRegister() = default;

void VehicleRegister::buildLayout() {
    // Top bar
    quitButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    newButton_ = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("Nouveau"));
    saveButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Enregistrer"));
    quitButton_->setObjectName(QStringLiteral("quit"));
    newButton_->setObjectName(QStringLiteral("new"));
    saveButton_->setObjectName(QStringLiteral("save"));
    for (QPushButton* b : {quitButton_, newButton_, saveButton_})
        b->setAutoDefault(false);
    auto* heading = new QLabel(tr("Liste des Véhicules"));
    heading->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16pt; font-weight: bold; }"));
    auto* top = new QWidget;
    top->setStyleSheet(
        QStringLiteral("QWidget { background: #1f4e79; } QPushButton { background: palette(button); }"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->addWidget(quitButton_);
    topLayout->addWidget(newButton_);
    topLayout->addWidget(saveButton_);
    topLayout->addStretch();
    topLayout->addWidget(heading);

    // Mode bar
    modeTitle_ = new QLabel;
    modeTitle_->setObjectName(QStringLiteral("modeTitle"));
    modeTitle_->setStyleSheet(
        QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #1f4e79; }"));
    modifyButton_ = new QPushButton(tr("Modifier"));
    cancelButton_ = new QPushButton(tr("Annuler"));
    modifyButton_->setObjectName(QStringLiteral("modify"));
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    modifyButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    auto* modeBar = new QWidget;
    modeBar->setAutoFillBackground(true);
    modeBar->setStyleSheet(QStringLiteral("QWidget { background: white; }"));
    auto* modeLayout = new QHBoxLayout(modeBar);
    modeLayout->addWidget(modeTitle_);
    modeLayout->addStretch();
    modeLayout->addWidget(modifyButton_);
    modeLayout->addWidget(cancelButton_);

    // Detail panel
    registration_ = textField("mate");
    registration_->setObjectName(QStringLiteral("registration"));
    serial_ = textField("n_sha");
    type_ = textField("type");
    make_ = textField("mode");
    colour_ = textField("coul");
    power_ = new widgets::NumberField(2);
    fuel_ = new QComboBox;
    fuel_->setEditable(true);
    fuel_->addItems({QStringLiteral("Essence"), QStringLiteral("Diesel")});
    fuel_->setCurrentIndex(-1);
    if (const int limit = store::schema::textLimit(QStringLiteral("vehicule"), QStringLiteral("carb")))
        fuel_->lineEdit()->setMaxLength(limit);
    seats_ = new widgets::NumberField(1);
    available_ = new QCheckBox(tr("disponible"));
    available_->setObjectName(QStringLiteral("available"));
    photoButton_ = new QPushButton(tr("Photo"));
    photoButton_->setObjectName(QStringLiteral("photoButton"));
    photoButton_->setAutoDefault(false);
    photo_ = new QLabel;
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setFixedSize(220, 150);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::StyledPanel);

    insuranceFrom_ = new widgets::DateField;
    insuranceTo_ = new widgets::DateField;
    insuranceAlert_ = new widgets::NumberField(2);
    inspectionFrom_ = new widgets::DateField;
    inspectionTo_ = new widgets::DateField;
    inspectionAlert_ = new widgets::NumberField(2);
    initialMileage_ = new widgets::NumberField(9);
    currentMileage_ = new QLabel;
    currentMileage_->setObjectName(QStringLiteral("currentMileage"));
    currentMileage_->setStyleSheet(
        QStringLiteral("QLabel { color: red; font-weight: bold; font-size: 12pt; }"));
    chainInterval_ = new widgets::NumberField(9);
    chainAlert_ = new widgets::NumberField(9);
    chainNextDue_ = new QLineEdit;
    chainNextDue_->setReadOnly(true);
    oilInterval_ = new widgets::NumberField(9);
    oilAlert_ = new widgets::NumberField(9);
    oilNextDue_ = new QLineEdit;
    oilNextDue_->setReadOnly(true);

    serial_->setObjectName(QStringLiteral("serial"));
    type_->setObjectName(QStringLiteral("type"));
    make_->setObjectName(QStringLiteral("make"));
    colour_->setObjectName(QStringLiteral("colour"));
    power_->setObjectName(QStringLiteral("power"));
    fuel_->setObjectName(QStringLiteral("fuel"));
    seats_->setObjectName(QStringLiteral("seats"));
    insuranceFrom_->setObjectName(QStringLiteral("insuranceFrom"));
    insuranceTo_->setObjectName(QStringLiteral("insuranceTo"));
    insuranceAlert_->setObjectName(QStringLiteral("insuranceAlert"));
    inspectionFrom_->setObjectName(QStringLiteral("inspectionFrom"));
    inspectionTo_->setObjectName(QStringLiteral("inspectionTo"));
    inspectionAlert_->setObjectName(QStringLiteral("inspectionAlert"));
    initialMileage_->setObjectName(QStringLiteral("initialMileage"));
    chainInterval_->setObjectName(QStringLiteral("chainInterval"));
    chainAlert_->setObjectName(QStringLiteral("chainAlert"));
    chainNextDue_->setObjectName(QStringLiteral("chainNextDue"));
    oilInterval_->setObjectName(QStringLiteral("oilInterval"));
    oilAlert_->setObjectName(QStringLiteral("oilAlert"));
    oilNextDue_->setObjectName(QStringLiteral("oilNextDue"));

    auto* identity = new QGridLayout;
    int row = 0;
    const auto addRow = [&](QGridLayout* grid, const QString& label, QWidget* field, int column = 0) {
        auto* caption = new QLabel(label);
        caption->setBuddy(field);
        grid->addWidget(caption, row, column);
        grid->addWidget(field, row, column + 1);
    };
    addRow(identity, tr("Immatricule"), registration_);
    ++row;
    addRow(identity, tr("N° de serie"), serial_);
    ++row;
    addRow(identity, tr("Type Vehicule"), type_);
    ++row;
    addRow(identity, tr("Marque"), make_);
    ++row;
    addRow(identity, tr("Couleur"), colour_);
    ++row;
    addRow(identity, tr("La puissance"), power_);
    ++row;
    addRow(identity, tr("Energie"), fuel_);
    ++row;
    addRow(identity, tr("Nbre de places"), seats_);
    ++row;
    identity->addWidget(available_, row, 1);

    auto* photoColumn = new QVBoxLayout;
    photoColumn->addWidget(photo_);
    photoColumn->addWidget(photoButton_);
    photoColumn->addStretch();

    const auto period = [&](const QString& title, widgets::DateField* from, widgets::DateField* to,
                            widgets::NumberField* alert) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(tr("Du")), 0, 0);
        grid->addWidget(from, 0, 1);
        grid->addWidget(new QLabel(tr("à")), 1, 0);
        grid->addWidget(to, 1, 1);
        auto* alertRow = new QHBoxLayout;
        alertRow->addWidget(new QLabel(tr("Alert")));
        alert->setMaximumWidth(50);
        alertRow->addWidget(alert);
        alertRow->addWidget(new QLabel(tr("Jour")));
        alertRow->addStretch();
        grid->addLayout(alertRow, 2, 1);
        return box;
    };
    const auto plan = [&](const QString& title, const QString& intervalLabel, widgets::NumberField* interval,
                          widgets::NumberField* alert, QLineEdit* next) {
        auto* box = new QGroupBox(title);
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(intervalLabel), 0, 0);
        grid->addWidget(interval, 0, 1);
        auto* alertRow = new QHBoxLayout;
        alertRow->addWidget(new QLabel(tr("Alert")));
        alertRow->addWidget(alert);
        alertRow->addWidget(new QLabel(tr("km")));
        grid->addLayout(alertRow, 1, 1);
        grid->addWidget(new QLabel(tr("Prochaine kilométrage")), 2, 0);
        grid->addWidget(next, 2, 1);
        return box;
    };

    auto* mileage = new QGroupBox(tr("Kilométrage"));
    auto* mileageGrid = new QGridLayout(mileage);
    mileageGrid->addWidget(new QLabel(tr("kilométrage initial")), 0, 0);
    mileageGrid->addWidget(initialMileage_, 0, 1);
    mileageGrid->addWidget(new QLabel(tr("kilométrage actuel")), 1, 0);
    mileageGrid->addWidget(currentMileage_, 1, 1);

    auto* dates = new QVBoxLayout;
    dates->addWidget(period(tr("Assurance Vehicule"), insuranceFrom_, insuranceTo_, insuranceAlert_));
    dates->addWidget(period(tr("Scanair Vehicule"), inspectionFrom_, inspectionTo_, inspectionAlert_));
    dates->addStretch();
    auto* plans = new QVBoxLayout;
    plans->addWidget(mileage);
    plans->addWidget(plan(tr("La chaine"), tr("Nbr de kilomètre pour\nChanger la chaine"), chainInterval_,
                          chainAlert_, chainNextDue_));
    plans->addWidget(plan(tr("Vidange"), tr("Nbr de kilomètre pour\nfaire le vidange"), oilInterval_,
                          oilAlert_, oilNextDue_));
    plans->addStretch();

    detail_ = new QGroupBox(tr("Information sur véhicule"));
    detail_->setObjectName(QStringLiteral("detail"));
    auto* detailLayout = new QHBoxLayout(detail_);
    detailLayout->addLayout(identity, 3);
    detailLayout->addLayout(photoColumn, 2);
    detailLayout->addLayout(dates, 3);
    detailLayout->addLayout(plans, 3);

    // Grid, with the delete button in a bar at its side
    grid_ = new widgets::RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));
    deleteButton_ = new QToolButton;
    deleteButton_->setObjectName(QStringLiteral("delete"));
    deleteButton_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteButton_->setToolTip(tr("Supprimer"));
    auto* sideBar = new QVBoxLayout;
    sideBar->addWidget(deleteButton_);
    sideBar->addStretch();
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(grid_, 1);
    gridRow->addLayout(sideBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(top);
    layout->addWidget(modeBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addWidget(detail_);
    body->addLayout(gridRow, 1);
    layout->addLayout(body, 1);

    dataFields_ = {serial_,         type_,           make_,           colour_,       power_,
                   fuel_,           seats_,          available_,      photoButton_,  insuranceFrom_,
                   insuranceTo_,    insuranceAlert_, inspectionFrom_, inspectionTo_, inspectionAlert_,
                   initialMileage_, chainInterval_,  chainAlert_,     oilInterval_,  oilAlert_};

    connect(quitButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(newButton_, &QPushButton::clicked, this, &VehicleRegister::startNew);
    connect(saveButton_, &QPushButton::clicked, this, &VehicleRegister::save);
    connect(modifyButton_, &QPushButton::clicked, this, &VehicleRegister::startModify);
    connect(cancelButton_, &QPushButton::clicked, this, &VehicleRegister::cancel);
    connect(deleteButton_, &QToolButton::clicked, this, &VehicleRegister::deleteCurrent);
    connect(photoButton_, &QPushButton::clicked, this, &VehicleRegister::choosePhoto);
    connect(registration_, &QLineEdit::returnPressed, this, &VehicleRegister::acceptRegistration);
    connect(chainInterval_, &QLineEdit::textEdited, this, &VehicleRegister::chainIntervalChanged);
    connect(oilInterval_, &QLineEdit::textEdited, this, &VehicleRegister::oilIntervalChanged);
    connect(initialMileage_, &QLineEdit::editingFinished, this, &VehicleRegister::initialMileageDone);

    // Enter walks the identity and the two periods in reading order.
    chainFocus({serial_, type_, make_, colour_, power_, fuel_, seats_, insuranceFrom_, insuranceTo_,
                insuranceAlert_, inspectionFrom_, inspectionTo_, inspectionAlert_});
}

void VehicleRegister::chainFocus(const QList<QWidget*>& order) {
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order.at(i + 1);
        const auto focusNext = [next] {
            next->setFocus();
        };
        if (auto* date = qobject_cast<widgets::DateField*>(order.at(i)))
            connect(date, &widgets::DateField::returnPressed, next, focusNext);
        else if (auto* combo = qobject_cast<QComboBox*>(order.at(i)))
            connect(combo->lineEdit(), &QLineEdit::returnPressed, next, focusNext);
        else if (auto* line = qobject_cast<QLineEdit*>(order.at(i)))
            connect(line, &QLineEdit::returnPressed, next, focusNext);
    }
}

void VehicleRegister::setMode(Mode mode, Entry entry) {
    mode_ = mode;
    entry_ = entry;
    const bool browsing = mode == Mode::Browsing;
    modeTitle_->setText(entry == Entry::New      ? tr("Nouveau")
                        : entry == Entry::Modify ? tr("Modification")
                                                 : QString());
    newButton_->setVisible(browsing);
    modifyButton_->setVisible(browsing);
    deleteButton_->setVisible(browsing);
    saveButton_->setVisible(!browsing);
    cancelButton_->setVisible(!browsing);
    grid_->setEnabled(browsing);
    detail_->setEnabled(!browsing);
    registration_->setReadOnly(mode != Mode::RegistrationEntry);
    for (QWidget* field : std::as_const(dataFields_))
        setEditable(field, mode == Mode::Editing);
}

qint64 VehicleRegister::currentId() const {
    const int row = grid_->currentRow();
    return row < 0 ? 0 : model_->idAt(row);
}

void VehicleRegister::showVehicle(const std::optional<Vehicle>& vehicle) {
    const Vehicle v = vehicle.value_or(Vehicle{});
    editing_ = v;
    registration_->setText(v.mate);
    serial_->setText(v.n_sha);
    type_->setText(v.type);
    make_->setText(v.mode);
    colour_->setText(v.coul);
    power_->setValue(v.forc);
    fuel_->setCurrentText(v.carb);
    seats_->setValue(v.nbr_pla);
    available_->setChecked(v.despo);
    insuranceFrom_->setDate(v.insuranceFrom);
    insuranceTo_->setDate(v.insuranceTo);
    insuranceAlert_->setValue(v.insuranceAlert);
    inspectionFrom_->setDate(v.inspectionFrom);
    inspectionTo_->setDate(v.inspectionTo);
    inspectionAlert_->setValue(v.inspectionAlert);
    initialMileage_->setValue(v.initialMileage);
    currentMileage_->setText(wholeNumber(v.currentMileage));
    chainInterval_->setValue(v.chainInterval);
    chainAlert_->setValue(v.chainAlert);
    chainNextDue_->setText(wholeNumber(v.chainNextDue));
    oilInterval_->setValue(v.oilInterval);
    oilAlert_->setValue(v.oilAlert);
    oilNextDue_->setText(wholeNumber(v.oilNextDue));
    showPhoto();
}

void VehicleRegister::showPhoto() {
    QPixmap picture;
    if (!editing_.photo.isEmpty() && picture.loadFromData(editing_.photo))
        photo_->setPixmap(
            picture.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        photo_->setText(tr("Pas de photo"));
}

void VehicleRegister::refreshGrid(qint64 focusId) {
    model_->reload();
    grid_->setFooter(QStringLiteral("%1 %2  ").arg(
        tr("Nbre ="), QStringLiteral("%1").arg(registry_.count(), 2, 10, QLatin1Char('0'))));
    const int row = focusId ? model_->rowOf(focusId) : 0;
    grid_->setCurrentRow(row < 0 ? 0 : row);
    if (grid_->currentRow() < 0)
        showVehicle(std::nullopt);
}

void VehicleRegister::leaveRow(int row) {
    if (row < 0)
        return;
    if (const QString problem = model_->storePending(row); !problem.isEmpty())
        prompter().error(this, QString(), problem);
}

void VehicleRegister::startNew() {
    leaveRow(grid_->currentRow());
    showVehicle(std::nullopt);
    setMode(Mode::RegistrationEntry, Entry::New);
    registration_->clear();
    registration_->setFocus();
}

void VehicleRegister::startModify() {
    leaveRow(grid_->currentRow());
    const std::optional<Vehicle> vehicle = registry_.load(currentId());
    if (!vehicle)
        return;
    showVehicle(vehicle);
    oldRegistration_ = vehicle->mate;
    setMode(Mode::RegistrationEntry, Entry::Modify);
    registration_->setFocus();
}

void VehicleRegister::acceptRegistration() {
    if (mode_ != Mode::RegistrationEntry)
        return;
    const QString typed = registration_->text().trimmed();
    if (typed.isEmpty()) {
        prompter().information(this, QString(), tr("Entrez le nemuro de voitures"));
        registration_->clear();
        registration_->setFocus();
        return;
    }
    const bool taken = entry_ == Entry::New
                           ? registry_.isTaken(typed)
                           : typed != oldRegistration_ && registry_.isTaken(typed, editing_.id);
    if (taken) {
        prompter().information(this, QString(), tr("Le nemuro de cette voiture existe déjà"));
        registration_->setText(entry_ == Entry::New ? QString() : oldRegistration_);
        registration_->setFocus();
        return;
    }
    registration_->setText(typed);
    if (entry_ == Entry::New)
        available_->setChecked(true); // a vehicle joins the fleet in the agency
    setMode(Mode::Editing, entry_);
    serial_->setFocus();
}

void VehicleRegister::chainIntervalChanged() {
    if (const auto next = nextDueMileage(editing_.currentMileage, double(chainInterval_->valueOr(0))))
        chainNextDue_->setText(wholeNumber(*next));
}

void VehicleRegister::oilIntervalChanged() {
    if (const auto next = nextDueMileage(editing_.currentMileage, double(oilInterval_->valueOr(0))))
        oilNextDue_->setText(wholeNumber(*next));
}

void VehicleRegister::initialMileageDone() {
    if (mode_ != Mode::Editing)
        return;
    editing_.currentMileage =
        currentMileageAfterInitial(editing_.currentMileage, double(initialMileage_->valueOr(0)));
    currentMileage_->setText(wholeNumber(editing_.currentMileage));
}

std::optional<Vehicle> VehicleRegister::vehicleFromFields(QWidget** badField) {
    const struct {
        widgets::DateField* field;
        QString label;
    } dates[] = {
        {insuranceFrom_, tr("Assurance Vehicule") + QStringLiteral(" — ") + tr("Du")},
        {insuranceTo_, tr("Assurance Vehicule") + QStringLiteral(" — ") + tr("à")},
        {inspectionFrom_, tr("Scanair Vehicule") + QStringLiteral(" — ") + tr("Du")},
        {inspectionTo_, tr("Scanair Vehicule") + QStringLiteral(" — ") + tr("à")},
    };
    for (const auto& date : dates) {
        if (!date.field->isAcceptable()) {
            prompter().warning(this, QString(),
                               tr("« %1 » : %2 n'est pas une date valide (jj/mm/aaaa).")
                                   .arg(date.label, date.field->lineEdit()->text()));
            *badField = date.field;
            return std::nullopt;
        }
    }
    Vehicle v = editing_;
    v.mate = registration_->text().trimmed();
    v.n_sha = serial_->text();
    v.type = type_->text();
    v.mode = make_->text();
    v.coul = colour_->text();
    v.forc = power_->value();
    v.carb = fuel_->currentText();
    v.nbr_pla = seats_->value();
    v.despo = available_->isChecked();
    v.insuranceFrom = insuranceFrom_->date();
    v.insuranceTo = insuranceTo_->date();
    v.insuranceAlert = insuranceAlert_->value();
    v.inspectionFrom = inspectionFrom_->date();
    v.inspectionTo = inspectionTo_->date();
    v.inspectionAlert = inspectionAlert_->value();
    v.initialMileage = double(initialMileage_->valueOr(0));
    v.chainInterval = double(chainInterval_->valueOr(0));
    v.chainAlert = chainAlert_->valueOr(0);
    v.chainNextDue = chainNextDue_->text().toDouble();
    v.oilInterval = double(oilInterval_->valueOr(0));
    v.oilAlert = oilAlert_->valueOr(0);
    v.oilNextDue = oilNextDue_->text().toDouble();
    return v;
}

void VehicleRegister::save() {
    if (mode_ != Mode::Editing) // the registration has not been accepted yet
        return;
    if (!prompter().confirm(this, QString(), tr("Voules vous enregsitre des données"))) {
        type_->setFocus();
        return;
    }
    QWidget* badField = nullptr;
    std::optional<Vehicle> vehicle = vehicleFromFields(&badField);
    if (!vehicle) {
        badField->setFocus();
        return;
    }
    const struct {
        QDate from, to;
        widgets::DateField* focus;
    } periods[] = {{vehicle->insuranceFrom, vehicle->insuranceTo, insuranceFrom_},
                   {vehicle->inspectionFrom, vehicle->inspectionTo, inspectionFrom_}};
    for (const auto& period : periods) {
        if (!isValidPeriod(period.from, period.to)) {
            prompter().information(this, QString(), tr("Date de fin est inférieure à la date de début"));
            period.focus->setFocus();
            return;
        }
    }
    if (const QString problem = registry_.save(*vehicle); !problem.isEmpty()) {
        prompter().error(this, QString(), problem);
        return;
    }
    setMode(Mode::Browsing, Entry::None);
    refreshGrid(0);
}

void VehicleRegister::cancel() {
    setMode(Mode::Browsing, Entry::None);
    const int row = grid_->currentRow();
    showVehicle(row < 0 ? std::nullopt : registry_.load(model_->idAt(row)));
}

void VehicleRegister::deleteCurrent() {
    if (mode_ != Mode::Browsing || registry_.count() == 0)
        return;
    const qint64 id = currentId();
    if (id == 0)
        return;
    if (!prompter().confirm(this, QString(), tr("Voules vous supprimer de cette voiture")))
        return;
    if (const QString problem = registry_.remove(id); !problem.isEmpty()) {
        prompter().error(this, QString(), problem);
        return;
    }
    prompter().information(this, QString(), tr("Nous avons enregistré avec succès"));
    refreshGrid(0);
}

void VehicleRegister::choosePhoto() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Photo"), QString(),
                                                      tr("Fichier image bmp (*.bmp)") + QStringLiteral(";;") +
                                                          tr("Image PNG ou JPEG (*.png *.jpg *.jpeg)"));
    if (!path.isEmpty())
        loadPhoto(path);
}

void VehicleRegister::loadPhoto(const QString& path) {
    if (mode_ != Mode::Editing)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        prompter().warning(this, QString(),
                           tr("Le fichier %1 ne peut pas être lu.").arg(QFileInfo(path).fileName()));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (QImage::fromData(bytes).isNull()) {
        prompter().warning(this, QString(),
                           tr("Ce fichier n'est pas une image : %1").arg(QFileInfo(path).fileName()));
        return;
    }
    editing_.photo = bytes;
    showPhoto();
}

// Every close of the dialog (Quitter, Escape, the frame) comes through here.
void VehicleRegister::reject() {
    // A vehicle being entered or changed is dropped: nothing of it has been stored.
    leaveRow(grid_->currentRow());
    if (mode_ != Mode::Browsing)
        setMode(Mode::Browsing, Entry::None);
    QDialog::reject();
}

} // namespace fleet
