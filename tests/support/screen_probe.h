#pragma once

#include "store/base.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace testing {

// What a screen test does to a screen, by the object names of its widgets (a field is named after its
// column). A name that is not there stops the test at once, with the name.
class ScreenProbe {
public:
    explicit ScreenProbe(QWidget* screen = nullptr) : screen_(screen) {}
    void setScreen(QWidget* screen) { screen_ = screen; }

    template <typename T = QWidget> T* find(const QString& name) const {
        T* found = screen_ ? screen_->findChild<T*>(name) : nullptr;
        if (!found)
            qFatal("no widget named %s in the screen", qPrintable(name));
        return found;
    }
    QAbstractButton* button(const QString& name) const { return find<QAbstractButton>(name); }
    void click(const QString& name) const { button(name)->click(); }
    // The line edit that takes the keys of a field: itself, or the one inside a date or a drop-down.
    QLineEdit* line(const QString& name) const;
    // Empties the field and types `text` into it, key by key, as a user would.
    void type(const QString& name, const QString& text) const;
    void press(const QString& name, Qt::Key key = Qt::Key_Return) const;
    QString text(const QString& name) const { return line(name)->text(); }

private:
    QWidget* screen_ = nullptr;
};

// The first value of the first row `sql` gives on the base (null when it gives none).
QVariant valueOf(const store::Base& base, const QString& sql, const QVariantList& bound = {});
// The rows `sql` gives, each value as Qt writes it ("-" for none), values joined by a space and rows by
// `between`: what a test compares, alike on both engines.
QString rowsAsText(const store::Base& base, const QString& sql, const QString& between);
// Runs a statement on the base, failing the test if it fails.
void execute(const store::Base& base, const QString& sql);

} // namespace testing
