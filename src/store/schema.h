#pragma once

#include <QString>
#include <QStringList>

namespace store::schema {

// The statements of schema.sql, compiled into the program.
QString sql();
// The version a base of this program carries in PRAGMA user_version.
int version();
// The sixteen tables, spelled as the schema spells them.
QStringList tableNames();

// Builds an empty base at `path` from the schema. The file appears complete or not at all; an existing file
// is never touched. Returns an explanation on failure, empty on success.
QString createEmptyBase(const QString& path);

} // namespace store::schema
