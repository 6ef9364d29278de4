/*
 * A dialog to enter, change, delete, list and print charges. setMode switches between browsing,
 * where the top bar and the list are live, and adding or modifying, where only the entry page is.
 * The entry record is built from the field panel plus the type combo box and the remark. A
 * snapshot taken once the entry is filled tells hasChanges whether anything was typed. store
 * checks and then writes the charge, and tell reports every problem at once. The period filter
 * sets the list condition and the label above the grid.
 */
#include "accounts/charge_screen.h"

#include "accounts/charge_types_dialog.h"
#include "reports/preview_dialog.h"
#include "store/columns.h"
#include "store/formats.h"
#include "widgets/date_field.h"
#include "widgets/field_panel.h"
#include "widgets/list_panel.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace accounts {

using widgets::prompter;
using Button = widgets::Prompter::Button;
namespace column = store::columns::Charge;

namespace {

QPushButton* button(const QString& text, const char* name) {
    auto* made = new QPushButton(text);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false); // Enter belongs to the fields
    return made;
}

} // namespace

ChargeScreen::ChargeScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                           QWidget* parent)
    : QDialog(parent), workspace_(workspace), languageCode_(languageCode), charges_(base), listing_(base) {
    setObjectName(QStringLiteral("charges"));
    setWindowTitle(tr("Saisie Des charges"));

    // The bar: leaving, the two entries, and deleting at its far end.
    QPushButton* quitButton = button(tr("Quitter"), "quit");
    QPushButton* newButton = button(tr("Nouveau"), "new");
    QPushButton* modifyButton = button(tr("Modifier"), "modify");
    auto* deleteButton = button(QString(), "delete");
    deleteButton->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteButton->setToolTip(tr("Supprimer la charge choisie"));
    // All four are kept together so that setMode can disable them as one during an entry.
    topButtons_ = {quitButton, newButton, modifyButton, deleteButton};
    auto* top = new widgets::TopBar(tr("Saisie Des charges"));
    for (QPushButton* widget : {quitButton, newButton, modifyButton})
        top->addButton(widget);
    top->addTrailing(deleteButton);

    // The entry: the number (given, never typed), the date, the type with the button to its list, the
    // amount and the remark, in the order Enter walks them.
    const store::TableDescription& table = chargeTable();
    // The panel handles only the date and the amount; the type and the remark are separate
    // widgets, which typed and store add to its record.
    fields_ = new widgets::FieldPanel(table, {QString(column::DAT_charg), QString(column::MONTANT)});
    fields_->setEnterOrder({}); // the screen walks its own order, through the drop-down
    number_ = new QLineEdit;
    number_->setObjectName(QString(column::NUM_CHA));
    // Never typed: newCharge fills it from nextNumber, modify from the key of the chosen row.
    widgets::setReadOnly(number_, true);
    number_->setMaximumWidth(120);
    type_ = new QComboBox;
    type_->setObjectName(QString(column::CHARGE));
    type_->setMinimumWidth(260);
    auto* typesButton = new QToolButton;
    typesButton->setObjectName(QStringLiteral("types"));
    typesButton->setText(QStringLiteral("…"));
    typesButton->setToolTip(tr("Liste des types de charge"));
    remark_ = new QPlainTextEdit;
    remark_->setObjectName(QString(column::OBS));
    remark_->setTabChangesFocus(true);
    remark_->setMaximumHeight(70);
    QWidget* date = fields_->editor(QString(column::DAT_charg));
    QWidget* amount = fields_->editor(QString(column::MONTANT));
    amount->setMaximumWidth(220);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(type_);
    typeRow->addWidget(typesButton);
    typeRow->addStretch(1);
    // A short field keeps to the side of its caption: in a row of its own with room after it (a field that
    // reads left to right would otherwise be aligned by its own direction, away from an Arabic caption).
    const auto row = [](QWidget* field) {
        auto* line = new QHBoxLayout;
        line->addWidget(field);
        line->addStretch(1);
        return line;
    };
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(tr("Numero de Charger")), 0, 0);
    form->addLayout(row(number_), 0, 1);
    form->addWidget(fields_->caption(QString(column::DAT_charg)), 1, 0);
    form->addLayout(row(date), 1, 1);
    auto* typeCaption = new QLabel(tr("Nom de Charger "));
    typeCaption->setBuddy(type_);
    form->addWidget(typeCaption, 2, 0);
    form->addLayout(typeRow, 2, 1);
    form->addWidget(fields_->caption(QString(column::MONTANT)), 3, 0);
    form->addLayout(row(amount), 3, 1);
    auto* remarkCaption = new QLabel(tr("Observation"));
    remarkCaption->setBuddy(remark_);
    form->addWidget(remarkCaption, 4, 0, Qt::AlignTop);
    form->addWidget(remark_, 4, 1);
    form->setColumnStretch(1, 1);
    fields_->setBody(form);
    // Only these three are watched, so Enter in the remark stays a new line. The cast assumes the
    // date editor is a DateField.
    for (QWidget* watched : {static_cast<QWidget*>(static_cast<widgets::DateField*>(date)->lineEdit()),
                             static_cast<QWidget*>(type_), amount})
        watched->installEventFilter(this);
    QPushButton* saveButton = button(tr("Enregistrer"), "save");
    QPushButton* cancelButton = button(tr("Annuler"), "cancel");
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(saveButton);
    entryButtons->addWidget(cancelButton);
    // Tab walks the entry in the order Enter does, then on to its buttons.
    QWidget::setTabOrder(date, type_);
    QWidget::setTabOrder(type_, typesButton);
    QWidget::setTabOrder(typesButton, amount);
    QWidget::setTabOrder(amount, remark_);
    entryPage_ = new QWidget;
    auto* entryLayout = new QVBoxLayout(entryPage_);
    entryLayout->addWidget(fields_, 1);
    entryLayout->addLayout(entryButtons);
    // The buttons belong to the page only now: Qt orders only the widgets of one window.
    QWidget::setTabOrder(remark_, saveButton);
    QWidget::setTabOrder(saveButton, cancelButton);

    // The list: its period, its print.
    from_ = new widgets::DateField(QStringLiteral("from"));
    to_ = new widgets::DateField(QStringLiteral("to"));
    QPushButton* filterButton = button(tr("Filter"), "filter");
    QPushButton* printButton = button(tr("Imprimer "), "print");
    QPushButton* clearButton = button(tr("Annuler"), "clearFilter");
    auto* listPage = new QWidget;
    auto* periodBar = new QHBoxLayout(listPage);
    periodBar->addWidget(new QLabel(tr("Du")));
    periodBar->addWidget(from_);
    periodBar->addWidget(new QLabel(tr("Au")));
    periodBar->addWidget(to_);
    periodBar->addWidget(filterButton);
    periodBar->addWidget(printButton);
    periodBar->addWidget(clearButton);
    periodBar->addStretch(1);
    // Capping the period bar to its hint keeps the tab widget short and leaves the height to the
    // grid.
    listPage->setMaximumHeight(listPage->sizeHint().height());

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabs"));
    // setMode and backToList switch tabs by these indexes, so the tabs must keep them.
    tabs_->insertTab(EntryTab, entryPage_, tr("Siaise Des Chargers"));
    tabs_->insertTab(ListTab, listPage, tr("Statistique"));
    tabs_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // The grid both tabs share, with the period it shows over it.
    period_ = new QLabel;
    period_->setObjectName(QStringLiteral("period"));
    period_->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    list_ = new widgets::ListPanel(listing_);
    list_->setFooter([](const store::Totals& totals) {
        // The count is padded to two digits: 7 shows as "07", 123 as "123".
        return tr("Nombre de charges : %1").arg(totals.count, 2, 10, QLatin1Char('0'));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(6, 0, 6, 6);
    content->addWidget(tabs_);
    content->addWidget(period_);
    content->addWidget(list_, 1);
    layout->addLayout(content, 1);

    connect(quitButton, &QPushButton::clicked, this, &ChargeScreen::reject);
    connect(newButton, &QPushButton::clicked, this, &ChargeScreen::newCharge);
    connect(modifyButton, &QPushButton::clicked, this, &ChargeScreen::modify);
    connect(deleteButton, &QPushButton::clicked, this, &ChargeScreen::removeCurrent);
    connect(saveButton, &QPushButton::clicked, this, &ChargeScreen::save);
    connect(cancelButton, &QPushButton::clicked, this, &ChargeScreen::cancel);
    connect(typesButton, &QToolButton::clicked, this, &ChargeScreen::editTypes);
    connect(filterButton, &QPushButton::clicked, this, &ChargeScreen::filter);
    connect(printButton, &QPushButton::clicked, this, &ChargeScreen::print);
    connect(clearButton, &QPushButton::clicked, this, &ChargeScreen::clearFilter);
    // Enter in the first date moves to the second; Enter in the second runs the filter.
    connect(from_, &widgets::DateField::returnPressed, to_, [this] { to_->lineEdit()->setFocus(); });
    connect(to_, &widgets::DateField::returnPressed, this, &ChargeScreen::filter);

    // Types are filled and browsing mode is set before the first refresh, so the list opens live
    // and the entry stays disabled.
    fillTypes();
    setMode(Mode::Browsing);
    showPeriod();
    list_->refresh();
    resize(980, 660);
}

ChargeScreen::~ChargeScreen() = default;

QVariant ChargeScreen::currentKey() const {
    return list_->currentKey();
}

QString ChargeScreen::periodShown() const {
    return period_->text();
}

QWidget* ChargeScreen::editorOf(const QString& field) const {
    if (field == column::CHARGE)
        return type_;
    if (field == column::OBS)
        return remark_;
    return fields_->editor(field);
}

void ChargeScreen::setMode(Mode mode) {
    mode_ = mode;
    // Adding and Modifying both count as entry: the top buttons, the list tab and the grid are
    // off, and the entry page is on and brought forward.
    const bool entry = mode != Mode::Browsing;
    for (QPushButton* widget : std::as_const(topButtons_))
        widget->setEnabled(!entry);
    entryPage_->setEnabled(entry);
    tabs_->setTabEnabled(ListTab, !entry);
    list_->setEnabled(!entry);
    if (entry)
        tabs_->setCurrentIndex(EntryTab);
}

void ChargeScreen::fillTypes() {
    // The shown type is kept across the reload. MatchFixedString compares case-insensitively, and
    // text no longer listed leaves the combo box blank.
    const QString chosen = type_->currentText();
    type_->clear();
    for (const ChargeType& type : charges_.types())
        type_->addItem(type.name);
    // A charge keeps the type it was given, even once the list no longer has it.
    if (!storedType_.isEmpty() && type_->findText(storedType_, Qt::MatchFixedString) < 0)
        type_->addItem(storedType_);
    type_->setCurrentIndex(chosen.isEmpty() ? -1 : type_->findText(chosen, Qt::MatchFixedString));
}

void ChargeScreen::showPeriod() {
    // The dates isolated, so that an Arabic sentence keeps each of them whole and in its place.
    const auto isolated = [](const QDate& day) {
        // The Unicode left-to-right isolate and pop directional isolate characters wrap each date.
        return QChar(0x2066) + store::formats::showDate(day) + QChar(0x2069);
    };
    // shownFrom_ is valid only after a filter succeeds; clearFilter invalidates it again.
    period_->setText(shownFrom_.isValid()
                         ? tr("Charges du %1 au %2").arg(isolated(shownFrom_), isolated(shownTo_))
                         : tr("Toutes les charges"));
}

store::Record ChargeScreen::typed() const {
    store::Record record = fields_->record();
    record.insert(QString(column::CHARGE), type_->currentText());
    record.insert(QString(column::OBS), remark_->toPlainText());
    return record;
}

bool ChargeScreen::hasChanges() const {
    // The snapshot is taken right after the entry is filled, so an entry opened and left untouched
    // has no changes.
    return mode_ != Mode::Browsing && typed() != entered_;
}

void ChargeScreen::clearEntry() {
    number_->clear();
    fields_->clear();
    storedType_.clear();
    type_->setCurrentIndex(-1);
    fillTypes();
    remark_->clear();
}

void ChargeScreen::newCharge() {
    if (mode_ != Mode::Browsing)
        return;
    // An invalid entryKey_ marks the entry as new, which cancel relies on to fall back to the
    // current row.
    entryKey_ = QVariant();
    clearEntry();
    number_->setText(Charges::shownNumber(charges_.nextNumber()));
    setMode(Mode::Adding);
    // The snapshot is taken after setMode, from the cleared entry with its number.
    entered_ = typed();
    fields_->focusField(QString(column::DAT_charg));
}

void ChargeScreen::modify() {
    if (mode_ != Mode::Browsing)
        return;
    const QVariant key = currentKey();
    const std::optional<store::Record> charge = charges_.load(key);
    // With no row chosen, the key loads nothing and the error is shown instead.
    if (!charge) {
        prompter().error(this, QString(), Charges::nothingToChange());
        return;
    }
    entryKey_ = key;
    clearEntry();
    number_->setText(Charges::shownNumber(key.toLongLong()));
    fields_->setRecord(*charge);
    // storedType_ is set before fillTypes, so a type since removed from the list is appended and
    // can be selected.
    storedType_ = charge->value(QString(column::CHARGE)).toString();
    fillTypes();
    type_->setCurrentIndex(type_->findText(storedType_, Qt::MatchFixedString));
    remark_->setPlainText(charge->value(QString(column::OBS)).toString());
    setMode(Mode::Modifying);
    entered_ = typed();
    fields_->focusField(QString(column::DAT_charg));
}

void ChargeScreen::tell(const store::Problem& problem) {
    QList<std::pair<QString, QString>> every = problem.all();
    if (every.isEmpty())
        return;
    // What concerns no one field first, then the fields in the order of the entry.
    const QStringList order{QString(column::DAT_charg), QString(column::CHARGE), QString(column::MONTANT),
                            QString(column::OBS)};
    const auto rank = [&order](const QString& field) {
        // Problems with no field rank -1 and come first, then those of the entry fields in order,
        // then any other field. stable_sort keeps the original order among equal ranks. Example:
        // an amount problem and a general one show as the general, then the amount.
        return field.isEmpty() ? -1 : int(order.contains(field) ? order.indexOf(field) : order.size());
    };
    std::stable_sort(every.begin(), every.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    QStringList lines;
    for (const auto& said : std::as_const(every))
        lines << said.second;
    prompter().warning(this, QString(), lines.join(QLatin1Char('\n')));
    // Focus goes to the first problem whose field has an editor: date and amount through the
    // panel, others through editorOf.
    for (const auto& said : std::as_const(every)) {
        if (said.first == column::DAT_charg || said.first == column::MONTANT) {
            fields_->focusField(said.first);
            break;
        }
        if (QWidget* editor = editorOf(said.first)) {
            editor->setFocus();
            break;
        }
    }
}

// Reading errors from the panel and the rules of check are gathered into one problem; only when it
// is empty is the charge written, and the write can add its own problem. `number` must not be
// null. It is set once a write is attempted, and the result is true only when no problem remains.
bool ChargeScreen::store(QVariant* number) {
    store::Problem problem;
    store::Record charge = fields_->record(&problem);
    charge.insert(QString(column::CHARGE), type_->currentText());
    charge.insert(QString(column::OBS), remark_->toPlainText());
    // Said all at once: what cannot be read as typed, and what the charge lacks.
    problem.add(charges_.check(charge));
    if (!problem) {
        if (mode_ == Mode::Modifying) {
            problem = charges_.update(entryKey_, charge);
            *number = entryKey_;
        } else {
            qint64 added = 0;
            problem = charges_.add(charge, &added);
            *number = added;
        }
    }
    if (problem) {
        tell(problem);
        return false;
    }
    return true;
}

bool ChargeScreen::save() {
    if (mode_ == Mode::Browsing)
        return false;
    QVariant number;
    if (!store(&number))
        return false;
    // The list comes back focused on the charge just saved.
    backToList(number);
    return true;
}

void ChargeScreen::cancel() {
    if (mode_ != Mode::Browsing)
        backToList(entryKey_.isValid() ? entryKey_ : currentKey());
}

void ChargeScreen::backToList(const QVariant& focus) {
    entryKey_ = QVariant();
    // The entry is cleared and the snapshot dropped before leaving, so hasChanges is false in
    // browsing.
    clearEntry();
    entered_.clear();
    setMode(Mode::Browsing);
    tabs_->setCurrentIndex(ListTab);
    list_->refresh(focus);
    list_->grid()->view()->setFocus();
}

void ChargeScreen::removeCurrent() {
    if (mode_ != Mode::Browsing)
        return;
    const QVariant key = currentKey();
    if (!key.isValid() || key.isNull()) {
        prompter().error(this, QString(), Charges::nothingToDelete());
        return;
    }
    if (prompter().question(this, QString(), Charges::deleteQuestion(), {Button::Ok, Button::Cancel}) !=
        Button::Ok)
        return;
    // The neighbour is taken before removal, because the chosen row is gone afterwards. The list
    // refreshes on it even when removal failed.
    const QVariant next = list_->neighbourKey();
    if (const store::Problem problem = charges_.remove(key))
        prompter().error(this, QString(), problem.message);
    list_->refresh(next);
    list_->grid()->view()->setFocus();
}

void ChargeScreen::filter() {
    const QDate from = from_->date();
    const QDate to = to_->date();
    // Both dates are needed; focus goes to the second when only the first is valid, otherwise to
    // the first.
    if (!from.isValid() || !to.isValid()) {
        prompter().warning(this, QString(), Charges::incompletePeriod());
        (from.isValid() ? to_ : from_)->lineEdit()->setFocus();
        return;
    }
    // A one-day period, where from equals to, passes.
    if (from > to) {
        prompter().warning(this, QString(), Charges::reversedPeriod());
        from_->lineEdit()->setFocus();
        return;
    }
    shownFrom_ = from;
    shownTo_ = to;
    list_->setCondition(listing_.period(from, to));
    showPeriod();
}

void ChargeScreen::clearFilter() {
    from_->clear();
    to_->clear();
    shownFrom_ = shownTo_ = QDate();
    list_->setCondition({});
    showPeriod();
}

void ChargeScreen::print() {
    // Without a filter both dates are invalid and are passed on as they are.
    const reports::Report report = charges_.printedList(shownFrom_, shownTo_, QDate::currentDate());
    reports::showPreview(workspace_, languageCode_, report, tr("Liste des charges"), this);
}

void ChargeScreen::editTypes() {
    // Made anew at each opening; runModal deletes it once closed.
    widgets::runModal(new ChargeTypesDialog(charges_, this));
    // The types are reloaded after the dialog closes, keeping the chosen type when it is still
    // listed.
    fillTypes();
}

void ChargeScreen::reject() {
    if (hasChanges()) {
        // Yes closes only if the charge stores, No closes without storing, and any other answer
        // keeps the screen open. Closing after Yes does not go back to the list.
        switch (prompter().askToSaveChanges(this)) {
        case Button::Yes: {
            QVariant number;
            if (!store(&number))
                return;
            break;
        }
        case Button::No:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

bool ChargeScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter walks the entry: date, type, amount, remark (where it begins a new line).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Return or Enter, with at most the keypad modifier, is taken; Shift+Return and
        // the like pass on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            auto* date = static_cast<widgets::DateField*>(fields_->editor(QString(column::DAT_charg)));
            if (watched == date->lineEdit()) {
                type_->setFocus();
                // Returning true consumes the key, so it reaches neither the field nor the dialog.
                return true;
            }
            if (watched == type_) {
                fields_->focusField(QString(column::MONTANT));
                return true;
            }
            if (watched == fields_->editor(QString(column::MONTANT))) {
                remark_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace accounts
