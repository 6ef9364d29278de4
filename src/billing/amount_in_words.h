#pragma once

#include <QString>
#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace billing {

/// The amount in French words as the invoice prints it: the dinars in capitals, " DA", then, when the amount
/// rounded to the centime has centimes, " et " and the two centime digits with " Centimes"
/// (1234.5 gives "MILLE DEUX CENTS TRENTE-QUATRE DA et 50 Centimes"). 0 gives "ZERO DA"; a negative amount
/// is preceded by "MOINS ".
/// Throws std::out_of_range when |amount| > 999 999 999 999.99 or the amount is NaN or infinite.
QString NumdFr(double amount);

/// The amount in Arabic words as the invoice prints it: the dinars in words, " دينار جزائري", then, when the
/// amount rounded to the centime has centimes, " و " and the two centime digits with " سنتيم".
/// 0 gives "صفر دينار جزائري"; a negative amount is preceded by "ناقص ".
/// Throws std::out_of_range when |amount| > 999 999 999 999.99 or the amount is NaN or infinite.
QString NumdAr(double amount);

namespace detail {

/// An amount rounded to the centime, as both languages spell it.
struct RoundedAmount {
    bool negative = false; ///< only when something is left after rounding: -0.004 is spelled as zero
    qint64 dinars = 0;
    int centimes = 0;
};

/// Rounds to the nearest centime, halves away from zero, and refuses what cannot be spelled.
/// Halves are judged on the shortest decimal form of the amount, the one it is typed and shown with, not on
/// its binary approximation: 1.005 (stored as 1.00499999...) gives 1.01, as the exact currency value it
/// comes from would, and 1.999 gives 2.00.
inline RoundedAmount roundToCentime(double amount) {
    constexpr qint64 maxCentimes = 99'999'999'999'999;
    constexpr const char* refusal = "amount in words: not a number or beyond 999 999 999 999.99";

    const double magnitude = std::fabs(amount);
    // Written so that NaN fails too; the bound also keeps the fixed notation below short.
    if (!(magnitude < 1e13))
        throw std::out_of_range(refusal);

    qint64 total = 0;
    // Below a thousandth nothing rounds up to a centime, and the fixed notation of tiny numbers is long.
    if (magnitude >= 0.001) {
        char buffer[64];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
        const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
        const std::size_t point = text.find('.');
        const std::string_view whole = text.substr(0, point);
        const std::string_view fraction =
            point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
        const auto fractionDigit = [&](std::size_t i) {
            return i < fraction.size() ? fraction[i] - '0' : 0;
        };

        for (const char digit : whole)
            total = total * 10 + (digit - '0');
        total = total * 100 + fractionDigit(0) * 10 + fractionDigit(1) + (fractionDigit(2) >= 5 ? 1 : 0);
        if (total > maxCentimes)
            throw std::out_of_range(refusal);
    }
    return {amount < 0 && total != 0, total / 100, static_cast<int>(total % 100)};
}

} // namespace detail

} // namespace billing
