#pragma once

#include "staff/users.h"
#include "store/base.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace staff {

// Asks for a name and a password, and signs the user in on the open base. The wait after five wrong tries is
// shown as it runs down; the program's one gate keeps it whichever window asks next.
class SignInDialog : public QDialog {
    Q_OBJECT

public:
    SignInDialog(store::Base& base, SignInGate& gate, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* passwordField() const { return password_; }
    QLabel* messageLabel() const { return message_; }

public slots:
    void tryToSignIn();

private:
    void showWait();

    store::Base& base_;
    SignInGate& gate_;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* signInButton_ = nullptr;
    QTimer* countdown_ = nullptr;
};

// What follows the opening of a base: its notice (read only, users that cannot be trusted) is told, and, when
// it has users, someone signs in. False when the sign-in was cancelled.
bool signInOnOpening(store::Base& base, QWidget* parent);

} // namespace staff
