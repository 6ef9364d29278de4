/*
 * Builds the users dialog: a table of users beside a form that either fills in a new user or edits
 * the selected one. creating_ tells which: startNew sets it and clears the form; showSelected
 * clears it and loads the selected user, with the name read only. save checks that both password
 * fields match, then either adds through Users::add or writes the role, active state and password
 * one at a time; refresh then reloads the table and reselects the saved name. The dialog opens on
 * a new user when there is none yet.
 */
#include "staff/users_dialog.h"

#include "widgets/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace staff {

UsersDialog::UsersDialog(store::Base& base, QWidget* parent) : QDialog(parent), base_(base), users_(base) {
    setObjectName(QStringLiteral("usersDialog"));
    setWindowTitle(tr("Utilisateurs"));
    auto* columns = new QHBoxLayout(this);

    table_ = new QTableWidget(0, 3);
    table_->setObjectName(QStringLiteral("users"));
    table_->setHorizontalHeaderLabels({tr("Nom"), tr("Rôle"), tr("Actif")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->setMinimumWidth(360);
    columns->addWidget(table_, 1);

    auto* side = new QVBoxLayout;
    auto* form = new QFormLayout;
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("name"));
    name_->setMaxLength(30);
    role_ = new QComboBox;
    role_->setObjectName(QStringLiteral("role"));
    // The role's data holds the Role as an int; index 0 is Manager and 1 is Agent, which startNew
    // relies on.
    role_->addItem(Users::roleName(Role::Manager), int(Role::Manager));
    role_->addItem(Users::roleName(Role::Agent), int(Role::Agent));
    active_ = new QCheckBox(tr("Peut se connecter"));
    active_->setObjectName(QStringLiteral("active"));
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    confirmation_ = new QLineEdit;
    confirmation_->setObjectName(QStringLiteral("confirmation"));
    confirmation_->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Nom"), name_);
    form->addRow(tr("Rôle"), role_);
    form->addRow(tr("Actif"), active_);
    form->addRow(tr("Mot de passe"), password_);
    form->addRow(tr("Confirmation"), confirmation_);
    side->addLayout(form);
    auto* hint = new QLabel(tr("Laissez le mot de passe vide pour garder celui de l'utilisateur."));
    hint->setWordWrap(true);
    side->addWidget(hint);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* newButton = new QPushButton(tr("Nouveau"));
    newButton->setObjectName(QStringLiteral("new"));
    saveButton_ = new QPushButton(tr("Enregistrer"));
    saveButton_->setObjectName(QStringLiteral("save"));
    auto* close = new QPushButton(tr("Fermer"));
    close->setObjectName(QStringLiteral("close"));
    for (QPushButton* button : {newButton, saveButton_, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    side->addLayout(buttons);
    columns->addLayout(side);

    connect(newButton, &QPushButton::clicked, this, &UsersDialog::startNew);
    connect(saveButton_, &QPushButton::clicked, this, &UsersDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &UsersDialog::showSelected);
    // Enter moves down the form; on the confirmation it saves.
    connect(name_, &QLineEdit::returnPressed, role_, [this] { role_->setFocus(); });
    role_->installEventFilter(this); // the role and the check box take Enter as the line edits do
    active_->installEventFilter(this);
    connect(password_, &QLineEdit::returnPressed, confirmation_, [this] { confirmation_->setFocus(); });
    // Enter on the confirmation saves; the connection drops save's result.
    connect(confirmation_, &QLineEdit::returnPressed, this, &UsersDialog::save);
    resize(760, 360);
    refresh();
    // With no user yet, the form starts ready for the first one, whose role startNew sets to
    // Manager.
    if (table_->rowCount() == 0)
        startNew();
}

bool UsersDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == role_ || watched == active_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Enter moves on: the keypad modifier is allowed, and any other modifier lets
        // the key through to the widget.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            (watched == role_ ? static_cast<QWidget*>(active_) : password_)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UsersDialog::refresh(const QString& select) {
    // Blocked while the rows are rebuilt, so itemSelectionChanged cannot run showSelected on a
    // half-filled table; showSelected is called by hand below.
    const QSignalBlocker quiet(table_);
    table_->setRowCount(0);
    int selectedRow = -1;
    for (const User& user : users_.list()) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0, new QTableWidgetItem(user.name));
        table_->setItem(row, 1, new QTableWidgetItem(Users::roleName(user.role)));
        table_->setItem(row, 2, new QTableWidgetItem(user.active ? tr("Oui") : tr("Non")));
        // The match ignores case: "ADMIN" selects the row "admin".
        if (user.name.compare(select, Qt::CaseInsensitive) == 0)
            selectedRow = row;
    }
    // With no match, as with an empty select, nothing is selected and the form keeps what it
    // holds.
    if (selectedRow >= 0) {
        table_->selectRow(selectedRow);
        showSelected();
    }
}

void UsersDialog::startNew() {
    creating_ = true;
    // Clearing the selection therefore cannot reach showSelected.
    const QSignalBlocker quiet(table_);
    table_->clearSelection();
    name_->clear();
    name_->setReadOnly(false);
    // The first user is the agency's manager.
    role_->setCurrentIndex(table_->rowCount() == 0 ? 0 : 1);
    active_->setChecked(true);
    password_->clear();
    confirmation_->clear();
    name_->setFocus();
}

void UsersDialog::showSelected() {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty())
        return;
    // Looked up by the name in column 0 of the selected row; a name not found leaves the form and
    // creating_ as they were.
    const std::optional<User> user = users_.find(table_->item(selected.first()->row(), 0)->text());
    if (!user)
        return;
    creating_ = false;
    name_->setText(user->name);
    // The name identifies the user being edited, so it cannot be changed for an existing one.
    name_->setReadOnly(true);
    role_->setCurrentIndex(role_->findData(int(user->role)));
    active_->setChecked(user->active);
    password_->clear();
    confirmation_->clear();
}

bool UsersDialog::save() {
    // Warns, focuses the field at fault and returns false, so each check below can end save in one
    // line.
    const auto refuse = [this](const QString& message, QWidget* field) {
        widgets::prompter().warning(this, QString(), message);
        field->setFocus();
        return false;
    };
    // Checked first, for a new user and for an edit alike; two empty fields pass.
    if (password_->text() != confirmation_->text())
        return refuse(tr("Les deux mots de passe ne sont pas les mêmes."), confirmation_);
    const Role role = Role(role_->currentData().toInt());
    const QString name = name_->text().trimmed();
    if (creating_) {
        if (const QString problem = users_.add({name, role, active_->isChecked()}, password_->text());
            !problem.isEmpty())
            return refuse(problem, name.isEmpty() || password_->text().size() >= Users::minimumPasswordLength
                                       ? static_cast<QWidget*>(name_)
                                       : password_);
    } else {
        // Read again from the store, so the changes below are compared with the stored user and
        // not with the form.
        const std::optional<User> user = users_.find(name);
        if (!user)
            return refuse(tr("L'utilisateur %1 n'existe pas.").arg(name), table_);
        // What may be refused is tried first, so that a refusal leaves the user as he was.
        if (const QString problem =
                password_->text().isEmpty() ? QString() : Users::passwordProblem(password_->text());
            !problem.isEmpty())
            return refuse(problem, password_);
        // Only what differs is written, so a save with nothing changed writes nothing and still
        // refreshes.
        if (user->role != role) {
            if (const QString problem = users_.setRole(name, role); !problem.isEmpty())
                return refuse(problem, role_);
        }
        if (user->active != active_->isChecked()) {
            if (const QString problem = users_.setActive(name, active_->isChecked()); !problem.isEmpty())
                return refuse(problem, active_);
        }
        // An empty password field keeps the current password.
        if (!password_->text().isEmpty()) {
            if (const QString problem = users_.setPassword(name, password_->text()); !problem.isEmpty())
                return refuse(problem, password_);
        }
    }
    // Reselecting the trimmed name also runs showSelected, which clears creating_ after an add.
    refresh(name);
    return true;
}

} // namespace staff
