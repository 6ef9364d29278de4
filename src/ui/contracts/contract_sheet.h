#pragma once

#include "contracts/contracts.h"
#include "store/workspace.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace widgets {
class FieldPanel;
class ImageField;
} // namespace widgets

namespace contracts {

// A contract being completed, priced, stored and printed: a new one from the opening dialog, or a stored one
// brought back to be changed. Nothing reaches the base before "Enregistrer"; once saved the sheet is read
// only and the contract can be printed, with its driver or without.
class ContractSheet : public QWidget {
    Q_OBJECT

public:
    enum class State { Editing, Saved };

    ContractSheet(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                  const ContractDraft& draft, QWidget* parent = nullptr);

    State state() const { return state_; }
    widgets::FieldPanel* panel() const { return panel_; }
    // The contract as the sheet holds it now.
    ContractDraft draft() const;

    // Something was typed since the sheet opened (or since it was saved).
    bool hasChanges() const;

public slots:
    bool save();
    void print(bool withDriver);
    void toggleDriver();
    void toggleRemarks();
    void openDriverFile();

signals:
    // "Quitter" was pressed (the sheet closes next): the company sheet gives the side menu back then.
    void quitPressed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillDrivers();
    void showDriver();
    void recomputeTotal();
    void daysTyped();
    void endChanged();
    void setState(State state);
    bool storeContract();
    bool mayLeave();
    void quit();

    const store::Workspace& workspace_;
    store::Base& base_;
    QString languageCode_;
    Contracts contracts_;
    ContractDraft draft_;
    State state_ = State::Editing;
    bool linking_ = false;
    bool leaving_ = false;      // the user has answered for the typed data already
    store::Record startRecord_; // what the fields held when the sheet opened
    QString startDriver_;

    widgets::FieldPanel* panel_ = nullptr;
    QLineEdit* number_ = nullptr;
    QComboBox* driver_ = nullptr;
    QGroupBox* driverGroup_ = nullptr;
    QList<QLineEdit*> driverLines_;
    QPushButton* saveButton_ = nullptr;
    QPushButton* driverButton_ = nullptr;
    QPushButton* remarksButton_ = nullptr;
    QToolButton* printButton_ = nullptr;
};

} // namespace contracts
