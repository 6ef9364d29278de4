#pragma once

#include "store/column.h"

#include <QHash>
#include <QWidget>

class QFormLayout;
class QLineEdit;

namespace widgets {

// A record read, not edited: one read-only line per column, captioned and shown as the column says; a
// column with no field is a heading between the lines. Out of the Tab order: the grid beside it keeps the
// keyboard.
class DetailPanel : public QWidget {
    Q_OBJECT

public:
    explicit DetailPanel(const QList<store::Column>& lines, QWidget* parent = nullptr);

    // What a line shows while no record is (zeros in the shape of its value, say); empty otherwise.
    void setEmptyText(const QString& field, const QString& text);
    // Shows the record's values (field → stored value); an empty record empties the lines.
    void showRecord(const QVariantMap& record);
    // The first line of the field (a field may be shown twice).
    QString text(const QString& field) const;
    QLineEdit* line(const QString& field) const;

private:
    QList<store::Column> columns_;
    QList<QLineEdit*> shown_; // one per column; none for a heading
    QHash<QString, QString> empty_;
};

} // namespace widgets
