#!/bin/sh
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer (build/sanitize) and runs them all: a
# memory error or an undefined behaviour stops its test. Leaks are not hunted: Qt and fontconfig keep
# one-time allocations to the end of the process.
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
cd "$here"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$(nproc)" "$@"
