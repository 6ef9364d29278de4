/*
 * Colours one line of a template at a time. markMarkup first dims HTML tags and comments, then
 * markTags paints each {{...}} tag over that by its role. Between lines, the only thing carried is
 * the block state: whether the line ends inside a markup tag or an HTML comment.
 */
#include "reports/template_highlighter.h"

#include <QColor>
#include <QFont>

namespace reports {

namespace {

// Where a line starts, for the lines after a markup tag or a comment left open.
enum State { Plain = 0, InMarkup = 1, InComment = 2 };

} // namespace

TemplateHighlighter::TemplateHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QTextCharFormat TemplateHighlighter::formatOf(Role role) {
    QTextCharFormat format;
    switch (role) {
    case Role::Field:
        format.setForeground(QColor(0x0b, 0x4f, 0x9e));
        format.setBackground(QColor(0xe4, 0xee, 0xfb));
        format.setFontWeight(QFont::Bold);
        break;
    case Role::Section:
        format.setForeground(QColor(0x8c, 0x3b, 0x00));
        format.setBackground(QColor(0xfc, 0xeb, 0xd4));
        format.setFontWeight(QFont::Bold);
        break;
    case Role::Comment:
        format.setForeground(QColor(0x6f, 0x8f, 0x6f));
        format.setFontItalic(true);
        break;
    case Role::Markup:
        format.setForeground(QColor(0x8a, 0x8a, 0x8a));
        break;
    }
    return format;
}

void TemplateHighlighter::highlightBlock(const QString& text) {
    markMarkup(text);
    // Tags come last: one written inside an attribute (<img src="{{Agence.log}}">) shows as a tag.
    markTags(text);
}

void TemplateHighlighter::markMarkup(const QString& text) {
    const qsizetype length = text.size();
    int state = previousBlockState() < 0 ? Plain : previousBlockState();
    qsizetype start = 0; // where the open markup or comment began on this line
    qsizetype from = 0;  // where to look for its end
    // Taken as closed unless the loop stops inside an open tag or comment.
    setCurrentBlockState(Plain);
    while (from < length) {
        if (state != Plain) {
            const bool comment = state == InComment;
            const qsizetype end =
                comment ? text.indexOf(QLatin1String("-->"), from) : text.indexOf(QLatin1Char('>'), from);
            // In "<b>x" with from at 1, end is 2 and stop is 3, so all three characters of the tag
            // are coloured. With no end, colouring runs to the line's end; start stays 0 on a line
            // that began inside the tag.
            const qsizetype stop = end < 0 ? length : end + (comment ? 3 : 1);
            setFormat(int(start), int(stop - start), formatOf(comment ? Role::Comment : Role::Markup));
            if (end < 0) {
                setCurrentBlockState(state);
                return;
            }
            state = Plain;
            from = stop;
            continue;
        }
        const qsizetype open = text.indexOf(QLatin1Char('<'), from);
        // There is no "<" left, or the only one is the last character and cannot open a tag.
        if (open < 0 || open + 1 >= length)
            return;
        const QChar next = text.at(open + 1);
        start = open;
        // This is tested before the letter test, since "!" would otherwise count a comment as
        // markup. The search for "-->" starts past "<!--", so "<!-->" does not close on its own
        // dashes.
        if (QStringView(text).mid(open, 4) == QLatin1String("<!--")) {
            state = InComment;
            from = open + 4;
        } else if (next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!') ||
                   next == QLatin1Char('?')) {
            state = InMarkup;
            from = open + 1;
        } else {
            from = open + 1; // a "<" of the text itself: 2 < 3
        }
    }
}

void TemplateHighlighter::markTags(const QString& text) {
    const qsizetype length = text.size();
    qsizetype at = 0;
    while ((at = text.indexOf(QLatin1String("{{"), at)) >= 0) {
        qsizetype inner = at + 2;
        QLatin1String end("}}");
        // A third brace makes a triple tag, which needs three closing braces; "{{{Agence.nom}}}"
        // is coloured through its last brace.
        if (inner < length && text.at(inner) == QLatin1Char('{')) {
            ++inner;
            end = QLatin1String("}}}");
        }
        const qsizetype close = text.indexOf(end, inner);
        if (close < 0)
            return; // left open: the preview's message says where
        // Spaces are skipped, so "{{ #Cont }}" is still a section. An empty tag has no sigil and
        // counts as a field.
        while (inner < close && text.at(inner).isSpace())
            ++inner;
        const QChar sigil = inner < close ? text.at(inner) : QChar();
        Role role = Role::Field;
        if (sigil == QLatin1Char('#') || sigil == QLatin1Char('^') || sigil == QLatin1Char('/') ||
            sigil == QLatin1Char('='))
            role = Role::Section;
        else if (sigil == QLatin1Char('!'))
            role = Role::Comment;
        const qsizetype stop = close + end.size();
        setFormat(int(at), int(stop - at), formatOf(role));
        at = stop;
    }
}

} // namespace reports
