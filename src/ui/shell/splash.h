#pragma once

#include <QString>

namespace shell {

// Shows the program's picture (the resource TAVORIN) centred on the screen for `milliseconds`, keeping the
// event loop running meanwhile.
void showSplash(int milliseconds = 2000);

} // namespace shell
