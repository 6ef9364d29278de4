/*
 * A dialog for browsing a folder of archives and putting the first selected file back in place of
 * the open base through Safekeeping::restore. The folder line drives the view: every text change
 * re-roots the file system model in showFolder, while browse and the constructor only write into
 * that line. A restore asks for confirmation first, and after success asks the user to sign in to
 * the restored base.
 */
#include "store/restore_dialog.h"
#include "staff/sign_in_dialog.h"

#include "store/safekeeping.h"
#include "widgets/prompter.h"
#include "widgets/title_strip.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace store {

namespace {

// Sizes and dates are Latin text: in a right-to-left list they keep their own order ("180.00 KiB").
class IsolatedText : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Wraps the displayed text in a pair of Unicode isolate marks, so a size or date keeps its
    // left-to-right order inside a right-to-left row.
    QString displayText(const QVariant& value, const QLocale& locale) const override {
        return QChar(0x2066) + QStyledItemDelegate::displayText(value, locale) + QChar(0x2069);
    }
};

} // namespace

using widgets::prompter;
using Button = widgets::Prompter::Button;

RestoreDialog::RestoreDialog(const Workspace& workspace, Base& base, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), base_(base) {
    setObjectName(QStringLiteral("restoring"));
    setWindowTitle(tr("Restauration"));

    QLabel* title = widgets::titleStrip(tr("Restauration"));
    folder_ = new QLineEdit;
    folder_->setObjectName(QStringLiteral("folder"));
    auto* browseButton = new QToolButton;
    browseButton->setObjectName(QStringLiteral("browse"));
    browseButton->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    model_ = new QFileSystemModel(this);
    // Files and folders are both listed, without the "." and ".." entries.
    model_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A read-only model stops the view from renaming, moving or deleting files.
    model_->setReadOnly(true);
    files_ = new QTreeView;
    files_->setObjectName(QStringLiteral("files"));
    files_->setModel(model_);
    files_->setRootIsDecorated(false);
    // The list stays flat: a folder is entered by changing the folder line, not by expanding it.
    files_->setItemsExpandable(false);
    // Several rows may be selected, but restore takes only the topmost of them.
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->setSortingEnabled(true);
    files_->sortByColumn(0, Qt::AscendingOrder);
    // Of the model's columns name, size, type and date modified, the type column is hidden.
    files_->hideColumn(2); // name, size, date modified
    files_->setItemDelegateForColumn(1, new IsolatedText(files_));
    files_->setItemDelegateForColumn(3, new IsolatedText(files_));
    files_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Only the name column's header is replaced; the others keep the model's own captions.
    model_->setHeaderData(0, Qt::Horizontal, tr("Nom"));
    auto* restoreButton = new QPushButton(tr("Restaurer"));
    restoreButton->setObjectName(QStringLiteral("restore"));
    auto* quitButton = new QPushButton(tr("Quitter"));
    quitButton->setObjectName(QStringLiteral("quit"));

    auto* page = new QWidget;
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(folder_, 1);
    chooser->addWidget(browseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restoreButton);
    buttons->addWidget(quitButton);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(chooser);
    pageLayout->addWidget(files_, 1);
    pageLayout->addLayout(buttons);
    auto* tabs = new QTabWidget;
    tabs->addTab(page, tr("Restauration des données"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(tabs, 1);
    resize(720, 480);
    // The dialog is moved so that its centre falls on the parent's centre.
    if (parent) // centred on the main window
        move(parent->geometry().center() - rect().center());

    // Connected before setText below, so the initial folder already roots the view through
    // showFolder.
    connect(folder_, &QLineEdit::textChanged, this, &RestoreDialog::showFolder);
    connect(browseButton, &QToolButton::clicked, this, &RestoreDialog::browse);
    connect(restoreButton, &QPushButton::clicked, this, &RestoreDialog::restore);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    // Archives are usually kept in the working folder's ARCHIVE: start there when there is one.
    const QString archives = Safekeeping::archiveFolder(workspace.root());
    // Native separators are shown to the user; showFolder converts them back before use.
    folder_->setText(QDir::toNativeSeparators(QFileInfo::exists(archives) ? archives : workspace.root()));
}

void RestoreDialog::showFolder(const QString& folder) {
    // Spaces around the typed text are dropped. The index returned by setRootPath becomes the
    // view's root, so the view lists that folder's contents.
    const QString path = QDir::fromNativeSeparators(folder.trimmed());
    files_->setRootIndex(model_->setRootPath(path));
}

void RestoreDialog::browse() {
    // The picker opens at the folder currently typed; a cancelled picker returns an empty string,
    // which leaves the line unchanged.
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Restauration"), folder_->text());
    if (!chosen.isEmpty())
        folder_->setText(QDir::toNativeSeparators(chosen));
}

void RestoreDialog::select(const QStringList& names) {
    files_->clearSelection();
    const QString folder = QDir::fromNativeSeparators(folder_->text().trimmed());
    for (const QString& name : names) {
        // Names are taken relative to the folder in the line; a name the model does not know gives
        // an invalid index and is skipped.
        const QModelIndex index = model_->index(QDir(folder).filePath(name));
        if (index.isValid())
            files_->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void RestoreDialog::restore() {
    // Column 0 gives one index per selected row.
    QModelIndexList chosen = files_->selectionModel()->selectedRows(0);
    if (chosen.isEmpty()) {
        prompter().warning(
            this, QString(),
            tr("Vous devez choisir l'archive appropriée pour la recherche d'information complète"));
        return;
    }
    // Any answer other than Yes, including closing the question, leaves everything as it is.
    if (prompter().question(this, QString(), tr("voulez vous  Restauration des données "),
                            {Button::Yes, Button::No}) != Button::Yes)
        return;
    // The first of those selected, as the list shows them.
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    // A non-empty message means the restore failed, and nothing further is done.
    if (const QString problem = Safekeeping::restore(base_, model_->filePath(chosen.first()));
        !problem.isEmpty()) {
        prompter().error(this, QString(), problem);
        return;
    }
    prompter().information(this, QString(), tr("Extraction de l'information a bien été"));
    // The restored base has its own users: whoever works on it now signs in to it.
    if (!staff::signInOnOpening(base_, this))
        base_.setActor({QString(), false});
}

} // namespace store
