#!/bin/sh
# Fails when a C++ file of the repository is not as clang-format (with .clang-format) would write it. With
# file names, checks only those (say, the files a change touches).
set -eu
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ]; then
    files="$*"
else
    files="$(git ls-files '*.cpp' '*.h')"
fi
# shellcheck disable=SC2086
clang-format --dry-run -Werror $files
echo "clang-format: every file is formatted."
