/*
 * A screen for browsing and editing one table: a grid of rows, a FieldPanel holding the current
 * record, and a bar of buttons. It is in one of three modes. Browsing enables the grid and
 * disables the panel; KeyEntry lets only the key be typed; Editing opens the other fields. entry_
 * says whether a new record or a change is under way. An entry goes startNew or startModify, then
 * beginEntry, then openEntry, which takes a snapshot for hasChanges; acceptKey moves from KeyEntry
 * to Editing, and save or storeEntry writes through table_ and returns to browsing on the saved
 * key. setUp must run before use, and bindTable supplies the table and model.
 */
#include "widgets/entry_screen.h"

#include "store/columns_model.h"
#include "widgets/field_panel.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace widgets {

EntryScreen::EntryScreen(store::Base& base, QWidget* parent) : QWidget(parent), base_(base) {
    quitButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    newButton_ = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("Nouveau"));
    saveButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Enregistrer"));
    modifyButton_ = new QPushButton(tr("Modifier"));
    cancelButton_ = new QPushButton(tr("Annuler"));
    deleteButton_ = new QToolButton;
    deleteButton_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteButton_->setToolTip(tr("Supprimer"));
    // Hidden during an entry, it keeps its place: the grid and the panel do not move sideways.
    QSizePolicy keepsPlace = deleteButton_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    deleteButton_->setSizePolicy(keepsPlace);
    quitButton_->setObjectName(QStringLiteral("quit"));
    newButton_->setObjectName(QStringLiteral("new"));
    saveButton_->setObjectName(QStringLiteral("save"));
    modifyButton_->setObjectName(QStringLiteral("modify"));
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    deleteButton_->setObjectName(QStringLiteral("delete"));
    // These buttons show only while browsing; setMode toggles them, and addTopButton and
    // addBarButton add to the list.
    browsingOnly_ = {quitButton_, newButton_, modifyButton_, deleteButton_};

    topBar_ = new TopBar;
    topBar_->addButton(quitButton_);
    topBar_->addButton(newButton_);
    topBar_->addButton(saveButton_);
    modeBar_ = new QHBoxLayout;
    modeBar_->addWidget(modifyButton_);
    modeBar_->addWidget(cancelButton_);

    grid_ = new RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));

    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton_, &QPushButton::clicked, this, &EntryScreen::startNew);
    connect(saveButton_, &QPushButton::clicked, this, &EntryScreen::save);
    connect(modifyButton_, &QPushButton::clicked, this, &EntryScreen::startModify);
    connect(cancelButton_, &QPushButton::clicked, this, &EntryScreen::cancel);
    connect(deleteButton_, &QToolButton::clicked, this, &EntryScreen::deleteCurrent);
    connect(grid_, &RecordGrid::currentRowChanged, this, [this](int current) {
        // The grid is disabled during an entry anyway; the mode test also keeps the panel from
        // being reloaded under an open entry.
        if (mode_ == Mode::Browsing)
            showRecord(current < 0 ? QVariant() : keyAt(current));
    });
    // These rows changed elsewhere (another screen, a check box of the grid): show it once the change is
    // over, not while the view that made it is still handling its click, and unless an entry is open.
    connect(&base_, &store::Base::changed, this, [this](const QString& table) {
        // Nothing happens before setUp, while a refresh is already queued, or for another table
        // (names compared ignoring case). Three changes from one click therefore give one refresh.
        if (!panel_ || refreshPosted_ || table.compare(description().table, Qt::CaseInsensitive) != 0)
            return;
        refreshPosted_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshPosted_ = false;
            // The mode is checked again when the timer fires, since an entry may have opened in
            // between.
            if (mode_ == Mode::Browsing)
                refresh(currentKey());
        });
    });
    // Escape abandons an entry; while browsing, a screen opened as a window of its own closes, as a dialog
    // would.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (mode_ != Mode::Browsing)
            mayLeaveEntry();
        else if (isWindow())
            close();
    });
}

EntryScreen::~EntryScreen() = default;

// Must be called once, before the screen is shown: panel_ and title_, created here, are used by
// setMode, description and the change handler.
void EntryScreen::setUp(const Look& look, FieldPanel* panel) {
    look_ = look;
    panel_ = panel;
    panel_->setObjectName(QStringLiteral("panel"));

    topBar_->setHeading(look.heading);
    topBar_->setColour(look.barColour);

    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("modeTitle"));
    title_->setStyleSheet(QStringLiteral("QLabel { font-size: 12pt; font-weight: bold; color: #1f4e79; }"));
    auto* bar = new QWidget;
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("QWidget { background: white; }"));
    modeBar_->addStretch();
    modeBar_->addWidget(title_);
    modeBar_->setContentsMargins(8, 3, 8, 3);
    bar->setLayout(modeBar_);

    auto* side = new QVBoxLayout;
    side->addWidget(deleteButton_);
    side->addStretch();
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(grid_, 1);
    gridRow->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(topBar_);
    layout->addWidget(bar);
    // The panel goes either above the grid or beside it, where the grid takes three parts of the
    // width to the panel's two and the panel keeps at least 420 pixels.
    if (look.panelAboveGrid) {
        auto* body = new QVBoxLayout;
        body->setContentsMargins(8, 4, 8, 6);
        body->addWidget(panel_);
        body->addLayout(gridRow, 1);
        layout->addLayout(body, 1);
    } else {
        auto* body = new QHBoxLayout;
        body->addLayout(gridRow, 3);
        panel_->setMinimumWidth(420);
        body->addWidget(panel_, 2);
        layout->addLayout(body, 1);
    }
    if (look.keyTyped) {
        // On screens where the key is typed, Enter in the key's line accepts the key.
        if (auto* key = qobject_cast<QLineEdit*>(keyEditor()))
            connect(key, &QLineEdit::returnPressed, this, &EntryScreen::acceptKey);
    }
    // The rows are loaded and the first selected; setMode then puts the screen into browsing with
    // its buttons shown.
    refresh();
    setMode(Mode::Browsing, Entry::None);
}

void EntryScreen::addTopButton(QPushButton* button) {
    topBar_->addButton(button);
    browsingOnly_ << button;
}

void EntryScreen::addBarButton(QPushButton* button) {
    // Inserted before Annuler, so the button sits among the mode buttons, left of the stretch and
    // the title added in setUp.
    modeBar_->insertWidget(modeBar_->indexOf(cancelButton_), button);
    browsingOnly_ << button;
}

void EntryScreen::bindTable(const store::TableDescription& description, const QString& searchPlaceholder) {
    // The screen owns table_; the model has this screen as its QObject parent. Both are set
    // together, which keyAt relies on.
    table_ = std::make_unique<store::Table>(base_, description);
    model_ = new store::ColumnsModel(description, this);
    grid_->setModel(model_);
    if (!searchPlaceholder.isEmpty()) {
        grid_->enableFilterRow(searchPlaceholder);
        connect(grid_, &RecordGrid::filterChanged, this, [this](const QMap<QString, QString>& typed) {
            // The typed texts become filter_; refresh keeps the current record if it still passes
            // the filter, otherwise moves to the first row.
            filter_ = table_->filter(typed);
            refresh(currentKey());
        });
    }
}

void EntryScreen::reloadRows() {
    if (table_)
        table_->listInto(*model_, filter_);
}

int EntryScreen::rowOf(const QVariant& key) const {
    // -1 when no table is bound or the key is not among the filtered rows.
    return table_ ? table_->position(key, filter_) : -1;
}

QVariant EntryScreen::keyAt(int row) const {
    return model_ ? model_->raw(row, table_->description().key) : QVariant();
}

std::optional<store::Record> EntryScreen::loadRecord(const QVariant& key) const {
    return table_ ? table_->load(key) : std::nullopt;
}

store::Problem EntryScreen::write(const store::Record& record) {
    if (!table_)
        return {};
    // A change updates the row stored under entryKey_, the key at the start of the entry, so a
    // record whose key was changed is still found.
    return entry_ == Entry::New ? table_->add(record) : table_->update(record, entryKey_);
}

QString EntryScreen::remove(const QVariant& key) {
    // An empty message means the row was removed.
    return table_ ? table_->remove(key).message : QString();
}

const store::TableDescription& EntryScreen::description() const {
    return panel_->description();
}

QWidget* EntryScreen::keyEditor() const {
    return panel_ ? panel_->editor(description().key) : nullptr;
}

QVariant EntryScreen::currentKey() const {
    const int row = grid_->currentRow();
    return row < 0 ? QVariant() : keyAt(row);
}

bool EntryScreen::select(const QVariant& key) {
    // A null key, or one not in the filtered rows, selects nothing.
    const int row = key.isNull() ? -1 : rowOf(key);
    if (row < 0)
        return false;
    grid_->setCurrentRow(row);
    // Success is read back from the grid rather than assumed.
    return grid_->currentRow() == row;
}

void EntryScreen::refresh(const QVariant& key) {
    reloadRows();
    grid_->setFooter(footerText());
    // If the key is no longer listed, for example after a delete, the first row is taken. With an
    // empty grid the current row stays -1 and the panel is emptied.
    if (!select(key))
        grid_->setCurrentRow(0);
    if (grid_->currentRow() < 0)
        showRecord({});
}

void EntryScreen::setMode(Mode mode, Entry entry) {
    mode_ = mode;
    entry_ = entry;
    const bool browsing = mode == Mode::Browsing;
    for (QWidget* button : std::as_const(browsingOnly_))
        button->setVisible(browsing);
    saveButton_->setVisible(!browsing);
    cancelButton_->setVisible(!browsing);
    title_->setText(!look_.titlesTheEntry    ? QString()
                    : entry == Entry::New    ? tr("Nouveau")
                    : entry == Entry::Modify ? tr("Modification")
                                             : QString());
    // Moving to another record during an entry would write the entry into the wrong one.
    grid_->setEnabled(browsing);
    panel_->setEnabled(!browsing);
    // The panel is made editable as a whole first; the key's own setting below must come after it
    // to override it. In KeyEntry, the panel is enabled but only the key can be typed.
    panel_->setEditable(mode == Mode::Editing);
    if (browsing) // back to the record's head (its number) after an entry that ended low in the panel
        panel_->verticalScrollBar()->setValue(0);
    if (keyEditor())
        panel_->setEditable(description().key, mode == Mode::KeyEntry);
    // Emitted last, once buttons, grid and panel all match the new mode.
    modeChanged();
}

void EntryScreen::showRecord(const QVariant& key) {
    // A record that can no longer be loaded, deleted elsewhere say, shows as empty.
    const store::Record record = key.isNull() ? store::Record() : loadRecord(key).value_or(store::Record());
    panel_->setRecord(record);
}

void EntryScreen::startNew() {
    if (mode_ != Mode::Browsing)
        return;
    // beginEntry may refuse, and then the screen stays in browsing.
    if (!beginEntry(Entry::New))
        return;
    // A null entryKey_ marks the entry as new.
    entryKey_ = QVariant();
    panel_->clear();
    openEntry(Entry::New);
}

void EntryScreen::startModify() {
    const QVariant key = currentKey();
    if (mode_ != Mode::Browsing || key.isNull())
        return;
    // The record is loaded before beginEntry, so a record that has gone starts no entry.
    const std::optional<store::Record> record = loadRecord(key);
    if (!record || !beginEntry(Entry::Modify))
        return;
    entryKey_ = key;
    panel_->setRecord(*record);
    openEntry(Entry::Modify);
}

// An entry starts with its key where the screen has the key typed, else with its first field.
void EntryScreen::openEntry(Entry entry) {
    // With keyTyped and keyKeptOnModify both true, a new record starts in KeyEntry while a change
    // starts in Editing with the key kept.
    const bool keyFirst = look_.keyTyped && !(entry == Entry::Modify && look_.keyKeptOnModify);
    setMode(keyFirst ? Mode::KeyEntry : Mode::Editing, entry);
    // The snapshot is taken after the panel is filled and the mode set, so hasChanges compares
    // against what the entry began with.
    entryStart_ = panel_->record();
    if (keyFirst)
        panel_->focusField(description().key);
    else
        panel_->focusFirst();
}

bool EntryScreen::hasChanges() const {
    return mode_ != Mode::Browsing && panel_->record() != entryStart_;
}

bool EntryScreen::mayLeaveEntry() {
    if (mode_ == Mode::Browsing)
        return true;
    if (!hasChanges()) {
        cancel();
        return true;
    }
    // Yes stores the entry and leaves only if storing succeeds; No drops it; any other answer
    // keeps the entry open.
    switch (prompter().askToSaveChanges(this)) {
    case Prompter::Button::Yes:
        return storeEntry();
    case Prompter::Button::No:
        cancel();
        return true;
    default:
        return false;
    }
}

void EntryScreen::acceptKey() {
    if (mode_ != Mode::KeyEntry)
        return;
    QString typed = panel_->value(description().key).toString().trimmed();
    // A refused key is told, put back (empty for a new record, the old key for a change) and
    // focused again, and the screen stays in KeyEntry.
    if (const store::Problem problem = checkKey(typed)) {
        prompter().information(this, QString(), problem.message);
        panel_->setValue(description().key, entry_ == Entry::New ? QVariant() : entryKey_);
        panel_->focusField(description().key);
        return;
    }
    // The trimmed key is written back, so spaces around it are never stored.
    panel_->setValue(description().key, typed);
    setMode(Mode::Editing, entry_);
    panel_->focusFirst();
}

void EntryScreen::save() {
    if (mode_ != Mode::Editing) // the key has not been accepted yet
        return;
    const QList<Prompter::Button>& buttons = look_.questionButtons;
    // The first of the look's buttons counts as yes; any other answer goes to saveDeclined and the
    // entry stays in Editing.
    if (prompter().question(this, QString(), saveQuestion(), buttons) != buttons.first()) {
        saveDeclined();
        return;
    }
    storeEntry();
}

bool EntryScreen::storeEntry() {
    if (mode_ != Mode::Editing) { // a key typed and not accepted yet: nothing can be stored
        // Reached from mayLeaveEntry with a key not yet accepted: the key is checked first, and
        // nothing is stored if it is refused.
        acceptKey();
        if (mode_ != Mode::Editing)
            return false;
    }
    store::Problem problem;
    // record reports fields it could not read. The table's check is then added so that all
    // problems are told together, and nothing is written while any remain.
    const store::Record record = panel_->record(&problem);
    // Every wrong field at once: a date that cannot be read is said with the others the table refuses.
    if (problem)
        problem.add(description().check(record));
    else
        problem = write(record);
    if (problem) {
        panel_->tell(problem, this);
        return false;
    }
    // The key is read from the saved record, so the grid returns to it even when the key was
    // changed.
    const QVariant saved = record.value(description().key);
    // Browsing is restored before refresh so that the grid's row change shows the saved record in
    // the panel.
    setMode(Mode::Browsing, Entry::None);
    refresh(saved);
    return true;
}

void EntryScreen::cancel() {
    dropEntry();
    // The panel is reloaded from the current row, discarding what was typed.
    showRecord(currentKey());
}

void EntryScreen::dropEntry() {
    if (mode_ != Mode::Browsing)
        setMode(Mode::Browsing, Entry::None);
}

void EntryScreen::deleteCurrent() {
    const QVariant key = currentKey();
    if (mode_ != Mode::Browsing || key.isNull())
        return;
    const QList<Prompter::Button>& buttons = look_.questionButtons;
    if (prompter().question(this, QString(), deleteQuestion(key), buttons) != buttons.first())
        return;
    if (const QString problem = remove(key); !problem.isEmpty()) {
        prompter().error(this, QString(), problem);
        // On failure the rows are reloaded and the same record stays selected.
        refresh(key);
        return;
    }
    deleted();
    // With no key given, refresh lands on the first row.
    refresh();
}

// Every close (Quitter, Escape, the frame, the main window taking the screen away) comes through here. A
// record being entered is saved, dropped or kept open as the user says.
void EntryScreen::closeEvent(QCloseEvent* event) {
    if (!mayLeaveEntry()) {
        // Ignoring the event keeps the window open with its entry.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace widgets
