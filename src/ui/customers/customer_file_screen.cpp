/*
 * Serves both the client file and the company file from one EntryScreen subclass, picking a
 * Clients or a Companies backend from the Kind at construction. The EntryScreen overrides hand
 * each grid and entry step to that CustomerFile, and listing, counting and positioning all get the
 * same filter_, rebuilt from the grid's filter row, so they agree on which rows exist. The
 * read-only number box is filled when an entry begins and cleared back in browsing; write puts its
 * text into the record under the key column. Contract creation and the contract list act only
 * while browsing on a focused customer.
 */
#include "customers/customer_file_screen.h"

#include "customers/companies.h"
#include "customers/contract_list_dialog.h"
#include "store/columns_model.h"
#include "widgets/field_panel.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"
#include "widgets/record_grid.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace table = store::columns;

using widgets::prompter;

namespace customers {

// Any kind other than Clients gets a Companies backend; createContract's cast to Clients relies on
// this choice matching kind_.
std::unique_ptr<CustomerFile> CustomerFileScreen::makeFile(store::Base& base, Kind kind) {
    if (kind == Kind::Clients)
        return std::make_unique<Clients>(base);
    return std::make_unique<Companies>(base);
}

// file_ is declared after kind_ and is built in the initializer list, so the body can already read
// its description and key column.
CustomerFileScreen::CustomerFileScreen(const store::Workspace& workspace, store::Base& base,
                                       const QString& languageCode, Kind kind, QWidget* parent)
    : EntryScreen(base, parent), workspace_(workspace), languageCode_(languageCode), kind_(kind),
      file_(makeFile(base, kind)) {
    const bool clients = kind_ == Kind::Clients;
    setObjectName(clients ? QStringLiteral("clientFile") : QStringLiteral("companyFile"));
    setWindowTitle(clients ? tr("Clients") : tr("Ficche Entreprise"));

    // The model's columns come from the backend's description, so each kind lists its own columns
    // in the same grid.
    model_ = new store::ColumnsModel(file_->description(), this);
    grid()->setModel(model_);
    grid()->enableFilterRow(tr("Recherche"));
    connect(grid(), &widgets::RecordGrid::filterChanged, this, &CustomerFileScreen::filterTyped);

    auto* panel = new widgets::FieldPanel(file_->description());
    number_ = new QLineEdit;
    // The box is named after the key column, the same name write uses to insert its text into the
    // record.
    number_->setObjectName(file_->keyColumn());
    widgets::setReadOnly(number_, true);
    panel->layOutAsForm(clients ? tr("Numéro Client") : tr("N°"), number_);
    // Enter walks the identity; the "Ne pas louer" mark and its motif, seldom set, are left to Tab and the
    // mouse. In the company file, Enter in "Fax" goes back to "NIF".
    QStringList order;
    // Every field except the two skipped columns keeps its file order in the Enter walk.
    for (const Field& field : file_->fields()) {
        if (field.column != QLatin1String("interdit") && field.column != QLatin1String("motif_int"))
            order << field.column;
    }
    panel->setEnterOrder(order, clients ? QString() : table::Societe::nif);

    auto* contractButton = new QPushButton(tr("Créer Contrat"));
    contractButton->setObjectName(QStringLiteral("createContract"));
    auto* listButton = new QPushButton(tr("Liste contrat"));
    listButton->setObjectName(QStringLiteral("contractList"));
    addTopButton(contractButton);
    addBarButton(listButton);
    connect(contractButton, &QPushButton::clicked, this, &CustomerFileScreen::createContract);
    connect(listButton, &QPushButton::clicked, this, &CustomerFileScreen::showContracts);

    // Only the client grid gets the right-click menu; the company grid keeps the default context
    // menu policy.
    if (clients) {
        QTableView* view = grid()->view();
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QTableView::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // While an entry is open the menu is not shown at all, so none of its actions can
            // start over an unsaved record.
            if (mode() != Mode::Browsing)
                return;
            QMenu menu(this);
            menu.addAction(tr("Nouveau Client"), this, &CustomerFileScreen::startNew);
            menu.addSeparator();
            menu.addAction(tr("Créer Contrat"), this, &CustomerFileScreen::createContract);
            menu.addSeparator();
            menu.addAction(tr("Modifier Le Client"), this, &CustomerFileScreen::startModify);
            menu.addSeparator();
            menu.addAction(tr("Liste des contrats"), this, &CustomerFileScreen::showContracts);
            // The click point is in viewport coordinates, hence the mapping through the viewport;
            // exec blocks until an action is chosen or the menu closes.
            menu.exec(view->viewport()->mapToGlobal(at));
        });
    }

    Look look;
    look.heading = clients ? tr("Liste des Clients") : tr("Liste des Entreprises");
    setUp(look, panel);
}

CustomerFileScreen::~CustomerFileScreen() = default;

void CustomerFileScreen::reloadRows() {
    file_->listInto(*model_, filter_);
}

QString CustomerFileScreen::footerText() const {
    // The count is padded to at least two digits with zeros: 5 gives "05", 123 stays "123".
    return QStringLiteral("%1").arg(file_->count(filter_), 2, 10, QLatin1Char('0'));
}

int CustomerFileScreen::rowOf(const QVariant& key) const {
    return file_->position(key.toString(), filter_);
}

QVariant CustomerFileScreen::keyAt(int row) const {
    return model_->raw(row, file_->keyColumn());
}

std::optional<store::Record> CustomerFileScreen::loadRecord(const QVariant& key) const {
    return file_->load(key.toString());
}

// A modification shows the focused customer's existing number; a new entry asks the backend for
// the next number and returns false after a warning when it reports a problem, leaving the box
// untouched.
bool CustomerFileScreen::beginEntry(Entry entry) {
    if (entry == Entry::Modify) {
        number_->setText(currentNumber());
        return true;
    }
    const NumberProposal proposal = file_->proposeNumber();
    if (!proposal.ok()) {
        prompter().warning(this, QString(), proposal.problem);
        return false;
    }
    number_->setText(proposal.number);
    return true;
}

void CustomerFileScreen::modeChanged() {
    if (mode() == Mode::Browsing)
        number_->clear(); // the number box is filled only during an entry
}

store::Problem CustomerFileScreen::write(const store::Record& fields) {
    store::Record record = fields;
    // The number box overrides any key value already in the fields; New adds the record, anything
    // else updates it.
    record.insert(file_->keyColumn(), number_->text());
    return entry() == Entry::New ? file_->add(record) : file_->update(record);
}

QString CustomerFileScreen::remove(const QVariant& key) {
    return file_->remove(key.toString());
}

QString CustomerFileScreen::saveQuestion() const {
    return kind_ == Kind::Clients ? Clients::saveQuestion() : Companies::saveQuestion();
}

QString CustomerFileScreen::deleteQuestion(const QVariant&) const {
    return kind_ == Kind::Clients ? Clients::deleteQuestion() : Companies::deleteQuestion();
}

void CustomerFileScreen::saveDeclined() {
    // For clients a declined save does nothing here.
    if (kind_ == Kind::Companies) // the company file abandons the entry on Cancel
        cancel();
}

// The typed filter texts are turned into a Filter by the backend, and the focused key is passed to
// refresh.
void CustomerFileScreen::filterTyped(const QMap<QString, QString>& typed) {
    filter_ = file_->filter(typed);
    refresh(currentKey());
}

void CustomerFileScreen::createContract() {
    const QString number = currentNumber();
    if (mode() != Mode::Browsing || number.isEmpty())
        return;
    // Only clients are checked for a contract still open; a company goes straight to the request.
    if (kind_ == Kind::Clients) {
        QString problem;
        // Safe because makeFile built a Clients for this kind. A non-empty problem means the check
        // itself failed, which is reported as an error and blocks the request; a returned contract
        // means a vehicle is still out, which gets the warning and the notice instead of the
        // signal.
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
    if (mode() != Mode::Browsing || number.isEmpty())
        return;
    // The dialog can delete contracts of this customer, so once it closes the grid is refreshed on
    // the same number.
    ContractListDialog list(workspace_, *file_, number, languageCode_, this);
    list.exec();
    refresh(number);
}

} // namespace customers
