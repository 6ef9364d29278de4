#pragma once

namespace shell {

class MainWindow;

// The one place that maps the entries of the navigation list to the screens built so far: a new screen is
// provided here, and the main window does not grow with it. Entries no screen is provided for stay disabled.
void provideScreens(MainWindow& window);

} // namespace shell
