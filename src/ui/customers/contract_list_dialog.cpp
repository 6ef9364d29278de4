/*
 * Lists one customer's contracts, a client's or a company's, in a borderless dialog, and shows a
 * notice for a contract already open. ContractListDialog tells the two kinds apart by the
 * CustomerFile it is given, and picks from that its titles, customer line and delete question. Its
 * ListPanel reads the rows from the contracts model, and its footer shows the count and a total.
 * Deleting and printing go back to the CustomerFile, and the list is refreshed after each delete
 * attempt. OpenContractNotice only shows a contract's figures and photo, read-only.
 */
#include "customers/contract_list_dialog.h"

#include "widgets/bidi.h"

#include "customers/companies.h"
#include "reports/preview_dialog.h"
#include "store/formats.h"
#include "store/money.h"
#include "widgets/list_panel.h"
#include "widgets/picture_file.h"
#include "widgets/prompter.h"
#include "widgets/read_only.h"
#include "widgets/record_grid.h"
#include "widgets/top_bar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace table = store::columns;

using widgets::prompter;
using Button = widgets::Prompter::Button;

namespace customers {

namespace {

// A name or number written in the other script keeps its own order inside the sentence.
} // namespace

ContractListDialog::ContractListDialog(const store::Workspace& workspace, CustomerFile& file,
                                       const QString& number, const QString& languageCode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), workspace_(workspace), file_(file),
      number_(number), languageCode_(languageCode), contracts_(file, number) {
    setObjectName(QStringLiteral("contractList"));
    const QString title =
        isCompany() ? tr("Liste contrat  d'entreprise") : tr("Liste des Contrats un client");
    setWindowTitle(title);
    resize(860, 520);

    // Borderless: the caption and "Quitter" are drawn inside, with whose contracts these are.
    auto* top = new widgets::TopBar(title);
    top->heading()->setStyleSheet(QStringLiteral("QLabel { font-size: 13pt; font-weight: bold; }"));
    customer_ = new QLabel;
    customer_->setObjectName(QStringLiteral("customer"));
    top->addSubtitle(customer_);
    // The customer line is filled once, at opening, and does not follow later changes to the
    // record.
    showCustomer();
    auto* quit = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Quitter"));
    quit->setObjectName(QStringLiteral("quit"));
    quit->setAutoDefault(false);
    top->addButton(quit);

    auto* remove = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), tr("Supprimer contrat"));
    remove->setObjectName(QStringLiteral("deleteContract"));
    remove->setToolTip(QStringLiteral("حذف العقد"));
    auto* print = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), tr("Imprimer Liste "));
    print->setObjectName(QStringLiteral("printList"));
    for (QPushButton* b : {remove, print})
        b->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(remove);
    bar->addWidget(print);
    bar->addStretch();

    list_ = new widgets::ListPanel(contracts_);
    // Only a company's list gets a search field.
    if (isCompany())
        list_->enableSearch(tr("Recherche"));
    list_->setFooter([](const store::Totals& totals) {
        // The count is padded with zeros to at least two digits (7 shows as 07, 123 stays 123).
        // The total is the sum of the Tot_loc column.
        return tr("Nombre : %1    Total : %2 DA")
            .arg(totals.count, 2, 10, QLatin1Char('0'))
            .arg(store::money::onScreen(totals.sums.value(table::CONTRAT_CLI::Tot_loc),
                                        store::money::centimes));
    });

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->addLayout(bar);
    inner->addWidget(list_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(frame, 1);

    connect(quit, &QPushButton::clicked, this, &QDialog::close);
    connect(remove, &QPushButton::clicked, this, &ContractListDialog::deleteSelected);
    connect(print, &QPushButton::clicked, this, &ContractListDialog::print);
    // The list is read once here; after that only a delete refreshes it.
    list_->refresh();
    // Centred on the parent's top-level window rather than the parent widget, which may be only a
    // small part of it.
    if (parent) // centred on the window it belongs to
        move(parent->window()->geometry().center() - rect().center());
}

bool ContractListDialog::isCompany() const {
    // The kind comes from the file's dynamic type: a Companies file means a company, and anything
    // else is treated as a client.
    return dynamic_cast<Companies*>(&file_) != nullptr;
}

void ContractListDialog::showCustomer() {
    const std::optional<Record> record = file_.load(number_);
    QString name;
    // With no record found the name stays empty, and the line still shows the number.
    if (record)
        name = isCompany() ? record->value(table::Societe::nom_soc).toString()
                           : QStringList{record->value(table::client::nom).toString(),
                                         record->value(table::client::prenom).toString()}
                                 .join(QLatin1Char(' '))
                                 .trimmed();
    customer_->setText((isCompany() ? tr("Entreprise N° %1 : %2") : tr("Client N° %1 : %2"))
                           .arg(widgets::isolated(number_), widgets::isolated(name)));
}

widgets::RecordGrid* ContractListDialog::grid() const {
    return list_->grid();
}

void ContractListDialog::deleteSelected() {
    const QString contract = list_->currentKey().toString();
    // With no row chosen, nothing happens.
    if (contract.isEmpty())
        return;
    const QString question =
        isCompany() ? Companies::deleteContractQuestion() : Clients::deleteContractQuestion();
    if (prompter().question(this, QString(), question, {Button::Ok, Button::Cancel}) != Button::Ok)
        return;
    // An empty answer means the contract was removed; any text is the reason it was not, shown as
    // an error.
    if (const QString problem = file_.removeContract(contract); !problem.isEmpty())
        prompter().error(this, QString(), problem);
    // Refreshed even after a failure, so the list shows what the base now holds.
    list_->refresh();
}

void ContractListDialog::print() {
    // The printed list is built by the file from this customer's number alone, so a search typed
    // into the list is not passed to it.
    reports::showPreview(workspace_, languageCode_, file_.contractListReport(number_), windowTitle(), this);
}

OpenContractNotice::OpenContractNotice(const OpenContract& contract, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("openContractNotice"));
    setWindowTitle(tr("Client d'eja reserver la véhicule"));
    // Each field of the notice is a read-only line edit holding the given text.
    const auto shown = [](const QString& text) {
        auto* box = new QLineEdit(text);
        widgets::setReadOnly(box, true);
        return box;
    };
    auto* left = new QFormLayout;
    left->addRow(tr("Numéro Contrat"), shown(contract.cod_cont));
    left->addRow(tr("N° véhicule"), shown(contract.mate));
    left->addRow(tr("Lieu de départ"), shown(contract.lie_deb));
    left->addRow(tr("Date départ"), shown(store::formats::showDate(contract.jou_deb)));
    left->addRow(tr("Nbr de  Joure"), shown(QString::number(contract.joure)));
    auto* right = new QFormLayout;
    right->addRow(tr("Nom véhicule"), shown(contract.mode));
    right->addRow(tr("Déstination"), shown(contract.lie_fin));
    right->addRow(tr("Date retour"), shown(store::formats::showDate(contract.jou_fin)));

    auto* photo = new QLabel;
    photo->setObjectName(QStringLiteral("photo"));
    photo->setFixedSize(220, 150);
    photo->setAlignment(Qt::AlignCenter);
    photo->setFrameShape(QFrame::StyledPanel);
    // The thumbnail is asked for at the frame's size less 4 pixels each way (216 by 146). A null
    // picture leaves the label empty.
    if (const QPixmap picture = widgets::thumbnail(contract.photo, photo->size() - QSize(4, 4));
        !picture.isNull())
        photo->setPixmap(picture);
    auto* notice = new QLabel(tr("Client d'eja reserver") + QLatin1Char('\n') + tr("la véhicule"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("QLabel { color: #b03a2e; font-size: 16pt; font-weight: bold; }"));

    auto* fields = new QHBoxLayout;
    fields->addLayout(left);
    fields->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(photo);
    bottom->addWidget(notice, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(bottom);
    // Fixed at the layout's own size, but never smaller than 640 by 340.
    setFixedSize(sizeHint().expandedTo(QSize(640, 340)));
}

} // namespace customers
