/*
 * Gives the driver file its EntryScreen: the driver table bound to the grid and the form, a number
 * box limited to three digits, and entries whose key is typed first and kept when modifying.
 * Checking a new number, writing, and the delete question are all handed to the Drivers backend.
 */
#include "customers/driver_file.h"

#include "widgets/field_panel.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace table = store::columns;

namespace customers {

DriverFile::DriverFile(store::Base& base, QWidget* parent) : EntryScreen(base, parent), drivers_(base) {
    setObjectName(QStringLiteral("driverFile"));
    setWindowTitle(tr("Chauffeurs"));
    resize(1000, 560);

    bindTable(driverTable());

    auto* panel = new widgets::FieldPanel(driverTable());
    panel->layOutAsForm();
    // The number is typed in digits, three at most.
    if (auto* number = qobject_cast<QLineEdit*>(panel->editor(table::Chauffeur::cod_che))) {
        // Accepts the empty text and up to three digits, such as "7" or "042"; "1234" or letters
        // cannot be typed.
        number->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), number));
        number->setMaximumWidth(90);
    }

    Look look;
    look.heading = tr("Chauffeurs");
    look.keyTyped = true;
    look.keyKeptOnModify = true; // a driver's number never changes: "Modifier" opens his name at once
    setUp(look, panel);
}

DriverFile::~DriverFile() = default;

// The typed number is passed by non-const reference, so checkNewNumber can change it as well as
// refuse it.
store::Problem DriverFile::checkKey(QString& typed) {
    return drivers_.checkNewNumber(typed);
}

store::Problem DriverFile::write(const store::Record& record) {
    return entry() == Entry::New ? drivers_.add(record) : drivers_.update(record);
}

QString DriverFile::deleteQuestion(const QVariant& key) const {
    // The question is built from the contracts that name this driver.
    return Drivers::deleteQuestion(drivers_.contractsNaming(key.toString()));
}

} // namespace customers
