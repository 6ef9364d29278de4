#pragma once

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace billing {

/// The amount in French words as the invoice prints it: the dinars in capitals, " DA", then, when the amount
/// rounded to the centime has centimes, " et " and the two centime digits with " Centimes"
/// (1234.5 gives "MILLE DEUX CENTS TRENTE-QUATRE DA et 50 Centimes"). 0 gives "ZERO DA"; a negative amount
/// is preceded by "MOINS ".
/// Throws std::out_of_range when |amount| > 999 999 999 999.99 or the amount is NaN or infinite.
QString NumdFr(double amount);

/// NumdFr with the dinars in the standard French orthography rather than the invoices' own: MILLE is
/// invariable (DEUX MILLE); DEUX CENTS and QUATRE-VINGTS keep their S only when nothing of their number
/// follows, MILLE included, MILLION and MILLIARD excepted (DEUX CENT UN, DEUX CENT MILLE, DEUX CENTS
/// MILLIONS, QUATRE-VINGT-UN); ET joins UN and ONZE to the tens from VINGT to SOIXANTE only (SOIXANTE ET
/// ONZE, QUATRE-VINGT-ONZE); 1000 is MILLE, not UN MILLE. The sign, " DA", the centimes, the rounding and the
/// refusals are NumdFr's.
QString amountInStandardFrench(double amount);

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
RoundedAmount roundToCentime(double amount);

} // namespace detail

} // namespace billing
