/*
 * Builds the dashboard's alert rows from a fixed table, one row for each alert, each a clickable
 * picture, a translated text and a count label. show() fills every count and hides rows whose
 * count is zero; clicking a picture emits listRequested with that row's alert. The same index
 * links the table entry, the alert emitted, and the slots in rows_, pictures_ and counts_, while
 * isShown, countText and picture look the slots up by the alert's value, so the table and
 * allAlerts must list the alerts in one order.
 */
#include "fleet/alert_board.h"
#include "widgets/picture_file.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace fleet {

namespace {

// One table entry: the untranslated text, the standard style icon, and the object name, which also
// prefixes the picture's and count's names.
struct Row {
    const char* text;
    QStyle::StandardPixmap picture;
    const char* name;
};

// clang-format off
const Row rows[] = {
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Nombre de Véhicule en sortie : "),                QStyle::SP_ArrowRight,            "alertOut"},
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Nombre de Véhicule disponibles : "),              QStyle::SP_DialogApplyButton,     "alertAvailable"},
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Nombre de Véhicule de Changement de la chaine"),  QStyle::SP_BrowserReload,         "alertChain"},
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Nombre de Véhicule de Changement vidange"),       QStyle::SP_DriveHDIcon,           "alertOil"},
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Nombre de Véhicule de Changement d'Assurance"),   QStyle::SP_FileDialogDetailedView, "alertInsurance"},
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Nombre de Véhicule de Changement  de Scanaire"),  QStyle::SP_MessageBoxWarning,     "alertInspection"},
    {QT_TRANSLATE_NOOP("fleet::AlertBoard", "Réservations du jour"),                           QStyle::SP_FileDialogContentsView, "alertDepartures"},
};
// clang-format on

} // namespace

AlertBoard::AlertBoard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("alertBoard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The loop runs over rows_, whose size is alertCount, and reads the table, allAlerts and the
    // three arrays at the same index.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        auto* row = new QWidget;
        row->setObjectName(QLatin1String(rows[i].name));
        row->setAutoFillBackground(true);
        // The style sheet is scoped by object name so the tinted background falls on the row
        // itself and not on its child labels and button.
        row->setStyleSheet(
            QStringLiteral("QWidget#%1 { background: rgba(255, 255, 255, 30); border-radius: 4px; }")
                .arg(QLatin1String(rows[i].name)));
        auto* picture = new QToolButton;
        picture->setObjectName(QLatin1String(rows[i].name) + QStringLiteral("Picture"));
        picture->setIcon(widgets::iconAt(style()->standardIcon(rows[i].picture), QSize(32, 32)));
        picture->setIconSize(QSize(32, 32));
        picture->setAutoRaise(true);
        picture->setCursor(Qt::PointingHandCursor);
        if (i == 0)
            picture->setToolTip(tr("Véhicules Sorties"));
        // The table's texts are marked with QT_TRANSLATE_NOOP in this class's context, so tr here
        // finds their translations at run time.
        auto* text = new QLabel(tr(rows[i].text));
        text->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 12pt; }"));
        auto* count = new QLabel;
        count->setObjectName(QLatin1String(rows[i].name) + QStringLiteral("Count"));
        count->setAlignment(Qt::AlignCenter);
        count->setMinimumWidth(60);
        count->setStyleSheet(QStringLiteral("QLabel { color: yellow; font-size: 16pt; font-weight: bold; }"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(6, 2, 12, 2);
        line->addWidget(picture);
        line->addWidget(text, 1);
        line->addWidget(count);
        layout->addWidget(row);
        // Every row starts hidden; a row appears only after show() receives a count above zero for
        // it.
        row->hide();
        // The alert is copied into the lambda, so each picture keeps emitting its own alert.
        const Alert alert = allAlerts[i];
        connect(picture, &QToolButton::clicked, this, [this, alert] { emit listRequested(alert); });
        rows_[i] = row;
        pictures_[i] = picture;
        counts_[i] = count;
    }
}

void AlertBoard::show(const AlertCounts& counts) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        counts_[i]->setText(QString::number(counts[i]));
        // A count of 0 still sets the text "0" on the hidden row; any positive count shows it.
        rows_[i]->setVisible(counts[i] > 0);
    }
}

bool AlertBoard::isShown(Alert alert) const {
    // isHidden reports the row's own hide state, so this answers even while the board itself is
    // not on screen.
    return !rows_.at(std::size_t(alert))->isHidden();
}

QString AlertBoard::countText(Alert alert) const {
    return counts_.at(std::size_t(alert))->text();
}

} // namespace fleet
