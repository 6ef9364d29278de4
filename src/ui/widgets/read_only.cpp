/*
 * Locks or unlocks a line edit along with its look: when locked it takes no focus and its base
 * takes the window colour, and when unlocked a default palette returns.
 */
#include "widgets/read_only.h"

#include <QLineEdit>
#include <QPalette>

namespace widgets {

void setReadOnly(QLineEdit* line, bool readOnly) {
    line->setReadOnly(readOnly);
    line->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    if (readOnly) {
        QPalette greyed = line->palette();
        greyed.setColor(QPalette::Base, greyed.color(QPalette::Window));
        line->setPalette(greyed);
    } else {
        line->setPalette(QPalette()); // the palette of the window again
    }
}

} // namespace widgets
