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

} // namespace widgets
