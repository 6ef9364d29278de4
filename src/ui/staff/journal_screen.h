#pragma once

#include "staff/journal.h"
#include "store/workspace.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;

namespace widgets {
class DateField;
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace staff {

// The journal of the changes: who added, changed or removed which row, when, read by period (the day itself
// at opening), user, table and key, newest first; the focused change's columns before and after beside the
// list; the filtered changes printed with them.
class JournalScreen : public QWidget {
    Q_OBJECT

public:
    JournalScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                  QWidget* parent = nullptr);
    ~JournalScreen() override;

    widgets::ListPanel* list() const { return list_; }
    widgets::DateField* fromField() const { return from_; }
    widgets::DateField* toField() const { return to_; }
    QComboBox* userChoice() const { return user_; }
    QComboBox* tableChoice() const { return table_; }
    QLineEdit* keyField() const { return key_; }
    // The focused change's columns: "Colonne", "Avant", "Après".
    QStandardItemModel* detail() const { return lines_; }
    // What the filter fields ask for; a date half typed leaves its side open.
    JournalFilter filter() const;

public slots:
    // Reads the list again on the filter; the focused change stays focused when it is still listed.
    void applyFilter();
    // Prints the changes listed, with their columns; refused beyond JournalReport::limit.
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFocused();

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    JournalList listing_;
    widgets::DateField* from_ = nullptr;
    widgets::DateField* to_ = nullptr;
    QComboBox* user_ = nullptr;
    QComboBox* table_ = nullptr;
    QLineEdit* key_ = nullptr;
    widgets::ListPanel* list_ = nullptr;
    QLabel* change_ = nullptr;
    widgets::RecordGrid* lineGrid_ = nullptr;
    QStandardItemModel* lines_ = nullptr;
};

} // namespace staff
