#pragma once

#include "customers/agency.h"
#include "store/workspace.h"

#include <QDialog>

namespace widgets {
class FieldPanel;
}

namespace customers {

// The agency's identity, edited in one screen: its eighteen fields, its logo, how its invoices spell
// amounts in French words and what it asks of a client before renting. Nothing reaches the base before
// "Enregistrer" (Enter in the last field too); leaving by "Quitter" or Escape drops what was typed. "voir"
// prints the letterhead's test page with what is on the screen.
class AgencyScreen : public QDialog {
    Q_OBJECT

public:
    AgencyScreen(const store::Workspace& workspace, store::Base& base, const QString& languageCode,
                 QWidget* parent = nullptr);

    widgets::FieldPanel* panel() const { return panel_; }

public slots:
    bool save();
    void showTestPage();
    void chooseLogo();
    void loadLogo(const QString& path);

private:
    // The fields as shown, the stored logo standing in for none shown.
    store::Record shown() const;

    const store::Workspace& workspace_;
    QString languageCode_;
    Agency agency_;
    widgets::FieldPanel* panel_ = nullptr;
};

} // namespace customers
