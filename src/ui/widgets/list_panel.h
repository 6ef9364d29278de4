#pragma once

#include "store/listing.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace store {
class ColumnsModel;
}

namespace widgets {

class DateField;
class RecordGrid;

// The list-screen base: a core listing shown as a grid, read as it scrolls, with its search row (keyed by
// field), its footer made from the listing's totals, an optional period bar (Du / Au), and a refresh that
// keeps the focused row. A screen adds its top bar (TopBar), its detail panel (DetailPanel) and its actions
// around it.
class ListPanel : public QWidget {
    Q_OBJECT

public:
    // `model`: a model of the screen's own (colours...) over the listing's columns, a store::WindowModel for
    // a listing read by page; one is made when null.
    ListPanel(const store::Listing& listing, store::ColumnsModel* model = nullptr, QWidget* parent = nullptr);

    RecordGrid* grid() const { return grid_; }
    store::ColumnsModel* model() const { return model_; }
    const store::Filter& filter() const { return filter_; }
    // The totals the last refresh read: what the footer says.
    const store::Totals& totals() const { return totals_; }

    // A row of search boxes over the columns, filtering as it is typed.
    void enableSearch(const QString& placeholder);
    // The Du / Au bar over the grid; an empty end leaves the period open on that side.
    void enablePeriod(const QDate& from = {}, const QDate& to = {});
    DateField* periodFrom() const { return from_; }
    DateField* periodTo() const { return to_; }
    // A condition of the screen's own, kept with what is typed and the period (a search by a button, say);
    // an empty one lifts it. The rows are read again.
    void setCondition(const store::Filter& condition);
    // The footer's text from the listing's totals.
    void setFooter(std::function<QString(const store::Totals&)> footer) { footer_ = std::move(footer); }

    // The focused row's key; null when the list is empty.
    QVariant currentKey() const;
    // The focused row, every field the listing gives; empty when there is none.
    QVariantMap currentRow() const;
    // The key of the row after the focused one, or before it when it is the last: where the focus goes
    // once the focused row is deleted.
    QVariant neighbourKey() const;

public slots:
    // Reads the rows again and focuses `key` (the first row when it is not listed).
    void refresh(const QVariant& key = {});

signals:
    // The focused row changed (a refresh included).
    void currentChanged();

private:
    void filterTyped(const QMap<QString, QString>& typed);
    int rowOf(const QVariant& key, const std::optional<int>& position) const;
    void combine();

    const store::Listing& listing_;
    store::ColumnsModel* model_ = nullptr;
    RecordGrid* grid_ = nullptr;
    QWidget* periodBar_ = nullptr;
    DateField* from_ = nullptr;
    DateField* to_ = nullptr;
    store::Filter typed_;
    store::Filter condition_;
    store::Filter filter_; // what is typed and the period
    std::function<QString(const store::Totals&)> footer_;
    store::Totals totals_;
};

} // namespace widgets
