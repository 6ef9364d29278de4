/*
 * Builds a scrolling panel with one editor per column of a table description and moves values
 * between those editors and a store::Record. The constructor creates each editor with makeEditor
 * according to the field's kind, installs itself as event filter on the editor and on the widget
 * that takes its keys, and records the Enter order of the editable non-key fields. eventFilter and
 * moveOn walk that order, checking jumps_ first and wrapTo_ at the end, and emit lastFieldDone
 * when nothing follows. setValue and value convert per editor type, and setRecord and record apply
 * them over columns_. record can gather unreadable dates into a Problem, which tell reports in
 * screen order before focusing the first field concerned.
 */
#include "widgets/field_panel.h"

#include "widgets/picture_file.h"
#include "widgets/prompter.h"

#include "store/money.h"

#include "store/formats.h"
#include "widgets/date_field.h"
#include "widgets/number_field.h"
#include "widgets/read_only.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace widgets {

namespace {

// The widget that takes the keys of an editor.
QWidget* typingWidget(QWidget* editor) {
    // A date field's keys reach its inner line edit, and an editable combo's keys reach its own
    // line edit; any other editor takes them itself.
    if (auto* date = qobject_cast<DateField*>(editor))
        return date->lineEdit();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
    return editor;
}

// A text beyond its field's limit is framed in red, with the limit in its tooltip, as it is typed.
void markWhenTooLong(QLineEdit* line, int limit) {
    // The line is the connection's context, so the connection ends with the line. Example: with a
    // limit of 10, an eleventh character turns on the red frame and the tooltip "10 caractères au
    // plus.", and deleting it empties both again.
    QObject::connect(line, &QLineEdit::textChanged, line, [line, limit](const QString& text) {
        const bool tooLong = store::characterCount(text) > limit;
        line->setStyleSheet(tooLong ? QStringLiteral("QLineEdit { border: 2px solid #c0392b; }") : QString());
        line->setToolTip(tooLong ? FieldPanel::tr("%1 caractères au plus.").arg(limit) : QString());
    });
}

} // namespace

FieldPanel::FieldPanel(const store::TableDescription& description, const QStringList& columns,
                       QWidget* parent)
    : QScrollArea(parent), description_(description) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("detail"));
    setWidget(body_);
    // An empty list means every field of the description, in its order. The list chosen also sets
    // the order used by setRecord, record, layOutAsForm and tell's sorting.
    if (columns.isEmpty()) {
        for (const store::Field& field : description.fields)
            columns_ << field.column;
    } else {
        columns_ = columns;
    }
    for (const QString& column : std::as_const(columns_)) {
        const store::Field* field = description.field(column);
        // qFatal aborts, so a column that is not in the description stops the program as soon as
        // the panel is built. Later code can therefore dereference description_.field() for any
        // entry of columns_.
        if (!field)
            qFatal("FieldPanel: %s is no field of %s", qPrintable(column), qPrintable(description.table));
        QWidget* editor = makeEditor(*field);
        // The column name becomes the object name, so an editor can be found or styled by its
        // column.
        editor->setObjectName(field->column);
        editors_.insert(field->column, editor);
        // A drop-down takes the keys itself and hands them to its line edit: watch both.
        editor->installEventFilter(this);
        typingWidget(editor)->installEventFilter(this);
        // Computed fields and the key are left out of the Enter order, so Enter never lands on
        // them unless setEnterOrder or a jump names them.
        if (!field->computed && field->column != description.key)
            order_ << field->column;
    }
    // The focused field is always in sight, however long the panel.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Only focus moves inside this panel's body scroll it.
        if (now && body_->isAncestorOf(now))
            keepInSight(now);
    });
}

FieldPanel::~FieldPanel() {
    // Its editors lose the focus while they are destroyed: the panel may no longer follow it then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QWidget* FieldPanel::makeEditor(const store::Field& field) {
    // A limit of zero or less means no limit; every use below checks limit > 0.
    const int limit = description_.limit(field);
    switch (field.kind) {
    case store::FieldKind::Capitals:
    case store::FieldKind::Text: {
        // Never cut what is typed or pasted: a text too long for its column is marked here, and refused with
        // a message naming the field when it is saved.
        auto* line = new QLineEdit;
        if (field.kind == store::FieldKind::Capitals) {
            // textEdited fires only for user edits and not for setText, so the upper-casing does
            // not call itself again. The cursor is clamped because upper-casing can change the
            // length of the text.
            connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                const int cursor = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(qMin(cursor, int(line->text().size())));
            });
        }
        // A masked field gets no length marking; the mask already bounds what can be typed.
        if (!field.mask.isEmpty()) {
            line->setInputMask(field.mask);
            // Numbers with dashes read left to right, in Arabic too.
            line->setLayoutDirection(Qt::LeftToRight);
        } else if (limit > 0) {
            markWhenTooLong(line, limit);
        }
        widgets::setReadOnly(line, field.computed);
        return line;
    }
    case store::FieldKind::Choice: {
        // The choices are shown in the interface language and stored as the base knows them.
        auto* combo = new QComboBox;
        // Editable, so a value outside the choices can still be typed. Each item shows the
        // translated text and keeps the untranslated choice as its data.
        combo->setEditable(true);
        for (const QString& choice : field.choices)
            combo->addItem(QCoreApplication::translate(description_.context, choice.toUtf8().constData()),
                           choice);
        // Nothing is selected at first, so a new record does not silently take the first choice.
        combo->setCurrentIndex(-1);
        if (limit > 0)
            markWhenTooLong(combo->lineEdit(), limit);
        return combo;
    }
    case store::FieldKind::Option: {
        // Only what is offered: the place of the entry picked is what the base keeps.
        auto* combo = new QComboBox;
        // The item data is left empty: setValue and value deal in the index alone.
        for (const QString& choice : field.choices)
            combo->addItem(QCoreApplication::translate(description_.context, choice.toUtf8().constData()));
        return combo;
    }
    case store::FieldKind::Whole: {
        // Nine digits when the description gives no limit.
        auto* number = new NumberField(limit > 0 ? limit : 9);
        widgets::setReadOnly(number, field.computed);
        return number;
    }
    case store::FieldKind::Money: {
        auto* money = new MoneyField;
        widgets::setReadOnly(money, field.computed);
        return money;
    }
    case store::FieldKind::Dinars:
    case store::FieldKind::TenThousandths: {
        auto* amount = new AmountField(field.kind == store::FieldKind::Dinars ? store::money::dinars
                                                                              : store::money::tenThousandths);
        widgets::setReadOnly(amount, field.computed);
        return amount;
    }
    case store::FieldKind::Date:
    case store::FieldKind::DateText:
        return new DateField;
    case store::FieldKind::Flag:
        // The check box shows its own label, which is why layOutAsForm adds it without a caption.
        return new QCheckBox(description_.label(field));
    case store::FieldKind::Image:
        return new ImageField;
    }
    // Reached only for a kind the switch does not name, so the constructor always gets a widget.
    return new QWidget;
}

QLabel* FieldPanel::caption(const QString& column) {
    // Captions are made once per column, parented to body_, and cached. The result is null for a
    // column that is not in the description.
    if (QLabel* label = captions_.value(column))
        return label;
    const store::Field* field = description_.field(column);
    if (!field)
        return nullptr;
    auto* label = new QLabel(description_.label(*field), body_);
    // The buddy lets the label's mnemonic move the focus to the editor.
    label->setBuddy(editors_.value(column));
    captions_.insert(column, label);
    return label;
}

void FieldPanel::layOutAsForm(const QString& firstCaption, QWidget* first) {
    auto* form = new QFormLayout;
    if (first)
        form->addRow(firstCaption, first);
    for (const QString& column : std::as_const(columns_)) {
        const store::Field* field = description_.field(column);
        if (field->kind == store::FieldKind::Flag) // the check box carries its own label
            form->addRow(editors_.value(column));
        else
            form->addRow(caption(column), editors_.value(column));
    }
    setBody(form);
}

void FieldPanel::setBody(QLayout* layout) {
    // The old layout is deleted first because a widget that already has a layout will not take
    // another. The editors stay children of body_.
    delete body_->layout();
    body_->setLayout(layout);
}

void FieldPanel::setEnterOrder(const QStringList& columns, const QString& wrapTo) {
    // This replaces the constructor's default order. An empty wrapTo_ makes the last field emit
    // lastFieldDone.
    order_ = columns;
    wrapTo_ = wrapTo;
}

bool FieldPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Enter or keypad Enter is handled; any other modifier, such as Shift, lets
        // the key pass through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            for (auto it = editors_.cbegin(); it != editors_.cend(); ++it) {
                // An editor outside both the Enter order and the jumps keeps the usual handling of
                // Enter.
                if ((it.value() == watched || typingWidget(it.value()) == watched) &&
                    (order_.contains(it.key()) || jumps_.contains(it.key()))) {
                    // A masked date that is still empty would swallow Enter: move on all the same.
                    moveOn(it.key());
                    // Returning true consumes the key, so the editor never sees it.
                    return true;
                }
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void FieldPanel::moveOn(const QString& column) {
    // A jump set for a column wins over the Enter order.
    if (const auto jump = jumps_.constFind(column); jump != jumps_.cend()) {
        focusField(*jump);
        return;
    }
    const qsizetype at = order_.indexOf(column);
    // Example: with order [a, b, c], leaving c gives at = 2, and 3 is not below 3, so the result
    // is wrapTo_. A column that is not in the order gives at = -1 and continues with a.
    const QString next = at + 1 < order_.size() ? order_.at(at + 1) : wrapTo_;
    if (next.isEmpty()) {
        emit lastFieldDone();
        return;
    }
    focusField(next);
}

bool FieldPanel::focusField(const QString& column) {
    QWidget* editor = editors_.value(column);
    if (!editor)
        return false;
    QWidget* target = typingWidget(editor);
    // All the text is selected so that typing replaces the value rather than adding to it.
    target->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->selectAll();
    keepInSight(editor);
    return true;
}

// The whole field, not only its cursor, and a little around it.
void FieldPanel::keepInSight(QWidget* widget) {
    const QRect area(widget->mapTo(body_, QPoint(0, 0)), widget->size());
    // ensureVisible takes a centre and margins: half the widget plus 8 px. Example: a 200×30
    // editor at (10,400) gives centre (110,415) and margins 108 and 23.
    ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 8, area.height() / 2 + 8);
}

void FieldPanel::focusFirst() {
    if (!order_.isEmpty())
        focusField(order_.first());
}

void FieldPanel::setValue(const QString& column, const QVariant& value) {
    QWidget* editor = editors_.value(column);
    // A date may arrive as a QDate or as ISO text.
    if (auto* date = qobject_cast<DateField*>(editor))
        date->setDate(value.typeId() == QMetaType::QDate ? value.toDate()
                                                         : store::formats::fromIso(value.toString()));
    else if (auto* number = qobject_cast<NumberField*>(editor))
        number->setValue(value.isNull() || !value.isValid() ? std::nullopt
                                                            : std::optional<qint64>(value.toLongLong()));
    else if (auto* money = qobject_cast<MoneyField*>(editor))
        money->setValue(value.isNull() || !value.isValid() ? std::nullopt
                                                           : std::optional<double>(value.toDouble()));
    else if (auto* amount = qobject_cast<AmountField*>(editor))
        amount->setUnits(value.isNull() || !value.isValid() ? std::nullopt
                                                            : std::optional<qint64>(value.toLongLong()));
    else if (auto* check = qobject_cast<QCheckBox*>(editor))
        check->setChecked(value.toBool());
    else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable())
        combo->setCurrentIndex(value.toInt()); // an option: none is the first
    else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int at = combo->findData(value.toString());
        // The stored choice is matched through item data; anything else is shown as plain text.
        if (at >= 0)
            combo->setCurrentIndex(at);
        else
            combo->setCurrentText(value.toString());
    } else if (auto* image = qobject_cast<ImageField*>(editor))
        image->setBytes(value.toByteArray());
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(value.toString());
}

QVariant FieldPanel::value(const QString& column) const {
    QWidget* editor = editors_.value(column);
    if (auto* date = qobject_cast<DateField*>(editor)) {
        // An empty date reads as a null QDate. Unreadable text is returned as a string so that
        // saving can refuse it.
        if (date->isEmpty())
            return QDate();
        return date->date().isValid() ? QVariant(date->date()) : QVariant(date->lineEdit()->text());
    }
    if (auto* number = qobject_cast<NumberField*>(editor))
        return number->value() ? QVariant(*number->value()) : QVariant();
    if (auto* money = qobject_cast<MoneyField*>(editor))
        return money->value() ? QVariant(*money->value()) : QVariant();
    if (auto* amount = qobject_cast<AmountField*>(editor)) {
        if (amount->text().trimmed().isEmpty())
            return QVariant();
        return amount->units() ? QVariant(*amount->units()) : QVariant(amount->text()); // refused on saving
    }
    if (auto* check = qobject_cast<QCheckBox*>(editor))
        return check->isChecked();
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable())
        return combo->currentIndex() < 0 ? QVariant() : QVariant(qint64(combo->currentIndex()));
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A choice shown translated is stored as the base knows it; anything else as typed.
        const int at = combo->findText(combo->currentText());
        // findText maps the translated text on screen back to its stored choice.
        return at >= 0 ? combo->itemData(at).toString() : combo->currentText();
    }
    if (auto* image = qobject_cast<ImageField*>(editor))
        return image->bytes();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A masked field left blank still shows its separators ("--", ":"): that is nothing typed.
        const QString text = line->text();
        if (!line->inputMask().isEmpty() &&
            std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            return QString();
        return text;
    }
    return {};
}

void FieldPanel::setRecord(const store::Record& record) {
    for (const QString& column : std::as_const(columns_))
        setValue(column, record.value(column));
}

store::Record FieldPanel::record(store::Problem* problem) const {
    store::Record result;
    for (const QString& column : std::as_const(columns_)) {
        const QVariant v = value(column);
        // Problems are gathered only when the caller asks for them. The record keeps the value
        // either way, so a bad date is reported but still included.
        if (problem) {
            if (auto* date = qobject_cast<DateField*>(editors_.value(column));
                date && !date->isAcceptable()) {
                const store::Field* field = description_.field(column);
                problem->add({column, tr("« %1 » : %2 n'est pas une date valide (jj/mm/aaaa).")
                                          .arg(description_.label(*field), date->lineEdit()->text())});
            }
        }
        result.insert(column, v);
    }
    return result;
}

void FieldPanel::tell(const store::Problem& problem, QWidget* parent) {
    QList<std::pair<QString, QString>> every = problem.all();
    if (every.isEmpty())
        return;
    // What concerns no one field first, then the fields as they stand on screen, then any other.
    const auto rank = [this](const QString& column) {
        // Problems about no single field rank -1, fields rank by their screen position, and
        // unknown columns come after all of them. Example: with columns [name, date] and problems
        // for date, "" and other, the ranks are 1, -1 and 2, so the order becomes "", date, other.
        if (column.isEmpty())
            return -1;
        const qsizetype at = columns_.indexOf(column);
        return at < 0 ? int(columns_.size()) : int(at);
    };
    // A stable sort keeps the original order among problems of equal rank.
    std::stable_sort(every.begin(), every.end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    QStringList lines;
    for (const auto& said : std::as_const(every))
        lines << said.second;
    // Every problem goes into one warning, one line each.
    prompter().warning(parent ? parent : this, QString(), lines.join(QLatin1Char('\n')));
    for (const auto& said : std::as_const(every)) {
        // focusField fails for an empty or unknown column, so the focus goes to the first problem
        // that has an editor in this panel.
        if (focusField(said.first))
            break;
    }
}

void FieldPanel::setEditable(bool editable) {
    for (const QString& column : std::as_const(columns_))
        setEditable(column, editable);
}

void FieldPanel::setEditable(const QString& column, bool editable) {
    QWidget* editor = editors_.value(column);
    const store::Field* field = description_.field(column);
    if (!editor || !field)
        return;
    // A computed field is never made editable, whatever the caller asks.
    editable = editable && !field->computed;
    // Date and line edits are made read-only rather than disabled; every other editor is disabled.
    if (auto* date = qobject_cast<DateField*>(editor))
        date->setReadOnly(!editable);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        widgets::setReadOnly(line, !editable);
    else
        editor->setEnabled(editable);
}

namespace {

// A photo keeps its colours while the panel is only being browsed (disabled): a disabled QLabel greys it.
class Picture : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The pixmap is drawn by hand, centred, so the disabled state does not grey it; without a
    // pixmap QLabel draws its text as usual.
    void paintEvent(QPaintEvent* event) override {
        const QPixmap shown = pixmap();
        if (shown.isNull()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        drawFrame(&painter);
        // The device-independent size keeps the centring correct on high-density screens.
        const QSizeF size = shown.deviceIndependentSize();
        const QRectF area = contentsRect();
        painter.drawPixmap(
            QPointF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2), shown);
    }
};

} // namespace

ImageField::ImageField(QWidget* parent) : QWidget(parent) {
    picture_ = new Picture;
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setMinimumSize(60, 40);
    // Ignored means the pixmap's size never drives the label's size, so a large photo cannot grow
    // the field.
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
    // 220 × 150 unless its screen gives it another box: the picture always fits the box, frame included.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The empty state is drawn once at construction.
    setBytes({});
}

QSize ImageField::sizeHint() const {
    return {220, 150};
}

void ImageField::setBytes(const QByteArray& bytes) {
    bytes_ = bytes;
    showPicture();
}

void ImageField::showPicture() {
    // The box is 2 px smaller than the contents so the thumbnail keeps clear of the frame.
    // shownFor_ remembers the size the picture was made for.
    const QSize box = picture_->contentsRect().size() - QSize(2, 2);
    shownFor_ = picture_->size();
    // A null thumbnail shows the "Pas de photo" text instead.
    if (const QPixmap pixmap = thumbnail(bytes_, box); !pixmap.isNull())
        picture_->setPixmap(pixmap);
    else
        picture_->setText(tr("Pas de photo"));
}

void ImageField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The box took its final size once laid out: the picture is decoded again for it, only then.
    if (picture_->size() != shownFor_ && !bytes_.isEmpty())
        showPicture();
}

} // namespace widgets
