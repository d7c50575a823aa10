#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine in WebAssembly (numerante-solve under Node, as the page runs
# it) against the native build, on the calling thread alone. Run by hand,
# on a machine as quiet as you can get, after scripts/build and
# scripts/web --build:
#
#     bench/web_engine.sh build build-web            # 1,000 problems, 5 runs
#     bench/web_engine.sh build build-web 20000 9    # 20,000 problems, 9 runs
#
# The problems are the quiz's draw (normal problems), the same on every
# machine. The engine's time is the sum of the answers' "seconds" (the
# search alone, without reading, writing or Node's start); the whole run's
# time is the process's, from /usr/bin/time. Figures are medians of the
# runs, each build in turn.
set -euo pipefail
native=$(cd "${1:?usage: web_engine.sh BUILD WEB_BUILD [PROBLEMS] [RUNS]}" && pwd)/numerante-solve
web=$(cd "${2:?usage: web_engine.sh BUILD WEB_BUILD [PROBLEMS] [RUNS]}" && pwd)/numerante-solve.js
count=${3:-1000}
runs=${4:-5}
[ -x "$native" ] || { echo "missing $native"; exit 1; }
[ -f "$web" ] || { echo "missing $web"; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (GNU time): scripts/install-deps check"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" --generate "$count" --seed 20270103 >"$work/problems.txt"

# Prints "ENGINE_SECONDS WALL_SECONDS" for one run of the command given.
measure() {
    /usr/bin/time -f "%e" -o "$work/time" "$@" -j 1 --json <"$work/problems.txt" >"$work/answers"
    local engine
    engine=$(grep -o '"seconds":[0-9.e-]*' "$work/answers" | cut -d: -f2 |
        awk '{ s += $1 } END { printf "%.4f", s }')
    echo "$engine $(cat "$work/time")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/native"
: >"$work/web"
for ((r = 0; r < runs; r++)); do
    measure "$native" >>"$work/native"
    measure node "$web" >>"$work/web"
done
engine_native=$(cut -d' ' -f1 "$work/native" | median)
engine_web=$(cut -d' ' -f1 "$work/web" | median)
wall_native=$(cut -d' ' -f2 "$work/native" | median)
wall_web=$(cut -d' ' -f2 "$work/web" | median)
echo "$count problems, median of $runs runs:"
echo "  engine: native $engine_native s, WebAssembly $engine_web s"
echo "  whole run: native $wall_native s, Node $wall_web s"
awk -v a="$engine_web" -v b="$engine_native" -v c="$wall_web" -v d="$wall_native" \
    'BEGIN { printf "WebAssembly takes %.2fx the native time in the engine, %.2fx in the whole run\n", a / b, c / d }'
