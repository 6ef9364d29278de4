/*
 * A dialog listing the bases that catalogue_ finds, from which the user opens, creates,
 * duplicates, renames or deletes one. Each list item shows a name and keeps its full file path
 * under pathRole; selectedPath reads that path back, and every action starts from it. File changes
 * go through catalogue_ and come back as a Catalogue::Outcome. After each success, refresh
 * rebuilds the list and selects the new file by name. Opening passes through base_.open with a
 * progress callback and then staff sign-in, and the dialog is accepted only when both succeed. The
 * open base is found by comparing canonical paths, shown in bold and kept from being renamed or
 * deleted.
 */
#include "store/catalogue_dialog.h"

#include "staff/sign_in_dialog.h"

#include "widgets/prompter.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using widgets::prompter;

namespace store {

namespace {
// Items display a name but carry their file path under this role; selectedPath, isOpenBase and
// refresh read it back from here.
constexpr int pathRole = Qt::UserRole;
}

CatalogueDialog::CatalogueDialog(const Workspace& workspace, Base& base, bool baseRequired, QWidget* parent)
    : QDialog(parent), workspace_(workspace), base_(base), catalogue_(workspace),
      baseRequired_(baseRequired) {
    setWindowTitle(tr("Base"));
    setFixedSize(568, 384);
    setObjectName(QStringLiteral("catalogue"));

    auto* header = new QLabel(QStringLiteral("Tavorin "));
    header->setObjectName(QStringLiteral("catalogueHeader"));
    // A Latin name would keep to the left of its own accord: the heading starts where the window is read.
    header->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                         (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    header->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-size: 22pt; "
                                         "font-weight: bold; padding: 8px 14px; }"));

    openButton_ = new QPushButton(tr("Ouvrir..."));
    newButton_ = new QPushButton(tr("Nouveau dossier"));
    duplicateButton_ = new QPushButton(tr("Dupliquer"));
    quitButton_ = new QPushButton(tr("Quitter"));
    openButton_->setObjectName(QStringLiteral("openBase"));
    newButton_->setObjectName(QStringLiteral("newBase"));
    duplicateButton_->setObjectName(QStringLiteral("duplicateBase"));
    quitButton_->setObjectName(QStringLiteral("quitProgram"));
    // With a base open, the way back to it; "Quitter" ends the program.
    auto* closeButton = new QPushButton(tr("Fermer"));
    closeButton->setObjectName(QStringLiteral("closeCatalogue"));
    // Whether a base is open is checked once, here; the button's visibility is not changed
    // afterwards.
    closeButton->setVisible(base_.isOpen());
    // Enter in the list presses Ouvrir, which opens the selected base.
    openButton_->setDefault(true);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("baseList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Right clicks emit customContextMenuRequested, which goes to showContextMenu for rename and
    // delete.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);

    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("openProgress"));
    progress_->setTextVisible(false);
    progress_->setFixedHeight(6);
    progress_->setValue(0);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(openButton_);
    buttons->addWidget(newButton_);
    buttons->addWidget(duplicateButton_);
    buttons->addStretch();

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(list_);
    listColumn->addWidget(progress_);

    auto* middle = new QHBoxLayout;
    middle->addLayout(buttons);
    middle->addLayout(listColumn, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);
    bottom->addWidget(quitButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    body->addLayout(middle, 1);
    body->addLayout(bottom);
    layout->addLayout(body, 1);

    connect(openButton_, &QPushButton::clicked, this, &CatalogueDialog::openSelected);
    connect(newButton_, &QPushButton::clicked, this, &CatalogueDialog::createBase);
    connect(duplicateButton_, &QPushButton::clicked, this, &CatalogueDialog::duplicateSelected);
    connect(quitButton_, &QPushButton::clicked, this, &CatalogueDialog::quitProgram);
    connect(closeButton, &QPushButton::clicked, this, &CatalogueDialog::reject);
    connect(list_, &QListWidget::itemSelectionChanged, this, &CatalogueDialog::updateButtons);
    // The clicked item is made current first, because openSelected reads the selection rather than
    // the item passed in.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        openSelected();
    });
    connect(list_, &QListWidget::customContextMenuRequested, this, &CatalogueDialog::showContextMenu);

    // A folder that cannot be created only brings a warning; the list is still built, and may be
    // empty.
    if (!workspace_.ensureDataFolder())
        prompter().warning(this, QString(),
                           tr("Le dossier %1 ne peut pas être créé.").arg(workspace_.dataFolder()));
    refresh();
    list_->setFocus(); // the arrows pick a base at once, Enter opens it
}

bool CatalogueDialog::select(const QString& fileName) {
    // When two items carry the same text, the first of the exact matches is taken.
    const auto found = list_->findItems(fileName, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list_->setCurrentItem(found.first());
    return true;
}

void CatalogueDialog::refresh(const QString& selectName) {
    // clear deletes every item and the selection with it; every item is then rebuilt from
    // catalogue_.entries().
    list_->clear();
    QFileIconProvider icons;
    for (const Catalogue::Entry& entry : catalogue_.entries()) {
        auto* item = new QListWidgetItem(icons.icon(QFileInfo(entry.path)), entry.name, list_);
        item->setData(pathRole, entry.path);
        if (isOpenBase(entry.path)) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setToolTip(tr("Base ouverte"));
        }
    }
    // A requested name that is empty or not listed falls back to the open base or the first row.
    if (!selectName.isEmpty() && select(selectName)) {
        list_->setFocus(); // Enter now opens what was just made
    } else if (list_->count() > 0) {
        // A base is always picked, so that Enter opens one: the open base, or else the first.
        QListWidgetItem* pick = list_->item(0);
        // The loop keeps the last row holding the open base and otherwise leaves row 0. For
        // example, with three bases and the open one at row 2, row 2 is picked.
        for (int row = 0; row < list_->count(); ++row) {
            if (isOpenBase(list_->item(row)->data(pathRole).toString()))
                pick = list_->item(row);
        }
        list_->setCurrentItem(pick);
    }
    // Called explicitly so that an empty list, where nothing gets selected, still leaves Ouvrir
    // and Dupliquer disabled.
    updateButtons();
}

void CatalogueDialog::updateButtons() {
    // Only Ouvrir and Dupliquer depend on the selection; rename and delete are reached through the
    // context menu.
    const bool selected = !list_->selectedItems().isEmpty();
    openButton_->setEnabled(selected);
    duplicateButton_->setEnabled(selected);
}

QString CatalogueDialog::selectedPath() const {
    const auto items = list_->selectedItems();
    // Selection is single, so the first selected item is the only one.
    return items.isEmpty() ? QString() : items.first()->data(pathRole).toString();
}

bool CatalogueDialog::isOpenBase(const QString& path) const {
    // Canonical paths let two spellings of the same file, relative or through a link, count as the
    // open base.
    return base_.isOpen() &&
           QFileInfo(path).canonicalFilePath() == QFileInfo(base_.filePath()).canonicalFilePath();
}

std::optional<QString> CatalogueDialog::askName() {
    // The same text serves as both the window caption and the prompt; a null optional means the
    // user cancelled.
    const QString caption = tr("Saisser le nom de dossie");
    return prompter().askText(this, caption, caption, QString());
}

void CatalogueDialog::openSelected() {
    const QString path = selectedPath();
    // Reached when nothing is selected, for example in an empty list.
    if (path.isEmpty()) {
        prompter().information(this, QString(), tr("Dossier non trovier.. Crée dossier"));
        return;
    }
    // The bar is reset before opening. The callback then rescales it to each reported total: done
    // 40 of total 200 fills a fifth.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    // A non-empty string from open is the error to show; an empty one means the base is open.
    const QString problem = base_.open(path, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    if (!problem.isEmpty()) {
        progress_->setValue(0);
        prompter().error(this, QString(), problem);
        return;
    }
    // Opened, but the user must know before typing anything that it cannot be saved.
    if (!staff::signInOnOpening(base_, this)) {
        // Nobody works on a base of users without signing in: another base may be chosen.
        base_.close();
        // No base is open now, so reject must refuse to close the dialog until another base is
        // opened or Quitter is pressed.
        baseRequired_ = true;
        progress_->setValue(0);
        updateButtons();
        return;
    }
    // Reached only when the base opened and the sign-in succeeded.
    accept();
}

void CatalogueDialog::createBase() {
    const auto name = askName();
    // A cancelled prompt and an empty name both return without a message.
    if (!name || name->isEmpty())
        return;
    const Catalogue::Outcome outcome = catalogue_.create(*name);
    // The template notice comes before the result is checked, so it is shown even when the
    // creation then fails.
    if (outcome.templateRebuilt)
        prompter().information(this, QString(), Catalogue::templateRebuiltNotice());
    if (!outcome.ok()) {
        prompter().warning(this, QString(), outcome.message);
        return;
    }
    // The new base is selected by its file name, so Enter opens it at once.
    refresh(QFileInfo(outcome.path).fileName());
}

void CatalogueDialog::duplicateSelected() {
    const QString source = selectedPath();
    if (source.isEmpty())
        return;
    const auto name = askName();
    if (!name || name->isEmpty())
        return;
    const Catalogue::Outcome outcome = catalogue_.duplicate(source, *name);
    if (!outcome.ok()) {
        prompter().warning(this, QString(), outcome.message);
        return;
    }
    refresh(QFileInfo(outcome.path).fileName());
}

void CatalogueDialog::renameSelected() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // The guard is repeated here because the slot is public and can be called without going
    // through the context menu.
    if (isOpenBase(path)) {
        prompter().warning(this, QString(), tr("La base ouverte ne peut être ni renommée ni supprimée."));
        return;
    }
    const QFileInfo info(path);
    const auto name =
        prompter().askText(this, tr("Renommer"), tr("Nouveau nom :"),
                           Catalogue::isBaseFile(info) ? info.completeBaseName() : info.fileName());
    if (!name || name->isEmpty())
        return;
    const Catalogue::Outcome outcome = catalogue_.rename(path, *name);
    if (!outcome.ok()) {
        prompter().warning(this, QString(), outcome.message);
        return;
    }
    // When the outcome carries no path, the old file name is tried; if that is no longer listed,
    // refresh falls back to the open base or the first row.
    refresh(QFileInfo(outcome.path.isEmpty() ? path : outcome.path).fileName());
}

void CatalogueDialog::deleteSelected() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    if (isOpenBase(path)) {
        prompter().warning(this, QString(), tr("La base ouverte ne peut être ni renommée ni supprimée."));
        return;
    }
    const QString name = QFileInfo(path).fileName();
    if (!prompter().confirm(this, QString(),
                            tr("Supprimer définitivement « %1 » ? Ses données seront perdues.").arg(name)))
        return;
    const Catalogue::Outcome outcome = catalogue_.remove(path);
    // The list is rebuilt even after a failure, so it shows what is really on disk.
    if (!outcome.ok())
        prompter().warning(this, QString(), outcome.message);
    refresh();
}

void CatalogueDialog::showContextMenu(const QPoint& position) {
    // A right click on empty space gets no menu.
    QListWidgetItem* item = list_->itemAt(position);
    if (!item)
        return;
    // The clicked item becomes the selection, because renameSelected and deleteSelected act on the
    // selected path.
    list_->setCurrentItem(item);
    const bool open = isOpenBase(item->data(pathRole).toString());
    QMenu menu(this);
    QAction* rename = menu.addAction(tr("Renommer..."), this, &CatalogueDialog::renameSelected);
    QAction* remove = menu.addAction(tr("Supprimer"), this, &CatalogueDialog::deleteSelected);
    rename->setEnabled(!open);
    remove->setEnabled(!open);
    // exec blocks until an action is chosen or the menu is dismissed; the click position is given
    // in viewport coordinates, hence the mapping.
    menu.exec(list_->viewport()->mapToGlobal(position));
}

void CatalogueDialog::quitProgram() {
    // Ends exec with 2, which callers tell apart from Accepted (1) and Rejected (0).
    done(QuitProgram);
}

void CatalogueDialog::reject() {
    // Without an open base the main window has nothing to work on: the user stays here until a base is open
    // or the program is ended with "Quitter".
    if (baseRequired_ && !base_.isOpen()) {
        // Escape also comes through reject, so it is held back here in the same way as Fermer.
        prompter().information(
            this, QString(),
            tr("Ouvrez une base ou créez-en une nouvelle ; « Quitter » ferme le programme."));
        return;
    }
    QDialog::reject();
}

} // namespace store
