#pragma once

#include "fleet/expenses.h"
#include "store/workspace.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QToolButton;

namespace widgets {
class DateField;
class FieldPanel;
class ImageField;
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace fleet {

// The expenses of the vehicles: their list by period (sum and count, group sums by a column), the entry of
// one (its vehicle shown with its photo), and their printed lists. Three states: browsing the list, entering
// an expense, viewing the list with the focused expense's observation.
class ExpenseScreen : public QWidget {
    Q_OBJECT

public:
    enum class Mode { Browsing, Entry, Viewing };

    ExpenseScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                  QWidget* parent = nullptr);
    ~ExpenseScreen() override;

    Mode mode() const { return mode_; }
    widgets::ListPanel* list() const { return list_; }
    widgets::FieldPanel* fields() const { return fields_; }
    QComboBox* vehicle() const { return vehicle_; }
    // The rowid of the focused expense; null when the list is empty.
    QVariant currentKey() const;

public slots:
    void newExpense();
    void modify();
    // Asks, stores, then offers another entry; false when nothing was stored.
    bool save();
    void cancel();
    void removeCurrent();
    void view();
    // Restricts the list to the period of "Date début" and "Date fin", both included.
    void search();
    void printAll();
    void printVehicle();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(Mode mode);
    void vehicleChosen();
    void showFocused();
    void showGroups();
    void fillVehicles();
    bool hasChanges() const;
    store::Record typed() const;
    // The entry as typed into `expense`, with every reason it cannot be stored.
    store::Problem checked(store::Record* expense) const;
    // Adds it, or changes the expense being modified; its rowid in `key`.
    store::Problem write(const store::Record& expense, QVariant* key);
    void tell(const store::Problem& problem);

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    Expenses expenses_;
    ExpenseList listing_;
    Mode mode_ = Mode::Browsing;
    QVariant entryKey_;     // the expense being changed; null for a new one
    store::Record entered_; // what the entry held when it began, to tell a change
    QList<QPushButton*> browsingButtons_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QWidget* entryArea_ = nullptr;
    QWidget* entryFields_ = nullptr;
    QWidget* periodBar_ = nullptr;
    QComboBox* vehicle_ = nullptr;
    QLabel* registration_ = nullptr;
    QLabel* model_ = nullptr;
    widgets::ImageField* photo_ = nullptr;
    widgets::FieldPanel* fields_ = nullptr;
    QPlainTextEdit* observation_ = nullptr;
    widgets::DateField* from_ = nullptr;
    widgets::DateField* to_ = nullptr;
    QToolButton* printButton_ = nullptr;
    QComboBox* printedVehicle_ = nullptr;
    widgets::ListPanel* list_ = nullptr;
    QComboBox* groupBy_ = nullptr;
    widgets::RecordGrid* groups_ = nullptr;
    QStandardItemModel* groupRows_ = nullptr;
};

} // namespace fleet
