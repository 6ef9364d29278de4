#pragma once

#include "accounts/charges.h"
#include "store/workspace.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class DateField;
class FieldPanel;
class ListPanel;
} // namespace widgets

namespace accounts {

// The agency's charges: typed one at a time on the entry tab (its number given by the program, its type
// picked from the user's list, which a button beside it opens), listed by period and printed from the list
// tab. The grid under both tabs always says which period it shows; the period starts cleared at every
// opening. "Nouveau" and "Modifier" lock the top bar and the list tab until "Enregistrer" or "Annuler".
class ChargeScreen : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Browsing, Adding, Modifying };
    enum Tab { EntryTab = 0, ListTab = 1 };

    ChargeScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                 QWidget* parent = nullptr);
    ~ChargeScreen() override;

    Mode mode() const { return mode_; }
    QTabWidget* tabs() const { return tabs_; }
    widgets::ListPanel* list() const { return list_; }
    QComboBox* typeList() const { return type_; }
    // What the list shows: every charge, or those of the period filtered on (its dates isolated).
    QString periodShown() const;
    // The number of the focused charge; null when the list is empty.
    QVariant currentKey() const;

public slots:
    void newCharge();
    void modify();
    // Stores the entry, then goes back to the list; false when nothing was stored.
    bool save();
    void cancel();
    void removeCurrent();
    // Restricts the list to the period of "Du" and "Au", both days included; with a date missing or
    // unreadable, says so and leaves the list as it was.
    void filter();
    void clearFilter();
    // Prints the list as it is filtered (the period the list says).
    void print();
    // Opens the charge types' list; the drop-down shows what was changed there once it is closed.
    void editTypes();
    // Leaving with a charge typed asks first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(Mode mode);
    void fillTypes();
    void showPeriod();
    void clearEntry();
    // Ends the entry: its fields emptied, the list tab shown on `focus`.
    void backToList(const QVariant& focus);
    bool hasChanges() const;
    store::Record typed() const;
    // Stores what the entry holds (added or changed); its number in `number`. Says what stops it.
    bool store(QVariant* number);
    void tell(const store::Problem& problem);
    QWidget* editorOf(const QString& column) const;

    const store::Workspace& workspace_;
    QString languageCode_;
    Charges charges_;
    ChargeList listing_;
    Mode mode_ = Mode::Browsing;
    QVariant entryKey_;         // the charge being changed; null for a new one
    QString storedType_;        // its type as stored, kept in the drop-down even once out of the list
    store::Record entered_;     // what the entry held when it began, to tell a change
    QDate shownFrom_, shownTo_; // the period the list is filtered on; invalid: none

    QList<QPushButton*> topButtons_;
    QTabWidget* tabs_ = nullptr;
    QWidget* entryPage_ = nullptr;
    QLineEdit* number_ = nullptr;
    widgets::FieldPanel* fields_ = nullptr;
    QComboBox* type_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;
    widgets::DateField* from_ = nullptr;
    widgets::DateField* to_ = nullptr;
    QLabel* period_ = nullptr;
    widgets::ListPanel* list_ = nullptr;
};

} // namespace accounts
