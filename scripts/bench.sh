#!/bin/sh
# Builds the benchmarks in build/bench (Release), makes the big base once (build/bench/big.tvb, 200 000
# contracts), then times the program's operations against the same statements run straight through SQLite and
# prints the table.
#   scripts/bench.sh [--regenerate] [--million] [tavorin_bench options]
#   --regenerate  makes the big base anew
#   --million     makes and runs on build/bench/big-1m.tvb instead (1 000 000 contracts)
#   the rest goes to tavorin_bench, e.g. --repetitions 15 --benchmark_filter=clients
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build/bench"

regenerate=""
base="$build/big.tvb"
contracts=200000
# Our own options are taken from anywhere in the line; the rest stays, in its order, for tavorin_bench.
for argument in "$@"; do
    shift
    case "$argument" in
    --regenerate) regenerate="--force" ;;
    --million)
        base="$build/big-1m.tvb"
        contracts=1000000
        ;;
    *) set -- "$@" "$argument" ;;
    esac
done

"$here/scripts/setup.sh"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BENCH=ON >/dev/null
cmake --build "$build" --target tavorin_bench tavorin_bench_make_base
# Made only when missing, stale (another schema, generator or size) or asked for.
"$build/bin/tavorin_bench_make_base" $regenerate --contracts "$contracts" "$base"

color=""
[ -t 1 ] || color="--benchmark_color=false"
cd "$build"
QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=Africa/Algiers \
    "$build/bin/tavorin_bench" --base "$base" $color "$@"
