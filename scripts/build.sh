#!/bin/sh
# Configures and builds with the default preset; the ready working folder is build/default/work.
set -eu
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default
