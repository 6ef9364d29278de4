/*
 * A read-only form showing one record: a bold heading for each column without a field, and a
 * read-only line edit for each other column. shown_ runs in parallel with columns_ by index and
 * holds nullptr for each heading, so every loop indexes both lists together. showRecord fills the
 * lines through each column's onScreen, and shows the texts stored by setEmptyText when the record
 * is empty.
 */
#include "widgets/detail_panel.h"
#include "widgets/read_only.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace widgets {

DetailPanel::DetailPanel(const QList<store::Column>& lines, QWidget* parent)
    : QWidget(parent), columns_(lines) {
    auto* form = new QFormLayout(this);
    // Twenty lines and more beside a grid: close together, the whole record in sight on a small screen.
    form->setVerticalSpacing(2);
    form->setContentsMargins(4, 0, 4, 0);
    for (const store::Column& column : lines) {
        if (column.field.isEmpty()) {
            auto* title = new QLabel(column.title());
            // A heading takes the whole row, with no caption beside it.
            title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f4e79; }"));
            form->addRow(title);
            // The null entry keeps shown_ aligned index by index with columns_.
            shown_ << nullptr;
            continue;
        }
        auto* line = new QLineEdit;
        widgets::setReadOnly(line, true);
        line->setFocusPolicy(Qt::ClickFocus); // its text can still be selected and copied
        // A field shown twice gives two lines with the same object name.
        line->setObjectName(QStringLiteral("detail_") + column.field);
        shown_ << line;
        form->addRow(column.title(), line);
    }
}

void DetailPanel::setEmptyText(const QString& field, const QString& text) {
    // Stored for later empty records. It is applied now only to that field's lines that are empty,
    // so values already shown are not overwritten; every line of the field is covered.
    empty_.insert(field, text);
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        if (QLineEdit* line = shown_.at(i); line && columns_.at(i).field == field && line->text().isEmpty())
            line->setText(text);
    }
}

void DetailPanel::showRecord(const QVariantMap& record) {
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        const store::Column& column = columns_.at(i);
        if (QLineEdit* line = shown_.at(i))
            line->setText(record.isEmpty() ? empty_.value(column.field)
                                           : column.onScreen(record.value(column.field)));
    }
}

QLineEdit* DetailPanel::line(const QString& field) const {
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        // Headings match no line because of the null check, so the first real line of the field is
        // returned.
        if (columns_.at(i).field == field && shown_.at(i))
            return shown_.at(i);
    }
    return nullptr;
}

QString DetailPanel::text(const QString& field) const {
    const QLineEdit* shown = line(field);
    return shown ? shown->text() : QString();
}

} // namespace widgets
