#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built numerante-solve as a shell user meets it: exit statuses,
# standard output and standard error kept apart, a pipe as input.
set -euo pipefail
build=${1:?usage: numerante_solve_check.sh BUILD_DIR}
solve=$(cd "$build" && pwd)/numerante-solve
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -x "$solve" ] || { echo "missing $solve"; exit 1; }
export LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
status_of() {
    set +e
    "$@" >/dev/null 2>&1
    local s=$?
    set -e
    echo $s
}

out=$("$solve" 500 1 3 5 8 25 100)
grep -qx 'Número obtenido: 500' <<<"$out" || fail "answer on the command line: $out"
grep -qx '¡ Exacto !' <<<"$out" || fail "exact mark: $out"
grep -qx '  3000 / 6 = 500' <<<"$out" || fail "operations: $out"

[ "$(status_of "$solve" --version)" = 0 ] || fail "--version status"
[ "$("$solve" --version | head -1)" = "numerante-solve $version" ] || fail "--version text"
"$solve" --version | grep -qF "Licencia GPLv3 o posterior" || fail "--version names no licence"
[ "$(status_of "$solve" --help)" = 0 ] || fail "--help status"
[ "$(status_of "$solve" --nope)" = 2 ] || fail "unknown option status"
[ "$(status_of "$solve" 952 25 x)" = 1 ] || fail "bad argument status"

set +e
json=$(printf '999 1 2 3 4 5 6\nnot a problem\n101 100 1 1 1 1 1\n' | "$solve" --json -j 2 2>"$build/solve_check.err")
status=$?
set -e
[ "$status" = 1 ] || fail "a bad line gives status 1, got $status"
[ "$(wc -l <<<"$json")" = 2 ] || fail "two answers on standard output: $json"
head -1 <<<"$json" | grep -q '"target":999' || fail "first answer first: $json"
grep -q 'línea 2: ' "$build/solve_check.err" || fail "message names the line: $(cat "$build/solve_check.err")"
rm -f "$build/solve_check.err"

# As a shell leaves standard output: full, closed, or a pipe that closes.
set +e
msg=$("$solve" 952 25 50 75 100 3 6 2>&1 >/dev/full)
status=$?
[ "$status" = 1 ] || fail "a full disk gives status 1, got $status"
grep -q 'no queda espacio en el disco' <<<"$msg" || fail "a full disk is named: $msg"
msg=$("$solve" --json 952 25 50 75 100 3 6 2>&1 >&-)
[ $? = 1 ] && [ -n "$msg" ] || fail "a closed standard output is an error: $msg"
msg=$("$solve" 2>&1 </)
[ $? = 1 ] && grep -q 'es una carpeta' <<<"$msg" || fail "a directory as input: $msg"
first=$(for i in $(seq 3000); do echo "952 25 50 75 100 3 6"; done | "$solve" --json 2>"$build/solve_check.err" | head -1)
set -e
grep -q '"target":952' <<<"$first" || fail "head -1 gets the first answer: $first"
[ ! -s "$build/solve_check.err" ] || fail "a closed pipe ends quietly: $(cat "$build/solve_check.err")"
rm -f "$build/solve_check.err"

[ "$failures" = 0 ] || exit 1
echo "numerante-solve checks passed"
