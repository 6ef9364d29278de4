/*
 * Holds three line edits for numbers. Each limits what is typed with a regular-expression
 * validator and keeps left-to-right digits aligned right, even in a right-to-left screen.
 * MoneyField and AmountField rewrite their text in display form when editing finishes.
 */
#include "widgets/number_field.h"

#include "store/formats.h"
#include "store/money.h"

#include <QRegularExpressionValidator>

namespace widgets {

NumberField::NumberField(int maxDigits, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(maxDigits);
    // Digits only, with no sign; together with setMaxLength this bounds the value to maxDigits
    // digits.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
}

std::optional<qint64> NumberField::value() const {
    bool ok = false;
    // Empty text fails toLongLong and gives nothing.
    const qint64 number = text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

void NumberField::setValue(std::optional<qint64> value) {
    setText(value ? QString::number(*value) : QString());
}

MoneyField::MoneyField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[\\d,]{0,19}(\\.\\d{0,2})?")), this));
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    // Text that reads as no number, such as "-" alone, is emptied.
    connect(this, &QLineEdit::editingFinished, this, [this] { setValue(value()); });
}

std::optional<double> MoneyField::value() const {
    QString typed = text().trimmed();
    // Commas are only grouping, so "1,234.50" reads as 1234.5.
    typed.remove(QLatin1Char(','));
    bool ok = false;
    const double amount = typed.toDouble(&ok);
    return ok ? std::optional<double>(amount) : std::nullopt;
}

AmountField::AmountField(int scale, QWidget* parent) : QLineEdit(parent), scale_(scale) {
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[\\d,]{0,19}(\\.\\d{0,%1})?").arg(qMax(scale, 2))), this));
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Only readable text is rewritten; anything else stays as typed.
        if (const std::optional<qint64> typed = units())
            setUnits(typed);
    });
}

std::optional<qint64> AmountField::units() const {
    return store::money::read(text(), scale_);
}

void AmountField::setUnits(std::optional<qint64> units) {
    setText(units ? store::money::forEditing(*units, scale_) : QString());
}

void MoneyField::setValue(std::optional<double> value) {
    setText(value ? store::formats::money(*value) : QString());
}

} // namespace widgets
