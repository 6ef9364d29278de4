#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace reports {

// Colours a template's text so that what the program fills stands out: its values in one colour, the
// sections that repeat or hide a part in another, and the HTML markup dimmed. Each line is read on its own
// (with whether it starts inside a markup tag or a comment), so typing recolours only the lines it touches.
class TemplateHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    enum class Role {
        Field,   // {{Agence.nom_com}}
        Section, // {{#Cont}} {{/Cont}} {{^hide.rich1}}
        Comment, // {{! ... }} and <!-- ... -->
        Markup,  // <td class="x">
    };

    explicit TemplateHighlighter(QTextDocument* document);

    static QTextCharFormat formatOf(Role role);

protected:
    void highlightBlock(const QString& text) override;

private:
    void markMarkup(const QString& text);
    void markTags(const QString& text);
};

} // namespace reports
