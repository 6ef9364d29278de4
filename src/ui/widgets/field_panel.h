#pragma once

#include "store/table.h"

#include <QHash>
#include <QScrollArea>
#include <QStringList>

class QFormLayout;
class QLabel;
class QLayout;

namespace widgets {

class ImageField;

// The editors of a table's fields, made from its description: each named after its column, limited as the
// field says, texts in capitals where it says so. Enter moves to the next field of the order (from an empty
// date field too); the panel scrolls so that the focused field is always in sight. A record goes in and comes
// out; a value that cannot be read (a date that is none) comes out as a problem naming its field.
class FieldPanel : public QScrollArea {
    Q_OBJECT

public:
    // Editors for `columns` of the description (every field when empty), in that order.
    explicit FieldPanel(const store::TableDescription& description, const QStringList& columns = {},
                        QWidget* parent = nullptr);
    ~FieldPanel() override;

    const store::TableDescription& description() const { return description_; }
    QWidget* editor(const QString& column) const { return editors_.value(column); }
    // A caption for the editor (its field's label), to place beside it.
    QLabel* caption(const QString& column);
    const QStringList& columns() const { return columns_; }

    // Lays the editors out one under the other, each with its caption (after `first`, a widget of the
    // screen's own, when given). A screen with a shape of its own
    // places editor() and caption() in its own layout and gives it with setBody() instead.
    void layOutAsForm(const QString& firstCaption = {}, QWidget* first = nullptr);
    void setBody(QLayout* layout);

    // The order Enter moves in (the editable fields, in order, by default). `wrapTo` is where Enter in the
    // last one goes; none: lastFieldDone() is emitted.
    void setEnterOrder(const QStringList& columns, const QString& wrapTo = {});
    // Enter in `from` (in the order or not) goes to `to`.
    void setEnterJump(const QString& from, const QString& to) { jumps_.insert(from, to); }

    void setRecord(const store::Record& record);
    void clear() { setRecord({}); }
    // The fields as typed. The fields whose text cannot be read are added to `problem`.
    store::Record record(store::Problem* problem = nullptr) const;
    // Says every wrong field of `problem` in one message, in the order of the panel, and focuses the first.
    void tell(const store::Problem& problem, QWidget* parent = nullptr);
    void setValue(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;

    void setEditable(bool editable);
    void setEditable(const QString& column, bool editable);
    bool focusField(const QString& column);
    void focusFirst();

signals:
    void lastFieldDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeEditor(const store::Field& field);
    void moveOn(const QString& column);
    void keepInSight(QWidget* widget);

    const store::TableDescription& description_;
    QStringList columns_;
    QStringList order_;
    QString wrapTo_;
    QHash<QString, QString> jumps_;
    QHash<QString, QWidget*> editors_;
    QHash<QString, QLabel*> captions_;
    QWidget* body_ = nullptr;
};

// A picture kept as its bytes, shown fitted in a frame and in full colour; empty shows "Pas de photo".
class ImageField : public QWidget {
    Q_OBJECT

public:
    explicit ImageField(QWidget* parent = nullptr);
    QByteArray bytes() const { return bytes_; }
    void setBytes(const QByteArray& bytes);
    QLabel* picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    QLabel* picture_ = nullptr;
    QByteArray bytes_;
    QSize shownFor_; // the box the shown picture was decoded for
};

} // namespace widgets
