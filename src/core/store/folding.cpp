#include "store/folding.h"

#include <QByteArray>
#include <QByteArrayView>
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

// What foldForSearch() makes of one code point of the letters that names are written in (ASCII and the
// Arabic letters), or -1 when the code point needs the full folding. -2 drops it.
int foldedLetter(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? int(c + ('a' - 'A')) : int(c);
    switch (c) {
    case 0x0622: // alef with madda
    case 0x0623: // alef with hamza above
    case 0x0625: // alef with hamza below
    case 0x0671: // alef wasla
        return 0x0627;
    case 0x0624: // waw with hamza
        return 0x0648;
    case 0x0626: // yeh with hamza
    case 0x0649: // alef maksura
        return 0x064A;
    case 0x0629: // teh marbuta
        return 0x0647;
    case 0x0640: // tatweel
        return -2;
    default:
        break;
    }
    if (c >= 0x064B && c <= 0x065F) // the short vowels and the marks over and under the letters
        return -2;
    if ((c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A) || (c >= 0x0660 && c <= 0x0669))
        return int(c);
    return -1;
}

// foldForSearch() over UTF-8 for the names of an agency, without leaving the bytes: a search calls it on
// every row it reads. Writes at most `bytes` bytes to `out` (folding never lengthens these letters) and
// returns how many, or -1 when some character needs the full folding.
int foldQuickly(const unsigned char* text, int bytes, char* out) {
    int written = 0;
    for (int i = 0; i < bytes;) {
        char32_t c = text[i];
        int length = 1;
        if (c >= 0x80) {
            // Two-byte sequences hold every letter kept here; anything longer goes the full way.
            if ((c & 0xE0) != 0xC0 || i + 1 >= bytes || (text[i + 1] & 0xC0) != 0x80)
                return -1;
            c = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
            if (c < 0x80) // an overlong form: the full way reads it as the invalid byte it is
                return -1;
            length = 2;
        }
        const int mapped = foldedLetter(c);
        if (mapped == -1)
            return -1;
        i += length;
        if (mapped == -2)
            continue;
        if (mapped < 0x80) {
            out[written++] = char(mapped);
        } else {
            out[written++] = char(0xC0 | (mapped >> 6));
            out[written++] = char(0x80 | (mapped & 0x3F));
        }
    }
    return written;
}

// The folded UTF-8 of a value: in `buffer` when it fits and folds quickly, in `spare` otherwise.
QByteArrayView folded(sqlite3_value* value, char (&buffer)[256], QByteArray& spare) {
    const auto* text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    char* out = buffer;
    if (bytes > int(sizeof buffer)) {
        spare.resize(bytes);
        out = spare.data();
    }
    if (const int written = foldQuickly(text, bytes, out); written >= 0)
        return QByteArrayView(out, written);
    spare = foldForSearch(QString::fromUtf8(reinterpret_cast<const char*>(text), bytes)).toUtf8();
    return spare;
}

void fold(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count != 1 || sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char buffer[256];
    QByteArray spare;
    const QByteArrayView text = folded(values[0], buffer, spare);
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// contains_folded(text, part): whether the folded text holds `part`, which is folded already. One call a
// row, no string made: what a search runs over every customer.
void containsFolded(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count != 2 || sqlite3_value_type(values[0]) == SQLITE_NULL ||
        sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char buffer[256];
    QByteArray spare;
    const QByteArrayView text = folded(values[0], buffer, spare);
    const QByteArrayView part(reinterpret_cast<const char*>(sqlite3_value_text(values[1])),
                              sqlite3_value_bytes(values[1]));
    sqlite3_result_int(context, text.indexOf(part) >= 0 ? 1 : 0);
}

// shown_date(iso): "yyyy-MM-dd" as the grids show it, "dd/MM/yyyy"; NULL for anything else.
void shownDate(sqlite3_context* context, int count, sqlite3_value** values) {
    const auto* text = count == 1 ? sqlite3_value_text(values[0]) : nullptr;
    if (!text || sqlite3_value_bytes(values[0]) != 10 || text[4] != '-' || text[7] != '-') {
        sqlite3_result_null(context);
        return;
    }
    const char shown[10] = {char(text[8]), char(text[9]), '/',           char(text[5]), char(text[6]),
                            '/',           char(text[0]), char(text[1]), char(text[2]), char(text[3])};
    sqlite3_result_text(context, shown, 10, SQLITE_TRANSIENT);
}

// two_decimals(number): "2500.00"; NULL stays NULL.
void twoDecimals(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count != 1 || sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    char* text = sqlite3_mprintf("%.2f", sqlite3_value_double(values[0]));
    sqlite3_result_text(context, text, -1, sqlite3_free);
}

// whole_number(number): its text cut toward zero, "5" for 5.7; NULL stays NULL.
void wholeNumber(sqlite3_context* context, int count, sqlite3_value** values) {
    if (count != 1 || sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray text = QByteArray::number(sqlite3_value_type(values[0]) == SQLITE_INTEGER
                                                   ? sqlite3_value_int64(values[0])
                                                   : qint64(sqlite3_value_double(values[0])));
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

bool addSearchFunctions(sqlite3* connection) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const struct {
        const char* name;
        int arguments;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    } functions[] = {{"fold", 1, fold},
                     {"contains_folded", 2, containsFolded},
                     {"shown_date", 1, shownDate},
                     {"two_decimals", 1, twoDecimals},
                     {"whole_number", 1, wholeNumber}};
    for (const auto& f : functions) {
        if (sqlite3_create_function_v2(connection, f.name, f.arguments, flags, nullptr, f.function, nullptr,
                                       nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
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
