#include "fleet/alert_list.h"

#include "store/formats.h"
#include "widgets/field_panel.h"
#include "widgets/record_grid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <span>

namespace fleet {

// The rows, "désponible" as a tick.
class AlertRowsModel : public store::ColumnsModel {
public:
    using store::ColumnsModel::ColumnsModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.column() == despoColumn) {
            if (role == Qt::CheckStateRole)
                return raw(index.row(), QStringLiteral("despo")).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole)
                return QVariant();
        }
        return store::ColumnsModel::data(index, role);
    }
    int despoColumn = -1;
};

namespace {

const char* captionOf(Alert alert) {
    switch (alert) {
    case Alert::Out:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "Les Vehicules sortiées");
    case Alert::Available:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "vehicule Desponiple");
    case Alert::Chain:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "Changement Achant");
    case Alert::Oil:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "Changement Videnge");
    case Alert::Insurance:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "Changement d'assurance");
    case Alert::Inspection:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "Changement Scanaire");
    }
    return "";
}

struct Line {
    const char* field;
    const char* caption;
    const char* empty; // shown until a contract is
};

// clang-format off
const Line contractLines[] = {
    {"cod_cont", QT_TRANSLATE_NOOP("fleet::AlertList", "Numéro  Contrat"), "00000000"},
    {"dat_con",  QT_TRANSLATE_NOOP("fleet::AlertList", "Date Contrat"),    "00/00/0000"},
    {"joure",    QT_TRANSLATE_NOOP("fleet::AlertList", "Nombre de Jour"),  "000"},
    {"jou_deb",  QT_TRANSLATE_NOOP("fleet::AlertList", "Date Dbu"),        "00/00/0000"},
    {"jou_fin",  QT_TRANSLATE_NOOP("fleet::AlertList", "Date Fin"),        "00/00/0000"},
};
const Line clientLines[] = {
    {"nom",    QT_TRANSLATE_NOOP("fleet::AlertList", "Nom "),    ""},
    {"prenom", QT_TRANSLATE_NOOP("fleet::AlertList", "Prénom"),  ""},
    {"adre",   QT_TRANSLATE_NOOP("fleet::AlertList", "Adresse"), ""},
    {"gsm",    QT_TRANSLATE_NOOP("fleet::AlertList", "Mobile"),  ""},
};
const Line companyLines[] = {
    {"res_soc", QT_TRANSLATE_NOOP("fleet::AlertList", "Raison Sociale"), ""},
    {"adr_soc", QT_TRANSLATE_NOOP("fleet::AlertList", "Adresse"),        ""},
};
// clang-format on

QLabel* bigText(const QString& top, const QString& bottom) {
    auto* label = new QLabel(top + QLatin1Char('\n') + bottom);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: #1f4e79; font-size: 16pt; font-weight: bold; }"));
    return label;
}

} // namespace

AlertList::AlertList(store::Base& base, Alert alert, const QDate& today, QWidget* parent)
    : QDialog(parent), alerts_(base), alert_(alert) {
    setObjectName(QStringLiteral("alertList"));
    setWindowTitle(tr(captionOf(alert)));

    const QList<store::ColumnsModel::Column> columns = Alerts::columns(alert);
    model_ = new AlertRowsModel(columns, this);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).field == QLatin1String("despo"))
            model_->despoColumn = int(i);
    }
    alerts_.listInto(*model_, alert, today); // every row: the footer counts them
    grid_ = new widgets::RecordGrid;
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setFooter(QStringLiteral("%1").arg(model_->rowCount(), 2, 10, QLatin1Char('0')));
    photo_ = new widgets::ImageField;
    photo_->setObjectName(QStringLiteral("photo"));
    photo_->setFixedSize(240, 170);

    auto* side = new QVBoxLayout;
    if (alert == Alert::Out)
        side->addWidget(bigText(tr("Les Vehicules "), tr("Sortiées")));
    else if (alert == Alert::Available)
        side->addWidget(bigText(tr("Les Vehicules "), tr("Disponible")));
    side->addWidget(photo_);
    if (alert == Alert::Out) {
        const auto panel = [this](const QString& title, std::span<const Line> lines) {
            auto* box = new QGroupBox(title);
            auto* form = new QFormLayout(box);
            for (const Line& line : lines) {
                auto* field = new QLineEdit(QLatin1String(line.empty));
                field->setReadOnly(true);
                field->setObjectName(QLatin1String(line.field));
                fields_.insert(QLatin1String(line.field), field);
                form->addRow(tr(line.caption), field);
            }
            return box;
        };
        side->addWidget(panel(tr("Information de Contrat"), contractLines));
        side->addWidget(panel(tr("Information de Client"), clientLines));
        side->addWidget(panel(tr("Information de Socité"), companyLines));
        several_ = new QLabel(tr("Plusieurs contrats ouverts pour ce véhicule : le plus récent est montré."));
        several_->setObjectName(QStringLiteral("severalOpen"));
        several_->setWordWrap(true);
        several_->setStyleSheet(QStringLiteral("QLabel { color: #8a1c1c; }"));
        several_->hide();
        side->addWidget(several_);
    }
    side->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    if (alert == Alert::Available) {
        // The board counts what is not out, in service or not: the list shows those in service only.
        auto* note = new QLabel(tr("Le tableau de bord compte aussi les véhicules disponibles hors service "
                                   "(« Choix » non coché) ; cette liste ne montre que ceux en service."));
        note->setObjectName(QStringLiteral("availableNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    if (alert == Alert::Insurance || alert == Alert::Inspection)
        setFixedSize(860, 520);
    else
        resize(alert == Alert::Out ? 1000 : 900, alert == Alert::Out ? 680 : 520);

    connect(grid_, &widgets::RecordGrid::currentRowChanged, this, &AlertList::focusChanged);
    grid_->setCurrentRow(0);
    focusChanged();
}

AlertList::~AlertList() = default;

QString AlertList::shown(const QString& field) const {
    const QLineEdit* line = fields_.value(field);
    return line ? line->text() : QString();
}

void AlertList::focusChanged() {
    const int row = grid_->currentRow();
    const QString registration = row < 0 ? QString() : model_->raw(row, QStringLiteral("mate")).toString();
    photo_->setBytes(registration.isEmpty() ? QByteArray() : alerts_.photoOf(registration));
    if (alert_ != Alert::Out)
        return;
    const Alerts::OutOn out = registration.isEmpty() ? Alerts::OutOn{} : alerts_.outOn(registration);
    const auto fill = [this](std::span<const Line> lines, const QVariantMap& row) {
        for (const Line& line : lines) {
            const QVariant value = row.value(QLatin1String(line.field));
            QString text = value.toString();
            if (row.isEmpty())
                text = QLatin1String(line.empty);
            else if (QByteArray(line.empty) == "00/00/0000")
                text = store::formats::showDate(store::formats::fromIso(text));
            fields_.value(QLatin1String(line.field))->setText(text);
        }
    };
    fill(contractLines, out.contract);
    fill(clientLines, out.client);
    fill(companyLines, out.company);
    several_->setVisible(out.several);
}

} // namespace fleet
