#include "widgets/record_grid.h"

#include "store/columns_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace widgets {

RecordGrid::RecordGrid(QWidget* parent) : QWidget(parent) {
    view_ = new QTableView;
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(false);
    view_->verticalHeader()->setDefaultSectionSize(28);
    view_->verticalHeader()->hide();
    // Columns are fitted to the first rows only (a screenful and a little more): measuring a thousand rows
    // would read them, and costs more than the search itself.
    view_->horizontalHeader()->setResizeContentsPrecision(40);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #2e86c1; color: white; }"));
    view_->viewport()->installEventFilter(this);

    footer_ = new QLabel;
    footer_->setObjectName(QStringLiteral("gridFooter"));
    footer_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 2px 6px; }"));

    auto* navigator = new QHBoxLayout;
    const struct {
        QStyle::StandardPixmap icon;
        int rows;
        const char* hint;
        const char* name;
    } buttons[] = {
        {QStyle::SP_MediaSeekBackward, -10, QT_TR_NOOP("Page précédente"), "previousPage"},
        {QStyle::SP_MediaSkipBackward, -1, QT_TR_NOOP("Précédent"), "previousRecord"},
        {QStyle::SP_MediaSkipForward, 1, QT_TR_NOOP("Suivant"), "nextRecord"},
        {QStyle::SP_MediaSeekForward, 10, QT_TR_NOOP("Page suivante"), "nextPage"},
    };
    // The arrows point the way the rows are read: mirrored right to left.
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    const auto mirror = [mirrored](QStyle::StandardPixmap icon) {
        if (!mirrored)
            return icon;
        switch (icon) {
        case QStyle::SP_MediaSeekBackward:
            return QStyle::SP_MediaSeekForward;
        case QStyle::SP_MediaSeekForward:
            return QStyle::SP_MediaSeekBackward;
        case QStyle::SP_MediaSkipBackward:
            return QStyle::SP_MediaSkipForward;
        case QStyle::SP_MediaSkipForward:
            return QStyle::SP_MediaSkipBackward;
        default:
            return icon;
        }
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton;
        button->setIcon(style()->standardIcon(mirror(b.icon)));
        button->setToolTip(tr(b.hint));
        button->setObjectName(QLatin1String(b.name));
        const int rows = b.rows;
        connect(button, &QToolButton::clicked, this, [this, rows] { move(rows); });
        navigator->addWidget(button);
    }
    navigator->addStretch();
    navigator->addWidget(footer_);

    filterRow_ = new QWidget;
    filterRow_->setObjectName(QStringLiteral("filterRow"));
    filterLayout_ = new QHBoxLayout(filterRow_);
    filterLayout_->setContentsMargins(0, 0, 0, 0);
    filterLayout_->setSpacing(0);
    // The boxes sit over their columns and scroll with them: a grid with many columns scrolls sideways
    // rather than growing wider than the screen.
    filterArea_ = new QScrollArea;
    filterArea_->setFrameShape(QFrame::NoFrame);
    filterArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    filterArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    filterArea_->setWidgetResizable(false);
    filterArea_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    filterArea_->setWidget(filterRow_);
    filterArea_->hide();
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, filterArea_->horizontalScrollBar(),
            &QScrollBar::setValue);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(filterArea_);
    layout->addWidget(view_, 1);
    layout->addLayout(navigator);
}

void RecordGrid::setModel(QAbstractItemModel* model) {
    view_->setModel(model);
    layOutFilterRow();
    // Columns as wide as their heads and what they show (the columns a screen sized itself excepted).
    const auto fit = [this] {
        QHeaderView* header = view_->horizontalHeader();
        for (int column = 0; column + 1 < header->count(); ++column) {
            if (header->sectionResizeMode(column) != QHeaderView::Interactive) {
                // Sized by its screen, but never so narrow that its search box cuts its own hint.
                if (!filterArea_->isHidden())
                    header->resizeSection(column, qMax(header->sectionSize(column), narrowest(column)));
                continue;
            }
            view_->resizeColumnToContents(column);
            // Wide enough, too, for what is typed in its search box.
            if (!filterArea_->isHidden())
                header->resizeSection(column, qMax(header->sectionSize(column), 110));
        }
        fittedWidths_.clear();
        for (int column = 0; column < header->count(); ++column)
            fittedWidths_ << header->sectionSize(column);
        shareWidth();
    };
    // Once, with the first rows: columns that change width under each typed letter would be hard to follow,
    // and measuring every shown cell again at each letter costs more than the search itself.
    const auto fitOnce = [this, fit, model] {
        if (fitted_ || model->rowCount() == 0)
            return;
        fit();
        fitted_ = true;
    };
    connect(model, &QAbstractItemModel::modelReset, this, fitOnce);
    fitted_ = false;
    fit();
    fitOnce();
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                emit currentRowChanged(current.isValid() ? current.row() : -1,
                                       previous.isValid() ? previous.row() : -1);
            });
}

// The narrowest a column may be: its head in full, and the hint of its search box beside the box's clear
// button.
int RecordGrid::narrowest(int column) const {
    QHeaderView* header = view_->horizontalHeader();
    const QString head =
        view_->model() ? view_->model()->headerData(column, Qt::Horizontal).toString() : QString();
    int width = header->fontMetrics().horizontalAdvance(head) +
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    if (!filterArea_->isHidden())
        width = qMax(width, fontMetrics().horizontalAdvance(placeholder_) + 40);
    return width;
}

// Every column in sight side by side: when their fitted widths together are more than the grid has, the
// widest give up what they have beyond their narrowest, in proportion, before any scroll bar is needed;
// once the grid is wide enough again, they have their fitted widths back.
void RecordGrid::shareWidth() {
    QHeaderView* header = view_->horizontalHeader();
    const int last = header->count() - 1;
    if (last <= 0 || fittedWidths_.size() != header->count())
        return;
    // The last column stretches over what is left, never narrower than its head or a default column.
    const int room = view_->viewport()->width() - qMax(narrowest(last), header->defaultSectionSize());
    int total = 0;
    int spare = 0;
    for (int column = 0; column < last; ++column) {
        if (header->isSectionHidden(column))
            continue;
        total += fittedWidths_.at(column);
        if (header->sectionResizeMode(column) == QHeaderView::Interactive)
            spare += qMax(0, fittedWidths_.at(column) - narrowest(column));
    }
    const double given = total <= room || spare == 0 ? 0.0 : qMin(1.0, double(total - room) / spare);
    for (int column = 0; column < last; ++column) {
        if (header->sectionResizeMode(column) != QHeaderView::Interactive || header->isSectionHidden(column))
            continue;
        const int fitted = fittedWidths_.at(column);
        const int floor = qMin(fitted, narrowest(column));
        header->resizeSection(column, fitted - int(std::ceil((fitted - floor) * given)));
    }
}

bool RecordGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        shareWidth();
    return QWidget::eventFilter(watched, event);
}

int RecordGrid::currentRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RecordGrid::setCurrentRow(int row) {
    QAbstractItemModel* model = view_->model();
    if (!model)
        return;
    while (row >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    if (row < 0 || row >= model->rowCount()) {
        view_->setCurrentIndex({});
        return;
    }
    view_->setCurrentIndex(model->index(row, 1 < model->columnCount() ? 1 : 0));
    view_->scrollTo(view_->currentIndex());
}

void RecordGrid::enableFilterRow(const QString& placeholder) {
    placeholder_ = placeholder;
    filterArea_->show();
    layOutFilterRow();
    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &RecordGrid::layOutFilterRow, Qt::UniqueConnection);
    connect(header, &QHeaderView::geometriesChanged, this, &RecordGrid::layOutFilterRow,
            Qt::UniqueConnection);
}

QLineEdit* RecordGrid::filterBox(int column) const {
    return filterBoxes_.value(column);
}

void RecordGrid::layOutFilterRow() {
    if (filterArea_->isHidden() || !view_->model())
        return;
    const int columns = view_->model()->columnCount();
    while (filterBoxes_.size() < columns) {
        auto* box = new QLineEdit;
        box->setPlaceholderText(placeholder_);
        box->setClearButtonEnabled(true);
        box->setObjectName(QStringLiteral("filter%1").arg(filterBoxes_.size()));
        connect(box, &QLineEdit::textChanged, this, [this] {
            // Keyed by the field the model gives each column, so that no screen maps column numbers.
            QMap<QString, QString> typed;
            QAbstractItemModel* model = view_->model();
            for (int i = 0; i < filterBoxes_.size(); ++i) {
                const QString field =
                    model ? model->headerData(i, Qt::Horizontal, store::ColumnsModel::FieldRole).toString()
                          : QString();
                if (!filterBoxes_.at(i)->text().isEmpty() && !field.isEmpty())
                    typed.insert(field, filterBoxes_.at(i)->text());
            }
            emit filterChanged(typed);
        });
        filterLayout_->addWidget(box);
        filterBoxes_.append(box);
    }
    // Each box sits over its column.
    for (int i = 0; i < filterBoxes_.size(); ++i) {
        const int width = view_->horizontalHeader()->sectionSize(i);
        filterBoxes_.at(i)->setFixedWidth(i + 1 == filterBoxes_.size() ? qMax(width, 40) : width);
    }
    filterRow_->adjustSize();
    filterArea_->setFixedHeight(filterRow_->sizeHint().height());
    filterArea_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value());
}

void RecordGrid::setFooter(const QString& text) {
    footer_->setText(text);
}

QString RecordGrid::footer() const {
    return footer_->text();
}

void RecordGrid::move(int rows) {
    QAbstractItemModel* model = view_->model();
    if (!model || model->rowCount() == 0)
        return;
    const int page = qMax(1, view_->viewport()->height() / view_->verticalHeader()->defaultSectionSize());
    const int step = qAbs(rows) > 1 ? (rows > 0 ? page : -page) : rows;
    int target = qMax(0, currentRow() + step);
    while (target >= model->rowCount() && model->canFetchMore({}))
        model->fetchMore({});
    setCurrentRow(qMin(target, model->rowCount() - 1));
}

} // namespace widgets
