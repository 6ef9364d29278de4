#include "store/folding.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace store {

QString foldForSearch(const QString& text) {
    // Decomposed, the accents, the short vowels and the hamza or madda over an alef are marks of their own.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c == QChar(0x0640)) // tatweel
            continue;
        switch (c.unicode()) {
        case 0x0649: // alef maksura
            folded += QChar(0x064A);
            break;
        case 0x0629: // teh marbuta
            folded += QChar(0x0647);
            break;
        case 0x0671: // alef wasla
            folded += QChar(0x0627);
            break;
        default:
            folded += c;
        }
    }
    return folded.toCaseFolded();
}

namespace {

void fold(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count != 1 || sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(values[0]));
    const int bytes = sqlite3_value_bytes16(values[0]);
    const QString folded = foldForSearch(QString::fromUtf16(text, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

bool addSearchFunctions(sqlite3* connection) {
    return sqlite3_create_function_v2(connection, "fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                      fold, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void ensureSearchFunctions(const QSqlDatabase& database) {
    QSqlDriver* driver = database.driver();
    if (!driver || driver->property("tavorinSearch").toBool())
        return;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    if (auto* connection = *static_cast<sqlite3* const*>(handle.data());
        connection && addSearchFunctions(connection))
        driver->setProperty("tavorinSearch", true);
}

} // namespace store
