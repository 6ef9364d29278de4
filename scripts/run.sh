#!/bin/sh
# Sets up, builds and starts Tavorin in its working folder. Extra arguments go to the program.
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "$here/build/default/work"
exec "$here/build/default/bin/tavorin" "$@"
