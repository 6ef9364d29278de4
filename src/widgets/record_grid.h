#pragma once

#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QModelIndex;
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

signals:
    // The focused record changed; `previous` is the row that was left (-1 for none).
    void currentRowChanged(int current, int previous);

private:
    void move(int rows);

    QTableView* view_ = nullptr;
    QLabel* footer_ = nullptr;
};

} // namespace widgets
