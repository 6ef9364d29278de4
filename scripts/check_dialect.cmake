# Fails when a file of src/core outside store/ writes SQL that only SQLite speaks: such words belong to
# store/dialect.cpp (and the store's own files), so that a second engine changes one place. Run by CTest
# (test "engine_words_stay_in_the_store").
#   cmake -DCORE=<src/core> -P check_dialect.cmake
file(GLOB_RECURSE sources "${CORE}/*.cpp" "${CORE}/*.h")
set(forbidden "julianday\\(|strftime\\(|printf\\('|[^A-Za-z_]GLOB[^A-Za-z_]|PRAGMA |VACUUM|sqlite_master|substr\\([^)]*, *-")
set(found "")
foreach(source IN LISTS sources)
    if(source MATCHES "/store/")
        continue()
    endif()
    file(STRINGS "${source}" lines REGEX "${forbidden}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(NOT line MATCHES "^//")
            file(RELATIVE_PATH shown "${CORE}/.." "${source}")
            string(APPEND found "\n  ${shown}: ${line}")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "SQLite's own words outside src/core/store (ask store/dialect.h for them):${found}")
endif()
message(STATUS "No file of src/core outside the store writes SQLite's own words.")
