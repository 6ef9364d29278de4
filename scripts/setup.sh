#!/bin/sh
# Installs the Debian packages Tavorin needs to build, run and test. Safe to run again: it installs only what
# is missing. Run as root (or with sudo).
set -eu

packages="cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
libqt6sql6-sqlite libkainjow-mustache-dev fonts-noto-core xvfb xauth poppler-utils
libsqlite3-dev libbenchmark-dev faketime ccache clang-format python3-num2words
qt6-charts-dev postgresql-15 libqt6sql6-psql libpq-dev libsodium-dev pkg-config"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
