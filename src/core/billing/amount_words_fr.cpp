#include "billing/amount_in_words.h"

#include <QStringList>

#include <initializer_list>

namespace billing {

namespace {

// Indexed by the digit; no table has a word for zero.
constexpr QStringView kUnits[] = {u"",     u"UN",  u"DEUX", u"TROIS", u"QUATRE",
                                  u"CINQ", u"SIX", u"SEPT", u"HUIT",  u"NEUF"};
constexpr QStringView kTens[] = {
    u"",          u"DIX",      u"VINGT",        u"TRENTE",       u"QUARANTE",
    u"CINQUANTE", u"SOIXANTE", u"SOIXANTE-DIX", u"QUATRE-VINGT", u"QUATRE-VINGT-DIX"};
constexpr QStringView kTeens[] = {u"",       u"ONZE",  u"DOUZE",    u"TREIZE",   u"QUATORZE",
                                  u"QUINZE", u"SEIZE", u"DIX-SEPT", u"DIX-HUIT", u"DIX-NEUF"};
constexpr QStringView kHundreds[] = {
    u"",           u"CENT",      u"DEUX CENTS", u"TROIS CENTS", u"QUATRE CENTS",
    u"CINQ CENTS", u"SIX CENTS", u"SEPT CENTS", u"HUIT CENTS",  u"NEUF CENTS"};
// Thousands of a four-digit number only; from two on they take an S, as the invoices write them: DEUX MILLES.
constexpr QStringView kThousands[] = {
    u"",           u"MILLE",       u"DEUX MILLES", u"TROIS MILLES", u"QUATRE MILLES", u"CINQ MILLES",
    u"SIX MILLES", u"SEPT MILLES", u"HUIT MILLES", u"NEUF MILLES"};

QString cat(std::initializer_list<QStringView> parts) {
    QString text;
    for (const QStringView part : parts)
        text += part;
    return text;
}

// 1 to 99.
QString belowHundred(int n) {
    const int tens = n / 10;
    const int units = n % 10;
    if (tens == 0)
        return kUnits[units].toString();
    if (units == 0)
        return kTens[tens].toString();
    if (tens == 1)
        return kTeens[units].toString();
    const QStringView joiner = units == 1 ? QStringView(u" ET ") : QStringView(u"-");
    // Seventy and ninety are said as sixty and eighty followed by eleven to nineteen.
    if (tens == 7 || tens == 9)
        return cat({kTens[tens - 1], joiner, kTeens[units]});
    return cat({kTens[tens], joiner, kUnits[units]});
}

// 1 to 999; the hundreds keep their S before what follows: DEUX CENTS UN.
QString belowThousand(int n) {
    if (n < 100)
        return belowHundred(n);
    const int rest = n % 100;
    if (rest == 0)
        return kHundreds[n / 100].toString();
    return cat({kHundreds[n / 100], u" ", belowHundred(rest)});
}

// 1 to 999 999.
QString belowMillion(int n) {
    if (n < 1000)
        return belowThousand(n);
    const int count = n / 1000;
    const int rest = n % 1000;
    // From ten thousand on the count is followed by the invariable MILLE.
    const QString thousands =
        count < 10 ? kThousands[count].toString() : cat({belowThousand(count), u" MILLE"});
    return rest == 0 ? thousands : cat({thousands, u" ", belowThousand(rest)});
}

// A count of 1 to 999 of a scale word, singular only for a count of exactly UN, then the rest if any.
QString scaled(int count, QStringView singular, QStringView plural, const QString& rest) {
    const QString words = cat({belowThousand(count), count == 1 ? singular : plural});
    return rest.isEmpty() ? words : cat({words, u" ", rest});
}

// 1 to 999 999 999.
QString belowMilliard(int n) {
    if (n < 1'000'000)
        return belowMillion(n);
    const int rest = n % 1'000'000;
    return scaled(n / 1'000'000, u" MILLION", u" MILLIONS", rest == 0 ? QString() : belowMillion(rest));
}

// 0 to 999 999 999 999.
QString numberWords(qint64 n) {
    if (n == 0)
        return QStringLiteral("ZERO");
    if (n < 1'000'000'000)
        return belowMilliard(static_cast<int>(n));
    const int rest = static_cast<int>(n % 1'000'000'000);
    return scaled(static_cast<int>(n / 1'000'000'000), u" MILLIARD", u" MILLIARDS",
                  rest == 0 ? QString() : belowMilliard(rest));
}

// The standard orthography: MILLE invariable, CENTS and QUATRE-VINGTS plural only at the end of their number.
// MILLE, an adjective like them, continues their number; MILLION and MILLIARD, nouns, do not.

// 1 to 99.
QString standardBelowHundred(int n, bool atEnd) {
    const int tens = n / 10;
    const int units = n % 10;
    if (tens == 0)
        return kUnits[units].toString();
    if (tens == 1)
        return units == 0 ? kTens[1].toString() : kTeens[units].toString();
    if (units == 0)
        return tens == 8 && atEnd ? QStringLiteral("QUATRE-VINGTS") : kTens[tens].toString();
    // Seventy and ninety are said as sixty and eighty followed by eleven to nineteen.
    const bool teen = tens == 7 || tens == 9;
    const QStringView base = kTens[teen ? tens - 1 : tens];
    const QStringView unit = teen ? kTeens[units] : kUnits[units];
    // ET joins UN and ONZE to the tens up to SOIXANTE only: QUATRE-VINGT-UN.
    const QStringView joiner = units == 1 && tens < 8 ? QStringView(u" ET ") : QStringView(u"-");
    return cat({base, joiner, unit});
}

// 1 to 999.
QString standardBelowThousand(int n, bool atEnd) {
    const int hundreds = n / 100;
    const int rest = n % 100;
    if (hundreds == 0)
        return standardBelowHundred(rest, atEnd);
    QString words = hundreds == 1 ? QStringLiteral("CENT") : cat({kUnits[hundreds], u" CENT"});
    if (rest != 0)
        return cat({words, u" ", standardBelowHundred(rest, atEnd)});
    if (hundreds > 1 && atEnd)
        words += u'S';
    return words;
}

// 0 to 999 999 999 999.
QString standardNumberWords(qint64 n) {
    if (n == 0)
        return QStringLiteral("ZERO");
    const int milliards = static_cast<int>(n / 1'000'000'000);
    const int millions = static_cast<int>(n / 1'000'000 % 1000);
    const int thousands = static_cast<int>(n / 1000 % 1000);
    const int rest = static_cast<int>(n % 1000);

    QStringList words;
    if (milliards != 0)
        words << cat({standardBelowThousand(milliards, true), milliards == 1 ? u" MILLIARD" : u" MILLIARDS"});
    if (millions != 0)
        words << cat({standardBelowThousand(millions, true), millions == 1 ? u" MILLION" : u" MILLIONS"});
    if (thousands == 1)
        words << QStringLiteral("MILLE");
    else if (thousands != 0)
        words << cat({standardBelowThousand(thousands, false), u" MILLE"});
    if (rest != 0)
        words << standardBelowThousand(rest, true);
    return words.join(u' ');
}

// The sign, the dinars in words with " DA", then the centimes, whatever spelling the dinars take.
QString spellAmount(double amount, QString (*dinarWords)(qint64)) {
    const detail::RoundedAmount rounded = detail::roundToCentime(amount);
    QString text = cat({rounded.negative ? u"MOINS " : u"", dinarWords(rounded.dinars), u" DA"});
    // Centimes are always given in digits.
    if (rounded.centimes != 0)
        text += cat({u" et ", QString::number(rounded.centimes).rightJustified(2, u'0'), u" Centimes"});
    return text;
}

} // namespace

QString NumdFr(double amount) {
    return spellAmount(amount, numberWords);
}

QString amountInStandardFrench(double amount) {
    return spellAmount(amount, standardNumberWords);
}

} // namespace billing
