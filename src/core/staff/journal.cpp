/*
 * Reads a base's change journal for the journal screen. JournalList supplies the grid's columns,
 * filters, pages and counts as SQL over the journal table, aliased j. JournalEntry rebuilds one
 * change, with its before and after values held as JSON objects. Filters become WHERE text whose
 * values are bound in the order of their placeholders. Lists, pages, positions and entries all
 * order the rows newest first, by time and then by number.
 */
#include "staff/journal.h"

#include "store/dialect.h"
#include "store/schema.h"
#include "store/table.h"

#include <QJsonDocument>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace staff {

namespace {

// Makes an SQL string literal for the translated texts written into queries: l'agence becomes
// 'l''agence'.
QString quoted(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', u"''"_s) + u'\'';
}

QString textOf(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined())
        return {};
    // A JSON number is a double. A whole value prints as an integer (42.0 gives "42"); any other
    // prints with up to 15 significant digits (2.5 gives "2.5").
    if (value.isDouble()) {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        return double(whole) == number ? QString::number(whole) : QString::number(number, 'g', 15);
    }
    return value.toString();
}

// Stored codes: 1 is Changed and 2 is Removed; 0 and any other value read as Added.
store::Operation operationOf(int value) {
    return value == 1   ? store::Operation::Changed
           : value == 2 ? store::Operation::Removed
                        : store::Operation::Added;
}

// A null column gives an empty object, and so does text that is not a JSON object.
QJsonObject objectOf(const QVariant& json) {
    return json.isNull() ? QJsonObject() : QJsonDocument::fromJson(json.toString().toUtf8()).object();
}

// Reads the columns by position, so it must follow the order of entryFields.
JournalEntry entryOf(const QSqlQuery& query) {
    JournalEntry entry;
    entry.number = query.value(0).toLongLong();
    entry.when = query.value(1).toString();
    entry.who = query.value(2).toString();
    entry.table = query.value(3).toString();
    entry.key = query.value(4).toString();
    entry.operation = operationOf(query.value(5).toInt());
    entry.before = objectOf(query.value(6));
    entry.after = objectOf(query.value(7));
    return entry;
}

const QString entryFields = u"SELECT num, quand, qui, tabl, cle, operation, avant, apres FROM journal j"_s;

// The list's columns as the grid shows them (the time as dd/MM/yyyy HH:mm:ss, the operation named), each
// under its field.
QString listFields(const QList<store::Column>& columns) {
    // j.num comes first, so each row carries its journal number, the key that position looks up.
    QString select = u"SELECT j.num AS num"_s;
    for (const store::Column& column : columns)
        select += u", "_s + column.sql() + u" AS "_s + column.field;
    return select;
}

} // namespace

QList<JournalEntry::Line> JournalEntry::lines() const {
    QList<Line> result;
    QStringList order;
    for (const store::schema::Column& column : store::schema::columns(table))
        order << column.name;
    // A column the schema does not know (a table of an older program) comes after the known ones.
    for (const QString& column : before.keys() + after.keys()) {
        if (!order.contains(column, Qt::CaseInsensitive))
            order << column;
    }
    for (const QString& column : std::as_const(order)) {
        // Columns missing from both objects are skipped, so a line exists only for what the change
        // recorded.
        if (!before.contains(column) && !after.contains(column))
            continue;
        result.append({column, textOf(before.value(column)), textOf(after.value(column))});
    }
    return result;
}

QString JournalList::operationName(store::Operation operation) {
    switch (operation) {
    case store::Operation::Added:
        return tr("Ajout");
    case store::Operation::Changed:
        return tr("Modification");
    case store::Operation::Removed:
        return tr("Suppression");
    }
    return {};
}

// The time is cut from its stored ISO text by position: year 1-4, month 6-7, day 9-10, and the
// time from character 12 on.
QList<store::Column> JournalList::columns() const {
    // The time as dd/MM/yyyy HH:mm:ss, the operation in the interface language.
    const QString when =
        u"substr(j.quand, 9, 2) || '/' || substr(j.quand, 6, 2) || '/' || substr(j.quand, 1, 4) || ' ' || "
        u"substr(j.quand, 12)"_s;
    // For 0, 1 and 2 these codes agree with operationOf; the names are translated each time the
    // columns are built.
    const QString operation = u"CASE j.operation WHEN 0 THEN %1 WHEN 1 THEN %2 ELSE %3 END"_s.arg(
        quoted(operationName(store::Operation::Added)), quoted(operationName(store::Operation::Changed)),
        quoted(operationName(store::Operation::Removed)));
    static const char* const context = "staff::JournalList";
    return {
        {u"quand"_s, QT_TRANSLATE_NOOP("staff::JournalList", "Date et heure"), store::Shown::Text, when,
         context},
        // A change made with nobody signed in shows as in print.
        {u"qui"_s, QT_TRANSLATE_NOOP("staff::JournalList", "Utilisateur"), store::Shown::Text,
         u"coalesce(j.qui, %1)"_s.arg(quoted(nobody())), context},
        {u"tabl"_s, QT_TRANSLATE_NOOP("staff::JournalList", "Table"), store::Shown::Text, u"j.tabl"_s,
         context},
        {u"cle"_s, QT_TRANSLATE_NOOP("staff::JournalList", "Clé"), store::Shown::Text, u"j.cle"_s, context},
        {u"operation"_s, QT_TRANSLATE_NOOP("staff::JournalList", "Opération"), store::Shown::Text, operation,
         context},
    };
}

// Each condition adds its values in the order of its placeholders, and the conditions are joined
// with AND, so an empty filter matches every row. The dates bound the days from their first second
// to their last, compared as ISO text.
store::Filter JournalList::filterOf(const JournalFilter& filter) const {
    QStringList conditions;
    store::Filter result;
    if (filter.from.isValid()) {
        conditions << u"j.quand >= ?"_s;
        result.values << filter.from.toString(Qt::ISODate) + u"T00:00:00"_s;
    }
    if (filter.to.isValid()) {
        conditions << u"j.quand <= ?"_s;
        result.values << filter.to.toString(Qt::ISODate) + u"T23:59:59"_s;
    }
    // Choosing nobody() selects the changes made with no one signed in, the same rows that
    // coalesce shows under that name.
    if (filter.user == nobody()) {
        conditions << u"j.qui IS NULL"_s;
    } else if (!filter.user.trimmed().isEmpty()) {
        conditions << u"j.qui = ?"_s;
        result.values << filter.user.trimmed();
    }
    if (!filter.table.isEmpty()) {
        conditions << u"j.tabl = ?"_s;
        result.values << filter.table;
    }
    if (const QString key = filter.key.trimmed(); !key.isEmpty()) {
        // The key itself, or the first part of a key of several parts; what is typed is never a pattern.
        QString prefix = key + u" · "_s;
        // The backslash is escaped first, so the escapes added for % and _ are not doubled.
        // Example: key 12 matches 12 itself, and 12 · 3 through the prefix "12 · %".
        prefix.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
        conditions << u"(j.cle = ? OR %1)"_s.arg(store::dialect::like(base_.engine(), u"j.cle"_s));
        result.values << key << prefix + u'%';
    }
    result.where = conditions.join(u" AND "_s);
    return result;
}

// The whole filtered list, newest first; the number breaks ties between equal times.
QSqlQuery JournalList::rows(const store::Filter& filter) const {
    return store::runBound(base_,
                           listFields(columns()) + u" FROM journal j"_s + filter.whereClause() +
                               u" ORDER BY j.quand DESC, j.num DESC"_s,
                           filter.values, true);
}

// Only offset and limit place the page. fromEnd reverses the order, so the list's last rows come
// first. limit and offset are bound after the filter's values to follow the placeholders.
QSqlQuery JournalList::page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                            const store::Anchor& anchor) const {
    Q_UNUSED(count);
    Q_UNUSED(anchor);
    return store::runBound(
        base_,
        listFields(columns()) + u" FROM journal j"_s + filter.whereClause() +
            (fromEnd ? u" ORDER BY j.quand, j.num"_s : u" ORDER BY j.quand DESC, j.num DESC"_s) +
            u" LIMIT ? OFFSET ?"_s,
        filter.values + QVariantList{limit, offset});
}

// Gives -1 when the row is missing or falls outside the filter. Otherwise the position is the
// number of newer rows in list order: for two rows with the same time numbered 5 and 7, row 7 is
// at 0 and row 5 at 1.
std::optional<int> JournalList::position(const QVariant& key, const store::Filter& filter, int count) const {
    Q_UNUSED(count);
    QSqlQuery self =
        store::runBound(base_, u"SELECT j.quand FROM journal j WHERE j.num = ?"_s + filter.andClause(),
                        QVariantList{key} + filter.values);
    if (!self.next())
        return -1;
    // The rows before it are the newer ones: counted along the index, never read one by one.
    QSqlQuery newer = store::runBound(
        base_,
        u"SELECT count(*) FROM journal j WHERE (j.quand > ? OR (j.quand = ? AND j.num > ?))"_s +
            filter.andClause(),
        QVariantList{self.value(0), self.value(0), key} + filter.values);
    return newer.next() ? newer.value(0).toInt() : -1;
}

// Only the count is filled in the totals.
store::Totals JournalList::totals(const store::Filter& filter) const {
    QSqlQuery query =
        store::runBound(base_, u"SELECT count(*) FROM journal j"_s + filter.whereClause(), filter.values);
    store::Totals totals;
    if (query.next())
        totals.count = query.value(0).toInt();
    return totals;
}

// Looks up one change by its number, or nullopt when none has it.
std::optional<JournalEntry> JournalList::entry(qint64 number) const {
    QSqlQuery query = store::runBound(base_, entryFields + u" WHERE num = ?"_s, {number});
    if (!query.next())
        return std::nullopt;
    return entryOf(query);
}

// Gives the newest `limit` changes that match the filter, each with its full before and after
// values.
QList<JournalEntry> JournalList::entries(const JournalFilter& filter, int limit) const {
    const store::Filter condition = filterOf(filter);
    QSqlQuery query = store::runBound(
        base_, entryFields + condition.whereClause() + u" ORDER BY j.quand DESC, j.num DESC LIMIT ?"_s,
        condition.values + QVariantList{limit});
    QList<JournalEntry> result;
    while (query.next())
        result << entryOf(query);
    return result;
}

// Gives every user name, sorted, or an empty list when the query fails.
QStringList JournalList::signers() const {
    QStringList names;
    QSqlQuery query(base_.database());
    query.setForwardOnly(true);
    if (query.exec(u"SELECT nom FROM utilisateur ORDER BY nom"_s)) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

} // namespace staff
