#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine on 64-bit ARM: cross-built for aarch64 (the engine,
# numerante-solve and the engine's tests, cmake/aarch64-linux-gnu.cmake)
# and run under qemu-aarch64: the engine's unit tests and the differential
# sets at their full size, then numerante-solve on one problem file, whose
# answers (--json, the times masked) must be those of the x86-64 build.
# Linked statically: Debian's qemu-aarch64 7.2 hangs a dynamically linked
# arm64 program as soon as it starts a thread. Then the arm64 package of
# scripts/package --arch arm64: lintian as for amd64, and both programs
# run from it, linked to the arm64 libraries of the multiarch folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-$root/build}" && pwd)
cross="$root/build-arm64"
"$root/scripts/install-deps" arm64
export LC_ALL=C.UTF-8
jobs=${CHECK_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS

cmake -S "$root" -B "$cross" -G Ninja --toolchain "$root/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DNUMERANTE_TESTS=OFF -DNUMERANTE_BENCH=OFF \
  -DNUMERANTE_ENGINE_TESTS=ON -DCMAKE_EXE_LINKER_FLAGS=-static \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$cross" -j"$jobs" --target numerante_engine_tests numerante-solve \
  >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
# The ELF machine field: 183 (0xb7) is aarch64.
[ "$(od -An -tu2 -j18 -N2 "$cross/numerante-solve" | tr -d ' ')" = 183 ] ||
  { echo "arm64: numerante-solve is not an aarch64 program"; exit 1; }
built=$SECONDS

qemu-aarch64 "$cross/numerante_engine_tests" >"$work/tests.log" 2>&1 ||
  { cat "$work/tests.log"; echo "arm64: the engine's tests failed under emulation"; exit 1; }
tail -n 1 "$work/tests.log"
tested=$SECONDS

source "$root/scripts/check.d/problem_file.bash"
write_problem_file "$work/problems.txt"
problems=$(wc -l <"$work/problems.txt")
other_solver=(qemu-aarch64 "$cross/numerante-solve")
compare() { compare_answers "arm64: $1" "$work/problems.txt" "$native/numerante-solve" "${@:2}"; }
compare "search"
compare "--simplest" --simplest
compare "--all=3" --all=3
echo "arm64: built in $((built - start)) s, tests in $((tested - built)) s," \
  "$problems problems answered alike in three modes in $((SECONDS - tested)) s"

compared=$SECONDS
package_dir="$root/build-arm64-package"
"$root/scripts/package" --arch arm64 "$package_dir" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; echo "arm64: scripts/package --arch arm64 failed"; exit 1; }
debs=("$package_dir"/numerante_*_arm64.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "arm64: not one arm64 package: ${debs[*]}"; exit 1; }
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || { echo "arm64: the package is not arm64"; exit 1; }
lintian --fail-on error,warning --pedantic -I "$deb" >"$work/lintian.log" 2>&1 &&
  ! grep -E '^[EW]: ' "$work/lintian.log" || { cat "$work/lintian.log"; echo "arm64: lintian"; exit 1; }
dpkg-deb -x "$deb" "$work/unpacked"
bin="$work/unpacked/usr/bin"
for program in numerante numerante-solve; do
  [ "$(od -An -tu2 -j18 -N2 "$bin/$program" | tr -d ' ')" = 183 ] ||
    { echo "arm64: the package's $program is not an aarch64 program"; exit 1; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
out=$(qemu-aarch64 "$bin/numerante" --version | head -n 1)
[ "$out" = "numerante $version" ] || { echo "arm64: the package's numerante --version: $out"; exit 1; }
# On the calling thread alone (-j 1), which that qemu runs.
head -n 200 "$work/problems.txt" >"$work/some.txt"
other_solver=(qemu-aarch64 "$bin/numerante-solve")
compare_answers "arm64: the package's numerante-solve" "$work/some.txt" "$native/numerante-solve" -j 1
echo "arm64: package $(basename "$deb") lintian-clean, its programs answer alike" \
  "in $((SECONDS - compared)) s"
