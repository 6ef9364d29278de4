#pragma once

#include "billing/proforma.h"
#include "store/workspace.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace widgets {
class RecordGrid;
} // namespace widgets

namespace billing {

class InvoiceLinesModel;

// The proforma invoice being drawn up: its addressee and its lines, each written to the base as soon as it
// is typed, so that the proforma is still there when the screen or the program is opened again; printed
// with or without TVA; erased only by "annuler".
class ProformaScreen : public QWidget {
    Q_OBJECT

public:
    ProformaScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                   QWidget* parent = nullptr);
    ~ProformaScreen() override;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* addressField() const { return address_; }
    widgets::RecordGrid* lineGrid() const { return lineGrid_; }
    InvoiceLinesModel* lines() const { return lines_; }

public slots:
    // Stores the addressee as typed, when it differs from the stored one; false when that failed (said).
    bool saveAddressee();
    // Enter in "Adresse": the addressee stored, then on to the first line without a vehicle, or a new one.
    void goToLines();
    // Enter in the line grid: the next cell to type, a new line after the last one typed.
    void advance();
    void appendLine();
    // Removes the focused line, after asking when it is stored.
    void removeCurrentLine();
    // "annuler": after asking, erases the addressee and every line.
    void erase();
    void print(bool withTva);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reload();
    void lineEdited(int row);
    void linesChanged();
    void editCell(int row, int column);

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    Proforma proforma_;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    InvoiceLinesModel* lines_ = nullptr;
    widgets::RecordGrid* lineGrid_ = nullptr;
    QPushButton* withTva_ = nullptr;
};

} // namespace billing
