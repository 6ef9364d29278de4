/*
 * Turns records (column → value maps) into bound SQL statements for a described table, and turns
 * the rows that come back into records. TableDescription converts each field's value to what the
 * base keeps with stored and back with loaded, and check runs stored over a whole record to gather
 * every problem before anything is written. Table builds its SELECT, INSERT, UPDATE and DELETE
 * text from the description's table and key names and sends it through runBound, which prepares
 * the statement and binds the values in order. Writes inside a caller's Transaction mark the table
 * as touched, while add, update and remove each run in a transaction of their own. fieldNames
 * gives back the spellings that a PostgreSQL server lowers, keeping them per statement text.
 */
#include "store/table.h"

#include "store/folding.h"
#include "store/formats.h"
#include "store/money.h"
#include "store/schema.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>
#include <cmath>

namespace store {

namespace {

// Gives the helpers below a tr() in the same translation context as TableDescription, so their
// messages are translated alongside the labels.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(store::TableDescription)
};

// A null that still carries its type, rather than an invalid QVariant, so each empty value is
// bound as a NULL of the column's kind.
QVariant nullOf(QMetaType::Type type) {
    return QVariant(QMetaType(type));
}

// Dates and date-times are taken as they are. Text is read as ISO first and then in the shown
// format. Empty text gives an invalid date with `unreadable` left false, so an empty field means
// no date rather than an error.
QDate dateFrom(const QVariant& value, bool* unreadable) {
    *unreadable = false;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDate date = formats::fromIso(text);
    if (!date.isValid())
        date = formats::readDate(text);
    *unreadable = !date.isValid();
    return date;
}

// Stops at 10^18, the largest power of ten a qint64 holds; asking for more digits still gives
// 10^18. Example: 3 digits give 1000.
qint64 powerOfTen(int digits) {
    qint64 result = 1;
    for (int i = 0; i < digits && i < 18; ++i)
        result *= 10;
    return result;
}

// One and two are spelled out as words; any other count is written as a number.
QString digitsMessage(const QString& label, int digits) {
    if (digits == 1)
        return Tr::tr("« %1 » : un chiffre au plus.").arg(label);
    if (digits == 2)
        return Tr::tr("« %1 » : deux chiffres au plus.").arg(label);
    return Tr::tr("« %1 » : %2 chiffres au plus.").arg(label).arg(digits);
}

} // namespace

// toUcs4 joins each surrogate pair into one code point, so a character outside the BMP counts as 1
// here where QString::size counts 2.
qsizetype characterCount(const QString& text) {
    return text.toUcs4().size();
}

// Matches names in any case. The pointer points into `fields` and is null when no field has that
// column.
const Field* TableDescription::field(const QString& column) const {
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) {
        return f.column.compare(column, Qt::CaseInsensitive) == 0;
    });
    return it == fields.end() ? nullptr : &*it;
}

// A field without a label is shown by its column name.
QString TableDescription::label(const Field& field) const {
    return field.label ? QCoreApplication::translate(context, field.label) : field.column;
}

// An explicit limit wins. A text field with 0 takes the schema's length check, while any other
// kind keeps its own value (digits for a whole number, else 0).
int TableDescription::limit(const Field& field) const {
    if (field.limit > 0 || !field.isText())
        return field.limit;
    return schema::textLimit(table, field.column);
}

// A computed column is aliased to its field name, so the result column bears the same name either
// way.
QStringList TableDescription::gridColumns() const {
    QStringList columns;
    for (const Column& column : grid)
        columns << (column.expression.isEmpty() ? column.field
                                                : column.expression + QStringLiteral(" AS ") + column.field);
    return columns;
}

// Each case returns something that can be bound, even when it refuses the value. refuse keeps only
// the first message of a call, and does nothing when `problem` is null.
QVariant TableDescription::stored(const Field& field, const QVariant& value, Problem* problem) const {
    const auto refuse = [&](const QString& message) {
        if (problem && problem->isEmpty())
            *problem = {field.column, message};
    };
    switch (field.kind) {
    case FieldKind::Capitals:
    case FieldKind::Text:
    case FieldKind::Choice: {
        QString text = field.kind == FieldKind::Capitals ? value.toString().toUpper() : value.toString();
        // Example: with a mask, "012-34-  -  " is stored as "012-34", because the dashes and
        // blanks left at its end are trimmed.
        if (!field.mask.isEmpty()) {
            while (!text.isEmpty() && (text.back() == QLatin1Char('-') || text.back().isSpace()))
                text.chop(1);
        }
        const int most = limit(field);
        // The limit counts characters as characterCount counts them, on the text after capitals
        // and trimming.
        if (most > 0 && characterCount(text) > most)
            refuse(Tr::tr("« %1 » : %2 caractères au plus.").arg(label(field)).arg(most));
        return text.isEmpty() ? nullOf(QMetaType::QString) : QVariant(text);
    }
    case FieldKind::Whole: {
        // Empty gives 0 for a zeroWhenEmpty field and a typed NULL for any other.
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return field.zeroWhenEmpty ? QVariant(qint64(0)) : nullOf(QMetaType::LongLong);
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            refuse(Tr::tr("« %1 » : %2 n'est pas un nombre entier.").arg(label(field), value.toString()));
        else if (field.limit > 0 && (number < 0 || number >= powerOfTen(field.limit)))
            refuse(digitsMessage(label(field), field.limit));
        return QVariant(number);
    }
    case FieldKind::Money: {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return nullOf(QMetaType::Double);
        bool ok = false;
        // Text that does not read as a number is refused, and so are infinities and NaN.
        const double amount = value.toDouble(&ok);
        if (!ok || !std::isfinite(amount))
            refuse(Tr::tr("« %1 » : %2 n'est pas un montant.").arg(label(field), value.toString()));
        return QVariant(amount);
    }
    case FieldKind::Dinars:
    case FieldKind::TenThousandths: {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return nullOf(QMetaType::LongLong);
        const int scale = field.kind == FieldKind::Dinars ? money::dinars : money::tenThousandths;
        // An integer QVariant is taken as a count of the column's units already; any other value
        // is read as typed text at the column's scale.
        const bool integer = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
                             value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::UInt;
        // Already in the column's unit, or typed as shown: never through a double on the way to the base.
        const std::optional<qint64> units =
            integer ? std::optional<qint64>(value.toLongLong()) : money::read(value.toString(), scale);
        if (!units) {
            // For a whole-dinar field, text that reads at the ten-thousandths scale but not in
            // dinars has centimes, so it gets its own message.
            if (field.kind == FieldKind::Dinars && money::read(value.toString(), money::tenThousandths))
                refuse(Tr::tr("« %1 » : %2 a des centimes ; ce montant se compte en dinars entiers.")
                           .arg(label(field), value.toString().trimmed()));
            else
                refuse(Tr::tr("« %1 » : %2 n'est pas un montant.").arg(label(field), value.toString()));
            return nullOf(QMetaType::LongLong);
        }
        return QVariant(*units);
    }
    case FieldKind::Date:
    case FieldKind::DateText: {
        bool unreadable = false;
        const QDate date = dateFrom(value, &unreadable);
        // An unreadable date is stored as NULL, and so is an empty one. A Date goes to the base as
        // ISO text, a DateText as shown text.
        if (unreadable)
            refuse(
                Tr::tr("« %1 » : « %2 » n'est pas une date.").arg(label(field), value.toString().trimmed()));
        if (!date.isValid())
            return nullOf(QMetaType::QString);
        return field.kind == FieldKind::Date ? formats::isoDate(date) : formats::showDate(date);
    }
    case FieldKind::Flag:
        // Any value QVariant reads as true is stored as 1, any other as 0.
        return QVariant(value.toBool() ? 1 : 0);
    case FieldKind::Option: {
        if (value.isNull() || value.toString().trimmed().isEmpty())
            return nullOf(QMetaType::LongLong);
        bool ok = false;
        const qint64 place = value.toString().trimmed().toLongLong(&ok);
        // A place is valid from 0 to choices.size() − 1. Non-numbers are refused with the same
        // message.
        if (!ok || place < 0 || place >= field.choices.size())
            refuse(Tr::tr("« %1 » : choisissez l'une des valeurs proposées.").arg(label(field)));
        return QVariant(place);
    }
    case FieldKind::Image: {
        const QByteArray bytes = value.toByteArray();
        return bytes.isEmpty() ? nullOf(QMetaType::QByteArray) : QVariant(bytes);
    }
    }
    // Reached only for a kind that no case above handles; the value then passes unchanged.
    return value;
}

// The reverse of stored: base values back to the types a Record holds.
QVariant TableDescription::loaded(const Field& field, const QVariant& stored) const {
    switch (field.kind) {
    case FieldKind::Capitals:
    case FieldKind::Text:
    case FieldKind::Choice:
        return stored.toString();
    case FieldKind::Whole:
        if (stored.isNull())
            return field.zeroWhenEmpty ? QVariant(qint64(0)) : QVariant();
        // Read through a double and rounded, so a whole number that comes back as a real (3.0)
        // still gives 3.
        return QVariant(qint64(std::llround(stored.toDouble())));
    case FieldKind::Money:
        return stored.isNull() ? QVariant() : QVariant(stored.toDouble());
    case FieldKind::Dinars:
    case FieldKind::TenThousandths:
        return stored.isNull() ? QVariant() : QVariant(stored.toLongLong());
    case FieldKind::Date:
        // Text that is not ISO gives an invalid QDate, which a record treats as no date.
        return formats::fromIso(stored.toString());
    case FieldKind::DateText:
        return formats::readDate(stored.toString());
    case FieldKind::Flag:
        return stored.toInt() != 0;
    case FieldKind::Option:
        return QVariant(stored.toLongLong()); // none is the first choice
    case FieldKind::Image:
        return stored.toByteArray();
    }
    return stored;
}

// Takes the first message in as the head while this one is empty. A later message for a column
// already named here is dropped, but a message with no column is always appended.
void Problem::add(const Problem& other) {
    for (const auto& [column, text] : other.all()) {
        if (message.isEmpty()) {
            this->column = column;
            message = text;
            continue;
        }
        const bool said =
            !column.isEmpty() &&
            (column == this->column || std::any_of(more.cbegin(), more.cend(),
                                                   [&](const auto& known) { return known.first == column; }));
        if (!said)
            more.append({column, text});
    }
}

// Empty when there is no head message, even if `more` were filled.
QList<std::pair<QString, QString>> Problem::all() const {
    if (message.isEmpty())
        return {};
    QList<std::pair<QString, QString>> every{{column, message}};
    every += more;
    return every;
}

// Every wrong field, in the order of the description (the order of the panel), not of the record's keys.
Problem TableDescription::check(const Record& record) const {
    // A key that is neither a field nor the table's key fails the whole check at once, before any
    // field is looked at.
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (!field(it.key()) && it.key().compare(key, Qt::CaseInsensitive) != 0)
            return Problem::of(Tr::tr("« %1 » n'est pas un champ de cette fiche.").arg(it.key()));
    }
    Problem problems;
    // Fields form the outer loop, so problems come in description order. The inner loop also
    // checks keys that differ from the column only in case.
    for (const Field& f : fields) {
        for (auto it = record.begin(); it != record.end(); ++it) {
            if (it.key().compare(f.column, Qt::CaseInsensitive) != 0)
                continue;
            Problem problem;
            stored(f, it.value(), &problem);
            problems.add(problem);
        }
    }
    return problems;
}

// Prepares on the base's connection each time. When prepare fails, exec is skipped and the prepare
// error is what gets logged and returned.
QSqlQuery runBound(const Base& base, const QString& sql, const QVariantList& values, bool scrollable) {
    ensureSearchFunctions(base.database());
    QSqlQuery query(base.database());
    // A server sends a forward-only result row by row, and only one such result can be open on a connection:
    // the next statement would cut the rows still to come. Its results come whole instead.
    query.setForwardOnly(!scrollable && base.engine() == Engine::Sqlite);
    if (query.prepare(sql)) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        query.exec();
    }
    // For the log: a caller may only see that no row came.
    if (query.lastError().isValid())
        qWarning().noquote() << "Statement failed:" << sql << "->" << query.lastError().text();
    return query;
}

// Any engine but PostgreSQL gives its names as they are. For PostgreSQL, each result name is
// looked up by its lower-case form. Example: the server's "nom" becomes "Nom" when `sql` writes
// Nom.
QStringList fieldNames(const QSqlRecord& record, const QString& sql, const QSqlDriver* driver) {
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return names;
    // Keyed by the full statement text, so statements that differ only in their bound values share
    // one entry.
    static QHash<QString, QHash<QString, QString>> known; // spellings by statement, by lower case name
    auto found = known.constFind(sql);
    if (found == known.constEnd()) {
        if (known.size() > 1000) // statements made anew each time (an IN list) are not kept forever
            known.clear();
        QHash<QString, QString> spelled;
        QStringList tables;
        // The words of the statement outside its quotes: its columns, aliases and tables as written.
        static const QRegularExpression words(QStringLiteral("'[^']*'|\"[^\"]*\"|([A-Za-z_][A-Za-z0-9_]*)"));
        for (auto it = words.globalMatch(sql); it.hasNext();) {
            const QString word = it.next().captured(1);
            if (word.isEmpty())
                continue;
            if (!spelled.contains(word.toLower())) // the first spelling stays
                spelled.insert(word.toLower(), word);
            // Any word that names a schema table brings in that table's column spellings, after
            // the statement's own spellings, which come first.
            if (!schema::columns(word).isEmpty())
                tables << word;
        }
        for (const QString& table : std::as_const(tables)) {
            for (const schema::Column& column : schema::columns(table)) {
                if (!spelled.contains(column.name.toLower()))
                    spelled.insert(column.name.toLower(), column.name);
            }
        }
        found = known.insert(sql, spelled);
    }
    for (QString& name : names) {
        // The name is cleared when the statement never writes rowid. A name with no known spelling
        // stays as the server gave it.
        if (name == QLatin1String("rowid") && !found->contains(name))
            name.clear();
        else
            name = found->value(name, name);
    }
    return names;
}

// Columns whose name came back empty are left out. Names that collide keep the last column's
// value.
QVariantMap fieldsOf(const QSqlQuery& query) {
    const QSqlRecord record = query.record();
    const QStringList names = fieldNames(record, query.lastQuery(), query.driver());
    QVariantMap row;
    for (int i = 0; i < record.count(); ++i) {
        if (!names.at(i).isEmpty())
            row.insert(names.at(i), query.value(i));
    }
    return row;
}

bool Table::exists(const QVariant& key) const {
    QSqlQuery query =
        run(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(description_.table, description_.key), {key});
    return query.next();
}

// The key is read at index 0 and left as the driver gives it. Field i comes from index i + 1 and
// goes through loaded.
std::optional<Record> Table::load(const QVariant& key) const {
    QStringList columns{description_.key};
    for (const Field& field : description_.fields)
        columns << field.column;
    QSqlQuery query = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(columns.join(QLatin1String(", ")), description_.table, description_.key),
                          {key});
    if (!query.next())
        return std::nullopt;
    Record record;
    record.insert(description_.key, query.value(0));
    for (qsizetype i = 0; i < description_.fields.size(); ++i) {
        const Field& field = description_.fields.at(i);
        record.insert(field.column, description_.loaded(field, query.value(int(i) + 1)));
    }
    return record;
}

Problem Table::insert(Transaction& write, const Record& record) {
    // Checked first, so nothing is written for a wrong record. stored below is then called without
    // a problem.
    if (const Problem problem = description_.check(record))
        return problem;
    QStringList columns;
    QVariantList values;
    // A key no field holds (the rowid) is given by the base when the record has none.
    if (!description_.field(description_.key) && !record.value(description_.key).isNull()) {
        columns << description_.key;
        values << record.value(description_.key);
    }
    // Every field is written; a field missing from the record goes through stored as an empty
    // value and so as its empty form.
    for (const Field& field : description_.fields) {
        columns << field.column;
        values << description_.stored(field, record.value(field.column), nullptr);
    }
    const QString placeholders = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", "));
    QSqlQuery query = run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(description_.table, columns.join(QLatin1String(", ")), placeholders),
                          values);
    if (query.lastError().isValid())
        return Problem::of(tr("L'enregistrement a échoué : %1").arg(explain(query.lastError())));
    // Marked only after the statement succeeded.
    write.touches(description_.table);
    return {};
}

Problem Table::change(Transaction& write, const Record& record, const QVariant& originalKey) {
    if (const Problem problem = description_.check(record))
        return problem;
    // Example: a key of 5 in the record with originalKey 3 updates row 3 and renames it to 5.
    const QVariant key = originalKey.isNull() ? record.value(description_.key) : originalKey;
    QStringList assignments;
    QVariantList values;
    if (!description_.field(description_.key) && record.contains(description_.key)) {
        assignments << description_.key + QStringLiteral(" = ?");
        values << record.value(description_.key);
    }
    for (const Field& field : description_.fields) {
        if (!record.contains(field.column))
            continue;
        assignments << field.column + QStringLiteral(" = ?");
        values << description_.stored(field, record.value(field.column), nullptr);
    }
    // With nothing to set, no UPDATE runs; the call only reports whether the row is still there.
    if (assignments.isEmpty())
        return exists(key) ? Problem() : Problem::of(tr("Cette fiche n'existe plus."));
    values << key;
    QSqlQuery query =
        run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(description_.table, assignments.join(QLatin1String(", ")), description_.key),
            values);
    if (query.lastError().isValid())
        return Problem::of(tr("L'enregistrement a échoué : %1").arg(explain(query.lastError())));
    // No error but no row matched: the row was removed or renamed in the meantime.
    if (query.numRowsAffected() < 1)
        return Problem::of(tr("Cette fiche n'existe plus."));
    write.touches(description_.table);
    return {};
}

Problem Table::erase(Transaction& write, const QVariant& key) {
    // Like change, a delete that matches no row is reported as a record that no longer exists.
    QSqlQuery query =
        run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(description_.table, description_.key), {key});
    if (query.lastError().isValid())
        return Problem::of(tr("La suppression a échoué : %1").arg(explain(query.lastError())));
    if (query.numRowsAffected() < 1)
        return Problem::of(tr("Cette fiche n'existe plus."));
    write.touches(description_.table);
    return {};
}

namespace {

// Runs one generic write in a transaction of its own.
template <typename Step> Problem inTransaction(Base& base, Step step) {
    // A transaction that could not start gives its error before the step runs.
    Transaction write(base);
    if (!write.isActive())
        return Problem::of(write.error());
    // A step's problem returns at once, without commit.
    if (const Problem problem = step(write))
        return problem;
    if (!write.commit())
        return Problem::of(Table::tr("L'enregistrement a échoué : %1").arg(write.error()));
    return {};
}

} // namespace

Problem Table::add(const Record& record) {
    return inTransaction(base_, [&](Transaction& write) { return insert(write, record); });
}

Problem Table::update(const Record& record, const QVariant& originalKey) {
    return inTransaction(base_, [&](Transaction& write) { return change(write, record, originalKey); });
}

Problem Table::remove(const QVariant& key) {
    return inTransaction(base_, [&](Transaction& write) { return erase(write, key); });
}

// The only scrollable query here, since a grid's model moves back and forth through it. The ORDER
// BY key matches what position counts.
QSqlQuery Table::list(const Filter& filter) const {
    QString sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(description_.gridColumns().join(QLatin1String(", ")), description_.table);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    return run(sql + QStringLiteral(" ORDER BY ") + description_.key, filter.values, true);
}

void Table::listInto(QSqlQueryModel& model, const Filter& filter) const {
    model.setQuery(list(filter));
}

// A failed statement counts as 0.
int Table::count(const Filter& filter) const {
    QString sql = QStringLiteral("SELECT count(*) FROM ") + description_.table;
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.where;
    QSqlQuery query = run(sql, filter.values);
    return query.next() ? query.value(0).toInt() : 0;
}

// Example: keys 1, 4 and 7 all pass the filter; key 7 has two smaller keys, so its position is 2.
// A key that is absent or filtered out yields no row, hence −1.
int Table::position(const QVariant& key, const Filter& filter) const {
    const QString where = filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter.where;
    // The grid is ordered by key, which the key's own index answers without reading the rows before it.
    QSqlQuery query =
        run(QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE %2 < ?%3) FROM %1 WHERE %2 = ?%3")
                .arg(description_.table, description_.key, where),
            QVariantList{key} + filter.values + QVariantList{key} + filter.values);
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace store
