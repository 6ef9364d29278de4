#include "billing/amount_in_words.h"

#include <initializer_list>

namespace billing {

namespace {

// Indexed by the digit; no table has a word for zero.
constexpr QStringView kUnits[] = {u"",     u"واحد", u"إثنان", u"ثلاثة",  u"أربعة",
                                  u"خمسة", u"ستة",  u"سبعة",  u"ثمانية", u"تسعة"};
constexpr QStringView kTens[] = {u"",      u"عشرة", u"عشرون", u"ثلاثون", u"أربعون",
                                 u"خمسون", u"ستون", u"سبعون", u"ثمانون", u"تسعون"};
constexpr QStringView kTeens[] = {u"",         u"إحدى عشر", u"إثنا عشر", u"ثلاثة عشر",  u"أربعة عشر",
                                  u"خمسة عشر", u"ستة عشر",  u"سبعة عشر", u"ثمانية عشر", u"تسعة عشر"};
constexpr QStringView kHundreds[] = {u"",        u"مئة",    u"مئتان",   u"ثلاثمائة", u"أربعمائة",
                                     u"خمسمائة", u"ستمائة", u"سبعمائة", u"ثمانمائة", u"تسعمائة"};
// Thousands of a four-digit number only.
constexpr QStringView kThousands[] = {u"",          u"ألف",      u"ألفان",     u"ثلاثة آلاف",  u"أربعة آلاف",
                                      u"خمسة آلاف", u"ستة آلاف", u"سبعة آلاف", u"ثمانية آلاف", u"تسعة آلاف"};

// "and" comes in two forms on the invoices: tight (" و") between units and tens and after the thousands of
// five- and six-digit numbers, the millions and the milliards; spaced (" و ") after hundreds and after the
// thousands of a four-digit number.
constexpr QStringView kAnd = u" و";
constexpr QStringView kSpacedAnd = u" و ";

QString cat(std::initializer_list<QStringView> parts) {
    QString text;
    for (const QStringView part : parts)
        text += part;
    return text;
}

// 1 to 99; the units come first: واحد وعشرون.
QString belowHundred(int n) {
    const int tens = n / 10;
    const int units = n % 10;
    if (tens == 0)
        return kUnits[units].toString();
    if (units == 0)
        return kTens[tens].toString();
    if (tens == 1)
        return kTeens[units].toString();
    return cat({kUnits[units], kAnd, kTens[tens]});
}

// 1 to 999.
QString belowThousand(int n) {
    if (n < 100)
        return belowHundred(n);
    const int rest = n % 100;
    if (rest == 0)
        return kHundreds[n / 100].toString();
    return cat({kHundreds[n / 100], kSpacedAnd, belowHundred(rest)});
}

// 1 to 999 999.
QString belowMillion(int n) {
    if (n < 1000)
        return belowThousand(n);
    const int count = n / 1000;
    const int rest = n % 1000;
    if (count < 10) {
        const QStringView thousands = kThousands[count];
        return rest == 0 ? thousands.toString() : cat({thousands, kSpacedAnd, belowThousand(rest)});
    }
    // Only ten takes the plural آلاف here; every larger count is followed by ألف.
    const QString thousands = cat({belowThousand(count), count == 10 ? u" آلاف" : u" ألف"});
    return rest == 0 ? thousands : cat({thousands, kAnd, belowThousand(rest)});
}

// A count of 1 to 999 of a scale word: one and two are the bare word and its dual, three to ten take the
// plural, any other count the singular; then the rest, if any.
QString scaled(int count, QStringView one, QStringView two, QStringView plural, QStringView singular,
               const QString& rest) {
    QString words;
    if (count == 1)
        words = one.toString();
    else if (count == 2)
        words = two.toString();
    else
        words = cat({belowThousand(count), u" ", count <= 10 ? plural : singular});
    return rest.isEmpty() ? words : cat({words, kAnd, rest});
}

// 1 to 999 999 999.
QString belowMilliard(int n) {
    if (n < 1'000'000)
        return belowMillion(n);
    const int rest = n % 1'000'000;
    return scaled(n / 1'000'000, u"مليون", u"مليونان", u"ملايين", u"مليون",
                  rest == 0 ? QString() : belowMillion(rest));
}

// 0 to 999 999 999 999.
QString numberWords(qint64 n) {
    if (n == 0)
        return QStringLiteral("صفر");
    if (n < 1'000'000'000)
        return belowMilliard(static_cast<int>(n));
    const int rest = static_cast<int>(n % 1'000'000'000);
    return scaled(static_cast<int>(n / 1'000'000'000), u"مليار", u"ملياران", u"مليارات", u"مليار",
                  rest == 0 ? QString() : belowMilliard(rest));
}

} // namespace

QString NumdAr(double amount) {
    const detail::RoundedAmount rounded = detail::roundToCentime(amount);
    QString text = cat({rounded.negative ? u"ناقص " : u"", numberWords(rounded.dinars), u" دينار جزائري"});
    // Centimes are always given in digits.
    if (rounded.centimes != 0)
        text += cat({kAnd, u" ", QString::number(rounded.centimes).rightJustified(2, u'0'), u" سنتيم"});
    return text;
}

} // namespace billing
