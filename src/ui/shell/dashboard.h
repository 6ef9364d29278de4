#pragma once

#include <QAbstractButton>
#include <QWidget>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace shell {

// The dashboard: the background caption, the title, the tile board and the place of the alert rows.
class Dashboard : public QWidget {
    Q_OBJECT

public:
    explicit Dashboard(QWidget* parent = nullptr);

    QWidget* tileBoard() const { return tileBoard_; }
    // Adds a tile to a group of the board; the groups are created in the order they are first named.
    QAbstractButton* addTile(int group, const QString& groupCaption, const QString& caption,
                             const QString& subtitle, const QIcon& icon, const QString& objectName);
    QVBoxLayout* alertRows() const { return alertRows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* tileBoard_ = nullptr;
    QList<QGridLayout*> groups_;
    QVBoxLayout* groupsLayout_ = nullptr;
    QVBoxLayout* alertRows_ = nullptr;
};

// The vertical, clickable caption of the strip that opens and closes the side menu.
class VerticalCaption : public QAbstractButton {
    Q_OBJECT

public:
    explicit VerticalCaption(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace shell
