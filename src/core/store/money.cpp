/*
 * Converts amounts held as integers to and from text. read() parses typed text into units of the
 * scale, rescaled() changes scale with rounding, and grouped() writes the "#,##0.00" text that
 * onScreen(), onPaper() and forEditing() return after their own rescaling.
 */
#include "store/money.h"

#include <QRegularExpression>

#include <cstdlib>

namespace store::money {

namespace {

qint64 powerOfTen(int exponent) {
    qint64 result = 1;
    while (exponent-- > 0)
        result *= 10;
    return result;
}

// "#,##0.00" from an amount in units of 10^-scale (scale ≥ 2), with every decimal of the scale.
QString grouped(qint64 units, int scale) {
    const bool negative = units < 0;
    // Negating in unsigned arithmetic keeps the smallest qint64 representable.
    const quint64 magnitude = negative ? 0 - quint64(units) : quint64(units);
    const quint64 unit = quint64(powerOfTen(scale));
    QString whole = QString::number(magnitude / unit);
    // Commas are inserted from the right: "1234567" becomes "1234,567" at 4, then "1,234,567" at
    // 1.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % unit, scale, 10, QLatin1Char('0'));
}

} // namespace

std::optional<qint64> read(const QString& typed, int scale) {
    static const QRegularExpression amount(
        QStringLiteral("^(-)?(\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.(\\d*))?$"));
    QString text = typed.trimmed();
    text.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    const QRegularExpressionMatch match = amount.match(text);
    // A lone "-" or "." matches the pattern but has no digits, so it is refused.
    if (text.isEmpty() || !match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    QString whole = match.captured(2);
    whole.remove(QLatin1Char(','));
    QString fraction = match.captured(3);
    // Zeros past the scale are dropped before the length test: "2500.00" at scale 0 leaves an
    // empty fraction and reads 2500.
    while (fraction.size() > scale && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (fraction.size() > scale)
        return std::nullopt; // centimes typed where only whole dinars are kept, say
    fraction = fraction.leftJustified(scale, QLatin1Char('0'));
    // At most 15 significant digits: far beyond any agency's amount, and exact in every engine.
    const QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + fraction;
    // This counts the digits before the decimal point, leading zeros included.
    if (digits.size() - scale > 15)
        return std::nullopt;
    bool ok = false;
    const qint64 units = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return match.captured(1).isEmpty() ? units : -units;
}

qint64 rescaled(qint64 units, int from, int to) {
    if (to >= from)
        return units * powerOfTen(to - from);
    const qint64 divisor = powerOfTen(from - to);
    const qint64 quotient = units / divisor, remainder = units % divisor;
    // Rounds half away from zero: 12350 from scale 4 to 2 gives 123 remainder 50, so 124; -12350
    // gives -124.
    if (std::llabs(remainder) * 2 >= divisor)
        return quotient + (units < 0 ? -1 : 1);
    return quotient;
}

QString onScreen(qint64 units, int scale) {
    return grouped(rescaled(units, scale, centimes), centimes);
}

QString onPaper(qint64 units, int scale) {
    return grouped(rescaled(units, scale, centimes), centimes);
}

QString forEditing(qint64 units, int scale) {
    // If the amount survives a round trip through centimes, the screen text loses nothing;
    // otherwise 12345 at scale 4 shows as "1.2345" and 12340 as "1.234".
    if (scale <= centimes || rescaled(rescaled(units, scale, centimes), centimes, scale) == units)
        return onScreen(units, scale);
    QString text = grouped(units, scale);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

} // namespace store::money
