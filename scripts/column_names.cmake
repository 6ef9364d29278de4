# Writes OUT, a C++ header with the name of every table and column of SCHEMA (schema.sql) as a constant:
# store::columns::vehicule::mate is "mate". Code names columns through it, so that a misspelt or removed
# column is a compile error rather than a query that fails at run time.
#   cmake -DSCHEMA=<schema.sql> -DOUT=<header> -P column_names.cmake
file(READ "${SCHEMA}" text)
string(REGEX MATCHALL "CREATE TABLE [A-Za-z_][A-Za-z0-9_]* \\([^;]*" tables "${text}")
set(header "// Generated from schema.sql by scripts/column_names.cmake: do not edit.\n#pragma once\n\n")
string(APPEND header "#include <QLatin1String>\n\nnamespace store::columns {\n")
foreach(table IN LISTS tables)
    string(REGEX REPLACE "^CREATE TABLE ([A-Za-z0-9_]+) .*" "\\1" name "${table}")
    string(APPEND header "\nnamespace ${name} {\ninline constexpr QLatin1String table{\"${name}\"};\n")
    string(REPLACE "\n" ";" lines "${table}")
    foreach(line IN LISTS lines)
        if(line MATCHES "^    ([A-Za-z_][A-Za-z0-9_]*) +(TEXT|INTEGER|REAL|BLOB)")
            string(APPEND header "inline constexpr QLatin1String ${CMAKE_MATCH_1}{\"${CMAKE_MATCH_1}\"};\n")
        endif()
    endforeach()
    string(APPEND header "} // namespace ${name}\n")
endforeach()
string(APPEND header "\n} // namespace store::columns\n")
# Rewritten only when it changes, so that a build does not recompile what includes it for nothing.
file(WRITE "${OUT}.new" "${header}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
