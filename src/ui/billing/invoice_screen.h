#pragma once

#include "billing/invoices.h"
#include "store/workspace.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace widgets {
class DateField;
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace billing {

class InvoiceLinesModel;

// The invoices: their list (one row per invoice with its sum, printing with or without TVA, deleting, the
// detail of one), and the entry of a new one, header and lines, saved all at once. Only one of the two
// tabs is open at a time.
class InvoiceScreen : public QWidget {
    Q_OBJECT

public:
    InvoiceScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                  QWidget* parent = nullptr);
    ~InvoiceScreen() override;

    widgets::RecordGrid* list() const;
    widgets::RecordGrid* lineGrid() const { return lineGrid_; }
    InvoiceLinesModel* lines() const { return lines_; }
    QLineEdit* numberField() const { return number_; }
    widgets::DateField* dateField() const { return date_; }
    QComboBox* customerField() const { return customer_; }
    QTabWidget* tabs() const { return tabs_; }
    bool isEntering() const;

    // The invoice focused in the list: its number and date; empty when the list is.
    QString currentNumber() const;
    QDate currentDate() const;
    // The code of the customer chosen in "Doit"; empty when none is.
    QString chosenCustomer() const;
    void chooseCustomer(const QString& code);

public slots:
    // Reads the list again and focuses the invoice of this number and date (the first when it is not).
    void refresh(const QString& number = {}, const QDate& date = {});
    void newInvoice();
    // Stores the invoice typed (asking first when its number and date are taken) and goes back to the list;
    // false when it was refused or not stored.
    bool save();
    void cancel();
    void print(bool withTva);
    void removeCurrent();
    void showDetail();
    // Enter from the last header field: on to the first line still to type.
    void goToLines();
    // Enter in the line grid: the next cell to type, a new line after the last one typed.
    void advance();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* makePrintButton(const QString& name);
    void setEntering(bool entering);
    void linesChanged();
    void editCell(int row, int column);
    bool hasChanges() const;
    bool refuseWhenEmpty(const QString& message);

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    Invoices invoices_;
    InvoiceList listing_;
    QTabWidget* tabs_ = nullptr;
    widgets::ListPanel* list_ = nullptr;
    QLineEdit* number_ = nullptr;
    widgets::DateField* date_ = nullptr;
    QComboBox* customer_ = nullptr;
    InvoiceLinesModel* lines_ = nullptr;
    widgets::RecordGrid* lineGrid_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QList<QWidget*> listButtons_;
    QList<QWidget*> entryButtons_;
};

// The lines of a stored invoice, read only: its number, date and customer, each line with its vehicle's
// model, and their sum.
class InvoiceDetail : public QDialog {
    Q_OBJECT

public:
    InvoiceDetail(const Invoices& invoices, const QString& number, const QDate& date,
                  QWidget* parent = nullptr);

    widgets::RecordGrid* grid() const { return grid_; }

private:
    widgets::RecordGrid* grid_ = nullptr;
};

} // namespace billing
