#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The WebAssembly build (scripts/web --build): the page in headless
# Chromium through a player's scenarios (tests/web_browser_check.py: the
# first screen cell for cell the headless driver's, a typed problem
# analysed, saved and listed after a reload, "Descargar", a click, a step
# of the practice round), the page's files within their 2 MB, the engine's
# tests with the differential sets under Node, and numerante-solve run by
# Node, whose answers (--json, the times masked) must be those of the
# native build on one problem file; then the package with the page under
# /usr/share/numerante/web, lintian-clean.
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

/usr/bin/python3 "$root/tests/web_browser_check.py" "$site" "$native"
browsed=$SECONDS

# The engine's tests and the differential sets, as WebAssembly under Node.
NODE_PATH=/usr/share/nodejs emcmake cmake -S "$root" -B "$root/build-web-tests" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DNUMERANTE_ENGINE_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DNUMERANTE_WEB_SITE="$root/build-web-tests/site" >"$work/tests-build.log" 2>&1 &&
  NODE_PATH=/usr/share/nodejs cmake --build "$root/build-web-tests" -j"$jobs" \
    --target numerante_engine_tests >>"$work/tests-build.log" 2>&1 ||
  { cat "$work/tests-build.log"; echo "web: the engine's tests did not build"; exit 1; }
node "$root/build-web-tests/numerante_engine_tests.js" >"$work/tests.log" 2>&1 ||
  { tail -n 40 "$work/tests.log"; echo "web: the engine's tests failed under Node"; exit 1; }
grep -E '^\[  PASSED  \]' "$work/tests.log"
tested=$SECONDS

source "$root/scripts/check.d/problem_file.bash"
write_problem_file "$work/problems.txt"
# The calling thread alone: the page's engine has no other.
other_solver=(node "$root/build-web/numerante-solve.js" -j 1)
compare() { compare_answers "web: Node: $1" "$work/problems.txt" "$native/numerante-solve" "${@:2}"; }
compare "search"
compare "--simplest" --simplest
compare "--all=3" --all=3
# Under Node too a failed write is reported as natively, and a reader that
# goes away ends the run quietly.
if [ -w /dev/full ]; then
  native_full=$("$native/numerante-solve" --help 2>&1 >/dev/full) || true
  node_full=$("${other_solver[@]}" --help 2>&1 >/dev/full) || true
  [ "$node_full" = "$native_full" ] ||
    { echo "web: Node on a full disk: \"$node_full\", natively \"$native_full\""; exit 1; }
fi
{ "${other_solver[@]}" <"$work/problems.txt" 2>"$work/gone.err" || true; } | head -n 1 >/dev/null
[ ! -s "$work/gone.err" ] || { cat "$work/gone.err"; echo "web: Node and a reader gone"; exit 1; }
answered=$SECONDS

# The package ships the page as built, lintian-clean.
CMAKE_BUILD_PARALLEL_LEVEL=$jobs "$root/scripts/package" "$work/package" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; echo "web: scripts/package failed"; exit 1; }
deb=$(ls "$work/package"/numerante_*.deb)
dpkg-deb -x "$deb" "$work/unpacked"
for file in index.html numerante.js numerante.wasm; do
  cmp -s "$site/$file" "$work/unpacked/usr/share/numerante/web/$file" ||
    { echo "web: the package's $file is not the page's"; exit 1; }
done
lintian --fail-on error,warning --pedantic -I "$deb" >"$work/lintian.log" 2>&1 &&
  ! grep -E '^[EW]: ' "$work/lintian.log" || { cat "$work/lintian.log"; echo "web: lintian"; exit 1; }
echo "web: built in $((built - start)) s, the browser's scenarios in $((browsed - built)) s," \
  "the engine's tests under Node in $((tested - browsed)) s," \
  "$(wc -l <"$work/problems.txt") problems answered alike by Node in three modes in" \
  "$((answered - tested)) s, the package with the page in $((SECONDS - answered)) s"
