/*
 * Asks for a period and an optional vehicle, then previews the list of contracts that
 * ContractLists builds for them. The vehicle box starts with "all vehicles", whose data is empty,
 * followed by one entry per vehicle carrying its registration as data; chosenVehicle() returns
 * that data, and an empty string means the whole fleet. print() checks each date, then the period
 * through ContractLists::periodProblem(), then builds the report. Each failure is told and the
 * focus returns to the field to correct. Enter walks from one field to the next through
 * returnPressed connections and the event filter, and on a button it clicks that button.
 */
#include "contracts/contract_lists_dialog.h"

#include "widgets/bidi.h"

#include "fleet/expenses.h"
#include "reports/preview_dialog.h"
#include "widgets/date_field.h"
#include "widgets/prompter.h"
#include "widgets/title_strip.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace contracts {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// A label or registration in the other script keeps its own order inside the line.
} // namespace

ContractListsDialog::ContractListsDialog(const store::Workspace& workspace, store::Base& base,
                                         const QString& languageCode, QWidget* parent)
    : QDialog(parent), workspace_(workspace), languageCode_(languageCode), lists_(base) {
    setObjectName(QStringLiteral("contractLists"));
    const QString title = tr("Véhicule statistiqes");
    setWindowTitle(title);

    from_ = new widgets::DateField(QStringLiteral("from"));
    to_ = new widgets::DateField(QStringLiteral("to"));
    // The whole fleet first; two vehicles of the same model are told apart by their registration.
    vehicle_ = new QComboBox;
    vehicle_->setObjectName(QStringLiteral("vehicle"));
    vehicle_->setMinimumWidth(320);
    vehicle_->addItem(tr("Tous les véhicules"), QString());
    for (const fleet::VehicleChoice& choice : fleet::Expenses(base).vehicles())
        vehicle_->addItem(choice.mode.isEmpty() ? widgets::isolated(choice.mate)
                                                : widgets::isolated(choice.mode) + QStringLiteral("  —  ") +
                                                      widgets::isolated(choice.mate),
                          choice.mate);
    // Watched so that Enter on the box moves on to "Imprimer" instead of reaching the dialog.
    vehicle_->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(tr("Du"), from_);
    form->addRow(tr("Au"), to_);
    form->addRow(tr("Véhicule "), vehicle_);

    print_ = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("Imprimer "));
    print_->setObjectName(QStringLiteral("print"));
    cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Annuler"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    // Enter walks the fields; on a button it presses that button, never another one.
    for (QPushButton* button : {print_, cancel_}) {
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(widgets::titleStrip(title));
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Enter in either date moves on to the next field, in the same order as the tab order set
    // below.
    connect(from_, &widgets::DateField::returnPressed, this, [this] { to_->lineEdit()->setFocus(); });
    connect(to_, &widgets::DateField::returnPressed, this, [this] { vehicle_->setFocus(); });
    connect(print_, &QPushButton::clicked, this, &ContractListsDialog::print);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(from_->lineEdit(), to_->lineEdit());
    setTabOrder(to_->lineEdit(), vehicle_);
    setTabOrder(vehicle_, print_);
    setTabOrder(print_, cancel_);
    from_->lineEdit()->setFocus();
}

QString ContractListsDialog::chosenVehicle() const {
    return vehicle_->currentData().toString();
}

void ContractListsDialog::chooseVehicle(const QString& mate) {
    // An unknown registration gives -1 from findData(), and qMax turns it into 0, "all vehicles".
    vehicle_->setCurrentIndex(qMax(0, vehicle_->findData(mate)));
}

void ContractListsDialog::print() {
    for (widgets::DateField* field : {from_, to_}) {
        // The message quotes the text exactly as displayed, so the user sees what was refused.
        if (field->isAcceptable())
            continue;
        prompter().warning(this, QString(),
                           tr("« %1 » : %2 n'est pas une date valide (jj/mm/aaaa).")
                               .arg(field == from_ ? tr("Du") : tr("Au"), field->lineEdit()->displayText()));
        field->lineEdit()->setFocus();
        return;
    }
    const QString mate = chosenVehicle();
    const QDate from = from_->date();
    const QDate to = to_->date();
    // The period is judged knowing whether a single vehicle was chosen, so the same dates can pass
    // or fail depending on the vehicle box.
    if (const QString problem = ContractLists::periodProblem(from, to, !mate.isEmpty()); !problem.isEmpty()) {
        // A start after the end is a warning; any other problem is shown as a question with only
        // Ok.
        if (problem == ContractLists::startAfterEnd())
            prompter().warning(this, ContractLists::messageTitle(), problem);
        else
            prompter().question(this, ContractLists::messageTitle(), problem, {Button::Ok});
        // Back to the day still missing; to the start of a period the wrong way round.
        (from.isValid() && !to.isValid() ? to_ : from_)->lineEdit()->setFocus();
        return;
    }
    QString problem;
    // When no report can be built, printed() returns nothing and writes the reason into problem.
    const std::optional<reports::Report> report =
        lists_.printed(from, to, mate, QDate::currentDate(), &problem);
    if (!report) {
        prompter().error(this, QString(), problem);
        return;
    }
    // A single vehicle's registration is added to the preview's title.
    const QString title = mate.isEmpty() ? tr("Liste des contrats")
                                         : QStringLiteral("%1 %2").arg(tr("Liste des contrats"), mate);
    // The language is picked from the report's own template name rather than taken from
    // languageCode_ alone.
    reports::showPreview(workspace_,
                         ContractLists::templateLanguage(workspace_, languageCode_, report->templateName),
                         *report, title, this);
}

bool ContractListsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad's Enter are caught.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == vehicle_) {
                print_->setFocus();
                return true;
            }
            if (watched == print_ || watched == cancel_) {
                // Only print_ and cancel_ reach this line, so the cast holds. The click happens
                // here because neither button is auto-default.
                static_cast<QPushButton*>(watched)->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace contracts
