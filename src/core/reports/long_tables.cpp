#include "reports/long_tables.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace reports::long_tables {

namespace {

// A table of the filled HTML that holds no other table: where its opening tag, its content and its closing
// tag lie.
struct Table {
    qsizetype open = 0;    // "<table"
    qsizetype content = 0; // just after the opening tag's ">"
    qsizetype close = 0;   // "</table"
    qsizetype end = 0;     // just after the closing tag's ">"
};

// The innermost tables, in order. Tags inside comments do not count.
QList<Table> innermostTables(const QString& html) {
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QList<std::pair<qsizetype, qsizetype>> comments;
    for (const QRegularExpressionMatch& match : comment.globalMatch(html))
        comments.append({match.capturedStart(), match.capturedEnd()});
    // The tags come in order: the comments are walked once (a comment in a repeated row is there 40 000
    // times).
    qsizetype nextComment = 0;
    const auto commented = [&comments, &nextComment](qsizetype at) {
        while (nextComment < comments.size() && comments.at(nextComment).second <= at)
            ++nextComment;
        return nextComment < comments.size() && comments.at(nextComment).first <= at;
    };

    static const QRegularExpression tag(QStringLiteral("<(/?)table\\b[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    struct Open {
        qsizetype at;
        qsizetype content;
        bool holdsTable;
    };
    QList<Open> open;
    QList<Table> tables;
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (commented(match.capturedStart()))
            continue;
        if (match.captured(1).isEmpty()) {
            if (!open.isEmpty())
                open.last().holdsTable = true;
            open.append({match.capturedStart(), match.capturedEnd(), false});
        } else if (!open.isEmpty()) {
            const Open opened = open.takeLast();
            if (!opened.holdsTable)
                tables.append({opened.at, opened.content, match.capturedStart(), match.capturedEnd()});
        }
    }
    std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.open < b.open; });
    return tables;
}

// A table's content as its header rows (<thead>…</thead>, or nothing) and its rows, each from its "<tr" to
// the next one. Nothing when the content is laid out otherwise (a <tbody>, text between the rows).
struct Rows {
    QString header;
    QStringList rows;
};

std::optional<Rows> rowsOf(QStringView content) {
    static const QRegularExpression other(QStringLiteral("<(tbody|tfoot|caption|colgroup|col)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (other.match(content).hasMatch())
        return std::nullopt;
    Rows result;
    qsizetype from = 0;
    static const QRegularExpression head(QStringLiteral("^\\s*(<thead\\b.*?</thead\\s*>)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = head.match(content); match.hasMatch()) {
        result.header = match.captured(1);
        from = match.capturedEnd();
    }
    static const QRegularExpression row(QStringLiteral("<tr\\b"), QRegularExpression::CaseInsensitiveOption);
    QList<qsizetype> starts;
    for (const QRegularExpressionMatch& match : row.globalMatch(content.mid(from)))
        starts.append(from + match.capturedStart());
    if (starts.isEmpty() || !content.mid(from, starts.first() - from).trimmed().isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1) : content.size();
        result.rows.append(content.mid(starts.at(i), end - starts.at(i)).toString());
    }
    return result;
}

// The opening tag of a piece after the first: on a new page. Its margin stays: Qt gives a table's margin
// again at the top of each page it continues on, so the pieces' pages look like the one table's.
QString onNewPage(const QString& openingTag) {
    static const QRegularExpression style(QStringLiteral("\\bstyle\\s*=\\s*([\"'])(.*?)\\1"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString added = QStringLiteral("page-break-before: always");
    QString tag = openingTag;
    if (const QRegularExpressionMatch match = style.match(tag); match.hasMatch()) {
        QString declarations = match.captured(2).trimmed();
        if (!declarations.isEmpty() && !declarations.endsWith(u';'))
            declarations += u';';
        tag.replace(match.capturedStart(2), match.capturedLength(2), declarations + u' ' + added);
    } else {
        tag.insert(QStringView(tag).trimmed().endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1,
                   QStringLiteral(" style=\"%1\"").arg(added));
    }
    return tag;
}

// The rows of the first page and of every full page after it, when the probe shows them steady (and the rows
// start on `firstPage`, when given).
struct Paging {
    int firstPage = 0;
    int fullPage = 0;
};

std::optional<Paging> pagingOf(const QList<int>& pages, int firstPage = -1) {
    if (pages.isEmpty() || (firstPage >= 0 && pages.first() != firstPage))
        return std::nullopt;
    QList<int> counts;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i == 0 || pages.at(i) != pages.at(i - 1)) {
            if (i > 0 && pages.at(i) != pages.at(i - 1) + 1)
                return std::nullopt; // a page with none of the rows
            counts.append(0);
        }
        ++counts.last();
    }
    // The first page, two full pages that agree, and the page the probe stopped in.
    if (counts.size() < 4 || counts.at(1) != counts.at(2) || counts.at(1) <= 0)
        return std::nullopt;
    return Paging{counts.at(0), counts.at(1)};
}

// The most text a probe lays out before the table it probes.
constexpr qsizetype probedText = 400 * 1024;

QString joined(const QStringList& rows, qsizetype from, qsizetype count) {
    QString text;
    for (qsizetype i = from; i < std::min(from + count, rows.size()); ++i)
        text += rows.at(i);
    return text;
}

} // namespace

QString cut(const QString& html, const Probe& probe) {
    const QList<Table> tables = innermostTables(html);
    if (std::none_of(tables.cbegin(), tables.cend(), [](const Table& table) {
            return table.close - table.content > cutAbove * 10; // too short to hold that many rows
        }))
        return html;

    // The probes lay out what comes before a table from the last page it could start on: the start of the
    // body, or the last piece of a table cut before it.
    static const QRegularExpression body(QStringLiteral("<body\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch bodyTag = body.match(html);
    const qsizetype bodyStart = bodyTag.hasMatch() ? bodyTag.capturedEnd() : 0;
    const QString head = html.left(bodyStart);
    const QString end = QStringLiteral("</table></body></html>");

    QString out = head;
    qsizetype copied = bodyStart;
    QString fromLastPage; // the output since the last new page that pieces began, as the probe reads it
    for (const Table& table : tables) {
        if (table.open < copied)
            continue;
        const std::optional<Rows> rows =
            rowsOf(QStringView(html).mid(table.content, table.close - table.content));
        if (!rows || rows->rows.size() <= cutAbove)
            continue;
        const QString before = html.mid(copied, table.open - copied);
        if (fromLastPage.size() + before.size() > probedText)
            continue; // a probe as long as the document would cost what cutting saves
        const QString openingTag = html.mid(table.open, table.content - table.open);

        const std::optional<Paging> paging =
            pagingOf(probe(head + fromLastPage + before + openingTag + rows->header +
                           joined(rows->rows, 0, probedRows) + end));
        if (!paging)
            continue;
        // Between two tables Qt puts an empty line: each piece leaves a row's room for it on its last page,
        // or the line would start a page and the page break another. So: a table of a page's rows but one,
        // then a piece on a new page; the piece must start on the next page, and its pages hold steady counts
        // of rows (its first page may hold one more than the next ones).
        const QString pieceTag = onNewPage(openingTag);
        const int full = paging->fullPage;
        const std::optional<Paging> piecePaging =
            pagingOf(probe(head + openingTag + rows->header + joined(rows->rows, 0, full - 1) +
                           QStringLiteral("</table>") + pieceTag + rows->header +
                           joined(rows->rows, full - 1, 4 * full + 2) + end),
                     1);
        if (!piecePaging)
            continue;

        const int pages = std::max(2, rowsPerPiece / full); // of each piece
        out += before + openingTag + rows->header;
        const qsizetype first = paging->firstPage + qsizetype(full) * (pages - 1) - 1;
        out += joined(rows->rows, 0, first) + QStringLiteral("</table>");
        fromLastPage += before;
        const qsizetype perPiece =
            piecePaging->firstPage + qsizetype(piecePaging->fullPage) * (pages - 1) - 1;
        for (qsizetype from = first; from < rows->rows.size(); from += perPiece) {
            const QString piece =
                rows->header + joined(rows->rows, from, perPiece) + QStringLiteral("</table>");
            out += pieceTag + piece;
            fromLastPage = openingTag + piece; // the probe starts on that new page, without the break
        }
        copied = table.end;
    }
    if (copied == bodyStart)
        return html;
    return out + html.mid(copied);
}

} // namespace reports::long_tables
