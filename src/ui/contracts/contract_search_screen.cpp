#include "contracts/contract_search_screen.h"

#include "contracts/print_button.h"

#include "contracts/return_dialog.h"
#include "customers/drivers.h"
#include "reports/preview_dialog.h"
#include "reports/template_editor.h"
#include "store/formats.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

namespace contracts {

using widgets::prompter;
using Button = widgets::Prompter::Button;

// The grid's rows, open contracts painted light cyan.
class OpenContractsModel : public store::ColumnsModel {
public:
    using store::ColumnsModel::ColumnsModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && index.isValid() &&
            ContractSearch::isOpen(raw(index.row(), QStringLiteral("kelo_arr"))))
            return QColor(196, 255, 255);
        return store::ColumnsModel::data(index, role);
    }
};

namespace {

// Where a line of the detail panel takes its value.
enum class From { Contract, Customer, Vehicle, Driver, Heading };
struct Detail {
    From from;
    const char* field;
    const char* caption;
    char kind = 't'; // t: text, d: date, m: amount
};

// clang-format off
const Detail individualDetails[] = {
    {From::Contract, "cod_cont", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° contrat")},
    {From::Contract, "dat_con", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Date contrat"), 'd'},
    {From::Heading, "", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Information Client")},
    {From::Customer, "cod_cli", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° Client")},
    {From::Customer, "nom", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Nom")},
    {From::Customer, "prenom", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Prénom")},
    {From::Vehicle, "mate", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° véhicule")},
    {From::Vehicle, "mode", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Libellé vehicule")},
    {From::Contract, "mon_loc", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Montant Location"), 'm'},
    {From::Contract, "jou_deb", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Jour départ"), 'd'},
    {From::Contract, "heu_deb", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Heure départ")},
    {From::Contract, "lie_deb", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Lieu départ")},
    {From::Contract, "jou_fin", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Jour d'arrivée"), 'd'},
    {From::Contract, "heu_fin", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Heure d'arrivée")},
    {From::Contract, "lie_fin", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Lieu d'arrivée")},
    {From::Heading, "", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Information Chauffeur")},
    {From::Driver, "nom_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Nom")},
    {From::Driver, "pre_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Prénom")},
    {From::Driver, "adr", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Adresse")},
    {From::Driver, "num_per_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° permis conduire")},
    {From::Driver, "dat_per_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Date delivré par")},
    {From::Contract, "Tot_loc", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Montant total"), 'm'},
};
const Detail companyDetails[] = {
    {From::Contract, "cod_cont", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° contrat")},
    {From::Contract, "dat_con", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Date contrat"), 'd'},
    {From::Vehicle, "mate", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° vehicule")},
    {From::Vehicle, "mode", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Libelle vehicule")},
    {From::Customer, "cod_soc", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° entreprise")},
    {From::Customer, "nom_soc", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Entreprise")},
    {From::Contract, "lie_deb", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Lieu de départ")},
    {From::Contract, "jou_deb", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Date départ"), 'd'},
    {From::Contract, "heu_deb", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Heure départ")},
    {From::Contract, "lie_fin", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "lieu d'arrivée")},
    {From::Contract, "jou_fin", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Jour d'arrivée"), 'd'},
    {From::Contract, "heu_fin", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Heure d'arrivée")},
    {From::Driver, "nom_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Nom Chauffeur")},
    {From::Driver, "pre_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Prénom chauffeur")},
    {From::Driver, "adr", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Adresse")},
    {From::Driver, "num_per_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "N° permis conduire")},
    {From::Driver, "dat_per_che", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Date de sortie")},
    {From::Contract, "Tot_loc", QT_TRANSLATE_NOOP("contracts::ContractSearchScreen", "Montant Total"), 'm'},
};
// clang-format on

std::span<const Detail> detailsOf(Kind kind) {
    if (kind == Kind::Individual)
        return individualDetails;
    return companyDetails;
}

QString detailKey(const Detail& detail) {
    return QStringLiteral("%1_%2").arg(int(detail.from)).arg(QLatin1String(detail.field));
}

} // namespace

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
    QToolButton* printButton = PrintButton::make(this, [this](bool withDriver) { print(withDriver); });
    // The small button at the end of the bar: the same actions, and for companies the templates.
    auto* moreButton = new QToolButton;
    moreButton->setObjectName(QStringLiteral("more"));
    moreButton->setText(QStringLiteral("…"));
    moreButton->setPopupMode(QToolButton::InstantPopup);
    auto* moreMenu = new QMenu(this);
    moreMenu->addAction(tr("Contrat d'exploitation"), this, &ContractSearchScreen::newContract);
    moreMenu->addAction(tr("Modifier Contrat"), this, &ContractSearchScreen::modify);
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
    auto* heading =
        new QLabel(individual ? tr("Liste des Contrats Clients") : tr("Liste des Contrats d'Entreprises"));
    heading->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16pt; font-weight: bold; }"));
    auto* top = new QWidget;
    top->setAutoFillBackground(true);
    top->setStyleSheet(
        QStringLiteral("QWidget { background: #1f4e79; } QPushButton, QToolButton { background: "
                       "palette(button); padding: 4px 12px; }"));
    auto* topBar = new QHBoxLayout(top);
    topBar->setContentsMargins(8, 4, 8, 4);
    for (QWidget* button : std::initializer_list<QWidget*>{quitButton, newButton, printButton})
        topBar->addWidget(button);
    topBar->addStretch(1);
    topBar->addWidget(heading);
    topBar->addWidget(moreButton);

    // The grid, its search row and its footer.
    model_ = new OpenContractsModel(search_.columns(), this);
    grid_ = new widgets::RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->enableFilterRow(tr("Recherche"));
    connect(grid_, &widgets::RecordGrid::filterChanged, this, &ContractSearchScreen::filterTyped);
    connect(grid_, &widgets::RecordGrid::currentRowChanged, this, &ContractSearchScreen::showDetails);
    QTableView* view = grid_->view();
    connect(view, &QTableView::doubleClicked, this, &ContractSearchScreen::recordReturn);
    if (individual) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QTableView::customContextMenuRequested, this, [this, view](const QPoint& at) {
            QMenu menu(this);
            menu.addAction(tr("Contrat d'exploitation"), this, &ContractSearchScreen::newContract);
            menu.addAction(tr("Modifier Contrat"), this, &ContractSearchScreen::modify);
            menu.exec(view->viewport()->mapToGlobal(at));
        });
    } else {
        // The focused contract stays marked while the user works in the panel.
        QPalette palette = view->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         palette.color(QPalette::Active, QPalette::Highlight));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::HighlightedText));
        view->setPalette(palette);
    }
    auto* deleteButton = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    deleteButton->setObjectName(QStringLiteral("delete"));
    deleteButton->setToolTip(tr("Supprimer"));
    auto* modifyButton = new QPushButton(tr("Modifier"));
    modifyButton->setObjectName(QStringLiteral("modify"));

    // The focused contract in detail.
    auto* detailBox = new QWidget;
    auto* form = new QFormLayout(detailBox);
    for (const Detail& detail : detailsOf(kind)) {
        if (detail.from == From::Heading) {
            auto* title = new QLabel(tr(detail.caption));
            title->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1f4e79; }"));
            form->addRow(title);
            continue;
        }
        auto* line = new QLineEdit;
        line->setReadOnly(true);
        line->setFocusPolicy(Qt::ClickFocus);
        line->setObjectName(QStringLiteral("detail_") + QLatin1String(detail.field));
        details_.insert(detailKey(detail), line);
        form->addRow(tr(detail.caption), line);
    }
    detailBox->setMinimumWidth(300);

    auto* side = new QVBoxLayout;
    side->addWidget(deleteButton);
    side->addStretch(1);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(grid_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(modifyButton);
    bottom->addStretch(1);
    gridColumn->addLayout(bottom);
    auto* body = new QHBoxLayout;
    body->addLayout(gridColumn, 3);
    body->addLayout(side);
    body->addWidget(detailBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addLayout(body, 1);

    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton, &QPushButton::clicked, this, &ContractSearchScreen::newContract);
    connect(modifyButton, &QPushButton::clicked, this, &ContractSearchScreen::modify);
    connect(deleteButton, &QPushButton::clicked, this, &ContractSearchScreen::removeCurrent);
    refresh();
}

ContractSearchScreen::~ContractSearchScreen() = default;

QString ContractSearchScreen::currentNumber() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : model_->raw(row, QStringLiteral("cod_cont")).toString();
}

void ContractSearchScreen::refresh(const QString& number) {
    search_.listInto(*model_, filter_);
    const int count = search_.count(filter_);
    grid_->setFooter(kind_ == Kind::Individual ? tr("Nbr :  %1").arg(count, 2, 10, QLatin1Char('0'))
                                               : tr("Nbr  : %1").arg(count, 2, 10, QLatin1Char('0')));
    const int row = number.isEmpty() ? -1 : search_.position(number, filter_);
    grid_->setCurrentRow(row >= 0 ? row : 0);
    showDetails();
}

void ContractSearchScreen::filterTyped(const QMap<int, QString>& typed) {
    const QList<store::ColumnsModel::Column> columns = search_.columns();
    QMap<QString, QString> byField;
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        if (it.key() >= 0 && it.key() < columns.size())
            byField.insert(columns.at(it.key()).field, it.value());
    }
    filter_ = search_.filter(byField);
    refresh(currentNumber());
}

void ContractSearchScreen::showDetails() {
    const QString number = currentNumber();
    const std::optional<ContractDraft> contract = number.isEmpty() ? std::nullopt : contracts_.load(number);
    QVariantMap contractRow, customer, vehicle;
    std::optional<store::Record> driver;
    if (contract) {
        contractRow = {{QStringLiteral("cod_cont"), contract->number},
                       {QStringLiteral("dat_con"), contract->contractDate},
                       {QStringLiteral("mon_loc"), contract->pricePerDay},
                       {QStringLiteral("Tot_loc"), contract->total()},
                       {QStringLiteral("jou_deb"), contract->start},
                       {QStringLiteral("heu_deb"), contract->timeFrom},
                       {QStringLiteral("lie_deb"), contract->placeFrom},
                       {QStringLiteral("jou_fin"), contract->end},
                       {QStringLiteral("heu_fin"), contract->timeTo},
                       {QStringLiteral("lie_fin"), contract->placeTo}};
        customer = contracts_.customerOf(contract->customer);
        vehicle = contracts_.vehicleOf(contract->vehicle);
        if (!contract->driver.isEmpty())
            driver = customers::Drivers(base_).load(contract->driver);
    }
    for (const Detail& detail : detailsOf(kind_)) {
        QLineEdit* line = details_.value(detailKey(detail));
        if (!line)
            continue;
        const QString field = QLatin1String(detail.field);
        QVariant value;
        switch (detail.from) {
        case From::Contract:
            value = contractRow.value(field);
            break;
        case From::Customer:
            value = customer.value(field);
            break;
        case From::Vehicle:
            value = vehicle.value(field);
            break;
        case From::Driver:
            value = driver ? driver->value(field) : QVariant();
            break;
        case From::Heading:
            break;
        }
        QString text = value.toString();
        if (detail.kind == 'd')
            text = store::formats::showDate(value.toDate());
        else if (detail.kind == 'm')
            text = contract ? store::formats::money(value.toDouble()) : QString();
        line->setText(text);
    }
}

bool ContractSearchScreen::refuseWhenEmpty(const QString& message) {
    if (!currentNumber().isEmpty())
        return false;
    prompter().warning(this, QString(), message);
    grid_->view()->setFocus();
    return true;
}

void ContractSearchScreen::newContract() {
    if (refuseWhenEmpty(tr("Non enregistré un contrat pour l'exploitation de ses informations")))
        return;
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
    if (refuseWhenEmpty(kind_ == Kind::Individual ? tr("Il n'existe pas de contrat pour l'impression")
                                                  : Contracts::notStored()))
        return;
    QString problem;
    const std::optional<reports::Report> report = contracts_.printed(currentNumber(), withDriver, &problem);
    if (!report) {
        prompter().warning(this, QString(), problem);
        return;
    }
    reports::showPreview(workspace_, languageCode_, *report, windowTitle(), this);
}

void ContractSearchScreen::removeCurrent() {
    if (refuseWhenEmpty(kind_ == Kind::Individual ? tr("Pas de enregistrement pour la suppression")
                                                  : tr("Il n'ya pas d'enregistrement pour la suppression")))
        return;
    if (prompter().question(this, QString(), tr("Voulez vous cette supprimer contrat"),
                            {Button::Ok, Button::Cancel}) != Button::Ok)
        return;
    const int row = grid_->currentRow();
    if (const store::Problem problem = contracts_.remove(currentNumber()))
        prompter().error(this, QString(), problem.message);
    // The next contract, or the one before the last.
    const QString next = model_->raw(row + 1, QStringLiteral("cod_cont")).toString();
    refresh(next.isEmpty() ? model_->raw(row - 1, QStringLiteral("cod_cont")).toString() : next);
    grid_->view()->setFocus();
}

void ContractSearchScreen::recordReturn() {
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    ReturnDialog dialog(base_, kind_, number, this);
    const bool recorded = dialog.exec() == QDialog::Accepted;
    refresh(number);
    if (recorded)
        emit vehicleReturned();
    grid_->view()->setFocus();
}

void ContractSearchScreen::editTemplate(const QString& languageCode) {
    const QString number = currentNumber();
    reports::Report sample;
    QString problem;
    if (!number.isEmpty()) {
        if (const std::optional<reports::Report> report = contracts_.printed(number, true, &problem))
            sample = *report;
    }
    if (sample.templateName.isEmpty())
        sample.templateName =
            kind_ == Kind::Individual ? QStringLiteral("Contrat") : QStringLiteral("Contrat_soc");
    reports::TemplateEditor::edit(workspace_, languageCode, sample, this);
}

} // namespace contracts
