#pragma once

#include <QLineEdit>

#include <optional>

namespace widgets {

// A whole number typed in digits only, at most `maxDigits` of them, shown without decimals; empty is allowed.
class NumberField : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberField(int maxDigits = 9, QWidget* parent = nullptr);

    std::optional<qint64> value() const;
    qint64 valueOr(qint64 fallback) const { return value().value_or(fallback); }
    void setValue(std::optional<qint64> value);
    void setValue(double value) { setValue(std::optional<qint64>(qRound64(value))); }
};

// An amount in dinars with up to two decimals, shown "#,##0.00" once typed.
class MoneyField : public QLineEdit {
    Q_OBJECT

public:
    explicit MoneyField(QWidget* parent = nullptr);

    std::optional<double> value() const;
    void setValue(std::optional<double> value);
};

// An amount kept as an integer of its column's unit (whole dinars, ten-thousandths), typed and shown
// "#,##0.00". Text that is no amount of that unit stays as typed, for the save to refuse naming the field.
class AmountField : public QLineEdit {
    Q_OBJECT

public:
    explicit AmountField(int scale, QWidget* parent = nullptr);

    int scale() const { return scale_; }
    // The amount typed in the column's unit; nothing when the field is empty or holds no such amount.
    std::optional<qint64> units() const;
    void setUnits(std::optional<qint64> units);

private:
    int scale_;
};

} // namespace widgets
