#!/usr/bin/env bash
# Runs the table reading and appending fuzzer (libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, built by CMake in the clang sanitizer build
# with NUMERANTE_FUZZ=ON) briefly over the seed corpus.
# A longer run by hand: build-asan/dbf_fuzz -max_total_time=300 DIR fuzz/corpus/dbf
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fuzz_build=${2:-$root/build-asan}
seconds=${FUZZ_SECONDS:-20}
fuzzer="$fuzz_build/dbf_fuzz"
[ -x "$fuzzer" ] || { echo "dbf fuzz: no $fuzzer (configure with CXX=clang++ -DNUMERANTE_FUZZ=ON)"; exit 1; }
# New inputs go to a scratch folder, never into the seeds of the repository.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
  "$work" "$root/fuzz/corpus/dbf" >"$work/log" 2>&1; then
  cat "$work/log"
  echo "dbf fuzz: FAILED"
  exit 1
fi
grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)" "$work/log" || true
echo "dbf fuzz: no crash in ${seconds} s"
