#pragma once

#include "store/table.h"
#include "widgets/prompter.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QToolButton;
class QHBoxLayout;

namespace store {
class ColumnsModel;
}

namespace widgets {

class FieldPanel;
class RecordGrid;
class TopBar;

// What most screens are: a grid of records with its search row and footer, one record in a field panel, and
// the steps that change them. The base owns the button bars, the modes, the new / modify / save / cancel /
// delete steps with their questions, and the refresh that keeps the focused record; a screen supplies its
// table, its questions and its own rules through the hooks below.
class EntryScreen : public QWidget {
    Q_OBJECT

public:
    // Browsing the grid; typing the key of a new or changed record (for screens whose key is typed);
    // editing its fields.
    enum class Mode { Browsing, KeyEntry, Editing };
    enum class Entry { None, New, Modify };

    ~EntryScreen() override;

    Mode mode() const { return mode_; }
    Entry entry() const { return entry_; }
    RecordGrid* grid() const { return grid_; }
    FieldPanel* panel() const { return panel_; }
    // The key of the focused record; null when there is none.
    QVariant currentKey() const;
    // Focuses the record with this key; false when the grid does not show it.
    bool select(const QVariant& key);

public slots:
    void startNew();
    void startModify();
    // Enter in the key field: the typed key is checked before the other fields open.
    void acceptKey();
    void save();
    void cancel();
    // Before the entry is left other than by "Enregistrer" or "Annuler": when something was typed, asks
    // whether to save it. False when the user stays in the entry (or the save failed).
    bool mayLeaveEntry();
    void deleteCurrent();
    // Shows the rows again, keeping the focus on `key` when it is still shown (the first row otherwise).
    void refresh(const QVariant& key = {});

protected:
    struct Look {
        QString heading;
        QString barColour = QStringLiteral("#111");
        bool panelAboveGrid = false;  // the panel over the grid rather than beside it
        bool titlesTheEntry = false;  // "Nouveau" / "Modification" over the panel during an entry
        bool keyTyped = false;        // a new or changed record starts with its key (KeyEntry)
        bool keyKeptOnModify = false; // ... but a changed one keeps its key: "Modifier" opens its fields
        bool focusSavedRecord = true; // after a save, the grid focuses the saved record (else its first row)
        QList<Prompter::Button> questionButtons{Prompter::Button::Ok, Prompter::Button::Cancel};
    };

    explicit EntryScreen(store::Base& base, QWidget* parent = nullptr);

    // Lays the screen out around `panel` (made by the screen from its table's description, its editors
    // placed) and shows the rows. Called once, at the end of the screen's constructor.
    void setUp(const Look& look, FieldPanel* panel);
    // A button of the screen's own, beside the base's; shown while browsing only.
    void addTopButton(QPushButton* button);
    void addBarButton(QPushButton* button);
    QWidget* keyEditor() const;
    // The key of the record being changed, as it was before the entry (null for a new one).
    const QVariant& entryKey() const { return entryKey_; }
    store::Base& base() const { return base_; }
    const store::TableDescription& description() const;

    // Binds the screen to its table: the grid shows the description's columns (searched as typed when
    // `searchPlaceholder` is given), and the hooks below read and write it unless the screen overrides them.
    // A screen that is not bound overrides the row hooks, write() and remove().
    void bindTable(const store::TableDescription& description, const QString& searchPlaceholder = {});
    store::Table* table() const { return table_.get(); }
    store::ColumnsModel* rowsModel() const { return model_; }

    // The rows: (re)read them into the grid's model, say the footer, find a key among them.
    virtual void reloadRows();
    virtual QString footerText() const { return {}; }
    virtual int rowOf(const QVariant& key) const;
    virtual QVariant keyAt(int row) const;
    virtual std::optional<store::Record> loadRecord(const QVariant& key) const;

    // The steps' own rules. beginEntry() prepares a new or changed record (false: it does not start);
    // checkKey() judges a typed key and may put it in its stored form; write() stores what the panel holds;
    // remove() deletes a record.
    virtual bool beginEntry(Entry entry) {
        Q_UNUSED(entry);
        return true;
    }
    virtual store::Problem checkKey(QString& key) {
        Q_UNUSED(key);
        return {};
    }
    virtual store::Problem write(const store::Record& record);
    virtual QString remove(const QVariant& key);
    virtual QString saveQuestion() const = 0;
    virtual QString deleteQuestion(const QVariant& key) const = 0;
    // The user declined the save question; the entry stays open.
    virtual void saveDeclined() {}
    virtual void deleted() {}
    virtual void modeChanged() {}
    // Something was typed since the entry opened.
    virtual bool hasChanges() const;

    void closeEvent(QCloseEvent* event) override;

private:
    void setMode(Mode mode, Entry entry);
    void openEntry(Entry entry);
    void showRecord(const QVariant& key);
    void dropEntry();
    bool storeEntry();

    store::Base& base_;
    std::unique_ptr<store::Table> table_; // when bound
    store::ColumnsModel* model_ = nullptr;
    store::Filter filter_; // what the search row holds
    Look look_;
    Mode mode_ = Mode::Browsing;
    Entry entry_ = Entry::None;
    QVariant entryKey_;          // the key of the record being changed, as it was
    store::Record entryStart_;   // what the panel held when the entry opened
    bool refreshPosted_ = false; // a refresh for changes made elsewhere is on its way

    RecordGrid* grid_ = nullptr;
    FieldPanel* panel_ = nullptr;
    QLabel* title_ = nullptr;
    TopBar* topBar_ = nullptr;
    QHBoxLayout* modeBar_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* modifyButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QList<QWidget*> browsingOnly_;
};

} // namespace widgets
