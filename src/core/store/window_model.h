#pragma once

#include "store/columns_model.h"
#include "store/listing.h"

#include <QHash>

namespace store {

// A long list in a grid: as many rows as the footer counts, only the pages on screen read (from the start or
// from the end of the list, whichever is nearer), a few pages kept. Any row, the last of a million
// included, is shown without reading the rows before it.
class WindowModel : public ColumnsModel {
    Q_OBJECT

public:
    explicit WindowModel(const Listing& listing, QObject* parent = nullptr);

    // The rows of the filter, `count` of them; none is read until shown. `anchor`, the focused row when
    // known, lets the pages around it be read from it.
    void reset(const Filter& filter, int count, const Anchor& anchor = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    QVariant raw(int row, const QString& field) const override;
    QVariantMap rowAt(int row) const override;

    // How many rows were read from the base since the model was made: what a screen costs.
    qint64 rowsRead() const { return rowsRead_; }

    static constexpr int pageRows = 128;

private:
    const QVariantMap* find(int row) const;

    const Listing& listing_;
    Filter filter_;
    int count_ = 0;
    Anchor anchor_;
    mutable QHash<int, QList<QVariantMap>> pages_;
    mutable QList<int> recent_; // page numbers, the latest used last
    mutable qint64 rowsRead_ = 0;
};

} // namespace store
