/*
 * Shows a listing in a grid over a model chosen at construction, and keeps three filters: what the
 * search row types, a condition of the screen's own, and the optional period. combine() joins them
 * into filter_. Each change to one of them recombines and then calls refresh(), so combine() must
 * run first, since refresh() reads filter_ as it stands. refresh() asks the listing where the
 * focused key stands and refills the model. A page-reading WindowModel is reset around that
 * position; any other model is filled whole, and rowOf() finds the key's row when no position is
 * known.
 */
#include "widgets/list_panel.h"

#include "store/columns_model.h"
#include "store/window_model.h"
#include "widgets/date_field.h"
#include "widgets/record_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace widgets {

// With no model given, a listing read by page gets a WindowModel and any other a plain
// ColumnsModel over its columns.
ListPanel::ListPanel(const store::Listing& listing, store::ColumnsModel* model, QWidget* parent)
    : QWidget(parent), listing_(listing),
      model_(model                   ? model
             : listing.readsByPage() ? new store::WindowModel(listing)
                                     : new store::ColumnsModel(listing.columns())) {
    // The panel becomes the model's parent whether it was given or made, so the model is deleted
    // with the panel.
    model_->setParent(this);
    grid_ = new RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    connect(grid_, &RecordGrid::currentRowChanged, this, &ListPanel::currentChanged);
}

void ListPanel::enableSearch(const QString& placeholder) {
    grid_->enableFilterRow(placeholder);
    // UniqueConnection: calling enableSearch twice keeps one connection, so one typed change is
    // not filtered and refreshed twice.
    connect(grid_, &RecordGrid::filterChanged, this, &ListPanel::filterTyped, Qt::UniqueConnection);
}

void ListPanel::enablePeriod(const QDate& from, const QDate& to) {
    // A second call keeps the first bar and its dates; the new dates are ignored.
    if (periodBar_)
        return;
    periodBar_ = new QWidget;
    periodBar_->setObjectName(QStringLiteral("period"));
    from_ = new DateField;
    from_->setObjectName(QStringLiteral("periodFrom"));
    to_ = new DateField;
    to_->setObjectName(QStringLiteral("periodTo"));
    from_->setDate(from);
    to_->setDate(to);
    auto* bar = new QHBoxLayout(periodBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(tr("Du")));
    bar->addWidget(from_);
    bar->addWidget(new QLabel(tr("Au")));
    bar->addWidget(to_);
    bar->addStretch(1);
    // Index 0 puts the bar above the grid in the constructor's vertical layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, periodBar_);
    const auto changed = [this] {
        // A day half typed filters nothing yet.
        if (from_->isAcceptable() && to_->isAcceptable()) {
            combine();
            refresh(currentKey());
        }
    };
    connect(from_, &DateField::dateChanged, this, changed);
    connect(to_, &DateField::dateChanged, this, changed);
    connect(from_, &DateField::returnPressed, to_, [this] { to_->lineEdit()->setFocus(); });
    // Joins the period to filter_ at once; the rows are not read again here, only on the next
    // refresh.
    combine();
}

void ListPanel::filterTyped(const QMap<QString, QString>& typed) {
    typed_ = listing_.filter(typed);
    combine();
    refresh(currentKey());
}

void ListPanel::setCondition(const store::Filter& condition) {
    condition_ = condition;
    combine();
    refresh(currentKey());
}

void ListPanel::combine() {
    filter_ = store::both(typed_, condition_);
    if (periodBar_)
        filter_ = store::both(filter_, listing_.period(from_->date(), to_->date()));
}

QVariant ListPanel::currentKey() const {
    const int row = grid_->currentRow();
    return row < 0 ? QVariant() : model_->raw(row, listing_.keyField());
}

QVariantMap ListPanel::currentRow() const {
    return model_->rowAt(grid_->currentRow());
}

QVariant ListPanel::neighbourKey() const {
    const int row = grid_->currentRow();
    const QVariant next = model_->raw(row + 1, listing_.keyField());
    // On the last row, row + 1 gives no valid key, so the key of the row before is taken instead.
    return next.isValid() && !next.isNull() ? next : model_->raw(row - 1, listing_.keyField());
}

int ListPanel::rowOf(const QVariant& key, const std::optional<int>& position) const {
    if (key.isNull() || !key.isValid())
        return -1;
    if (position)
        return *position;
    // A listing that cannot tell: the rows read so far, then the rest as needed.
    const QString field = listing_.keyField();
    // The loop ends only when the key is found or the model can fetch no more, returning -1 then.
    for (int row = 0;; ++row) {
        if (row >= model_->rowCount()) {
            if (!model_->canFetchMore())
                return -1;
            model_->fetchMore();
        }
        // Checked again because a fetch may not have brought the row count past `row`.
        if (row < model_->rowCount() && model_->raw(row, field) == key)
            return row;
    }
}

void ListPanel::refresh(const QVariant& key) {
    // The standing gives the totals for the footer and, when the listing can tell, the key's
    // position.
    const store::Standing standing = listing_.standing(key, filter_);
    totals_ = standing.totals;
    if (auto* window = qobject_cast<store::WindowModel*>(model_))
        window->reset(filter_, standing.totals.count, {key, standing.position.value_or(-1)});
    else
        listing_.rowsInto(*model_, filter_);
    if (footer_)
        grid_->setFooter(footer_(standing.totals));
    const int row = rowOf(key, standing.position);
    // Blocked so that setCurrentRow emits no row change; currentChanged is emitted once below,
    // even when the row stays the same.
    const QSignalBlocker quiet(grid_);
    // A key that is not listed, or a null one, focuses the first row.
    grid_->setCurrentRow(row >= 0 ? row : 0);
    emit currentChanged();
}

} // namespace widgets
