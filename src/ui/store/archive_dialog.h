#pragma once

#include "store/base.h"
#include "store/workspace.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QProgressBar;

namespace store {

// The last screen of every use: the open base archived in the day's generation under a chosen folder, then
// compacted; or left as it is. Every way out ends the program.
class ArchiveDialog : public QDialog {
    Q_OBJECT

public:
    enum Outcome { Returned = QDialog::Rejected, Archived = QDialog::Accepted, Quit = 2 };

    ArchiveDialog(const Workspace& workspace, Base& base, QWidget* parent = nullptr);

    QLineEdit* folder() const { return folder_; }
    void setDay(const QDate& day) { day_ = day; }

public slots:
    void archive();
    void browse();

private:
    Base& base_;
    QLineEdit* folder_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QDate day_ = QDate::currentDate();
};

} // namespace store
