/*
 * Builds the sign-in dialog and the step that follows the opening of a base. tryToSignIn hands the
 * typed name and password to the gate; on success the dialog is accepted. Otherwise the gate's
 * message is shown, and while the gate asks for a wait the button is disabled and a one-second
 * timer calls showWait until the wait reaches zero. signInOnOpening calls admit on the base, shows
 * its notice if there is one, and opens the dialog only when the admission requires a sign-in.
 */
#include "staff/sign_in_dialog.h"

#include "widgets/bidi.h"
#include "widgets/prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace staff {

SignInDialog::SignInDialog(store::Base& base, SignInGate& gate, QWidget* parent)
    : QDialog(parent), base_(base), gate_(gate) {
    setObjectName(QStringLiteral("signInDialog"));
    setWindowTitle(tr("Connexion"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(tr("Base %1 : identifiez-vous.").arg(widgets::isolated(base_.fileName())));
    heading->setObjectName(QStringLiteral("heading"));
    layout->addWidget(heading);

    auto* form = new QFormLayout;
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(30);
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Nom d'utilisateur"), name_);
    form->addRow(tr("Mot de passe"), password_);
    layout->addLayout(form);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00020;"));
    layout->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    signInButton_ = new QPushButton(tr("Se connecter"));
    signInButton_->setObjectName(QStringLiteral("signIn"));
    // No button is auto-default, so Enter in a field follows the returnPressed connections below
    // and never clicks a button.
    signInButton_->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Annuler"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(signInButton_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    countdown_ = new QTimer(this);
    countdown_->setInterval(1000);
    connect(countdown_, &QTimer::timeout, this, &SignInDialog::showWait);
    connect(signInButton_, &QPushButton::clicked, this, &SignInDialog::tryToSignIn);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the name goes to the password; in the password it signs in.
    connect(name_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, [this] {
        // Enter during a wait does nothing, so the gate is not asked while the button is disabled.
        if (signInButton_->isEnabled())
            tryToSignIn();
    });
    setMinimumWidth(380);
    name_->setFocus();
    // Called once at opening, so a wait the gate already holds shows at once, with the button
    // disabled.
    showWait();
}

void SignInDialog::tryToSignIn() {
    const SignInGate::Outcome outcome = gate_.signIn(base_, name_->text(), password_->text());
    // Cleared on every outcome, so a refused password must be typed again.
    password_->clear();
    if (outcome.user) {
        accept();
        return;
    }
    message_->setText(outcome.message);
    // Focus goes to a blank name, else to the password just cleared.
    if (name_->text().trimmed().isEmpty())
        name_->setFocus();
    else
        password_->setFocus();
    // The refusal stays readable; the countdown takes over at the next second.
    const bool waiting = gate_.secondsToWait() > 0;
    signInButton_->setEnabled(!waiting);
    if (waiting)
        countdown_->start();
}

// Called by the timer each second. At zero the button comes back and the timer stops, leaving the
// last message in place.
void SignInDialog::showWait() {
    const int seconds = gate_.secondsToWait();
    signInButton_->setEnabled(seconds == 0);
    if (seconds == 0) {
        countdown_->stop();
        return;
    }
    // %n is filled from seconds, in SignInGate's translation context, with its plural forms.
    message_->setText(SignInGate::tr(
        "Trop d'essais manqués : attendez %n seconde(s) avant le prochain essai.", nullptr, seconds));
    // QTimer::start restarts a running timer, so it is only called when the timer is stopped.
    if (!countdown_->isActive())
        countdown_->start();
}

bool signInOnOpening(store::Base& base, QWidget* parent) {
    // admit is called before the notice is read.
    const Admission admission = admit(base);
    // Opened, but the user must know before typing anything that it cannot be saved.
    if (!base.notice().isEmpty())
        widgets::prompter().warning(parent, QString(), base.notice());
    if (!admission.signInRequired)
        return true;
    SignInDialog signIn(base, SignInGate::shared(), parent);
    // False when the dialog is rejected, by "Annuler" or by closing it.
    return signIn.exec() == QDialog::Accepted;
}

} // namespace staff
