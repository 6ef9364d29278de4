/*
 * Builds the screen that lists stored contracts of one kind, individual or company. It has a top
 * bar, a searchable grid with a counting footer, a detail panel that follows the focused row, and
 * delete and modify buttons. The grid and the detail panel both read from `search_`. Loading,
 * printing and removing the focused contract go through `contracts_`; starting a new contract and
 * modifying one are handed out as signals. Each action on the focused contract first passes
 * `refuseWhenEmpty`. A double-click records a return in a modal dialog, after which the list is
 * reread.
 */
#include "contracts/contract_search_screen.h"

#include "contracts/print_button.h"

#include "contracts/return_dialog.h"
#include "reports/preview_dialog.h"
#include "reports/template_editor.h"
#include "staff/rights.h"
#include "store/window_model.h"
#include "widgets/detail_panel.h"
#include "widgets/list_panel.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace contracts {

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace {

// The grid's rows, open contracts painted light cyan.
class OpenContractsModel : public store::WindowModel {
public:
    using store::WindowModel::WindowModel;

    // Only the background role is changed. Other roles, and rows that are not open, fall through
    // to the base model, so the colour follows the row's raw value in that column rather than its
    // displayed text.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && index.isValid() &&
            ContractSearch::isOpen(raw(index.row(), column::kelo_arr)))
            return QColor(196, 255, 255);
        return store::WindowModel::data(index, role);
    }
};

} // namespace

// The kind is fixed here and decides the object name, the titles, the messages, the template
// entries, and whether the grid gets a context menu or a shared palette.
ContractSearchScreen::ContractSearchScreen(const store::Workspace& workspace, store::Base& base,
                                           const QString& languageCode, Kind kind, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode), kind_(kind),
      search_(base, kind), contracts_(base, kind) {
    const bool individual = kind == Kind::Individual;
    setObjectName(individual ? QStringLiteral("clientContractSearch")
                             : QStringLiteral("companyContractSearch"));
    setWindowTitle(individual ? tr("Recherche Contrat de Clients") : tr("Recherche Contrat Entreprise"));

    // Top bar.
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    auto* newButton = new QPushButton(tr("Contrat d'exploitation"));
    newButton->setObjectName(QStringLiteral("newContract"));
    // The returned button calls back with whether the driver is printed; both choices end in
    // `print`.
    QToolButton* printButton = PrintButton::make(this, [this](bool withDriver) { print(withDriver); });
    // The small button at the end of the bar: the same actions, and for companies the templates.
    auto* moreButton = new QToolButton;
    moreButton->setObjectName(QStringLiteral("more"));
    moreButton->setText(QStringLiteral("…"));
    moreButton->setPopupMode(QToolButton::InstantPopup);
    auto* moreMenu = new QMenu(this);
    moreMenu->addAction(tr("Contrat d'exploitation"), this, &ContractSearchScreen::newContract);
    moreMenu->addAction(tr("Modifier Contrat"), this, &ContractSearchScreen::modify);
    // Only company screens get template entries; each one passes its language folder to
    // `editTemplate`.
    if (!individual) {
        moreMenu->addSeparator();
        moreMenu
            ->addAction(tr("Modifier Contrat ( Fr )"), this, [this] { editTemplate(QStringLiteral("FR")); })
            ->setObjectName(QStringLiteral("editTemplateFr"));
        moreMenu
            ->addAction(tr("Modifier Contrat ( Ar )"), this, [this] { editTemplate(QStringLiteral("AR")); })
            ->setObjectName(QStringLiteral("editTemplateAr"));
    }
    moreButton->setMenu(moreMenu);
    auto* top = new widgets::TopBar(individual ? tr("Liste des Contrats Clients")
                                               : tr("Liste des Contrats d'Entreprises"));
    // Quit, new and print are added to the bar in that order; the menu button is added as a
    // trailing item.
    for (QWidget* button : std::initializer_list<QWidget*>{quitButton, newButton, printButton})
        top->addButton(button);
    top->addTrailing(moreButton);

    // The grid, its search row and its footer.
    list_ = new widgets::ListPanel(search_, new OpenContractsModel(search_));
    list_->enableSearch(tr("Recherche"));
    // The count is padded to two digits, so 7 rows show as "07"; the kind is captured by value
    // because the lambda outlives the constructor.
    list_->setFooter([individual](const store::Totals& totals) {
        return individual ? tr("Nbr :  %1").arg(totals.count, 2, 10, QLatin1Char('0'))
                          : tr("Nbr  : %1").arg(totals.count, 2, 10, QLatin1Char('0'));
    });
    // Every change of the focused row reloads the detail panel from `search_`.
    connect(list_, &widgets::ListPanel::currentChanged, this, &ContractSearchScreen::showDetails);
    QTableView* view = grid()->view();
    connect(view, &QTableView::doubleClicked, this, &ContractSearchScreen::recordReturn);
    if (individual) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is built on the stack for each request and shown at the click point, mapped
        // from viewport coordinates to the screen.
        connect(view, &QTableView::customContextMenuRequested, this, [this, view](const QPoint& at) {
            QMenu menu(this);
            menu.addAction(tr("Contrat d'exploitation"), this, &ContractSearchScreen::newContract);
            menu.addAction(tr("Modifier Contrat"), this, &ContractSearchScreen::modify);
            menu.exec(view->viewport()->mapToGlobal(at));
        });
    } else {
        // The focused contract stays marked while the user works in the panel.
        QPalette palette = view->palette();
        // Copying the active highlight colours into the inactive group keeps the selection looking
        // the same once the grid loses focus.
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        view->setPalette(palette);
    }
    // The delete button shows only an icon; its tooltip carries its name.
    auto* deleteButton = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    deleteButton->setObjectName(QStringLiteral("delete"));
    deleteButton->setToolTip(tr("Supprimer"));
    auto* modifyButton = new QPushButton(tr("Modifier"));
    modifyButton->setObjectName(QStringLiteral("modify"));

    // The focused contract in detail.
    details_ = new widgets::DetailPanel(search_.detailLines());
    details_->setMinimumWidth(300);

    auto* side = new QVBoxLayout;
    side->addWidget(deleteButton);
    side->addStretch(1);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(list_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(modifyButton);
    bottom->addStretch(1);
    gridColumn->addLayout(bottom);
    auto* body = new QHBoxLayout;
    // The grid column takes three parts of the width and the details one part, with the delete
    // button's column between them at its natural width.
    body->addLayout(gridColumn, 3);
    body->addLayout(side);
    body->addWidget(details_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addLayout(body, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton, &QPushButton::clicked, this, &ContractSearchScreen::newContract);
    connect(modifyButton, &QPushButton::clicked, this, &ContractSearchScreen::modify);
    connect(deleteButton, &QPushButton::clicked, this, &ContractSearchScreen::removeCurrent);
    // An empty number makes the first pass focus the first row.
    refresh();
}

ContractSearchScreen::~ContractSearchScreen() = default;

widgets::RecordGrid* ContractSearchScreen::grid() const {
    return list_->grid();
}

QString ContractSearchScreen::currentNumber() const {
    return list_->currentKey().toString();
}

// An empty number is passed as a null QVariant, which leaves the list on its first row.
void ContractSearchScreen::refresh(const QString& number) {
    list_->refresh(number.isEmpty() ? QVariant() : QVariant(number));
}

void ContractSearchScreen::showDetails() {
    details_->showRecord(search_.detail(currentNumber()));
}

// Returns true after warning and giving focus back to the grid when no contract is focused, and
// callers stop then. Returns false otherwise.
bool ContractSearchScreen::refuseWhenEmpty(const QString& message) {
    if (!currentNumber().isEmpty())
        return false;
    prompter().warning(this, QString(), message);
    grid()->view()->setFocus();
    return true;
}

void ContractSearchScreen::newContract() {
    if (refuseWhenEmpty(tr("Non enregistré un contrat pour l'exploitation de ses informations")))
        return;
    // When loading yields no contract, nothing is emitted and no message is shown. Only the
    // focused contract's customer is passed on.
    const std::optional<ContractDraft> contract = contracts_.load(currentNumber());
    if (contract)
        emit newContractRequested(kind_, contract->customer);
}

void ContractSearchScreen::modify() {
    if (refuseWhenEmpty(kind_ == Kind::Individual
                            ? tr("N'a pas d'un contrat enregistré des informations afin de changer")
                            : tr("Na pas dun contrat enregistré des informations afin de changer")))
        return;
    emit modifyRequested(kind_, currentNumber());
}

void ContractSearchScreen::print(bool withDriver) {
    // The company message comes from `Contracts::notStored`.
    if (refuseWhenEmpty(kind_ == Kind::Individual ? tr("Il n'existe pas de contrat pour l'impression")
                                                  : Contracts::notStored()))
        return;
    QString problem;
    // When `printed` yields no report, it leaves its reason in `problem`, and that text is what is
    // shown.
    const std::optional<reports::Report> report = contracts_.printed(currentNumber(), withDriver, &problem);
    if (!report) {
        prompter().warning(this, QString(), problem);
        return;
    }
    // Titled by its number: the name a PDF of it is offered under too.
    reports::showPreview(workspace_, languageCode_, *report, tr("Contrat %1").arg(currentNumber()), this);
}

void ContractSearchScreen::removeCurrent() {
    if (refuseWhenEmpty(kind_ == Kind::Individual ? tr("Pas de enregistrement pour la suppression")
                                                  : tr("Il n'ya pas d'enregistrement pour la suppression")))
        return;
    if (prompter().question(this, QString(), tr("Voulez vous cette supprimer contrat"),
                            {Button::Ok, Button::Cancel}) != Button::Ok)
        return;
    // The neighbour has to be read before removing, while the current row still exists to find it
    // from.
    const QVariant next = list_->neighbourKey(); // the next contract, or the one before the last
    // A failed removal is reported, yet the list is still reread and focused on `next`.
    if (const store::Problem problem = contracts_.remove(currentNumber()))
        prompter().error(this, QString(), problem.message);
    list_->refresh(next);
    grid()->view()->setFocus();
}

void ContractSearchScreen::recordReturn() {
    // The number is kept before the dialog opens, so the reread list focuses the same contract
    // whether the dialog was accepted or not.
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    ReturnDialog dialog(base_, kind_, number, this);
    const bool recorded = dialog.exec() == QDialog::Accepted;
    refresh(number);
    if (recorded)
        emit vehicleReturned();
    grid()->view()->setFocus();
}

void ContractSearchScreen::editTemplate(const QString& languageCode) {
    // The right is checked before anything is loaded; the refusal text comes from `Rights`.
    if (!staff::Rights::allow(base_, staff::Action::OpenTemplateEditor)) {
        widgets::prompter().warning(this, QString(),
                                    staff::Rights::refusal(staff::Action::OpenTemplateEditor));
        return;
    }
    const QString number = currentNumber();
    reports::Report sample;
    QString problem;
    // The sample is printed with its driver, so the editor works on real data. When no contract is
    // focused or printing fails, the problem is dropped and the sample stays default-built.
    if (!number.isEmpty()) {
        if (const std::optional<reports::Report> report = contracts_.printed(number, true, &problem))
            sample = *report;
    }
    // When the sample carries no template name, one is chosen by the screen's kind.
    if (sample.templateName.isEmpty())
        sample.templateName =
            kind_ == Kind::Individual ? QStringLiteral("Contrat") : QStringLiteral("Contrat_soc");
    reports::TemplateEditor::edit(workspace_, languageCode, sample, this);
}

} // namespace contracts
