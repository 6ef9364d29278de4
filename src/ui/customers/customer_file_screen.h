#pragma once

#include "customers/clients.h"
#include "store/workspace.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace store {
class ColumnsModel;
}
namespace widgets {
class DateField;
class RecordGrid;
} // namespace widgets

namespace customers {

// The client file and the company file: a searchable grid of customers, one of them in the detail panel,
// entered or changed there; their contract lists; and, for a client, the check that no vehicle is still out
// before a new contract.
class CustomerFileScreen : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Clients, Companies };
    enum class Mode { Browsing, Entry };

    CustomerFileScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                       Kind kind, QWidget* parent = nullptr);
    ~CustomerFileScreen() override;

    Mode mode() const { return mode_; }
    widgets::RecordGrid* grid() const { return grid_; }
    CustomerFile& file() const { return *file_; }
    // The number of the focused customer; empty when there is none.
    QString currentNumber() const;
    bool select(const QString& number);

public slots:
    void startNew();
    void startModify();
    void save();
    void cancel();
    void deleteCurrent();
    void createContract();
    void showContracts();

signals:
    // The client may have a new contract (no vehicle of his is still out).
    void contractRequested(const QString& number);

private:
    void buildLayout();
    void setMode(Mode mode);
    void showCustomer(const QString& number);
    void refresh(const QString& focusNumber = {});
    void filterTyped(const QMap<int, QString>& typed);
    Record recordFromFields() const;

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    Kind kind_;
    std::unique_ptr<CustomerFile> file_;
    Mode mode_ = Mode::Browsing;
    bool adding_ = false;
    Filter filter_;

    store::ColumnsModel* model_ = nullptr;
    widgets::RecordGrid* grid_ = nullptr;
    QWidget* detail_ = nullptr;
    QLineEdit* number_ = nullptr;
    QHash<QString, QWidget*> fields_; // column → its QLineEdit or DateField
    QPushButton* quitButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* contractButton_ = nullptr;
    QPushButton* modifyButton_ = nullptr;
    QPushButton* listButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
};

} // namespace customers
