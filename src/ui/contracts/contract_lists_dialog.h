#pragma once

#include "contracts/contract_lists.h"
#include "store/workspace.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace widgets {
class DateField;
}

namespace contracts {

// The contract lists of a period, individual and company contracts together, for the whole fleet or one
// vehicle, shown in the preview. The dialog stays open for the next period or vehicle.
class ContractListsDialog : public QDialog {
    Q_OBJECT

public:
    ContractListsDialog(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                        QWidget* parent = nullptr);

    widgets::DateField* fromField() const { return from_; }
    widgets::DateField* toField() const { return to_; }
    QComboBox* vehicleField() const { return vehicle_; }
    // The registration chosen; empty for the whole fleet.
    QString chosenVehicle() const;
    void chooseVehicle(const QString& mate);

public slots:
    // Checks the period, then previews the lists; a period that is not whole is told, and nothing printed.
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const store::Workspace& workspace_;
    QString languageCode_;
    ContractLists lists_;
    widgets::DateField* from_ = nullptr;
    widgets::DateField* to_ = nullptr;
    QComboBox* vehicle_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace contracts
