# Fails when a source file under FOLDER (outside the folders named by EXCEPT, a regular expression) has a
# line, comments aside, matching FORBIDDEN; WHY says what to do instead. CTest runs it to keep the layers
# apart: no screen reaches the database, no SQLite-only SQL outside the store.
#   cmake -DFOLDER=<dir> -DFORBIDDEN=<regex> [-DEXCEPT=<regex>] -DWHY=<text> -P check_words.cmake
file(GLOB_RECURSE sources "${FOLDER}/*.cpp" "${FOLDER}/*.h")
set(found "")
foreach(source IN LISTS sources)
    if(EXCEPT AND source MATCHES "${EXCEPT}")
        continue()
    endif()
    file(STRINGS "${source}" lines REGEX "${FORBIDDEN}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(NOT line MATCHES "^//")
            file(RELATIVE_PATH shown "${FOLDER}/.." "${source}")
            string(APPEND found "\n  ${shown}: ${line}")
        endif()
    endforeach()
endforeach()
if(found)
    message(FATAL_ERROR "${WHY}:${found}")
endif()
message(STATUS "Nothing under ${FOLDER} breaks the rule.")
