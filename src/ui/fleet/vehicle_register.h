#pragma once

#include "fleet/vehicles.h"
#include "widgets/entry_screen.h"

class QPushButton;

namespace fleet {

class VehicleListModel;

// The vehicle register: the fleet in a grid, one vehicle in the detail panel, entered or changed there. A new
// or changed vehicle starts with its registration, checked before the other fields open.
class VehicleRegister : public widgets::EntryScreen {
    Q_OBJECT

public:
    explicit VehicleRegister(store::Base& base, QWidget* parent = nullptr);
    ~VehicleRegister() override;

    VehicleListModel* model() const { return model_; }

public slots:
    // Loads a photograph from a file (the "Photo" button asks which); a file that is not an image is refused.
    void loadPhoto(const QString& path);
    void choosePhoto();

protected:
    void reloadRows() override;
    QString footerText() const override;
    int rowOf(const QVariant& key) const override;
    QVariant keyAt(int row) const override;
    std::optional<store::Record> loadRecord(const QVariant& key) const override;
    store::Problem checkKey(QString& typed) override;
    store::Problem write(const store::Record& record) override;
    QString remove(const QVariant& key) override;
    QString saveQuestion() const override;
    QString deleteQuestion(const QVariant& key) const override;
    void saveDeclined() override;
    void deleted() override;

private:
    widgets::FieldPanel* makePanel();
    void nextDueChanged(const QString& interval, const QString& nextDue);
    void initialMileageDone();

    VehicleRegistry registry_;
    VehicleListModel* model_ = nullptr;
    QPushButton* photoButton_ = nullptr;
};

} // namespace fleet
