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

QString showDate(const QDate& date) {
    return date.isValid() ? date.toString(QLatin1String(dateFormat)) : QString();
}

QDate readDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QLatin1String(dateFormat));
}

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(QLatin1String(isoFormat)) : QString();
}

QDate fromIso(const QString& text) {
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
