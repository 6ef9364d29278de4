#pragma once

#include "accounts/charges.h"

#include <QDialog>

class QStandardItem;
class QStandardItemModel;

namespace widgets {
class RecordGrid;
}

namespace accounts {

// The list of charge types, edited in place: a new row is added and typed into, a name is changed where it
// stands, a type is deleted after a question. Each change is stored as soon as it is typed; one the list
// refuses (a name already there, one too long) is said and undone; a new row left empty goes.
class ChargeTypesDialog : public QDialog {
    Q_OBJECT

public:
    explicit ChargeTypesDialog(Charges& charges, QWidget* parent = nullptr);

    widgets::RecordGrid* grid() const { return grid_; }
    QStandardItemModel* model() const { return model_; }

public slots:
    // A new empty row at the end, its name being typed.
    void addRow();
    void removeCurrent();
    void done(int result) override;

private:
    void load();
    void commit(QStandardItem* item);
    void dropEmptyRows();
    void showCount();

    Charges& charges_;
    QStandardItemModel* model_ = nullptr;
    widgets::RecordGrid* grid_ = nullptr;
    bool committing_ = false;
};

} // namespace accounts
