#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace widgets {

// A date typed dd/MM/yyyy, that may stay empty, with a button to empty it and one for today.
class DateField : public QWidget {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);
    // A field named as the screens' tests find it ("from", "to"), holding `date` (empty when invalid).
    explicit DateField(const QString& objectName, const QDate& date = {}, QWidget* parent = nullptr);

    // The date typed; invalid when the field is empty or does not hold a real date.
    QDate date() const;
    void setDate(const QDate& date);
    void clear();
    bool isEmpty() const;
    // Empty, or a real date.
    bool isAcceptable() const;
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    QLineEdit* lineEdit() const { return edit_; }

signals:
    void returnPressed();
    void dateChanged();

private:
    QLineEdit* edit_ = nullptr;
    QToolButton* clearButton_ = nullptr;
    QToolButton* todayButton_ = nullptr;
    bool readOnly_ = false;
};

} // namespace widgets
