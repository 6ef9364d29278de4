#pragma once

#include "customers/clients.h"
#include "store/workspace.h"

#include <QDialog>

class QLabel;

namespace widgets {
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace customers {

// The contracts of one client or one company: deleted one by one, printed as a list.
class ContractListDialog : public QDialog {
    Q_OBJECT

public:
    ContractListDialog(const store::Workspace& workspace, CustomerFile& file, const QString& number,
                       const QString& languageCode, QWidget* parent = nullptr);

    widgets::RecordGrid* grid() const;

public slots:
    void deleteSelected();
    void print();

private:
    void showCustomer();
    bool isCompany() const;

    const store::Workspace& workspace_;
    CustomerFile& file_;
    QString number_;
    QString languageCode_;
    CustomerContracts contracts_;
    widgets::ListPanel* list_ = nullptr;
    QLabel* customer_ = nullptr; // number and name of the client or company
};

// The notice shown instead of a new contract while the client still holds a vehicle.
class OpenContractNotice : public QDialog {
    Q_OBJECT

public:
    explicit OpenContractNotice(const OpenContract& contract, QWidget* parent = nullptr);
};

} // namespace customers
