/*
 * A date field made of a masked line edit and two buttons, one clearing it and one setting today.
 * The line's text is the only state: date parses it through store::formats on each call, and
 * setDate writes it back in the same format. dateChanged fires on every text change, whether
 * typed, set, cleared or filled in by the today button.
 */
#include "widgets/date_field.h"

#include "store/formats.h"
#include "widgets/read_only.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace widgets {

namespace {
const QString emptyMask = QStringLiteral("__/__/____");
}

DateField::DateField(QWidget* parent) : QWidget(parent) {
    // A date reads left to right in both languages: the field is made so from the start, or its empty mask
    // would be drawn mirrored.
    setLayoutDirection(Qt::LeftToRight);
    edit_ = new QLineEdit(this);
    edit_->setLayoutDirection(Qt::LeftToRight);
    // Every 9 requires a digit and blanks show as "_". An empty masked field still reports its
    // separators as text, which is why isEmpty strips them.
    edit_->setInputMask(QStringLiteral("99/99/9999;_"));
    edit_->setPlaceholderText(QStringLiteral("jj/mm/aaaa"));
    edit_->setMaximumWidth(110);
    // Focus given to the field, by Tab or by a label's buddy link, goes to the line edit.
    setFocusProxy(edit_);

    clearButton_ = new QToolButton;
    clearButton_->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    clearButton_->setToolTip(tr("Effacer la date"));
    // Both buttons stay out of the Tab chain, so Tab moves from the date straight to the next
    // field.
    clearButton_->setFocusPolicy(Qt::NoFocus);
    todayButton_ = new QToolButton;
    todayButton_->setText(tr("Auj."));
    todayButton_->setToolTip(tr("Date du jour"));
    todayButton_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit_);
    layout->addWidget(clearButton_);
    layout->addWidget(todayButton_);
    layout->addStretch();

    connect(edit_, &QLineEdit::returnPressed, this, &DateField::returnPressed);
    connect(edit_, &QLineEdit::textChanged, this, &DateField::dateChanged);
    connect(clearButton_, &QToolButton::clicked, this, &DateField::clear);
    // Goes through setDate, so the text change also emits dateChanged.
    connect(todayButton_, &QToolButton::clicked, this, [this] { setDate(QDate::currentDate()); });
}

DateField::DateField(const QString& objectName, const QDate& date, QWidget* parent) : DateField(parent) {
    setObjectName(objectName);
    // The default invalid date leaves the field empty.
    setDate(date);
}

QDate DateField::date() const {
    return store::formats::readDate(edit_->text());
}

void DateField::setDate(const QDate& date) {
    // An invalid date empties the field instead of printing anything.
    if (!date.isValid())
        edit_->clear();
    else
        edit_->setText(store::formats::showDate(date));
}

void DateField::clear() {
    edit_->clear();
}

bool DateField::isEmpty() const {
    QString text = edit_->text();
    // An empty masked field still gives "//", so slashes are removed and blanks trimmed; partly
    // typed text such as "12//" counts as not empty.
    return text.remove(QLatin1Char('/')).trimmed().isEmpty();
}

bool DateField::isAcceptable() const {
    // Partly typed text is neither empty nor a date, so it is refused.
    return isEmpty() || date().isValid();
}

void DateField::setReadOnly(bool readOnly) {
    // Kept apart because isReadOnly reports this flag; the buttons are disabled too, so neither
    // can change a read-only date.
    readOnly_ = readOnly;
    widgets::setReadOnly(edit_, readOnly);
    clearButton_->setEnabled(!readOnly);
    todayButton_->setEnabled(!readOnly);
}

} // namespace widgets
