/*
 * Drives a screen's widgets by object name and reads or changes a base with SQL for screen tests.
 * Every lookup and every failed query ends the program with qFatal, so a test never goes on with a
 * missing widget or an unapplied statement. Field access goes through line(), which type(),
 * press() and text() all share.
 */
#include "support/screen_probe.h"

#include "widgets/date_field.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace testing {

// The order of these checks matters, because the first type that matches wins. A drop-down counts
// only if it is editable, since a non-editable one has no line edit.
QLineEdit* ScreenProbe::line(const QString& name) const {
    QWidget* field = find<QWidget>(name);
    if (auto* date = qobject_cast<widgets::DateField*>(field))
        return date->lineEdit();
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        return combo->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit;
    qFatal("%s is not a field one types into", qPrintable(name));
}

void ScreenProbe::type(const QString& name, const QString& text) const {
    QLineEdit* edit = line(name);
    edit->clear();
    edit->setCursorPosition(0); // a masked date keeps its place holders: start at the first one
    QTest::keyClicks(edit, text);
}

void ScreenProbe::press(const QString& name, Qt::Key key) const {
    QTest::keyClick(line(name), key);
}

// Values are bound positionally, in list order, to the "?" placeholders.
QVariant valueOf(const store::Base& base, const QString& sql, const QVariantList& bound) {
    QSqlQuery query(base.database());
    query.prepare(sql);
    for (const QVariant& value : bound)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query.next() ? query.value(0) : QVariant();
}

// Each value is written with QVariant::toString(), and a NULL is written as "-": a row (1, NULL,
// "x") becomes "1 - x".
QString rowsAsText(const store::Base& base, const QString& sql, const QString& between) {
    QSqlQuery query(base.database());
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("-") : query.value(i).toString());
        rows << values.join(QLatin1Char(' '));
    }
    return rows.join(between);
}

void execute(const store::Base& base, const QString& sql) {
    QSqlQuery query(base.database());
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}

} // namespace testing
