#pragma once

#include <QMap>
#include <QWidget>

class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QModelIndex;
class QScrollArea;
class QTableView;
class QToolButton;

namespace widgets {

// A read-only grid of records with a footer line and a navigator (previous page, previous, next, next page).
// Colours and check boxes come from the model (Qt::BackgroundRole, Qt::CheckStateRole).
class RecordGrid : public QWidget {
    Q_OBJECT

public:
    explicit RecordGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    QTableView* view() const { return view_; }
    int currentRow() const;
    void setCurrentRow(int row);
    void setFooter(const QString& text);
    QString footer() const;

    // A row of search boxes over the columns; filterChanged() tells what is typed, field → text (the field
    // the model names under store::ColumnsModel::FieldRole), as it is typed.
    void enableFilterRow(const QString& placeholder);
    QLineEdit* filterBox(int column) const;

signals:
    // The focused record changed; `previous` is the row that was left (-1 for none).
    void currentRowChanged(int current, int previous);
    void filterChanged(const QMap<QString, QString>& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(int rows);
    void layOutFilterRow();
    int narrowest(int column) const;
    void shareWidth();

    QTableView* view_ = nullptr;
    QLabel* footer_ = nullptr;
    QScrollArea* filterArea_ = nullptr;
    QWidget* filterRow_ = nullptr;
    QHBoxLayout* filterLayout_ = nullptr;
    QList<QLineEdit*> filterBoxes_;
    QString placeholder_;
    bool fitted_ = false;     // the columns were sized to rows once
    QList<int> fittedWidths_; // as they were sized, before the grid's width shared them
};

} // namespace widgets
