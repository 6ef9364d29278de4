#pragma once

#include "fleet/alerts.h"

#include <QDialog>
#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace widgets {
class DetailPanel;
class ImageField;
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace fleet {

// The vehicles behind one count of the alert board, read only, with the photo of the focused one; for the
// vehicles out, the contract each is out on and who holds it.
class AlertList : public QDialog {
    Q_OBJECT

public:
    // `today`: the day the board's counts were made for, so that the list shows what was counted.
    AlertList(store::Base& base, Alert alert, const QDate& today, QWidget* parent = nullptr);
    ~AlertList() override;

    widgets::RecordGrid* grid() const;
    // The text of a field of the vehicles-out panels (cod_cont, nom, res_soc...).
    QString shown(const QString& field) const;

private:
    void focusChanged();

    Alerts alerts_;
    Alert alert_;
    AlertListing listing_;
    widgets::ListPanel* list_ = nullptr;
    widgets::ImageField* photo_ = nullptr;
    QList<widgets::DetailPanel*> panels_; // contract, client, company: the vehicles out only
    QLabel* several_ = nullptr;
};

} // namespace fleet
