#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly build (scripts/web --build): the page in headless
# Chromium through a player's scenarios (tests/web_browser_check.py: the
# first screen cell for cell the headless driver's, a typed problem
# analysed, saved and listed after a reload, "Descargar", a click, a step
# of the practice round), the page's files within their 2 MB, and
# numerante-solve run by Node, whose answers (--json, the times masked)
# must be those of the native build on one problem file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-$root/build}" && pwd)
"$root/scripts/install-deps" web
export LC_ALL=C.UTF-8
jobs=${CHECK_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS

CHECK_JOBS=$jobs "$root/scripts/web" --build >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; echo "web: the WebAssembly build failed"; exit 1; }
site="$root/build/web"
[ -x "$native/first_screen_program" ] ||
  cmake --build "$native" --target first_screen_program >"$work/native.log" 2>&1 ||
  { cat "$work/native.log"; exit 1; }
built=$SECONDS

size=$(cat "$site/index.html" "$site/numerante.js" "$site/numerante.wasm" | wc -c)
echo "web: index.html $(wc -c <"$site/index.html"), numerante.js $(wc -c <"$site/numerante.js")," \
  "numerante.wasm $(wc -c <"$site/numerante.wasm") bytes"
[ "$size" -le $((2 * 1024 * 1024)) ] || { echo "web: the page's files take $size bytes, over 2 MB"; exit 1; }

/usr/bin/python3 "$root/tests/web_browser_check.py" "$site" "$native/first_screen_program"
browsed=$SECONDS

source "$root/scripts/check.d/problem_file.bash"
write_problem_file "$work/problems.txt"
# The calling thread alone: the page's engine has no other.
other_solver=(node "$root/build-web/numerante-solve.js" -j 1)
compare() { compare_answers "web: Node: $1" "$work/problems.txt" "$native/numerante-solve" "${@:2}"; }
compare "search"
compare "--simplest" --simplest
compare "--all=3" --all=3
echo "web: built in $((built - start)) s, the browser's scenarios in $((browsed - built)) s," \
  "$(wc -l <"$work/problems.txt") problems answered alike by Node in three modes in" \
  "$((SECONDS - browsed)) s"
