#pragma once

#include <QString>

namespace widgets {

// A value set into a sentence of the other direction (a Latin file name or user name in Arabic, an Arabic
// name in French): isolated, so that it reads in its own direction and leaves the sentence's punctuation
// where it belongs. Nothing is added to an empty value.
inline QString isolated(const QString& value) {
    return value.isEmpty() ? value : QChar(0x2068) + value + QChar(0x2069);
}

} // namespace widgets
