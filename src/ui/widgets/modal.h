#pragma once

class QWidget;

namespace widgets {

// Shows `window` (a dialog or a screen made for docking) over the others and returns once it has closed.
// The window is deleted then, unless it deleted itself on closing.
void runModal(QWidget* window);

} // namespace widgets
