#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace store {

// Text as searches compare it: Latin letters without case or accents, Arabic letters without their short
// vowels and with their hamza and alef forms folded (أ إ آ → ا, ى → ي, ة → ه, ؤ → و, ئ → ي), no tatweel. So
// "amina", "AMINA" and "Âmina" are one search, and so are "امينة" and "أمينه".
QString foldForSearch(const QString& text);

// Gives an SQLite connection fold(text), foldForSearch() in SQL, contains_folded(text, part), whether
// fold(text) holds `part` (folded already), and what a search compares of a column (store/dialect.h):
// shown_date(iso), two_decimals(number) and whole_number(number). Returns false when it cannot.
bool addSearchFunctions(sqlite3* connection);
// The same for the connection behind a QSqlDatabase, once per connection.
void ensureSearchFunctions(const QSqlDatabase& database);

} // namespace store
