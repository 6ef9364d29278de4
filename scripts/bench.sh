#!/bin/sh
# Builds the benchmarks in build/bench (Release), makes the big base once (build/bench/big.tvb), then times the
# program's operations against the same statements run straight through SQLite and prints the table.
#   scripts/bench.sh [--regenerate] [tavorin_bench options, e.g. --repetitions 15 --benchmark_filter=clients]
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/bench"

regenerate=""
if [ "${1:-}" = "--regenerate" ]; then
    regenerate="--force"
    shift
fi

"$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BENCH=ON >/dev/null
cmake --build "$build" --target tavorin_bench tavorin_bench_make_base
# Made only when missing, stale (another schema or generator) or asked for.
"$build/bin/tavorin_bench_make_base" $regenerate "$build/big.tvb"

color=""
[ -t 1 ] || color="--benchmark_color=false"
cd "$build"
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=Africa/Algiers \
    "$build/bin/tavorin_bench" --base "$build/big.tvb" $color "$@"
