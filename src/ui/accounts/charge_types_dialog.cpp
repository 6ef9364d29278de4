#include "accounts/charge_types_dialog.h"

#include "widgets/prompter.h"
#include "widgets/record_grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace accounts {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// What a row holds besides the name shown: the type's rowid (none for a row not stored yet) and its name as
// stored, to undo a change the list refuses.
constexpr int keyRole = Qt::UserRole + 1;
constexpr int storedRole = Qt::UserRole + 2;

} // namespace

ChargeTypesDialog::ChargeTypesDialog(Charges& charges, QWidget* parent) : QDialog(parent), charges_(charges) {
    setObjectName(QStringLiteral("chargeTypes"));
    setWindowTitle(tr("Liste Charge "));

    model_ = new QStandardItemModel(0, 1, this);
    grid_ = new widgets::RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->view()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);

    const auto button = [](const QString& text, const char* name) {
        auto* made = new QPushButton(text);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false); // Enter belongs to the grid's editor
        return made;
    };
    QPushButton* addButton = button(tr("Ajouter"), "addType");
    QPushButton* removeButton = button(tr("Supprimer"), "removeType");
    QPushButton* closeButton = button(tr("Fermer"), "close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(addButton, &QPushButton::clicked, this, &ChargeTypesDialog::addRow);
    connect(removeButton, &QPushButton::clicked, this, &ChargeTypesDialog::removeCurrent);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(model_, &QStandardItemModel::itemChanged, this, &ChargeTypesDialog::commit);
    // A new row left by Escape, nothing typed, is no type: it goes once its editor has closed.
    connect(grid_->view()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        QMetaObject::invokeMethod(this, &ChargeTypesDialog::dropEmptyRows, Qt::QueuedConnection);
    });

    load();
    resize(420, 460);
}

void ChargeTypesDialog::load() {
    model_->clear();
    model_->setHorizontalHeaderLabels({chargeTypeTable().columns().first().title()});
    for (const ChargeType& type : charges_.types()) {
        auto* item = new QStandardItem(type.name);
        item->setData(type.key, keyRole);
        item->setData(type.name, storedRole);
        model_->appendRow(item);
    }
    grid_->view()->horizontalHeader()->setStretchLastSection(true);
    grid_->setCurrentRow(model_->rowCount() > 0 ? 0 : -1);
    showCount();
}

void ChargeTypesDialog::showCount() {
    grid_->setFooter(tr("Nombre : %1").arg(model_->rowCount(), 2, 10, QLatin1Char('0')));
}

void ChargeTypesDialog::addRow() {
    auto* item = new QStandardItem;
    model_->appendRow(item);
    showCount();
    grid_->setCurrentRow(item->row());
    grid_->view()->edit(item->index());
}

void ChargeTypesDialog::dropEmptyRows() {
    for (int row = model_->rowCount() - 1; row >= 0; --row) {
        const QStandardItem* item = model_->item(row);
        // A new row still being typed into stays.
        if (!item->data(keyRole).isValid() && item->text().trimmed().isEmpty() &&
            !grid_->view()->indexWidget(item->index()))
            model_->removeRow(row);
    }
    showCount();
}

void ChargeTypesDialog::commit(QStandardItem* item) {
    // The message box a refusal shows takes the focus from the editor, which would hand its text in again;
    // and what the list writes back into a row is no typing.
    if (committing_)
        return;
    committing_ = true;
    const QVariant key = item->data(keyRole);
    const QString name = item->text().trimmed();
    qint64 stored = key.isValid() ? key.toLongLong() : -1;
    store::Problem problem;
    if (!key.isValid()) {
        // A new row left empty is no type: it goes once its editor has closed (dropEmptyRows).
        if (!name.isEmpty())
            problem = charges_.addType(name, &stored);
    } else if (name != item->data(storedRole).toString()) {
        problem = charges_.renameType(stored, name);
    }
    if (problem)
        prompter().warning(this, QString(), problem.message);
    committing_ = false;
    if (!key.isValid() && name.isEmpty())
        return;
    // The row shown as the list keeps it (stored, undone, or dropped) once the editor has let go of it; the
    // other rows, one being typed say, stay as they are.
    const QPersistentModelIndex row(item->index());
    const QString shown = problem ? item->data(storedRole).toString() : name;
    const bool drop = problem && !key.isValid();
    QMetaObject::invokeMethod(
        this,
        [this, row, shown, stored, drop] {
            if (!row.isValid())
                return;
            committing_ = true;
            if (drop) {
                model_->removeRow(row.row());
            } else {
                QStandardItem* kept = model_->itemFromIndex(row);
                kept->setData(stored, keyRole);
                kept->setData(shown, storedRole);
                kept->setText(shown);
            }
            committing_ = false;
            showCount();
        },
        Qt::QueuedConnection);
}

void ChargeTypesDialog::removeCurrent() {
    const int row = grid_->currentRow();
    QStandardItem* item = row >= 0 ? model_->item(row) : nullptr;
    if (!item) {
        prompter().error(this, QString(), tr("Aucun type de charge n'est choisi."));
        return;
    }
    const QVariant key = item->data(keyRole);
    if (!key.isValid()) { // typed but never stored
        load();
        return;
    }
    if (prompter().question(this, QString(), Charges::deleteTypeQuestion(item->text()),
                            {Button::Ok, Button::Cancel}) != Button::Ok)
        return;
    if (const store::Problem problem = charges_.removeType(key.toLongLong()))
        prompter().error(this, QString(), problem.message);
    load();
}

void ChargeTypesDialog::done(int result) {
    // A name still in its editor is handed in before the list closes.
    if (QWidget* focus = QApplication::focusWidget(); focus && grid_->view()->viewport()->isAncestorOf(focus))
        grid_->view()->setFocus();
    QDialog::done(result);
}

} // namespace accounts
