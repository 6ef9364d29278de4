#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Amounts are counted in integers from the field to the base: whole dinars (scale 0), centimes (2) or the
// ten-thousandths of a currency column (4). Sums and taxes are integer arithmetic; only the text shown or
// printed has decimals. "." for decimals and "," for thousands are the program's own formats.
namespace store::money {

inline constexpr int dinars = 0;
inline constexpr int centimes = 2;
inline constexpr int tenThousandths = 4;

// The amount typed, in units of 10^-scale ("2,500.50" at scale 2 is 250050); nothing when the text is no
// amount, is too large, or has more decimals than the scale keeps (trailing zeros aside: "2500.00" is 2500
// whole dinars, "2500.50" is none). Empty text is nothing too.
std::optional<qint64> read(const QString& typed, int scale);

// The amount as the screens show it: "#,##0.00", rounded half away from zero to the centime.
QString onScreen(qint64 units, int scale);
// The amount as documents print it: "#,##0.00".
QString onPaper(qint64 units, int scale);

// The amount in a field being edited: as on screen, with the decimals beyond the centime that the amount
// has ("1.2345"), so that saving it again changes nothing.
QString forEditing(qint64 units, int scale);

// The same amount in another scale, rounded half away from zero when it loses decimals.
qint64 rescaled(qint64 units, int from, int to);

} // namespace store::money
