#pragma once

#include "staff/users.h"
#include "store/base.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace staff {

// "Utilisateurs": the manager's list of who may sign in, with a name, a role, a password set or reset, and
// whether the user may still sign in. Users are never deleted (the journal names them): they are made
// inactive.
class UsersDialog : public QDialog {
    Q_OBJECT

public:
    explicit UsersDialog(store::Base& base, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QLineEdit* nameField() const { return name_; }
    QComboBox* roleField() const { return role_; }
    QCheckBox* activeField() const { return active_; }
    QLineEdit* passwordField() const { return password_; }
    QLineEdit* confirmationField() const { return confirmation_; }

public slots:
    void startNew();
    // Adds the new user, or stores the changes of the selected one; false (after saying why) when refused.
    bool save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(const QString& select = {});
    void showSelected();

    store::Base& base_;
    Users users_;
    QTableWidget* table_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* role_ = nullptr;
    QCheckBox* active_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* confirmation_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    bool creating_ = false;
};

} // namespace staff
