#!/bin/sh
# Collects the texts of the sources into translations/tavorin_ar.ts; translate the new entries with Qt
# Linguist (or by hand) before committing.
set -eu
cd "$(dirname "$0")/.."
/usr/lib/qt6/bin/lupdate -no-obsolete -locations none -source-language fr -target-language ar src \
    -ts translations/tavorin_ar.ts
