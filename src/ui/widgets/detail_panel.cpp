#include "widgets/detail_panel.h"
#include "widgets/read_only.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace widgets {

DetailPanel::DetailPanel(const QList<store::Column>& lines, QWidget* parent)
    : QWidget(parent), columns_(lines) {
    auto* form = new QFormLayout(this);
    for (const store::Column& column : lines) {
        if (column.field.isEmpty()) {
            auto* title = new QLabel(column.title());
            title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f4e79; }"));
            form->addRow(title);
            continue;
        }
        auto* line = new QLineEdit;
        widgets::setReadOnly(line, true);
        line->setFocusPolicy(Qt::ClickFocus); // its text can still be selected and copied
        line->setObjectName(QStringLiteral("detail_") + column.field);
        lines_.insert(column.field, line);
        form->addRow(column.title(), line);
    }
}

void DetailPanel::setEmptyText(const QString& field, const QString& text) {
    empty_.insert(field, text);
    if (QLineEdit* line = lines_.value(field); line && line->text().isEmpty())
        line->setText(text);
}

void DetailPanel::showRecord(const QVariantMap& record) {
    for (const store::Column& column : columns_) {
        if (QLineEdit* line = lines_.value(column.field))
            line->setText(record.isEmpty() ? empty_.value(column.field)
                                           : column.onScreen(record.value(column.field)));
    }
}

QString DetailPanel::text(const QString& field) const {
    const QLineEdit* line = lines_.value(field);
    return line ? line->text() : QString();
}

} // namespace widgets
