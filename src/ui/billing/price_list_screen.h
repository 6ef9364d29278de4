#pragma once

#include "billing/price_list.h"
#include "store/workspace.h"

#include <QWidget>

namespace widgets {
class ListPanel;
class RecordGrid;
} // namespace widgets

namespace billing {

// The rates of the active fleet, typed over in the grid: what is typed on a row is stored in the vehicle
// when the row is left, and before the list is printed or the screen closes. The registration and the model
// are shown only: a registration is changed in the vehicle register, which carries it into the contracts.
class PriceListScreen : public QWidget {
    Q_OBJECT

public:
    PriceListScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                    QWidget* parent = nullptr);
    ~PriceListScreen() override;

    widgets::RecordGrid* grid() const;
    PriceListModel* model() const { return model_; }

public slots:
    // Stores every row typed over (a cell still being typed in included); false, once the user has been
    // told why, when one could not be.
    bool storeTyped();
    // "Impression de Tarif": the list as stored, once what was typed is.
    void print();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowLeft(int current, int previous);
    // Says why the value last handed in was refused, once.
    void tellRefusal();
    // Hands in the text of a cell still in its editor.
    void commitEditor();

    const store::Workspace& workspace_;
    QString languageCode_;
    PriceList prices_;
    PriceListModel* model_ = nullptr;
    widgets::ListPanel* list_ = nullptr;
    QString refusal_; // why a value handed in was refused, not yet said
};

} // namespace billing
