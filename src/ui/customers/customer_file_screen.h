#pragma once

#include "customers/clients.h"
#include "store/workspace.h"
#include "widgets/entry_screen.h"

#include <memory>

class QLineEdit;

namespace store {
class ColumnsModel;
}

namespace customers {

// The client file and the company file: a searchable grid of customers, one of them in the detail panel,
// entered or changed there; their contract lists; and, for a client, the check that no vehicle is still out
// before a new contract.
class CustomerFileScreen : public widgets::EntryScreen {
    Q_OBJECT

public:
    enum class Kind { Clients, Companies };

    CustomerFileScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                       Kind kind, QWidget* parent = nullptr);
    ~CustomerFileScreen() override;

    CustomerFile& file() const { return *file_; }
    // The number of the focused customer; empty when there is none.
    QString currentNumber() const { return currentKey().toString(); }

public slots:
    void createContract();
    void showContracts();

signals:
    // The client may have a new contract (no vehicle of his is still out).
    void contractRequested(const QString& number);

protected:
    void reloadRows() override;
    QString footerText() const override;
    int rowOf(const QVariant& key) const override;
    QVariant keyAt(int row) const override;
    std::optional<store::Record> loadRecord(const QVariant& key) const override;
    bool beginEntry(Entry entry) override;
    store::Problem write(const store::Record& record) override;
    QString remove(const QVariant& key) override;
    QString saveQuestion() const override;
    QString deleteQuestion(const QVariant& key) const override;
    void saveDeclined() override;
    void modeChanged() override;

private:
    static std::unique_ptr<CustomerFile> makeFile(store::Base& base, Kind kind);
    void filterTyped(const QMap<QString, QString>& typed);

    const store::Workspace& workspace_;
    QString languageCode_;
    Kind kind_;
    std::unique_ptr<CustomerFile> file_;
    Filter filter_;
    store::ColumnsModel* model_ = nullptr;
    QLineEdit* number_ = nullptr; // the number, shown during an entry
};

} // namespace customers
