#pragma once

#include "fleet/alerts.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace fleet {

// The alert rows of the dashboard: a picture that opens the list, the text, the count in yellow. A row
// whose count is 0 is hidden and takes no room; all are hidden until the first refresh.
class AlertBoard : public QWidget {
    Q_OBJECT

public:
    explicit AlertBoard(QWidget* parent = nullptr);

    void show(const AlertCounts& counts);
    bool isShown(Alert alert) const;
    QString countText(Alert alert) const;
    QToolButton* picture(Alert alert) const { return pictures_.at(std::size_t(alert)); }

signals:
    void listRequested(fleet::Alert alert);

private:
    std::array<QWidget*, alertCount> rows_{};
    std::array<QToolButton*, alertCount> pictures_{};
    std::array<QLabel*, alertCount> counts_{};
};

} // namespace fleet
