/*
 * Shows, in a dialog, the vehicles behind one alert-board count through a ListPanel over an
 * AlertListing, with the focused vehicle's photo beside it. For the vehicles-out alert it adds
 * three detail panels, for contract, client and company, filled on each focus change from the
 * contract the vehicle is out on, and a note when several contracts are open. The dialog's title
 * and size, and its extra labels, depend on the alert.
 */
#include "fleet/alert_list.h"

#include "widgets/detail_panel.h"
#include "widgets/field_panel.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace fleet {

namespace {

// Returns untranslated captions, translated by the caller through tr in this class's context; a
// value outside the enum falls through to the empty string.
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
    case Alert::Departures:
        return QT_TRANSLATE_NOOP("fleet::AlertList", "Réservations du jour");
    }
    return "";
}

using store::Shown;

// The panels of the vehicles out, and what their lines show until a contract is focused.
// clang-format off
const QList<store::Column> contractLines = store::withContext({
    {u"cod_cont"_s, QT_TRANSLATE_NOOP("fleet::AlertList", "Numéro  Contrat")},
    {u"dat_con"_s,  QT_TRANSLATE_NOOP("fleet::AlertList", "Date Contrat"),   Shown::Date},
    {u"joure"_s,    QT_TRANSLATE_NOOP("fleet::AlertList", "Nombre de Jour"), Shown::Whole},
    {u"jou_deb"_s,  QT_TRANSLATE_NOOP("fleet::AlertList", "Date Dbu"),       Shown::Date},
    {u"jou_fin"_s,  QT_TRANSLATE_NOOP("fleet::AlertList", "Date Fin"),       Shown::Date},
}, "fleet::AlertList");
// Each list is tagged with this class's context so its captions translate like the rest of the
// dialog.
const QList<store::Column> clientLines = store::withContext({
    {u"nom"_s,    QT_TRANSLATE_NOOP("fleet::AlertList", "Nom ")},
    {u"prenom"_s, QT_TRANSLATE_NOOP("fleet::AlertList", "Prénom")},
    {u"adre"_s,   QT_TRANSLATE_NOOP("fleet::AlertList", "Adresse")},
    {u"gsm"_s,    QT_TRANSLATE_NOOP("fleet::AlertList", "Mobile")},
}, "fleet::AlertList");
const QList<store::Column> companyLines = store::withContext({
    {u"res_soc"_s, QT_TRANSLATE_NOOP("fleet::AlertList", "Raison Sociale")},
    {u"adr_soc"_s, QT_TRANSLATE_NOOP("fleet::AlertList", "Adresse")},
}, "fleet::AlertList");
// clang-format on

QLabel* bigText(const QString& top, const QString& bottom) {
    // The two parts are stacked on two centred lines.
    auto* label = new QLabel(top + QLatin1Char('\n') + bottom);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: #1f4e79; font-size: 16pt; font-weight: bold; }"));
    return label;
}

} // namespace

// alerts_ is declared before listing_, so it is already built when listing_ takes it.
AlertList::AlertList(store::Base& base, Alert alert, const QDate& today, QWidget* parent)
    : QDialog(parent), alerts_(base), alert_(alert), listing_(alerts_, alert, today) {
    setObjectName(QStringLiteral("alertList"));
    setWindowTitle(tr(captionOf(alert)));

    list_ = new widgets::ListPanel(listing_);
    // The footer shows the row count padded to two digits, e.g. 3 as "03".
    list_->setFooter([](const store::Totals& totals) {
        return QStringLiteral("%1").arg(totals.count, 2, 10, QLatin1Char('0'));
    });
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
        // Each call builds one group box and appends its panel to panels_, so the three calls'
        // order is the order focusChanged reads by index.
        const auto panel = [this](const QString& title, const QList<store::Column>& lines) {
            auto* box = new QGroupBox(title);
            auto* details = new widgets::DetailPanel(lines);
            // Zeros in the shape of each value, until a contract is focused.
            for (const store::Column& line : lines) {
                // cod_cont shows eight zeros, date lines "00/00/0000", whole numbers "000", and
                // every other line an empty text.
                details->setEmptyText(line.field, line.field == QLatin1String("cod_cont") ? u"00000000"_s
                                                  : line.shown == Shown::Date             ? u"00/00/0000"_s
                                                  : line.shown == Shown::Whole            ? u"000"_s
                                                                                          : QString());
                // The line editors are named after their field, the same name shown() looks them
                // up by.
                details->line(line.field)->setObjectName(line.field);
            }
            panels_ << details;
            auto* inside = new QVBoxLayout(box);
            inside->setContentsMargins(0, 0, 0, 0);
            inside->addWidget(details);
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
    body->addWidget(list_, 1);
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
    // Insurance and inspection lists get a fixed size; vehicles out open at 1000 by 680, every
    // other alert at 900 by 520 and stays resizable.
    if (alert == Alert::Insurance || alert == Alert::Inspection)
        setFixedSize(860, 520);
    else
        resize(alert == Alert::Out ? 1000 : 900, alert == Alert::Out ? 680 : 520);

    // Connected before the first refresh, so a focus change made by that refresh reaches
    // focusChanged.
    connect(list_, &widgets::ListPanel::currentChanged, this, &AlertList::focusChanged);
    list_->refresh();
}

AlertList::~AlertList() = default;

widgets::RecordGrid* AlertList::grid() const {
    return list_->grid();
}

// The first panel holding the field gives its text; for any alert other than vehicles out panels_
// is empty and the result is always empty.
QString AlertList::shown(const QString& field) const {
    for (const widgets::DetailPanel* panel : panels_) {
        if (panel->line(field))
            return panel->text(field);
    }
    return QString();
}

// With no focused vehicle the photo gets empty bytes and the panels get a default OutOn, so no
// lookup is made on an empty registration.
void AlertList::focusChanged() {
    const QString registration = list_->currentKey().toString();
    photo_->setBytes(registration.isEmpty() ? QByteArray() : alerts_.photoOf(registration));
    // The panels and several_ exist only for the vehicles out; returning here keeps every other
    // alert from touching them.
    if (alert_ != Alert::Out)
        return;
    const Alerts::OutOn out = registration.isEmpty() ? Alerts::OutOn{} : alerts_.outOn(registration);
    panels_.at(0)->showRecord(out.contract);
    panels_.at(1)->showRecord(out.client);
    panels_.at(2)->showRecord(out.company);
    several_->setVisible(out.several);
}

} // namespace fleet
