/*
 * Builds the frameless, always-on-top archiving dialog: a folder field with a browse button, a
 * progress bar, and the buttons "Quitter", "Retour" and "Archiver". archive closes the open base,
 * copies its file into the chosen folder through Safekeeping::archive while the bar follows the
 * callback, then compacts the file, reports both outcomes and accepts. "Retour" rejects and
 * "Quitter" ends with the Quit result, both without archiving. An empty folder keeps the dialog
 * open.
 */
#include "store/archive_dialog.h"

#include "store/safekeeping.h"
#include "widgets/prompter.h"
#include "widgets/title_strip.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace store {

using widgets::prompter;

ArchiveDialog::ArchiveDialog(const Workspace& workspace, Base& base, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), base_(base) {
    setObjectName(QStringLiteral("archiving"));
    setWindowTitle(tr("Archivage"));

    QLabel* title = widgets::titleStrip(tr("Archivage"));
    folder_ = new QLineEdit(QDir::toNativeSeparators(workspace.root()));
    folder_->setObjectName(QStringLiteral("folder"));
    QFont capitals = folder_->font();
    capitals.setCapitalization(QFont::AllUppercase); // shown in capitals, kept as typed
    folder_->setFont(capitals);
    auto* browseButton = new QToolButton;
    browseButton->setObjectName(QStringLiteral("browse"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("progress"));
    // The callback's count is set directly as the value, against this range of 0 to 4.
    progress_->setRange(0, 4);
    progress_->setValue(0);
    auto* archiveButton = new QPushButton(tr("Archiver"));
    archiveButton->setObjectName(QStringLiteral("archive"));
    archiveButton->setDefault(true);
    auto* backButton = new QPushButton(tr("Retour"));
    backButton->setObjectName(QStringLiteral("back"));
    backButton->setToolTip(tr("Quitte le programme sans archiver"));
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));

    auto* chooser = new QHBoxLayout;
    chooser->addWidget(folder_, 1);
    chooser->addWidget(browseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(quitButton);
    buttons->addStretch(1);
    buttons->addWidget(backButton);
    buttons->addWidget(archiveButton);
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(frame);
    inner->addLayout(chooser);
    inner->addWidget(progress_);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(frame);
    // The height comes from the layout's size hint and is fixed along with the width, so the
    // frameless dialog keeps its size.
    setFixedSize(520, sizeHint().height());

    // Enter archives; leaving without an archive takes a deliberate click.
    for (QPushButton* button : {backButton, quitButton})
        button->setAutoDefault(false);
    archiveButton->setFocus();

    connect(browseButton, &QToolButton::clicked, this, &ArchiveDialog::browse);
    connect(archiveButton, &QPushButton::clicked, this, &ArchiveDialog::archive);
    connect(backButton, &QPushButton::clicked, this, &QDialog::reject);
    // Quit is a result of its own, which the caller reads from exec() apart from Accepted and
    // Rejected.
    connect(quitButton, &QPushButton::clicked, this, [this] { done(Quit); });
}

void ArchiveDialog::browse() {
    // Browsing starts at the file system's root; a cancelled choice returns an empty string and
    // keeps the folder as it was.
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Archivage"), QDir::rootPath());
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

void ArchiveDialog::archive() {
    // Native separators are shown, forward slashes passed on; the text is trimmed, so a folder of
    // spaces counts as empty.
    const QString folder = QDir::fromNativeSeparators(folder_->text().trimmed());
    if (folder.isEmpty()) {
        // Stays: the user chooses one, or leaves by "Retour" or "Quitter".
        prompter().warning(this, QString(), tr("Choisissez un emplacement pour l'information"));
        folder_->setFocus();
        return;
    }
    if (!base_.isOpen()) { // nothing to archive or compact
        accept();
        return;
    }
    // The path is taken while the base is still open.
    const QString path = base_.filePath();
    base_.close(); // the file is copied whole, with no connection on it
    progress_->setValue(0);
    // The copy runs within this call, so the bar is repainted at once rather than waiting for the
    // event loop.
    const QString problem = Safekeeping::archive(path, folder, day_, nullptr, [this](int done) {
        progress_->setValue(done);
        progress_->repaint();
    });
    // Compacted before anything is said: once the user has read the outcome, the program ends at once.
    const QString compaction = Safekeeping::compact(path);
    if (problem.isEmpty())
        prompter().information(this, QString(), tr("Nous avons enregistré avec succès"));
    else
        prompter().error(this, QString(), problem);
    if (!compaction.isEmpty())
        prompter().error(this, QString(), compaction);
    // Accepted whether or not the archive succeeded; any error has been shown already.
    accept();
}

} // namespace store
