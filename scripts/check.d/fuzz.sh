#!/usr/bin/env bash
# Builds the table reading and appending fuzzer with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) into <build>/fuzz and runs it
# briefly over the seed corpus. A longer run by hand: <build>/fuzz/dbf_fuzz -max_total_time=300 DIR fuzz/corpus/dbf
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${FUZZ_SECONDS:-20}
out="$build/fuzz"
mkdir -p "$out"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$root/src" "$root/fuzz/dbf_fuzz.cpp" "$root/src/db/dbf_core.cpp" \
  "$root/src/db/dbf_core_lock.cpp" \
  "$root/src/db/byte_order.cpp" "$root/src/db/problem_fields.cpp" -o "$out/dbf_fuzz"
# New inputs go to a scratch folder, never into the seeds of the repository.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$out/dbf_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  "$work" "$root/fuzz/corpus/dbf" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "dbf fuzz: FAILED"
  exit 1
fi
grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)" "$work/log" || true
echo "dbf fuzz: no crash in ${seconds} s"
