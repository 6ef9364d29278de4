#pragma once

#include <QCoreApplication>
#include <QString>

// The interface language: the first line of LAN.DLL, "FR" or "AR", compared exactly.
namespace shell::language {

inline const QString french = QStringLiteral("FR");
inline const QString arabic = QStringLiteral("AR");

struct Reading {
    QString line;    // the first line as it stands (case and blanks kept)
    QString problem; // why the file could not give a line: missing, unreadable or empty
};

// Reads the first line, as UTF-8 unless a byte-order mark says otherwise.
Reading read(const QString& path);
// Rewrites the file as `line` and a line break; returns an explanation on failure.
QString write(const QString& path, const QString& line);

// Only "AR" gives the Arabic interface, right to left; any other line leaves the French texts.
inline bool isArabic(const QString& code) {
    return code == arabic;
}

// What Qt shows of the system itself (the file dialogs' and the restore list's dates and sizes) follows
// the interface language, not the computer's: sets the process's time and message locale to it, Algerian
// French or Arabic, before the application object reads them. Numbers stay as the C library and the rest of
// the program write them ("." for decimals), and the character set stays the user's.
void adoptSystemLocale(const QString& code);

} // namespace shell::language
