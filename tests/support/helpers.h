#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace testing {

// The text of a PDF as pdftotext reads it, with shaped Arabic turned back into plain letters and the
// direction marks removed, so that it can be searched for the words a document prints.
QString pdfText(const QString& path);
int pdfPages(const QString& path);

// Once the next modal window runs, `check` is called on it, then the window is closed.
void whileModal(const std::function<void(QWidget*)>& check);

} // namespace testing
