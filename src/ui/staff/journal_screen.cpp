/*
 * Builds the journal screen: a filter bar of two dates, a user choice, a table choice and a key
 * field above a paged list of changes, with the focused change's columns beside it. Every filter
 * edit rebuilds a condition through JournalList::filterOf and hands it to the ListPanel, which
 * reads the list again. A change of the list's current row redraws the detail grid through
 * showFocused. The base's changed signal refreshes the list on its current key, so new journal
 * rows appear while the screen is open. Printing builds a JournalReport from the same filter() and
 * opens a preview, or warns with the reason it was refused.
 */
#include "staff/journal_screen.h"

#include "widgets/bidi.h"

#include "reports/preview_dialog.h"
#include "staff/journal_report.h"
#include "store/schema.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace staff {

using widgets::prompter;

namespace {

// A value of either script keeps its own order, whatever the direction around it.
QStandardItem* cell(const QString& text, const QColor& background = {}) {
    // Read only, so the detail grid never edits a journal line; the tooltip carries the text as
    // given, the cell its isolated form.
    auto* item = new QStandardItem(widgets::isolated(text));
    item->setEditable(false);
    item->setToolTip(text);
    // A default QColor is invalid, so callers that pass none keep the view's own background.
    if (background.isValid())
        item->setBackground(background);
    return item;
}

} // namespace

// listing_ is built from base_ in the initializer list; it is declared after base_, so it exists
// before the body uses it for the signer list and the ListPanel.
JournalScreen::JournalScreen(const store::Workspace& workspace, store::Base& base,
                             const QString& languageCode, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode), listing_(base) {
    setObjectName(QStringLiteral("journal"));
    setWindowTitle(tr("Journal des modifications"));

    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    auto* printButton = new QPushButton(tr("Imprimer"));
    printButton->setObjectName(QStringLiteral("print"));
    auto* top = new widgets::TopBar(tr("Journal des modifications"));
    top->addButton(quitButton);
    top->addButton(printButton);

    // The filter: the day itself at opening, then whoever, whatever table, any key.
    from_ = new widgets::DateField(QStringLiteral("from"), QDate::currentDate());
    to_ = new widgets::DateField(QStringLiteral("to"), QDate::currentDate());
    user_ = new QComboBox;
    user_->setObjectName(QStringLiteral("user"));
    // filter() reads each item's data, not its text: an empty string for "(tous)",
    // JournalList::nobody() for "(personne)", and the name itself for each signer.
    user_->addItem(tr("(tous)"), QString());
    user_->addItem(tr("(personne)"), JournalList::nobody());
    // Signers are read once, here; the choice is not filled again when the base changes.
    for (const QString& name : listing_.signers())
        user_->addItem(name, name);
    user_->setMinimumWidth(150);
    table_ = new QComboBox;
    table_->setObjectName(QStringLiteral("table"));
    // An empty string for "(toutes)", and each schema table's name as its own data.
    table_->addItem(tr("(toutes)"), QString());
    for (const QString& name : store::schema::tableNames())
        table_->addItem(name, name);
    table_->setMinimumWidth(170);
    key_ = new QLineEdit;
    key_->setObjectName(QStringLiteral("key"));
    key_->setClearButtonEnabled(true);
    key_->setMinimumWidth(180);
    auto* filterBar = new QHBoxLayout;
    // Each label is made its field's buddy, so a mnemonic in the translated caption focuses that
    // field.
    const auto captioned = [filterBar](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text);
        label->setBuddy(buddy);
        filterBar->addWidget(label);
        filterBar->addWidget(buddy);
    };
    captioned(tr("Du"), from_);
    captioned(tr("Au"), to_);
    filterBar->addSpacing(8);
    captioned(tr("Utilisateur"), user_);
    captioned(tr("Table"), table_);
    captioned(tr("Clé"), key_);
    filterBar->addStretch(1);

    // The list, newest first, read a page at a time.
    list_ = new widgets::ListPanel(listing_);
    // The footer receives the totals the panel holds for its current condition; only the count is
    // shown.
    list_->setFooter(
        [](const store::Totals& totals) { return tr("Nombre de modifications : %1").arg(totals.count); });

    // The focused change, column by column.
    change_ = new QLabel;
    change_->setObjectName(QStringLiteral("change"));
    change_->setStyleSheet(QStringLiteral("QLabel { color: maroon; font-weight: bold; }"));
    change_->setWordWrap(true);
    // The model is owned by the screen and emptied row by row in showFocused, never replaced, so
    // the grid keeps its header labels.
    lines_ = new QStandardItemModel(0, 3, this);
    lines_->setHorizontalHeaderLabels({tr("Colonne"), tr("Avant"), tr("Après")});
    lineGrid_ = new widgets::RecordGrid;
    lineGrid_->setObjectName(QStringLiteral("detail"));
    lineGrid_->setModel(lines_);
    // ClickFocus keeps the detail grid out of the Tab chain, so Tab moves between the filter and
    // the list.
    lineGrid_->view()->setFocusPolicy(Qt::ClickFocus);
    // The column's name as wide as it needs, before and after sharing the rest.
    QHeaderView* header = lineGrid_->view()->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    auto* detail = new QVBoxLayout;
    detail->addWidget(change_);
    detail->addWidget(lineGrid_, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(detail, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(6, 0, 6, 6);
    content->addLayout(filterBar);
    content->addLayout(body, 1);
    layout->addLayout(content, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(printButton, &QPushButton::clicked, this, &JournalScreen::print);
    const auto dateChanged = [this] {
        // A day half typed filters nothing yet.
        if (from_->isAcceptable() && to_->isAcceptable())
            applyFilter();
    };
    connect(from_, &widgets::DateField::dateChanged, this, dateChanged);
    connect(to_, &widgets::DateField::dateChanged, this, dateChanged);
    connect(user_, &QComboBox::currentIndexChanged, this, &JournalScreen::applyFilter);
    connect(table_, &QComboBox::currentIndexChanged, this, &JournalScreen::applyFilter);
    connect(key_, &QLineEdit::textChanged, this, &JournalScreen::applyFilter);
    // Enter walks the filter, then goes down to the list.
    connect(from_, &widgets::DateField::returnPressed, this, [this] { to_->lineEdit()->setFocus(); });
    connect(to_, &widgets::DateField::returnPressed, user_, [this] { user_->setFocus(); });
    connect(key_, &QLineEdit::returnPressed, this, [this] { list_->grid()->view()->setFocus(); });
    // Combo boxes have no returnPressed signal, so Enter on these two is caught in eventFilter to
    // carry the walk on.
    for (QComboBox* choice : {user_, table_})
        choice->installEventFilter(this);
    connect(list_, &widgets::ListPanel::currentChanged, this, &JournalScreen::showFocused);
    // Every write adds to the journal: what is listed follows.
    connect(&base_, &store::Base::changed, this, [this] { list_->refresh(list_->currentKey()); });

    // The first read, with today on both sides; the fields were filled before the connections, so
    // no signal has read the list yet.
    applyFilter();
}

JournalScreen::~JournalScreen() = default;

// The user and table come from the item data, so the translated labels never reach the condition;
// an empty string means no choice.
JournalFilter JournalScreen::filter() const {
    return {from_->date(), to_->date(), user_->currentData().toString(), table_->currentData().toString(),
            key_->text()};
}

// The condition is rebuilt whole on every call, so each keystroke in the key field reads the list
// again.
void JournalScreen::applyFilter() {
    list_->setCondition(listing_.filterOf(filter()));
}

// The grid is emptied first, so every return below leaves no lines of the previous change.
void JournalScreen::showFocused() {
    lines_->removeRows(0, lines_->rowCount());
    const QVariant key = list_->currentKey();
    const std::optional<JournalEntry> entry =
        key.isValid() && !key.isNull() ? listing_.entry(key.toLongLong()) : std::nullopt;
    if (!entry) {
        change_->clear();
        return;
    }
    // The pattern "%1 de %2 · %3": the operation's name, then the table and the key, isolated like
    // the cells.
    change_->setText(tr("%1 de %2 · %3")
                         .arg(JournalList::operationName(entry->operation), widgets::isolated(entry->table),
                              widgets::isolated(entry->key)));
    // What went is on red, what came on green: a changed value shows at a glance.
    const QColor gone(0xfd, 0xe2, 0xe2);
    const QColor come(0xe0, 0xf4, 0xe0);
    for (const JournalEntry::Line& line : entry->lines()) {
        // Example: before "A" and after "B" colours both cells; before empty and after "B" colours
        // only the after cell; equal values colour neither.
        const bool changed = line.before != line.after;
        lines_->appendRow({cell(line.column),
                           cell(line.before, changed && !line.before.isEmpty() ? gone : QColor()),
                           cell(line.after, changed && !line.after.isEmpty() ? come : QColor())});
    }
}

// The report is built from the same filter() the list uses and dated today; when none comes back,
// problem holds the reason shown.
void JournalScreen::print() {
    QString problem;
    const std::optional<reports::Report> report =
        JournalReport(base_).printed(filter(), QDate::currentDate(), &problem);
    if (!report) {
        prompter().warning(this, tr("Message"), problem);
        // Focus returns to the first field of the filter, so the period can be narrowed.
        from_->lineEdit()->setFocus();
        return;
    }
    reports::showPreview(workspace_, languageCode_, *report, tr("Journal des modifications"), this);
}

// Only the two combo boxes are watched. Enter, main or keypad, moves user to table to key, and
// returning true keeps the combo box from handling the key itself.
bool JournalScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == user_) {
                table_->setFocus();
                return true;
            }
            if (watched == table_) {
                key_->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace staff
