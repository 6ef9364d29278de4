#pragma once

#include "store/base.h"
#include "store/catalogue.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace store {

// The window in which the user creates, duplicates, renames, deletes and opens the bases of data/.
class CatalogueDialog : public QDialog {
    Q_OBJECT

public:
    // exec() ends with Accepted once a base has been opened, Rejected when the window is closed without
    // opening one (only allowed when `baseRequired` is false or a base is open), QuitProgram for "Quitter".
    enum Outcome { QuitProgram = 2 };

    CatalogueDialog(const Workspace& workspace, Base& base, bool baseRequired, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // Selects the entry of that file name; false when it is not listed.
    bool select(const QString& fileName);

public slots:
    void openSelected();
    void createBase();
    void duplicateSelected();
    void renameSelected();
    void deleteSelected();
    void quitProgram();
    void reject() override;

private:
    void refresh(const QString& selectName = {});
    void updateButtons();
    QString selectedPath() const;
    bool isOpenBase(const QString& path) const;
    std::optional<QString> askName();
    void showContextMenu(const QPoint& position);

    const Workspace& workspace_;
    Base& base_;
    Catalogue catalogue_;
    bool baseRequired_;
    QListWidget* list_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* duplicateButton_ = nullptr;
    QPushButton* quitButton_ = nullptr;
};

} // namespace store
