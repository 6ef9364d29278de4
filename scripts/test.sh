#!/bin/sh
# Sets up, builds and runs every test (widgets on the offscreen platform), as many at once as there are cores.
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "$here"
ctest --preset default -j "$(nproc)" "$@"
