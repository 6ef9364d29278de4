/*
 * Serves a grid a list whose length is known up front, reading rows only in pages of pageRows as
 * they are asked for. reset stores the filter, count and anchor and drops every cached page. find
 * maps a row to its page and reads a missing page through listing_.page, from whichever end of the
 * list is nearer. It keeps at most keptPages pages and evicts the one used longest ago. raw and
 * rowAt both go through find.
 */
#include "store/window_model.h"

#include <QSqlRecord>

#include <algorithm>

namespace store {

namespace {

// Pages kept: a screen and a half of scrolling either way costs nothing more.
constexpr int keptPages = 24;

} // namespace

WindowModel::WindowModel(const Listing& listing, QObject* parent)
    : ColumnsModel(listing.columns(), parent), listing_(listing) {}

// The anchor is kept only when its row falls inside the new count, so a stale focus never reaches
// a page query; a negative count becomes 0.
void WindowModel::reset(const Filter& filter, int count, const Anchor& anchor) {
    beginResetModel();
    filter_ = filter;
    count_ = qMax(0, count);
    anchor_ = anchor.row < count_ ? anchor : Anchor();
    pages_.clear();
    recent_.clear();
    endResetModel();
}

int WindowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

bool WindowModel::canFetchMore(const QModelIndex& parent) const {
    Q_UNUSED(parent);
    // Every row is already counted by rowCount, so there is never more to fetch.
    return false;
}

const QVariantMap* WindowModel::find(int row) const {
    if (row < 0 || row >= count_)
        return nullptr;
    // Example with count 1000 and row 990: page 7, first 896, size 104, no rows after it, so it is
    // read from the end at offset 0 and reversed.
    const int number = row / pageRows;
    auto page = pages_.find(number);
    if (page == pages_.end()) {
        const int first = number * pageRows;
        const int size = qMin(pageRows, count_ - first);
        // From whichever end is nearer: the rows before the page are never read, nor those after it.
        const bool fromEnd = first > count_ - (first + size);
        QSqlQuery query =
            listing_.page(filter_, fromEnd ? count_ - (first + size) : first, size, fromEnd, count_, anchor_);
        QList<QVariantMap> rows;
        rows.reserve(size);
        while (query.next())
            rows << fieldsOf(query);
        rowsRead_ += rows.size();
        if (fromEnd)
            std::reverse(rows.begin(), rows.end());
        // Evicts the least recently used page before inserting, so at most keptPages pages are
        // held.
        if (recent_.size() >= keptPages)
            pages_.remove(recent_.takeFirst());
        page = pages_.insert(number, rows);
    } else {
        recent_.removeOne(number);
    }
    recent_ << number;
    const int at = row - number * pageRows;
    // A query that returns fewer rows than expected leaves a short page, and rows past its end
    // give nullptr. raw and rowAt use the pointer at once, before another find can change pages_.
    return at < page->size() ? &page->at(at) : nullptr;
}

QVariant WindowModel::raw(int row, const QString& field) const {
    const QVariantMap* values = find(row);
    return values ? values->value(field) : QVariant();
}

QVariantMap WindowModel::rowAt(int row) const {
    const QVariantMap* values = find(row);
    return values ? *values : QVariantMap();
}

} // namespace store
