/*
 * Helps the tests read PDFs, print reports and answer modal windows. pdfText and pdfPages run the
 * external pdftotext and pdfinfo tools on a written file. printOnOnePage fills a report's
 * template, writes the PDF, then counts its pages with pdfPages. whileModal only schedules work on
 * the event loop, so it must be called before the code that opens the window. checkWhenShown then
 * looks for the active modal widget every 10 ms until a 10-second deadline, runs the check on it,
 * and hands it to endModal to be closed.
 */
#include "support/helpers.h"

#include "reports/report.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace testing {

QString pdfText(const QString& path) {
    QProcess process;
    // -layout keeps the printed columns side by side, and "-" sends the text to standard output
    // instead of a file.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A failure gives back a marker text rather than an empty one, so a search for a printed word
    // fails and shows the tool's own error.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>")
            .arg(QString::fromUtf8(process.readAllStandardError()));
    // Shaped Arabic comes back as presentation forms between direction marks: back to plain letters.
    QString text =
        QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // Covers the left-to-right and right-to-left marks, the embeddings and overrides
    // U+202A–U+202E, and the isolates U+2066–U+2069.
    static const QRegularExpression marks(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return text.remove(marks);
}

int pdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    // The exit code is not checked: if pdfinfo fails, the pattern finds nothing, the empty capture
    // converts to 0, and printOnOnePage reports "0 pages".
    process.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

QString printOnOnePage(const reports::Engine& engine, const reports::Report& report, const QString& folder,
                       const QString& name, QString* pdf) {
    QFile source(engine.templatePath(report.templateName));
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read").arg(source.fileName());
    QMap<QString, QImage> images;
    QStringList warnings;
    QString problem;
    const QString filled =
        reports::Engine::fill(QString::fromUtf8(source.readAll()), report, &images, &problem, &warnings);
    if (!problem.isEmpty())
        return problem;
    // Any "{{" left in the filled text is a tag that fill did not replace.
    if (filled.contains(QLatin1String("{{")))
        return QStringLiteral("a tag is left unfilled in %1").arg(source.fileName());
    QString out = qEnvironmentVariable("TAVORIN_PDF_OUT");
    if (out.isEmpty())
        out = folder;
    QDir().mkpath(out);
    *pdf = QStringLiteral("%1/%2.pdf").arg(out, name);
    // writePdf answers with an empty text on success and a message otherwise, which is passed
    // straight back.
    if (const QString written = engine.writePdf(report, *pdf, &warnings); !written.isEmpty())
        return written;
    if (!warnings.isEmpty())
        return warnings.join(QLatin1Char('\n'));
    if (const int pages = pdfPages(*pdf); pages != 1)
        return QStringLiteral("%1 pages").arg(pages);
    return {};
}

namespace {

// Ends a modal window whatever its own closing would ask: a failed check must not leave the test waiting
// on a window nobody will answer.
void endModal(QWidget* modal) {
    // close() can be turned down by the window's own close handling, so the visibility check
    // decides whether a harder ending is needed.
    modal->close();
    if (!modal->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->hide();
    // Only the first failure is recorded, so an earlier failed check is not hidden behind this
    // message.
    if (!QTest::currentTestFailed())
        QTest::qFail("the modal window refused to close", __FILE__, __LINE__);
}

void checkWhenShown(const std::function<void(QWidget*)>& check, const QDeadlineTimer& deadline) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        // Not up yet (a window may show after some work): look again shortly.
        if (!deadline.hasExpired())
            QTimer::singleShot(10, [check, deadline] { checkWhenShown(check, deadline); });
        else
            QTest::qFail("no modal window was shown", __FILE__, __LINE__);
        return;
    }
    // The check may itself close or delete the window; the QPointer becomes null in that case, and
    // endModal is then skipped.
    const QPointer<QWidget> shown(modal);
    check(modal);
    if (shown)
        endModal(shown);
}

} // namespace

void whileModal(const std::function<void(QWidget*)>& check) {
    // The deadline is copied into every retry, so all the retries share the same 10 seconds rather
    // than each starting its own.
    const QDeadlineTimer deadline(10000);
    // A zero delay runs once control is back in an event loop, which is normally the one the modal
    // window's exec starts.
    QTimer::singleShot(0, [check, deadline] { checkWhenShown(check, deadline); });
}

} // namespace testing
