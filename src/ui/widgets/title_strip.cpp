/*
 * Builds a centred, bold white-on-blue title label, returned without a parent for the caller to
 * lay out.
 */
#include "widgets/title_strip.h"

#include <QLabel>

namespace widgets {

QLabel* titleStrip(const QString& text) {
    auto* title = new QLabel(text);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { background: #1f4e79; color: white; font-size: 14pt; "
                                        "font-weight: bold; padding: 6px 10px; }"));
    return title;
}

} // namespace widgets
