#pragma once

#include "store/column.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <optional>

class QSqlQueryModel;

namespace store {

// What a list's footer says: how many rows the filter keeps and, for each summed column, their sum in
// centimes (whole numbers: in units).
struct Totals {
    int count = 0;
    QMap<QString, qint64> sums;
};

// The totals of a filter, and where one row stands among its rows (as Listing::position() tells it).
struct Standing {
    Totals totals;
    std::optional<int> position;
};

// A row whose place in the filtered list is known: pages near it can be read from it, by key.
struct Anchor {
    QVariant key;
    int row = -1;
    bool isValid() const { return row >= 0; }
};

// A list as a list screen shows it: its columns, its rows for a filter (read as the grid scrolls), the
// totals of its footer, where a row stands among them, and how what is typed and a period filter them. Each
// list of the program says these once, in core; every screen over it is made from them.
class Listing {
public:
    virtual ~Listing() = default;

    virtual QList<Column> columns() const = 0;
    // The field that names a row: the focus is kept on it across refreshes.
    virtual QString keyField() const = 0;
    // The rows the filter keeps, in the list's order, with every column and any field the screen reads
    // (a colour's condition, say). Scrollable, for a grid's model.
    virtual QSqlQuery rows(const Filter& filter) const = 0;
    // The same rows, shown by a grid's model.
    void rowsInto(QSqlQueryModel& model, const Filter& filter) const;
    virtual Totals totals(const Filter& filter) const = 0;
    // Where the row with this key stands among the `count` filtered rows, -1 when the filter leaves it out;
    // nothing when the list cannot tell without reading the rows before it (the screen then reads them: a
    // short list).
    virtual std::optional<int> position(const QVariant& key, const Filter& filter, int count) const {
        Q_UNUSED(key);
        Q_UNUSED(filter);
        Q_UNUSED(count);
        return std::nullopt;
    }
    // Both at once, for a refresh that keeps its focus on `key` (none: position -1). A list that can count
    // both in one reading says so here.
    virtual Standing standing(const QVariant& key, const Filter& filter) const;
    // A long list reads only the rows on screen: `limit` rows from `offset`, counted from the first row, or
    // from the last when `fromEnd` (then in reverse order), so that the end of a long list is as quick to
    // reach as its start; `count` is how many rows the filter keeps, for the list to read a few matches
    // another way than many, and `anchor` a row the list may read from when it is nearer than both ends.
    // Lists that answer true here give page() and position(); the others are read from the start as the
    // grid scrolls.
    virtual bool readsByPage() const { return false; }
    virtual QSqlQuery page(const Filter& filter, int offset, int limit, bool fromEnd, int count,
                           const Anchor& anchor) const {
        Q_UNUSED(anchor);
        Q_UNUSED(filter);
        Q_UNUSED(offset);
        Q_UNUSED(limit);
        Q_UNUSED(fromEnd);
        Q_UNUSED(count);
        return QSqlQuery();
    }
    // What is typed over the columns (field → text), searched as the grid shows it.
    virtual Filter filter(const QMap<QString, QString>& typed) const {
        return containsFilter(columns(), typed);
    }
    // The rows of a period, both days included, for a list with a period bar; no filter otherwise.
    virtual Filter period(const QDate& from, const QDate& to) const {
        Q_UNUSED(from);
        Q_UNUSED(to);
        return {};
    }
};

// The rows whose ISO date `dateColumn` lies between two days, both included; an invalid day leaves that end
// open.
Filter periodOf(const QString& dateColumn, const QDate& from, const QDate& to);

class Base;

// Where the row (`date`, `rowid`) stands among the `count` rows that `from` (" FROM …") keeps under
// `filter`, in a list ordered by `dateColumn` then `rowidColumn`, rows without a date first. Counted from the
// nearer end, which is most often the newest: each part a range of the date's index, never the rows before
// it read one by one. -1 when a count fails.
int positionByDate(const Base& base, const QString& from, const QString& dateColumn,
                   const QString& rowidColumn, const QVariant& date, const QVariant& rowid,
                   const Filter& filter, int count);

} // namespace store
