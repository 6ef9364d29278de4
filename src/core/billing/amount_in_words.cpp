#include "billing/amount_in_words.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace billing::detail {

RoundedAmount roundToCentime(double amount) {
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

} // namespace billing::detail
