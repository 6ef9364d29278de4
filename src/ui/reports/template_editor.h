#pragma once

#include "reports/report.h"
#include "store/workspace.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPrintPreviewWidget;

namespace reports {

// A template of a language folder, its text beside a live preview on real data. "Enregistrer" writes the
// file in the working folder (a template that no longer prints is saved only once the user says so);
// "Modèle d'origine" puts back the layout built into the program, to be saved in its turn.
class TemplateEditor : public QDialog {
    Q_OBJECT

public:
    // `folderLanguage`: "FR" (etat_fr) or "AR" (etat_Ar); `sample`: the report the preview shows.
    TemplateEditor(const store::Workspace& workspace, const QString& folderLanguage, Report sample,
                   QWidget* parent = nullptr);
    ~TemplateEditor() override;

    QPlainTextEdit* text() const { return text_; }
    QString path() const { return path_; }
    // Why the text does not print as it stands; empty when it does.
    QString problem() const { return problem_; }

public slots:
    bool save();
    void restoreBuiltIn();
    void updatePreview();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Report sample_;
    QString path_;
    QString builtIn_;
    QPlainTextEdit* text_ = nullptr;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    std::unique_ptr<Document> document_;
    QString problem_;
    QTimer delay_;
};

} // namespace reports
