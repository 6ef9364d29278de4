#include "raw_sqlite.h"

#include "store/folding.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace bench::raw {

namespace {

QString errorOf(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// SQLite counts parameters from 1. Text and blobs are bound SQLITE_STATIC, so the Value list must
// outlive the statement; run and rows keep it for the whole call. Binding stops at the first
// failure.
bool bind(sqlite3_stmt* statement, const QList<Value>& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Value& value = values.at(i);
        const int index = int(i) + 1;
        int rc = SQLITE_OK;
        switch (value.kind) {
        case Value::Kind::Null:
            rc = sqlite3_bind_null(statement, index);
            break;
        case Value::Kind::Integer:
            rc = sqlite3_bind_int64(statement, index, value.integer);
            break;
        case Value::Kind::Real:
            rc = sqlite3_bind_double(statement, index, value.real);
            break;
        case Value::Kind::Text:
            rc = sqlite3_bind_text(statement, index, value.bytes.constData(), int(value.bytes.size()),
                                   SQLITE_STATIC);
            break;
        case Value::Kind::Blob:
            rc = sqlite3_bind_blob(statement, index, value.bytes.constData(), int(value.bytes.size()),
                                   SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// A NULL column is left as a default Value, the same value parseLiteral gives for NULL.
Value columnValue(sqlite3_stmt* statement, int column) {
    Value value;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        value.kind = Value::Kind::Integer;
        value.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        value.kind = Value::Kind::Real;
        value.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
        value.kind = Value::Kind::Text;
        value.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
        break;
    case SQLITE_BLOB:
        value.kind = Value::Kind::Blob;
        value.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                 sqlite3_column_bytes(statement, column));
        break;
    default:
        break;
    }
    return value;
}

bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One literal as sqlite3_expanded_sql writes a bound value; the characters it took, 0 when none could be
// read.
qsizetype parseLiteral(const QByteArray& text, qsizetype at, Value* value) {
    // Reads NULL, quoted text, x'hex', zeroblob(n) or a number. For example, 'O''Brien' gives the
    // text O'Brien and returns 10.
    const QByteArray rest = text.mid(at);
    if (rest.startsWith("NULL")) {
        *value = {};
        return 4;
    }
    if (rest.startsWith('\'')) {
        QByteArray bytes;
        for (qsizetype i = 1; i < rest.size(); ++i) {
            if (rest.at(i) != '\'') {
                bytes += rest.at(i);
            } else if (i + 1 < rest.size() && rest.at(i + 1) == '\'') {
                bytes += '\'';
                ++i;
            } else {
                *value = {Value::Kind::Text, 0, 0, bytes};
                return i + 1;
            }
        }
        // Text with no closing quote cannot be read.
        return 0;
    }
    if (rest.startsWith("x'") || rest.startsWith("X'")) {
        const qsizetype end = rest.indexOf('\'', 2);
        if (end < 0)
            return 0;
        *value = {Value::Kind::Blob, 0, 0, QByteArray::fromHex(rest.mid(2, end - 2))};
        return end + 1;
    }
    if (rest.startsWith("zeroblob(")) {
        const qsizetype end = rest.indexOf(')');
        if (end < 0)
            return 0;
        *value = {Value::Kind::Blob, 0, 0, QByteArray(rest.mid(9, end - 9).toInt(), '\0')};
        return end + 1;
    }
    // A number is an optional sign, then digits, '.', 'e' and a sign after 'e'. For example,
    // "-1.5e+3" takes 7 characters and gives the real -1500.
    qsizetype end = 0;
    bool real = false;
    if (end < rest.size() && (rest.at(end) == '-' || rest.at(end) == '+'))
        ++end;
    while (end < rest.size()) {
        const char c = rest.at(end);
        if (c >= '0' && c <= '9') {
            ++end;
        } else if (c == '.' || c == 'e' || c == 'E') {
            real = true;
            ++end;
        } else if ((c == '-' || c == '+') && (rest.at(end - 1) == 'e' || rest.at(end - 1) == 'E')) {
            ++end;
        } else {
            break;
        }
    }
    // A lone sign passes this test but fails the conversion, which returns 0.
    if (end == 0)
        return 0;
    bool ok = false;
    if (real)
        *value = {Value::Kind::Real, 0, rest.left(end).toDouble(&ok), {}};
    else
        *value = {Value::Kind::Integer, rest.left(end).toLongLong(&ok), 0, {}};
    return ok ? end : 0;
}

// The values bound to `statement`, read by walking its text beside the expanded text: they are equal but
// where a placeholder stands for its literal.
bool boundValues(sqlite3_stmt* statement, const QByteArray& sql, const QByteArray& expanded,
                 QList<Value>* values) {
    // Walks the two texts in step. For example, "a = ? AND b = :n" against "a = 5 AND b = 'x'"
    // gives values 5 and 'x'. Any difference outside a placeholder fails the read.
    const int count = sqlite3_bind_parameter_count(statement);
    values->resize(count);
    qsizetype i = 0;
    qsizetype j = 0;
    int lastIndex = 0;
    while (i < sql.size()) {
        const char c = sql.at(i);
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            qsizetype end = i + 1;
            while (end < sql.size()) {
                if (sql.at(end) == close) {
                    // A doubled quote inside a quoted span stays inside it; brackets have no
                    // doubling.
                    if (close != ']' && end + 1 < sql.size() && sql.at(end + 1) == close) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            const qsizetype length = end + 1 - i;
            // Quoted spans hold no placeholders and must appear unchanged in the expanded text.
            if (expanded.mid(j, length) != sql.mid(i, length))
                return false;
            i += length;
            j += length;
            continue;
        }
        const bool named =
            (c == ':' || c == '@' || c == '$') && i + 1 < sql.size() && identifierChar(sql.at(i + 1));
        if (c == '?' || named) {
            qsizetype end = i + 1;
            while (end < sql.size() && identifierChar(sql.at(end)))
                ++end;
            const QByteArray token = sql.mid(i, end - i);
            const int index =
                token == "?" ? lastIndex + 1 : sqlite3_bind_parameter_index(statement, token.constData());
            if (index < 1 || index > count)
                return false;
            lastIndex = qMax(lastIndex, index);
            Value value;
            const qsizetype taken = parseLiteral(expanded, j, &value);
            if (taken == 0)
                return false;
            (*values)[index - 1] = value;
            i = end;
            j += taken;
            continue;
        }
        if (j >= expanded.size() || expanded.at(j) != c)
            return false;
        ++i;
        ++j;
    }
    // Both texts must end together, or a literal was misread.
    return j == expanded.size();
}

} // namespace

Connection::~Connection() {
    close();
}

QString Connection::open(const QString& path, bool writable) {
    // Any connection already open is closed first.
    close();
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString problem = errorOf(db_);
        // A failed open can still leave a handle, which is freed here.
        close();
        return problem;
    }
    // Waits up to 5 seconds on a locked base before failing.
    sqlite3_busy_timeout(db_, 5000);
    // The program's searches call fold(): the raw side gets the same function, so it runs the same
    // statements.
    store::addSearchFunctions(db_);
    for (const char* pragma :
         {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = EXTRA", "PRAGMA cache_size = -8192"}) {
        if (sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
            const QString problem = errorOf(db_);
            close();
            return problem;
        }
    }
    return {};
}

void Connection::close() {
    // sqlite3_close_v2 defers the close until every statement is finalized.
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* handleOf(const QSqlDatabase& database) {
    // Only a driver whose handle is typed "sqlite3*" gives a connection; anything else gives
    // nullptr.
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString run(sqlite3* db, const Script& script) {
    // After an error, any open transaction is rolled back, so the connection is back in autocommit
    // for the next run.
    const auto fail = [db](sqlite3_stmt* statement) {
        const QString problem = errorOf(db);
        sqlite3_finalize(statement);
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return problem;
    };
    for (const Statement& s : script) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, s.sql.constData(), int(s.sql.size()), &statement, nullptr) != SQLITE_OK)
            return fail(statement);
        if (!bind(statement, s.values))
            return fail(statement);
        qint64 read = 0;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            // Read every column, as a grid or a form does.
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(statement, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(statement, c));
                    break;
                default:
                    break;
                }
            }
            // Stops after the recorded number of rows, as the program stopped reading. A count of
            // -1 or 0 never matches, so those statements run to the end.
            if (++read == s.rows)
                break;
        }
        // SQLITE_ROW here means the loop stopped at the count, which is not an error.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail(statement);
        sqlite3_finalize(statement);
    }
    return {};
}

QList<QList<Value>> rows(sqlite3* db, const QByteArray& sql, const QList<Value>& values, QString* problem) {
    QList<QList<Value>> result;
    sqlite3_stmt* statement = nullptr;
    // On a prepare or bind failure the result is an empty list with the problem set.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK ||
        !bind(statement, values)) {
        *problem = errorOf(db);
        sqlite3_finalize(statement);
        return result;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QList<Value> row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << columnValue(statement, c);
        result << row;
    }
    // problem is written only on failure, so several calls can share one string.
    if (rc != SQLITE_DONE)
        *problem = errorOf(db);
    sqlite3_finalize(statement);
    return result;
}

Statement insertRow(const QByteArray& table, const QList<Value>& row) {
    QByteArrayList placeholders;
    for (qsizetype i = 0; i < row.size(); ++i)
        placeholders << "?";
    // One placeholder per value, with the table name pasted in as given.
    return {"INSERT INTO " + table + " VALUES (" + placeholders.join(", ") + ")", row, -1};
}

QStringList queryPlan(sqlite3* db, const Statement& statement) {
    QStringList lines;
    QString problem;
    // Each plan row holds id, parent, an unused column and a detail string.
    const QList<QList<Value>> steps =
        rows(db, "EXPLAIN QUERY PLAN " + statement.sql, statement.values, &problem);
    if (!problem.isEmpty())
        return {QStringLiteral("(no plan: %1)").arg(problem)};
    QHash<qint64, int> depth; // id → depth, parents come first
    for (const QList<Value>& step : steps) {
        if (step.size() < 4)
            continue;
        // A parent that is not in the hash gives depth 0. For example, id 2 with parent 0 is at
        // depth 0, and id 5 with parent 2 is at depth 1, indented by two spaces.
        const int level = depth.value(step.at(1).integer, -1) + 1;
        depth.insert(step.at(0).integer, level);
        lines << QString(level * 2, QLatin1Char(' ')) + QString::fromUtf8(step.at(3).bytes);
    }
    return lines;
}

Recorder::Recorder(sqlite3* db) : db_(db) {
    // Traces both the start of each statement and each row it produces.
    if (db_)
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &Recorder::trace, this);
    else
        problem_ = QStringLiteral("no SQLite connection to record");
}

Recorder::~Recorder() {
    // The callback is removed, so SQLite never calls a destroyed Recorder.
    if (db_)
        sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

int Recorder::trace(unsigned type, void* context, void* p, void* x) {
    auto* self = static_cast<Recorder*>(context);
    auto* statement = static_cast<sqlite3_stmt*>(p);
    if (type == SQLITE_TRACE_ROW) {
        // The row counts toward the entry the statement last started. A statement run again is
        // remapped to its new entry.
        const auto running = self->running_.constFind(statement);
        if (running != self->running_.cend())
            ++self->script_[*running].rows;
        return 0;
    }
    if (type != SQLITE_TRACE_STMT)
        return 0;
    const char* text = static_cast<const char*>(x);
    // Skipped so that only the outer statement is replayed; its triggers fire again on replay.
    if (text && qstrncmp(text, "--", 2) == 0) // a trigger's body, run by its statement
        return 0;
    Statement recorded;
    recorded.sql = sqlite3_sql(statement);
    recorded.rows = 0;
    char* expanded = sqlite3_expanded_sql(statement);
    // The statement is recorded even when its values cannot be read back. Only the first such
    // problem is kept.
    if (!expanded || !boundValues(statement, recorded.sql, QByteArray(expanded), &recorded.values)) {
        if (self->problem_.isEmpty())
            self->problem_ = QStringLiteral("the values of « %1 » could not be read back")
                                 .arg(QString::fromUtf8(recorded.sql));
    }
    // The expanded text is SQLite's memory and is freed with sqlite3_free, which accepts null.
    sqlite3_free(expanded);
    self->running_.insert(statement, self->script_.size());
    self->script_ << recorded;
    return 0;
}

QStringList planLines(sqlite3* db, const QList<std::pair<QString, Script>>& recorded) {
    QStringList lines;
    QSet<QByteArray> seen;
    for (const auto& [title, script] : recorded) {
        lines << title + QLatin1Char(':');
        for (const Statement& statement : script) {
            const QByteArray verb = statement.sql.trimmed().left(6).toUpper();
            // Transaction statements are matched on their first six characters and are listed
            // without a plan.
            if (verb == "BEGIN" || verb == "COMMIT" || verb.startsWith("ROLLBA")) {
                lines << QStringLiteral("  %1").arg(QString::fromUtf8(statement.sql));
                continue;
            }
            lines << QStringLiteral("  %1   [%2 rows read]")
                         .arg(QString::fromUtf8(statement.sql))
                         .arg(statement.rows);
            // A statement text seen before lists its plan only once.
            if (seen.contains(statement.sql)) {
                lines << QStringLiteral("      (plan above)");
                continue;
            }
            seen.insert(statement.sql);
            for (const QString& step : queryPlan(db, statement)) {
                // SCAN steps walk a whole table or index and are marked with "!".
                const bool scan = step.trimmed().startsWith(QLatin1String("SCAN"));
                lines << QStringLiteral("    %1 %2")
                             .arg(scan ? QStringLiteral("!") : QStringLiteral(" "), step);
            }
        }
    }
    return lines;
}

} // namespace bench::raw
