#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace widgets {

// The coloured bar across the top of a screen: its buttons at the start, its heading at the end. Every
// screen's bar has this one look.
class TopBar : public QWidget {
    Q_OBJECT

public:
    explicit TopBar(const QString& heading = {}, QWidget* parent = nullptr);

    void setHeading(const QString& heading);
    // Another colour than the usual blue (a screen told apart by it).
    void setColour(const QString& colour);
    // A button (or any widget) after those already at the start.
    void addButton(QWidget* button);
    // A widget after the heading, at the very end.
    void addTrailing(QWidget* widget);
    // A smaller line under the heading (whose record the screen shows, say).
    void addSubtitle(QLabel* line);
    QLabel* heading() const { return heading_; }

private:
    QHBoxLayout* buttons_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QVBoxLayout* titles_ = nullptr;
    QLabel* heading_ = nullptr;
};

} // namespace widgets
