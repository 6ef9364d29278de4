#include "billing/price_list_screen.h"

#include "reports/preview_dialog.h"
#include "widgets/list_panel.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace billing {

using widgets::prompter;
using Button = widgets::Prompter::Button;

PriceListScreen::PriceListScreen(const store::Workspace& workspace, store::Base& base,
                                 const QString& languageCode, QWidget* parent)
    : QWidget(parent), workspace_(workspace), languageCode_(languageCode), prices_(base) {
    setObjectName(QStringLiteral("priceList"));
    setWindowTitle(tr("Tarif"));

    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    auto* printButton = new QPushButton(tr("Impression de Tarif"));
    printButton->setObjectName(QStringLiteral("print"));
    for (QPushButton* button : {quitButton, printButton})
        button->setAutoDefault(false); // Enter belongs to the grid's cells
    auto* top = new widgets::TopBar(tr("Tarification"));
    top->addButton(quitButton);
    top->addButton(printButton);

    model_ = new PriceListModel(prices_, this);
    list_ = new widgets::ListPanel(prices_, model_);
    QTableView* view = list_->grid()->view();
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    // The list keeps its order and its columns their places.
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->installEventFilter(this);
    // Rates as wide as the largest one typed could be: sized to an empty list, a column would cut the first
    // amount typed into it.
    QHeaderView* header = view->horizontalHeader();
    const int rateWidth = view->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999.00")) + 16;
    for (int column = 0; column < model_->columnCount(); ++column) {
        if (!PriceList::isRate(
                model_->headerData(column, Qt::Horizontal, store::ColumnsModel::FieldRole).toString()))
            continue;
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, qMax(rateWidth, header->sectionSize(column)));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(6, 6, 6, 6);
    content->addWidget(list_, 1);
    layout->addLayout(content, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(printButton, &QPushButton::clicked, this, &PriceListScreen::print);
    connect(list_->grid(), &widgets::RecordGrid::currentRowChanged, this, &PriceListScreen::rowLeft);
    // Told once the editor has let go of the cell: a message box over an open editor would take its focus,
    // and the editor would hand the same text in again.
    connect(model_, &PriceListModel::refused, this, [this](const QString& message) {
        refusal_ = message;
        QMetaObject::invokeMethod(this, &PriceListScreen::tellRefusal, Qt::QueuedConnection);
    });

    list_->refresh();
}

PriceListScreen::~PriceListScreen() = default;

widgets::RecordGrid* PriceListScreen::grid() const {
    return list_->grid();
}

void PriceListScreen::commitEditor() {
    QTableView* view = list_->grid()->view();
    if (QWidget* editor = view->indexWidget(view->currentIndex())) {
        QAbstractItemDelegate* delegate = view->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PriceListScreen::rowLeft(int current, int previous) {
    if (previous < 0 || previous == current)
        return;
    const QString mate = model_->mateAt(previous);
    if (mate.isEmpty() || !model_->isUnsaved(mate))
        return;
    if (const store::Problem problem = model_->write(mate)) {
        prompter().error(this, QString(), problem.message);
        // Back on the row, with what was typed still there: corrected, or given up with Escape.
        QMetaObject::invokeMethod(
            this, [this, previous] { list_->grid()->setCurrentRow(previous); }, Qt::QueuedConnection);
    }
}

void PriceListScreen::tellRefusal() {
    const QString message = std::exchange(refusal_, QString());
    if (!message.isEmpty())
        prompter().warning(this, QString(), message);
}

bool PriceListScreen::storeTyped() {
    commitEditor();
    // A value refused as it was handed in is said before anything else: the user has something to correct.
    if (!refusal_.isEmpty()) {
        tellRefusal();
        return false;
    }
    for (const QString& mate : model_->unsaved()) {
        if (const store::Problem problem = model_->write(mate)) {
            prompter().error(this, QString(), problem.message);
            for (int row = 0; row < model_->rowCount(); ++row) {
                if (model_->mateAt(row) == mate) {
                    const QSignalBlocker quiet(list_->grid());
                    list_->grid()->setCurrentRow(row);
                    break;
                }
            }
            return false;
        }
    }
    return true;
}

void PriceListScreen::print() {
    if (!storeTyped())
        return;
    reports::showPreview(workspace_, languageCode_, prices_.printed(), tr("Tarif"), this);
}

void PriceListScreen::closeEvent(QCloseEvent* event) {
    if (!storeTyped() &&
        prompter().question(this, QString(),
                            tr("Les tarifs modifiés n'ont pas été enregistrés. Quitter quand même ?"),
                            {Button::Yes, Button::No}) != Button::Yes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool PriceListScreen::eventFilter(QObject* watched, QEvent* event) {
    // Escape on the grid, no cell being typed in (its editor would have the key): the row shows what is
    // stored again, what was typed on it forgotten.
    if (watched == list_->grid()->view() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        const QString mate = model_->mateAt(list_->grid()->currentRow());
        if (model_->isUnsaved(mate)) {
            model_->revert(mate);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace billing
