#pragma once

#include "reports/report.h"
#include "reports/template_fields.h"
#include "store/workspace.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class PageView;

// A template of a language folder, its text beside a live preview on real data. Beside the text, the fields
// the document offers, with their meaning: one is inserted at the cursor with a double-click, Enter or
// "Insérer" (a band goes around the selection), so that nobody has to know the tags by heart.
// "Enregistrer" writes the file in the working folder (a template that no longer prints is saved only once
// the user says so); "Modèle d'origine" puts back the layout built into the program, to be saved in its turn.
class TemplateEditor : public QDialog {
    Q_OBJECT

public:
    // `folderLanguage`: "FR" (etat_fr) or "AR" (etat_Ar); `sample`: the report the preview shows.
    TemplateEditor(const store::Workspace& workspace, const QString& folderLanguage, Report sample,
                   QWidget* parent = nullptr);
    ~TemplateEditor() override;

    // Opens the editor on the template, unless the file cannot be edited (beyond the size the engine
    // prints, or no regular file): then says why, with the limit named, and shows nothing else.
    static void edit(const store::Workspace& workspace, const QString& folderLanguage, Report sample,
                     QWidget* parent);
    // Why the template file of `folderLanguage` cannot be edited; empty when it can (or is not there yet).
    static QString refusal(const store::Workspace& workspace, const QString& folderLanguage,
                           const QString& templateName);

    QPlainTextEdit* text() const { return text_; }
    QTreeWidget* fields() const { return fields_; }
    QString path() const { return path_; }
    // What the preview shows; nothing until the text first prints.
    const Document* document() const { return document_.get(); }
    // Why the text does not print as it stands; empty when it does.
    QString problem() const { return problem_; }

public slots:
    bool save();
    void restoreBuiltIn();
    void updatePreview();
    // Puts the item's tag at the cursor, or its band's tags around the selection; opens or closes a group
    // that has no tag of its own.
    void insertField(QTreeWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillFields(QTreeWidgetItem* parent, const QList<TemplateField>& fields);
    void filterFields(const QString& typed);
    void showCurrentField();
    static QString filePath(const store::Workspace& workspace, const QString& folderLanguage,
                            const QString& templateName);

    QString root_; // the working folder: the files a template names are read from it only
    Report sample_;
    QString path_;
    QString builtIn_;
    QPlainTextEdit* text_ = nullptr;
    QTreeWidget* fields_ = nullptr;
    QLineEdit* fieldFilter_ = nullptr;
    QLabel* fieldTag_ = nullptr;
    QPushButton* insertButton_ = nullptr;
    PageView* preview_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    std::unique_ptr<Document> document_;
    QString problem_;
    QTimer delay_;
};

} // namespace reports
