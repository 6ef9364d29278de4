#include "store/formats.h"

#include "store/money.h"

#include <cmath>

namespace store::formats {

QLocale programLocale() {
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

void applyProgramLocale() {
    QLocale::setDefault(programLocale());
}

namespace {

// The value of `count` digits of `text` from `from`, or -1 when one of them is no digit.
int digitsAt(const QString& text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

// Dates are written and read by the million in a long printed list: the common four-digit years are done by
// hand, the others by QDate's own patterns, which give the same text.
QString showDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    if (date.year() < 1000 || date.year() > 9999)
        return date.toString(QLatin1String(dateFormat));
    QString text(10, u'/');
    const auto put = [&text](qsizetype at, int value, int count) {
        for (qsizetype i = at + count - 1; i >= at; --i, value /= 10)
            text[i] = QChar(u'0' + value % 10);
    };
    put(0, date.day(), 2);
    put(3, date.month(), 2);
    put(6, date.year(), 4);
    return text;
}

QDate readDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QLatin1String(dateFormat));
}

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(QLatin1String(isoFormat)) : QString();
}

QDate fromIso(const QString& text) {
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
        if (year >= 1000 && month >= 0 && day >= 0)
            return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
    }
    return QDate::fromString(text, QLatin1String(isoFormat));
}

QString money(double amount) {
    // One policy for every amount shown: the centimes, rounded half away from zero, then grouped.
    return store::money::onScreen(std::llround(amount * 100.0), store::money::centimes);
}

QString qtPattern(const QString& documentPattern) {
    QString result;
    bool afterHour = false;
    for (qsizetype i = 0; i < documentPattern.size();) {
        const QChar c = documentPattern.at(i).toLower();
        if (c == QLatin1Char('\'')) { // quoted text is copied as it stands
            const qsizetype end = documentPattern.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? documentPattern.size() : end + 1;
            result += documentPattern.mid(i, stop - i);
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < documentPattern.size() && documentPattern.at(i + run).toLower() == c)
            ++run;
        QChar mapped = documentPattern.at(i);
        if (c == QLatin1Char('y') || c == QLatin1Char('d') || c == QLatin1Char('h') || c == QLatin1Char('s'))
            mapped = c;
        else if (c == QLatin1Char('n'))
            mapped = QLatin1Char('m');
        else if (c == QLatin1Char('m'))
            mapped = afterHour ? QLatin1Char('m') : QLatin1Char('M');
        if (c.isLetter())
            afterHour = c == QLatin1Char('h');
        result += QString(run, mapped);
        i += run;
    }
    return result;
}

QString date(const QDateTime& moment, const QString& documentPattern) {
    return moment.isValid() ? moment.toString(qtPattern(documentPattern)) : QString();
}

} // namespace store::formats
