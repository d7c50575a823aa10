#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzzers (libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, built by CMake in the clang sanitizer build
# with NUMERANTE_FUZZ=ON) briefly: the table reading and appending path over
# the seed corpus, the key-sequence decoder from nothing, the step checker
# over its seeds.
# A longer run by hand:
#   build-asan/dbf_fuzz -max_total_time=300 DIR fuzz/corpus/dbf
#   build-asan/key_sequence_parser_fuzz -max_total_time=300 DIR
#   build-asan/step_check_fuzz -max_total_time=300 DIR fuzz/corpus/steps
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fuzz_build=${2:-$root/build-asan}
seconds=${FUZZ_SECONDS:-20}
# New inputs go to a scratch folder, never into the seeds of the repository.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz() {  # name, seconds, seed folder or ""
    local name=$1 time=$2 seeds=$3
    local fuzzer="$fuzz_build/${name}_fuzz"
    [ -x "$fuzzer" ] || { echo "$name fuzz: no $fuzzer (configure with CXX=clang++ -DNUMERANTE_FUZZ=ON)"; exit 1; }
    mkdir -p "$work/$name"
    if ! "$fuzzer" -max_total_time="$time" -timeout=10 -rss_limit_mb=1024 \
      -print_final_stats=1 "$work/$name" ${seeds:+"$root/$seeds"} >"$work/$name.log" 2>&1; then
      cat "$work/$name.log"
      echo "$name fuzz: FAILED"
      exit 1
    fi
    grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)" "$work/$name.log" || true
    echo "$name fuzz: no crash in ${time} s"
}

fuzz dbf "$seconds" fuzz/corpus/dbf
fuzz key_sequence_parser $(( (seconds + 1) / 2 )) ""
fuzz step_check $(( (seconds + 1) / 2 )) fuzz/corpus/steps
