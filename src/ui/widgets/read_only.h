#pragma once

class QLineEdit;

namespace widgets {

// A field the user cannot type in looks it, greyed like the window behind it, and Tab passes it by; it
// takes both back when it can be typed in again.
void setReadOnly(QLineEdit* line, bool readOnly);

} // namespace widgets
