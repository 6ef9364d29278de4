#pragma once

#include "store/base.h"
#include "store/workspace.h"

#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace store {

// Puts an archive back in place of the open base: a folder chosen, a file picked in it (the first of those
// selected), and a question before anything changes. Only a sound base of ours is accepted.
class RestoreDialog : public QDialog {
    Q_OBJECT

public:
    RestoreDialog(const Workspace& workspace, Base& base, QWidget* parent = nullptr);

    QLineEdit* folder() const { return folder_; }
    QTreeView* files() const { return files_; }
    // Selects the entries of the list with these names (what a click does).
    void select(const QStringList& names);

public slots:
    void restore();
    void browse();

private:
    void showFolder(const QString& folder);

    Base& base_;
    QLineEdit* folder_ = nullptr;
    QTreeView* files_ = nullptr;
    QFileSystemModel* model_ = nullptr;
};

} // namespace store
