/*
 * Edits the agency's single record in a borderless dialog built around a FieldPanel on the agency
 * table. The text fields fill two columns with the logo beside them; the amount spelling and the
 * two rental checks go below. Enter walks only the text fields and saves after the last one.
 * `save` checks the panel first, then stores through Agency. The test page and the logo buttons
 * work on what the panel shows, without storing anything.
 */
#include "customers/agency_screen.h"

#include "reports/preview_dialog.h"
#include "widgets/field_panel.h"
#include "widgets/picture_file.h"
#include "widgets/prompter.h"
#include "widgets/title_strip.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace table = store::columns;

namespace customers {

using widgets::prompter;

AgencyScreen::AgencyScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), workspace_(workspace),
      languageCode_(languageCode), agency_(base) {
    setObjectName(QStringLiteral("agency"));
    setWindowTitle(tr("Information d'agence "));

    // Borderless: the title is drawn inside.
    QLabel* title = widgets::titleStrip(tr("Information d'Agence"));
    title->setObjectName(QStringLiteral("agencyTitle"));

    const store::TableDescription& table = agencyTable();
    QStringList typed;
    // Only the text fields fill the two columns and the Enter order.
    for (const store::Field& field : table.fields) {
        if (field.isText())
            typed << field.column;
    }
    panel_ = new widgets::FieldPanel(table);
    panel_->setFrameShape(QFrame::NoFrame);

    // Two columns of nine fields, the logo beside them, the spelling of the invoices and the client checks
    // under them.
    auto* body = new QGridLayout;
    body->setHorizontalSpacing(8);
    // Rounding up puts any odd field in the left column: 18 fields give half = 9, and 17 also give
    // 9, with 8 on the right.
    const int half = int((typed.size() + 1) / 2);
    for (int i = 0; i < typed.size(); ++i) {
        const int column = i < half ? 0 : 2;
        // `i % half` starts the rows again for the right column: with 18 fields, field 9 goes to
        // row 0 of column 2.
        body->addWidget(panel_->caption(typed.at(i)), i % half, column);
        body->addWidget(panel_->editor(typed.at(i)), i % half, column + 1);
    }
    body->addWidget(panel_->caption(table::Agence::orth_mont), half, 0);
    // The spelling sits in the row under the two columns, its editor spanning the three grid
    // columns after its caption.
    body->addWidget(panel_->editor(table::Agence::orth_mont), half, 1, 1, 3, Qt::AlignLeft);
    // What is asked of a client before the keys are handed over, 0 or empty for no check.
    int row = half + 1;
    // Each check's caption spans two grid columns, and its narrow editor the next two,
    // left-aligned.
    for (const QLatin1String rule : {table::Agence::ans_permis, table::Agence::age_min}) {
        panel_->editor(rule)->setFixedWidth(60);
        body->addWidget(panel_->caption(rule), row, 0, 1, 2);
        body->addWidget(panel_->editor(rule), row++, 2, 1, 2, Qt::AlignLeft);
    }
    // Only the editor columns stretch, so the captions keep their width.
    body->setColumnStretch(1, 1);
    body->setColumnStretch(3, 1);
    QWidget* logo = panel_->editor(table::Agence::log);
    logo->setFixedSize(170, 150);
    auto* loadButton = new QPushButton(tr("Charger Logo"));
    loadButton->setObjectName(QStringLiteral("loadLogo"));
    auto* logoColumn = new QVBoxLayout;
    logoColumn->addWidget(logo);
    logoColumn->addWidget(loadButton);
    logoColumn->addStretch(1);
    // The logo column sits in grid column 4 and spans the rows of the two field columns.
    body->addLayout(logoColumn, 0, 4, half, 1);
    panel_->setBody(body);
    // Enter walks the letterhead and saves after its last field; the spelling, seldom changed, is left to
    // Tab and the mouse.
    panel_->setEnterOrder(typed);

    auto* saveButton = new QPushButton(tr("Enregistrer"));
    saveButton->setObjectName(QStringLiteral("save"));
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));
    auto* testButton = new QPushButton(tr("voir"));
    testButton->setObjectName(QStringLiteral("test"));
    for (QPushButton* button : {saveButton, quitButton, testButton, loadButton})
        button->setAutoDefault(false); // Enter belongs to the fields
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(testButton);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(quitButton);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(panel_, 1);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(frame, 1);

    connect(saveButton, &QPushButton::clicked, this, &AgencyScreen::save);
    connect(panel_, &widgets::FieldPanel::lastFieldDone, this, &AgencyScreen::save);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(testButton, &QPushButton::clicked, this, &AgencyScreen::showTestPage);
    connect(loadButton, &QPushButton::clicked, this, &AgencyScreen::chooseLogo);

    panel_->setRecord(agency_.load());
    resize(802, 540);
    // Without a parent the dialog keeps its default position.
    if (parent) // centred on the main window
        move(parent->geometry().center() - rect().center());
    panel_->focusFirst();
}

store::Record AgencyScreen::shown() const {
    store::Problem ignored;
    // Problems are ignored here, so the preview shows the fields as typed, valid or not.
    store::Record agency = panel_->record(&ignored);
    // Reads the base again on each call whenever the panel's logo is empty.
    if (agency.value(table::Agence::log).toByteArray().isEmpty())
        agency.insert(table::Agence::log, agency_.load().value(table::Agence::log));
    return agency;
}

bool AgencyScreen::save() {
    store::Problem problem;
    const store::Record agency = panel_->record(&problem);
    // The base is asked only when the panel found nothing wrong; either kind of problem is
    // reported the same way.
    if (!problem)
        problem = agency_.save(agency);
    if (problem) {
        prompter().warning(this, QString(), problem.message);
        // A problem that names a column puts the focus on that field; one with no column leaves
        // the focus where it is.
        if (!problem.column.isEmpty())
            panel_->focusField(problem.column);
        return false;
    }
    prompter().information(this, QString(), Agency::saved());
    return true;
}

void AgencyScreen::showTestPage() {
    reports::showPreview(workspace_, languageCode_, agencyTestPage(shown()), windowTitle(), this);
}

void AgencyScreen::chooseLogo() {
    if (const QString path = widgets::askForPicture(this, tr("Charger Logo")); !path.isEmpty())
        loadLogo(path);
}

void AgencyScreen::loadLogo(const QString& path) {
    // An empty read leaves the logo as it was. Only the panel changes until `save`.
    if (const QByteArray bytes = widgets::readPicture(this, path); !bytes.isEmpty())
        panel_->setValue(table::Agence::log, bytes);
}

} // namespace customers
