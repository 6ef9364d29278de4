/*
 * Reads and writes the one-line language file and sets the process locale variables for a language
 * code. read yields the code from the file's first line; when the file is missing, unreadable or
 * empty, it yields no code and a message saying the program starts in French. write replaces the
 * file through QSaveFile. adoptSystemLocale edits only environment variables, so it affects only
 * what reads them after the call.
 */
#include "shell/language.h"

#include "store/base.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace shell::language {

namespace {
// Gives these free functions tr() under the context shell::language.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(shell::language)
};
} // namespace

Reading read(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {{},
                Tr::tr("Le fichier de langue %1 est introuvable : Tavorin démarre en français.").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return {{},
                Tr::tr("Le fichier de langue %1 ne peut pas être lu (%2) : Tavorin démarre en français.")
                    .arg(path, store::explain(file))};
    const QByteArray bytes = file.readAll();
    // The encoding is detected from a byte-order mark; without one, UTF-8 is tried, and bytes that
    // are invalid in it fall back to Latin-1.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    if (decoder.hasError())
        text =
            QString::fromLatin1(bytes); // an old file in a legacy encoding: its code is plain letters anyway
    if (!text.isEmpty() && text.front() == QChar::ByteOrderMark)
        text.remove(0, 1);
    // Only the first line counts; a trailing carriage return from a CRLF file is chopped so it
    // does not become part of the code.
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.isEmpty())
        return {{}, Tr::tr("Le fichier de langue %1 est vide : Tavorin démarre en français.").arg(path)};
    return {line, {}};
}

QString write(const QString& path, const QString& line) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Tr::tr("Le fichier de langue %1 ne peut pas être écrit : %2").arg(path, store::explain(file));
    file.write(line.toUtf8() + '\n');
    // The file at path is replaced only when commit succeeds; until then the previous file stays
    // in place.
    if (!file.commit())
        return Tr::tr("Le fichier de langue %1 ne peut pas être écrit : %2").arg(path, store::explain(file));
    return {};
}

void adoptSystemLocale(const QString& code) {
    // LC_ALL would override the categories set below: what it said goes to the character set alone.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("LC_CTYPE"))
            qputenv("LC_CTYPE", all);
        qunsetenv("LC_ALL");
    }
    const QByteArray name =
        isArabic(code) ? QByteArrayLiteral("ar_DZ.UTF-8") : QByteArrayLiteral("fr_DZ.UTF-8");
    qputenv("LC_TIME", name);
    qputenv("LC_MESSAGES", name);
    // Numbers are parsed and printed with the C locale whatever the language, while dates and
    // messages follow the chosen one.
    qputenv("LC_NUMERIC", QByteArrayLiteral("C"));
}

} // namespace shell::language
