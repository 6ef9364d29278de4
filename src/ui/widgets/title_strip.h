#pragma once

class QLabel;
class QString;

namespace widgets {

// The coloured title across the top of a borderless dialog, which has no title bar of its own.
QLabel* titleStrip(const QString& text);

} // namespace widgets
