#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace reports {
class Engine;
struct Report;
} // namespace reports

namespace testing {

// The text of a PDF as pdftotext reads it, with shaped Arabic turned back into plain letters and the
// direction marks removed, so that it can be searched for the words a document prints.
QString pdfText(const QString& path);
int pdfPages(const QString& path);

// Prints `report` as its document: its template of the engine's language filled, then written to
// `<name>.pdf` in TAVORIN_PDF_OUT when set (to be looked at), in `folder` otherwise; its path in `pdf`. Empty
// when every tag was filled, nothing was warned of and it took one page; what went wrong otherwise.
QString printOnOnePage(const reports::Engine& engine, const reports::Report& report, const QString& folder,
                       const QString& name, QString* pdf);

// Once the next modal window runs, `check` is called on it, then the window is closed.
void whileModal(const std::function<void(QWidget*)>& check);

} // namespace testing
