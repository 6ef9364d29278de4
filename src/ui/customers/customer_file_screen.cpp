#include "customers/customer_file_screen.h"

#include "customers/companies.h"
#include "customers/contract_list_dialog.h"
#include "store/columns_model.h"
#include "widgets/date_field.h"
#include "widgets/prompter.h"
#include "widgets/record_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace customers {

namespace {

QString twoDigits(int count) {
    return QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0'));
}

} // namespace

CustomerFileScreen::CustomerFileScreen(const store::Workspace& workspace, store::Base& base,
                                       const QString& languageCode, Kind kind, QWidget* parent)
    : QWidget(parent), workspace_(workspace), base_(base), languageCode_(languageCode), kind_(kind) {
    if (kind_ == Kind::Clients)
        file_ = std::make_unique<Clients>(base_);
    else
        file_ = std::make_unique<Companies>(base_);
    setObjectName(kind_ == Kind::Clients ? QStringLiteral("clientFile") : QStringLiteral("companyFile"));
    setWindowTitle(kind_ == Kind::Clients ? tr("Clients") : tr("Ficche Entreprise"));

    const QList<store::ColumnsModel::Column> columns =
        kind_ == Kind::Clients
            ? QList<store::ColumnsModel::Column>{{QStringLiteral("cod_cli"), tr("Numéro Client")},
                                                 {QStringLiteral("nom"), tr("Nom")},
                                                 {QStringLiteral("prenom"), tr("Prénom")},
                                                 {QStringLiteral("gsm"), tr("Mobile")}}
            : QList<store::ColumnsModel::Column>{{QStringLiteral("cod_soc"), tr("Numéro Entreprise")},
                                                 {QStringLiteral("nom_soc"), tr("Libellé entreprise")},
                                                 {QStringLiteral("TEL"), tr("Téléphone")}};
    model_ = new store::ColumnsModel(columns, this);
    buildLayout();
    grid_->setModel(model_);
    grid_->enableFilterRow(tr("Recherche"));
    connect(grid_, &widgets::RecordGrid::filterChanged, this, &CustomerFileScreen::filterTyped);
    connect(grid_, &widgets::RecordGrid::currentRowChanged, this, [this](int row) {
        if (mode_ == Mode::Browsing)
            showCustomer(row < 0 ? QString() : model_->raw(row, file_->keyColumn()).toString());
    });
    // Another screen changed the customers or their contracts: show it, unless an entry is open.
    connect(&base_, &store::Base::changed, this, [this](const QString& table) {
        if (mode_ == Mode::Browsing && table.compare(file_->table(), Qt::CaseInsensitive) == 0)
            refresh(currentNumber());
    });
    refresh();
    setMode(Mode::Browsing);
}

CustomerFileScreen::~CustomerFileScreen() = default;

void CustomerFileScreen::buildLayout() {
    const bool clients = kind_ == Kind::Clients;
    quitButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    newButton_ = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("Nouveau"));
    saveButton_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Enregistrer"));
    contractButton_ = new QPushButton(tr("Créer Contrat"));
    modifyButton_ = new QPushButton(tr("Modifier"));
    listButton_ = new QPushButton(tr("Liste contrat"));
    cancelButton_ = new QPushButton(tr("Annuler"));
    deleteButton_ = new QToolButton;
    deleteButton_->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    deleteButton_->setToolTip(tr("Supprimer"));
    quitButton_->setObjectName(QStringLiteral("quit"));
    newButton_->setObjectName(QStringLiteral("new"));
    saveButton_->setObjectName(QStringLiteral("save"));
    contractButton_->setObjectName(QStringLiteral("createContract"));
    modifyButton_->setObjectName(QStringLiteral("modify"));
    listButton_->setObjectName(QStringLiteral("contractList"));
    cancelButton_->setObjectName(QStringLiteral("cancel"));
    deleteButton_->setObjectName(QStringLiteral("delete"));

    auto* heading = new QLabel(clients ? tr("Liste des Clients") : tr("Liste des Entreprises"));
    heading->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16pt; font-weight: bold; }"));
    auto* top = new QWidget;
    top->setAutoFillBackground(true);
    top->setStyleSheet(
        QStringLiteral("QWidget { background: #111; } QPushButton { background: palette(button); }"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->addWidget(quitButton_);
    topLayout->addWidget(newButton_);
    topLayout->addWidget(saveButton_);
    topLayout->addWidget(contractButton_);
    topLayout->addStretch();
    topLayout->addWidget(heading);

    auto* bar = new QWidget;
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("QWidget { background: white; }"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(modifyButton_);
    barLayout->addWidget(listButton_);
    barLayout->addWidget(cancelButton_);
    barLayout->addStretch();

    grid_ = new widgets::RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));

    // The detail panel, made from the file's fields in their order.
    detail_ = new QWidget;
    detail_->setObjectName(QStringLiteral("detail"));
    auto* form = new QFormLayout(detail_);
    number_ = new QLineEdit;
    number_->setObjectName(QStringLiteral("number"));
    number_->setReadOnly(true);
    number_->setFocusPolicy(Qt::NoFocus);
    form->addRow(clients ? tr("Numéro Client") : tr("N°"), number_);
    QList<QWidget*> order;
    for (const Field& field : file_->fields()) {
        QWidget* editor = nullptr;
        if (field.entry == Field::Entry::Date) {
            auto* date = new widgets::DateField;
            editor = date;
        } else {
            auto* line = new QLineEdit;
            if (field.maxLength > 0)
                line->setMaxLength(field.maxLength);
            if (field.entry == Field::Entry::Capitals) {
                connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                    const int cursor = line->cursorPosition();
                    line->setText(capitals(text).left(line->maxLength()));
                    line->setCursorPosition(qMin(cursor, int(line->text().size())));
                });
            }
            editor = line;
        }
        editor->setObjectName(field.column);
        fields_.insert(field.column, editor);
        form->addRow(field.label, editor);
        order << editor;
    }
    // Enter moves down the panel; in the company file, Enter in "Fax" goes back to "NIF".
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* next = i + 1 < order.size() ? order.at(i + 1)
                                             : (clients ? nullptr : fields_.value(QStringLiteral("nif")));
        if (!next)
            continue;
        if (auto* date = qobject_cast<widgets::DateField*>(order.at(i)))
            connect(date, &widgets::DateField::returnPressed, next, [next] { next->setFocus(); });
        else if (auto* line = qobject_cast<QLineEdit*>(order.at(i)))
            connect(line, &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(detail_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(420);

    auto* side = new QVBoxLayout;
    side->addWidget(deleteButton_);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 3);
    body->addWidget(scroll, 2);
    body->addLayout(side);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(bar);
    layout->addLayout(body, 1);

    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
    connect(newButton_, &QPushButton::clicked, this, &CustomerFileScreen::startNew);
    connect(saveButton_, &QPushButton::clicked, this, &CustomerFileScreen::save);
    connect(contractButton_, &QPushButton::clicked, this, &CustomerFileScreen::createContract);
    connect(modifyButton_, &QPushButton::clicked, this, &CustomerFileScreen::startModify);
    connect(listButton_, &QPushButton::clicked, this, &CustomerFileScreen::showContracts);
    connect(cancelButton_, &QPushButton::clicked, this, &CustomerFileScreen::cancel);
    connect(deleteButton_, &QToolButton::clicked, this, &CustomerFileScreen::deleteCurrent);

    if (clients) {
        QTableView* view = grid_->view();
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QTableView::customContextMenuRequested, this, [this, view](const QPoint& at) {
            if (mode_ != Mode::Browsing)
                return;
            QMenu menu(this);
            menu.addAction(tr("Nouveau Client"), this, &CustomerFileScreen::startNew);
            menu.addSeparator();
            menu.addAction(tr("Créer Contrat"), this, &CustomerFileScreen::createContract);
            menu.addSeparator();
            menu.addAction(tr("Modifier Le Client"), this, &CustomerFileScreen::startModify);
            menu.addSeparator();
            menu.addAction(tr("Liste des contrats"), this, &CustomerFileScreen::showContracts);
            menu.exec(view->viewport()->mapToGlobal(at));
        });
    }
}

void CustomerFileScreen::setMode(Mode mode) {
    mode_ = mode;
    const bool browsing = mode == Mode::Browsing;
    for (QWidget* b : {static_cast<QWidget*>(newButton_), static_cast<QWidget*>(quitButton_),
                       static_cast<QWidget*>(modifyButton_), static_cast<QWidget*>(deleteButton_),
                       static_cast<QWidget*>(contractButton_), static_cast<QWidget*>(listButton_)})
        b->setVisible(browsing);
    saveButton_->setVisible(!browsing);
    cancelButton_->setVisible(!browsing);
    // Moving to another customer during an entry would write the entry into the wrong one.
    grid_->setEnabled(browsing);
    detail_->setEnabled(!browsing);
    if (browsing)
        number_->clear();
}

QString CustomerFileScreen::currentNumber() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : model_->raw(row, file_->keyColumn()).toString();
}

bool CustomerFileScreen::select(const QString& number) {
    for (int row = 0;; ++row) {
        while (row >= model_->rowCount() && model_->canFetchMore())
            model_->fetchMore();
        if (row >= model_->rowCount())
            return false;
        if (model_->raw(row, file_->keyColumn()).toString() == number) {
            grid_->setCurrentRow(row);
            return true;
        }
    }
}

void CustomerFileScreen::showCustomer(const QString& number) {
    const Record record = number.isEmpty() ? Record() : file_->load(number).value_or(Record());
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        const QVariant value = record.value(it.key());
        if (auto* date = qobject_cast<widgets::DateField*>(it.value()))
            date->setDate(value.toDate());
        else if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            line->setText(value.toString());
    }
}

void CustomerFileScreen::refresh(const QString& focusNumber) {
    model_->setQuery(file_->listQuery(filter_));
    grid_->setFooter(twoDigits(file_->count(filter_)));
    if (focusNumber.isEmpty() || !select(focusNumber))
        grid_->setCurrentRow(0);
    if (grid_->currentRow() < 0)
        showCustomer({});
}

void CustomerFileScreen::filterTyped(const QMap<int, QString>& typed) {
    QMap<QString, QString> byColumn;
    for (auto it = typed.begin(); it != typed.end(); ++it)
        byColumn.insert(file_->gridColumns().value(it.key()), it.value());
    filter_ = file_->filter(byColumn);
    refresh(currentNumber());
}

Record CustomerFileScreen::recordFromFields() const {
    Record record;
    record.insert(file_->keyColumn(), number_->text());
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (auto* date = qobject_cast<widgets::DateField*>(it.value()))
            record.insert(it.key(), date->isEmpty() ? QVariant(QDate()) : QVariant(date->lineEdit()->text()));
        else if (auto* line = qobject_cast<QLineEdit*>(it.value()))
            record.insert(it.key(), line->text());
    }
    return record;
}

void CustomerFileScreen::startNew() {
    if (mode_ != Mode::Browsing)
        return;
    const NumberProposal proposal = file_->proposeNumber();
    if (!proposal.ok()) {
        prompter().warning(this, QString(), proposal.problem);
        return;
    }
    showCustomer({});
    adding_ = true;
    setMode(Mode::Entry);
    number_->setText(proposal.number);
    if (!file_->fields().isEmpty())
        fields_.value(file_->fields().first().column)->setFocus();
}

void CustomerFileScreen::startModify() {
    const QString number = currentNumber();
    if (mode_ != Mode::Browsing || number.isEmpty())
        return;
    showCustomer(number);
    adding_ = false;
    setMode(Mode::Entry);
    number_->setText(number);
    if (!file_->fields().isEmpty())
        fields_.value(file_->fields().first().column)->setFocus();
}

void CustomerFileScreen::save() {
    if (mode_ != Mode::Entry)
        return;
    const QString question = kind_ == Kind::Clients ? Clients::saveQuestion() : Companies::saveQuestion();
    if (prompter().question(this, QString(), question, {Button::Ok, Button::Cancel}) != Button::Ok) {
        if (kind_ == Kind::Companies) // the company file abandons the entry on Cancel
            cancel();
        return;
    }
    const Record record = recordFromFields();
    if (const QString problem = adding_ ? file_->add(record) : file_->update(record); !problem.isEmpty()) {
        prompter().warning(this, QString(), problem);
        return;
    }
    setMode(Mode::Browsing);
    refresh(record.value(file_->keyColumn()).toString());
}

void CustomerFileScreen::cancel() {
    setMode(Mode::Browsing);
    showCustomer(currentNumber());
}

void CustomerFileScreen::deleteCurrent() {
    const QString number = currentNumber();
    if (mode_ != Mode::Browsing || number.isEmpty())
        return;
    const QString question = kind_ == Kind::Clients ? Clients::deleteQuestion() : Companies::deleteQuestion();
    if (prompter().question(this, QString(), question, {Button::Ok, Button::Cancel}) != Button::Ok)
        return;
    if (const QString problem = file_->remove(number); !problem.isEmpty())
        prompter().error(this, QString(), problem);
    refresh();
}

void CustomerFileScreen::createContract() {
    const QString number = currentNumber();
    if (mode_ != Mode::Browsing || number.isEmpty())
        return;
    if (kind_ == Kind::Clients) {
        QString problem;
        const auto open = static_cast<Clients&>(*file_).openContract(number, &problem);
        if (!problem.isEmpty()) {
            prompter().error(this, QString(), problem);
            return;
        }
        if (open) {
            prompter().warning(this, QString(), Clients::alreadyHoldsVehicle());
            OpenContractNotice notice(*open, this);
            notice.exec();
            return;
        }
    }
    emit contractRequested(number);
}

void CustomerFileScreen::showContracts() {
    const QString number = currentNumber();
    if (mode_ != Mode::Browsing || number.isEmpty())
        return;
    ContractListDialog list(workspace_, *file_, number, languageCode_, this);
    list.exec();
    refresh(number);
}

} // namespace customers
