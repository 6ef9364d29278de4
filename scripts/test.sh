#!/bin/sh
# Sets up, builds and runs every test (widgets on the offscreen platform).
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "$here"
ctest --preset default "$@"
