#pragma once

#include "contracts/contract_search.h"
#include "store/workspace.h"

#include <QWidget>

namespace widgets {
class DetailPanel;
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace contracts {

// The stored contracts of one kind: found by typing over the grid's columns, the focused one in detail, and
// every action on it (a new contract for its customer, a change, its return, printing, deleting). Open
// contracts are painted light cyan.
class ContractSearchScreen : public QWidget {
    Q_OBJECT

public:
    ContractSearchScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                         Kind kind, QWidget* parent = nullptr);
    ~ContractSearchScreen() override;

    widgets::RecordGrid* grid() const;
    // The focused contract's number; empty when the list is empty.
    QString currentNumber() const;

public slots:
    // Reads the list again and focuses `number` (the first row when it is not listed).
    void refresh(const QString& number = {});
    void newContract();
    void modify();
    void print(bool withDriver);
    void removeCurrent();
    void recordReturn();
    // Opens the contract template of a language folder ("FR" or "AR") in the template editor.
    void editTemplate(const QString& languageCode);

signals:
    void newContractRequested(contracts::Kind kind, const QString& customer);
    void modifyRequested(contracts::Kind kind, const QString& number);
    // A return was recorded: the fleet's counts have changed.
    void vehicleReturned();

private:
    void showDetails();
    bool refuseWhenEmpty(const QString& message);

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    Kind kind_;
    ContractSearch search_;
    Contracts contracts_;
    widgets::ListPanel* list_ = nullptr;
    widgets::DetailPanel* details_ = nullptr;
};

} // namespace contracts
