#include "support/helpers.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace testing {

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>")
            .arg(QString::fromUtf8(process.readAllStandardError()));
    // Shaped Arabic comes back as presentation forms between direction marks: back to plain letters.
    QString text =
        QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    static const QRegularExpression marks(
        QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    return text.remove(marks);
}

int pdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

namespace {

// Ends a modal window whatever its own closing would ask: a failed check must not leave the test waiting
// on a window nobody will answer.
void endModal(QWidget* modal) {
    modal->close();
    if (!modal->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->hide();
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
    const QPointer<QWidget> shown(modal);
    check(modal);
    if (shown)
        endModal(shown);
}

} // namespace

void whileModal(const std::function<void(QWidget*)>& check) {
    const QDeadlineTimer deadline(10000);
    QTimer::singleShot(0, [check, deadline] { checkWhenShown(check, deadline); });
}

} // namespace testing
