#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ source of the tree is compiled by one of the two builds, and
# every tests/*_check.sh is a test: a file left out of its folder's list in
# CMakeLists.txt (a test that never runs, a module that never links) fails
# here instead of going unnoticed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
builds=("$@")
# The browser's sources are the WebAssembly build's, configured here where
# emscripten is installed; elsewhere they are passed over: those that
# include emscripten.h, and those the CMake lists name only under
# if(EMSCRIPTEN) (such as the page's main, which includes no emscripten.h).
web=false
if command -v emcmake >/dev/null && "$root/scripts/web" --configure >/dev/null 2>&1; then
  builds+=("$root/build-web")
  web=true
fi
browser_only=$(cd "$root" && find . -name CMakeLists.txt -not -path './build*' | python3 -c '
import os, re, sys
for lists in sys.stdin.read().split():
    depth, folder = 0, os.path.dirname(lists)[2:]
    for line in open(lists, encoding="utf-8"):
        code = line.split("#", 1)[0]
        if depth == 0 and re.match(r"\s*if\s*\(\s*EMSCRIPTEN\s*\)", code):
            depth = 1
            continue
        if depth == 1 and re.match(r"\s*else(if)?\s*\(", code):
            depth = 0
            continue
        if depth:
            depth += len(re.findall(r"^\s*if\s*\(", code)) - len(re.findall(r"^\s*endif\s*\(", code))
            for name in re.findall(r"[\w./-]+\.cpp", code):
                print(os.path.normpath(os.path.join(folder, name)))
')
compiled=$(for build in "${builds[@]}"; do cat "$build/compile_commands.json"; done | sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' | sort -u)
missing=0
while read -r source; do
  $web || { ! grep -q '^#include <emscripten.h>' "$root/$source" && ! grep -qxF "$source" <<<"$browser_only"; } ||
    continue
  grep -qxF "$root/$source" <<<"$compiled" || { echo "not in any build: $source"; missing=$((missing + 1)); }
done < <(cd "$root" && find src tools tests bench fuzz -name '*.cpp' | sort)
# And every shell check is a test of ctest.
for check in "$root"/tests/*_check.sh; do
  grep -qF "$check" "$1/tests/CTestTestfile.cmake" ||
    { echo "not a ctest test: tests/$(basename "$check")"; missing=$((missing + 1)); }
done
[ "$missing" = 0 ] || { echo "sources: add them to their folder's CMakeLists.txt"; exit 1; }
# And every source, build and script file says its licence in its first
# lines (after a #! or coding line).
unlicensed=0
while read -r file; do
  head -3 "$root/$file" | grep -qF 'SPDX-License-Identifier: GPL-3.0-or-later' ||
    { echo "no SPDX licence line: $file"; unlicensed=$((unlicensed + 1)); }
done < <(cd "$root" && { find src tools tests bench fuzz cmake doc web \( -name '*.cpp' -o -name '*.h' \
           -o -name '*.h.in' -o -name '*.sh' -o -name '*.py' -o -name '*.cmake' -o -name '*.1' \
           -o -name '*.js' -o -name '*.html' -o -name CMakeLists.txt \) -type f; find scripts completions .ci -type f; echo CMakeLists.txt; } | sort)
[ "$unlicensed" = 0 ] || { echo "sources: add 'SPDX-License-Identifier: GPL-3.0-or-later' at the top"; exit 1; }
echo "sources: every .cpp file is built, every shell check is a test, every source names its licence"
