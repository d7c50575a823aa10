#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into <build>/fuzz and runs each briefly: the
# table reading and appending path over the seed corpus, the key-sequence
# decoder from nothing.
# A longer run by hand:
#   <build>/fuzz/dbf_fuzz -max_total_time=300 DIR fuzz/corpus/dbf
#   <build>/fuzz/key_sequences_fuzz -max_total_time=300 DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${FUZZ_SECONDS:-20}
out="$build/fuzz"
mkdir -p "$out"
# New inputs go to a scratch folder, never into the seeds of the repository.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fuzz() {  # name, seconds, seed folder or "", sources of src/...
    local name=$1 time=$2 seeds=$3
    shift 3
    clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
      -I"$root/src" "$root/fuzz/${name}_fuzz.cpp" "${@/#/$root/src/}" -o "$out/${name}_fuzz"
    mkdir -p "$work/$name"
    if ! "$out/${name}_fuzz" -max_total_time="$time" -timeout=10 -rss_limit_mb=1024 \
      -print_final_stats=1 "$work/$name" ${seeds:+"$root/$seeds"} >"$work/$name.log" 2>&1; then
      cat "$work/$name.log"
      echo "$name fuzz: FAILED"
      exit 1
    fi
    grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units)" "$work/$name.log" || true
    echo "$name fuzz: no crash in ${time} s"
}

fuzz dbf "$seconds" fuzz/corpus/dbf db/dbf_core.cpp db/dbf_core_lock.cpp db/byte_order.cpp \
  db/problem_fields.cpp
fuzz key_sequences $(( (seconds + 1) / 2 )) "" platform/key_sequences.cpp \
  platform/key_decoding.cpp platform/cp850.cpp
