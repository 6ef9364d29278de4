#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace store {

// How the values of a column read, on screen and on paper alike, and so how a search row compares what is
// typed with them.
enum class Shown {
    Text,           // as stored
    Date,           // an ISO date, read dd/MM/yyyy
    Money,          // dinars and centimes in a REAL column, read #,##0.00
    Whole,          // a whole number, read without decimals
    Dinars,         // whole dinars in an INTEGER column, read #,##0.00
    TenThousandths, // ten-thousandths of a dinar in an INTEGER column, read #,##0.00
    Flag,           // yes / no: a tick in a grid, "X" on paper
};

// One column of a list: the name the query gives it, its caption, how its values read, and the SQL that
// gives it. Grids, their search rows and footers, detail panels and printed datasets are all made from it.
struct Column {
    QString field;                 // as the query names it, and as records and datasets key it
    const char* caption = nullptr; // French source text, translated in `context`
    Shown shown = Shown::Text;
    QString expression{};          // SQL giving the value; the field itself when empty
    const char* context = nullptr; // translation context of the caption

    // The caption in the interface language.
    QString title() const;
    QString sql() const { return expression.isEmpty() ? field : expression; }
    bool isAmount() const {
        return shown == Shown::Money || shown == Shown::Dinars || shown == Shown::TenThousandths;
    }
    bool alignedRight() const { return shown != Shown::Text && shown != Shown::Date && shown != Shown::Flag; }

    // The SQL text of what the grid shows, which a search compares with what is typed: a date as dd/MM/yyyy,
    // an amount with its two decimals and no separators, a whole number without decimals.
    QString searchedAs() const;
    // What is typed, in the form searchedAs() writes: an amount typed as printed ("1,234.5") loses its
    // thousands separators.
    QString typedForSearch(const QString& typed) const;

    // A stored value as the screens show it; as documents print it. Empty for no value.
    QString onScreen(const QVariant& stored) const;
    QString onPaper(const QVariant& stored) const;
    // An amount in centimes (whole numbers in units), for footers and totals that must add up exactly.
    qint64 centimes(const QVariant& stored) const;
};

// The columns with the given translation context where they have none.
QList<Column> withContext(QList<Column> columns, const char* context);
const Column* columnNamed(const QList<Column>& columns, const QString& field);

// What is typed in a grid's search row, ready for SQL: a condition with "?" placeholders and its values, in
// order. Empty when nothing is typed.
struct Filter {
    QString where;
    QVariantList values;
    // The SQL expressions of the columns its conditions read ("k.nom"): a list picks from them the fewest
    // tables that answer it. Empty for a condition written by hand, which then reads any of them.
    QStringList reads;
    bool isEmpty() const { return where.isEmpty(); }
    // " WHERE condition", or nothing when there is none.
    QString whereClause() const { return isEmpty() ? QString() : QStringLiteral(" WHERE ") + where; }
    // " AND (condition)", for a statement whose own condition comes first; nothing when there is none.
    QString andClause() const { return isEmpty() ? QString() : QStringLiteral(" AND (") + where + u')'; }
};

// Both filters at once.
Filter both(const Filter& first, const Filter& second);

// "Contains" as a search row means it, whatever the case, the accents, the Arabic short vowels and hamza
// forms: every typed column (field → text) must contain its text as the grid shows it. Only the listed
// columns reach the SQL: a typed map never names a column itself. What is typed is never a pattern.
Filter containsFilter(const QList<Column>& columns, const QMap<QString, QString>& typed);
// One search box over several columns: any of them contains the text.
Filter containsAny(const QList<Column>& columns, const QString& typed);

} // namespace store
