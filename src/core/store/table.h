#pragma once

#include "store/base.h"
#include "store/column.h"
#include "store/columns.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace store {

// What a field holds, and so how it is typed, checked and stored.
enum class FieldKind {
    Capitals,       // text kept in capitals, whatever the case it was typed in
    Text,           // text kept as typed
    Whole,          // a whole number (qint64); `limit` is its number of digits
    Money,          // an amount in dinars and centimes, in a REAL column (computed in centimes)
    Dinars,         // an amount in whole dinars (qint64), in an INTEGER column: centimes are refused
    TenThousandths, // an amount of a currency column (qint64 ten-thousandths of a dinar)
    Date,           // a QDate; an invalid one is none
    DateText,       // a QDate that the table keeps as its text dd/MM/yyyy rather than as a date
    Flag,           // yes / no (bool)
    Choice,         // text picked from `choices` or typed
    Option,         // one of `choices` and nothing else, kept as its place among them (qint64 0, 1, …)
    Image,          // the bytes of a picture (QByteArray)
};

// One column of a table as a screen edits it.
struct Field {
    QString column;
    const char* label = nullptr; // French source text, translated in the description's context
    FieldKind kind = FieldKind::Text;
    int limit = 0;              // text: characters (0: the schema's length check); whole: digits
    bool zeroWhenEmpty = false; // a whole number the base keeps as 0 rather than none
    bool computed = false;      // shown, never typed: the screen's own rules fill it
    QStringList choices{};      // French source texts, translated in the description's context
    // A text typed through a mask, in QLineEdit's syntax ("000-00-00-00": a digit or a blank in each place);
    // it is stored as typed, without the blanks and dashes left over at its end.
    QString mask{};

    bool isText() const {
        return kind == FieldKind::Capitals || kind == FieldKind::Text || kind == FieldKind::Choice;
    }
};

// A row as screens and logic hand it around: column → value. Texts are QString, whole numbers qint64, amounts
// double, dates QDate, flags bool, images QByteArray; a missing or null value is an empty field. A date may
// also be given as typed (dd/MM/yyyy) or stored (yyyy-MM-dd) text.
using Record = QVariantMap;

// Why a record cannot be stored: the column to focus (empty when no one field is at fault) and the message.
// A check that finds several wrong fields says them all at once: the first here, the others in `more`.
struct Problem {
    QString column;
    QString message;
    QList<std::pair<QString, QString>> more{}; // (column, message) of the other wrong fields

    bool isEmpty() const { return message.isEmpty(); }
    explicit operator bool() const { return !message.isEmpty(); }
    static Problem of(QString message) { return {QString(), std::move(message)}; }

    // Takes `other` (and what it holds) in as well; a field already at fault is said once.
    void add(const Problem& other);
    // Every (column, message) it holds, the first one first.
    QList<std::pair<QString, QString>> all() const;
};

// A table as screens see it: its key, its fields in panel order (also the order Enter moves in), the
// columns of its grid. The schema stays the one place that says how long a text may be.
struct TableDescription {
    QString table;
    QString key;
    const char* context = "store::TableDescription"; // translation context of the labels and captions
    QList<Field> fields;
    QList<Column> grid; // their context is the description's

    const Field* field(const QString& column) const;
    QString label(const Field& field) const;
    // The grid's columns, captioned in the description's context.
    QList<Column> columns() const { return withContext(grid, context); }
    // The most characters a text field holds; the digits of a whole number; 0 for no limit.
    int limit(const Field& field) const;
    QStringList gridColumns() const;

    // The value as the base keeps it (capitals applied, dates ISO, empty as NULL), or the problem with it.
    QVariant stored(const Field& field, const QVariant& value, Problem* problem) const;
    // The value as a record holds it, from what the base keeps.
    QVariant loaded(const Field& field, const QVariant& stored) const;
    // The first field of `record` that cannot be stored as it is; the key is the caller's to check. A
    // column that is no field is a problem too.
    Problem check(const Record& record) const;
};

// Prepares `sql` on the open base, binds `values` in order and runs it; the query tells how it went. A query
// that is only stepped through once need not keep its rows for going back: only a grid's asks to be
// scrollable.
QSqlQuery runBound(const Base& base, const QString& sql, const QVariantList& values, bool scrollable = false);

// The names of the fields of a result of `sql`, as the program spells them on either engine: a server gives
// every unquoted name in lower case, so a name is spelled back as `sql` writes it (a column, an alias), or
// else as the schema spells a column of a table `sql` names (for "SELECT *"). A server's own rowid column,
// which "SELECT *" brings and SQLite's does not, is left out unless `sql` names it (an empty name).
QStringList fieldNames(const QSqlRecord& record, const QString& sql, const QSqlDriver* driver);
// The current row of `query` by field name, so spelled.
QVariantMap fieldsOf(const QSqlQuery& query);

// Text counted as SQLite counts it: characters, not UTF-16 units.
qsizetype characterCount(const QString& text);

// The generic reads and writes of a described table, each write one Transaction, every value bound.
class Table {
    Q_DECLARE_TR_FUNCTIONS(store::Table)

public:
    Table(Base& base, const TableDescription& description) : base_(base), description_(description) {}

    const TableDescription& description() const { return description_; }

    bool exists(const QVariant& key) const;
    std::optional<Record> load(const QVariant& key) const;
    // Adds the record (its key and every field; a field not in it is stored empty).
    Problem add(const Record& record);
    // Changes the fields present in `record` of the row whose key is `originalKey` (the record's own key when
    // null); a key in the record different from it renames the row.
    Problem update(const Record& record, const QVariant& originalKey = {});
    Problem remove(const QVariant& key);

    // The same, inside a caller's transaction that also writes other tables.
    Problem insert(Transaction& write, const Record& record);
    Problem change(Transaction& write, const Record& record, const QVariant& originalKey = {});
    Problem erase(Transaction& write, const QVariant& key);

    // The grid: its columns for the rows the filter keeps, by key; how many there are; where a row stands
    // among them (-1 when the filter leaves it out), found by key rather than by reading the rows before it.
    QSqlQuery list(const Filter& filter = {}) const;
    // The same rows, shown by a grid's model.
    void listInto(QSqlQueryModel& model, const Filter& filter = {}) const;
    int count(const Filter& filter = {}) const;
    int position(const QVariant& key, const Filter& filter = {}) const;
    Filter filter(const QMap<QString, QString>& typed) const {
        return containsFilter(description_.columns(), typed);
    }

private:
    QSqlQuery run(const QString& sql, const QVariantList& values, bool scrollable = false) const {
        return runBound(base_, sql, values, scrollable);
    }

    Base& base_;
    const TableDescription& description_;
};

} // namespace store
