#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# numerante-solve's throughput on many threads against one, and its peak
# memory on a long input. Run by hand, on a machine as quiet as you can get:
#
#     bench/solve_throughput.sh build            # -j 1 against -j <processors>
#     bench/solve_throughput.sh build 8 5        # -j 8, five runs of each
#
# The inputs are normal problems (targets 100 to 999, numbers out of 1-10,
# 25, 50, 75, 100) from a fixed-seed generator, so every machine gets the
# same files: 100,000 problems for the speed, 1,000,000 for the memory.
# Figures are medians of the runs, from /usr/bin/time.
set -euo pipefail
build=${1:?usage: solve_throughput.sh BUILD_DIR [THREADS] [RUNS]}
threads=${2:-$(nproc)}
runs=${3:-3}
solve=$(cd "$build" && pwd)/numerante-solve
[ -x "$solve" ] || { echo "missing $solve"; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (GNU time): scripts/install-deps check"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Park and Miller's minimal generator: exact in awk's doubles, the same
# sequence on every awk.
problems() {
    awk -v seed="$2" -v count="$1" 'BEGIN {
        split("1 2 3 4 5 6 7 8 9 10 25 50 75 100", numbers, " ")
        x = seed
        for (i = 0; i < count; i++) {
            x = (x * 16807) % 2147483647; line = 100 + x % 900
            for (k = 0; k < 6; k++) {
                x = (x * 16807) % 2147483647; line = line " " numbers[1 + x % 14]
            }
            print line
        }
    }'
}
problems 100000 11 >"$work/100k.txt"
problems 1000000 12 >"$work/1m.txt"

# Prints "WALL_SECONDS PEAK_KB" for one run.
measure() {
    local input=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$solve" "$@" <"$input" >/dev/null
    cat "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

one=()
many=()
for ((r = 0; r < runs; r++)); do
    one+=("$(measure "$work/100k.txt" -j 1 | cut -d' ' -f1)")
    many+=("$(measure "$work/100k.txt" -j "$threads" | cut -d' ' -f1)")
done
wall_one=$(printf '%s\n' "${one[@]}" | median)
wall_many=$(printf '%s\n' "${many[@]}" | median)
echo "100,000 problems: -j 1 ${wall_one} s, -j $threads ${wall_many} s (median of $runs)"
awk -v a="$wall_one" -v b="$wall_many" -v t="$threads" \
    'BEGIN { printf "speed-up of -j %d over -j 1: %.2fx\n", t, a / b }'

for j in 1 "$threads"; do
    peak=$(measure "$work/1m.txt" -j "$j" | cut -d' ' -f2)
    echo "1,000,000 problems, -j $j: peak memory $((peak / 1024)) MiB"
done
