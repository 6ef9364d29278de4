#pragma once

#include "fleet/vehicles.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace widgets {
class DateField;
class NumberField;
class RecordGrid;
} // namespace widgets

namespace fleet {

class VehicleListModel;

// The vehicle register: the fleet in a grid, one vehicle in the detail panel, entered or changed there.
class VehicleRegister : public QDialog {
    Q_OBJECT

public:
    // Browsing the grid; typing the registration of a new or changed vehicle; editing its details.
    enum class Mode { Browsing, RegistrationEntry, Editing };
    enum class Entry { None, New, Modify };

    explicit VehicleRegister(store::Base& base, QWidget* parent = nullptr);
    ~VehicleRegister() override;

    Mode mode() const { return mode_; }
    Entry entry() const { return entry_; }
    widgets::RecordGrid* grid() const { return grid_; }
    VehicleListModel* model() const { return model_; }

public slots:
    void startNew();
    void startModify();
    void acceptRegistration();
    void save();
    void cancel();
    void deleteCurrent();
    // Loads a photograph from a file (the "Photo" button asks which); a file that is not an image is refused.
    void loadPhoto(const QString& path);
    void choosePhoto();

protected:
    void reject() override;

private:
    void buildLayout();
    void setMode(Mode mode, Entry entry);
    void showVehicle(const std::optional<Vehicle>& vehicle);
    void showPhoto();
    std::optional<Vehicle> vehicleFromFields(QWidget** badField);
    void refreshGrid(qint64 focusId);
    void leaveRow(int row);
    qint64 currentId() const;
    void chainIntervalChanged();
    void oilIntervalChanged();
    void initialMileageDone();
    void chainFocus(const QList<QWidget*>& order);

    store::Base& base_;
    VehicleRegistry registry_;
    VehicleListModel* model_ = nullptr;
    Mode mode_ = Mode::Browsing;
    Entry entry_ = Entry::None;
    Vehicle editing_; // the vehicle being entered or changed: what the fields do not show is kept from it
    QString oldRegistration_;

    QLabel* modeTitle_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QPushButton* modifyButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QGroupBox* detail_ = nullptr;
    widgets::RecordGrid* grid_ = nullptr;

    QLineEdit* registration_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QLineEdit* type_ = nullptr;
    QLineEdit* make_ = nullptr;
    QLineEdit* colour_ = nullptr;
    widgets::NumberField* power_ = nullptr;
    QComboBox* fuel_ = nullptr;
    widgets::NumberField* seats_ = nullptr;
    QCheckBox* available_ = nullptr;
    QPushButton* photoButton_ = nullptr;
    QLabel* photo_ = nullptr;
    widgets::DateField* insuranceFrom_ = nullptr;
    widgets::DateField* insuranceTo_ = nullptr;
    widgets::NumberField* insuranceAlert_ = nullptr;
    widgets::DateField* inspectionFrom_ = nullptr;
    widgets::DateField* inspectionTo_ = nullptr;
    widgets::NumberField* inspectionAlert_ = nullptr;
    widgets::NumberField* initialMileage_ = nullptr;
    QLabel* currentMileage_ = nullptr;
    widgets::NumberField* chainInterval_ = nullptr;
    widgets::NumberField* chainAlert_ = nullptr;
    QLineEdit* chainNextDue_ = nullptr;
    widgets::NumberField* oilInterval_ = nullptr;
    widgets::NumberField* oilAlert_ = nullptr;
    QLineEdit* oilNextDue_ = nullptr;
    QList<QWidget*> dataFields_; // every field but the registration box
};

} // namespace fleet
