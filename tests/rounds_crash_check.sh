#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The rounds table killed in the middle of saving a round. First each
# write, sync, link and unlink of a making and of an append kills the saver
# in turn (strace's fault injection, at the call's entry); then a saver that
# keeps round after round is killed (SIGKILL) at 20 moments of chance. Each
# time the table must be readable by python3-dbfread and by numerante-solve
# --stats, hold every round whose save had finished, in order, and at most
# the one being saved besides; and the next save must succeed.
set -euo pipefail
build=${1:?usage: rounds_crash_check.sh BUILD_DIR}
build=$(cd "$build" && pwd)
python=/usr/bin/python3
export LC_ALL=C.UTF-8
command -v strace >/dev/null || { echo "FAIL: strace is needed (scripts/install-deps)"; exit 1; }
"$python" -c 'import dbfread' 2>/dev/null || { echo "FAIL: python3-dbfread is needed"; exit 1; }
save=$build/rounds_save_program
traced() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The targets of the rounds: by dbfread, and the count by --stats --json.
dbfread_targets() {
    "$python" -c '
import sys, dbfread
print(" ".join(str(r["META"]) for r in dbfread.DBF(sys.argv[1], load=True).records))' "$1"
}
stats_rounds() {
    "$build/numerante-solve" --stats --json "$1" | sed -n 's/^{"file":"[^"]*","rounds":\([0-9]*\),.*/\1/p'
}

# The table holds the finished rounds and at most the one in flight.
check_table() {  # what, table, finished targets, target in flight
    local got count
    if ! got=$(dbfread_targets "$2" 2>&1); then
        echo "FAIL: $1: dbfread cannot read the table: $got"; failures=$((failures + 1)); return
    fi
    count=$(stats_rounds "$2" || true)
    local want=$3 with=${3:+$3 }$4
    if [ "$got" != "$want" ] && [ "$got" != "$with" ]; then
        echo "FAIL: $1: the table holds [$got], not [$want] (or with $4)"; failures=$((failures + 1))
    elif [ "$count" != "$(wc -w <<<"$got")" ]; then
        echo "FAIL: $1: --stats counts [$count] rounds of [$got]"; failures=$((failures + 1))
    fi
}

# 1. Killed at each call of a save.
kills=0
for scenario in make append; do
    for call in write fsync fdatasync linkat unlink; do
        for n in 1 2 3; do
            dir=$work/$scenario-$call-$n
            mkdir -p "$dir"
            table=$dir/Rondas.dbf
            finished=""
            [ "$scenario" = append ] && "$save" "$table" 101 2 >/dev/null && finished="101 102"
            status=$( (traced -f -qq -o /dev/null -e trace="$call" \
                -e inject="$call":signal=KILL:when="$n" "$save" "$table" 500 1 >"$dir/log"; echo $?) \
                2>/dev/null)
            [ "$status" -eq 0 ] && continue  # the save makes fewer such calls
            kills=$((kills + 1))
            if [ -e "$table" ]; then
                check_table "$scenario, kill at $call #$n" "$table" "$finished" 500
            elif [ "$scenario" = append ]; then
                echo "FAIL: $scenario, kill at $call #$n: the table is gone"; failures=$((failures + 1))
            fi
            "$save" "$table" 700 1 >/dev/null ||
                { echo "FAIL: $scenario, kill at $call #$n: the next save failed"; failures=$((failures + 1)); }
            [ -z "$(find "$dir" -name '*.numerante-nuevo-*')" ] ||
                { echo "FAIL: $scenario, kill at $call #$n: a temporary was left"; failures=$((failures + 1)); }
        done
    done
done
[ "$kills" -ge 10 ] || { echo "FAIL: only $kills saves were killed"; failures=$((failures + 1)); }

# 2. A saver of many rounds killed at 20 moments of chance; each next saver
# goes on where the table stands.
table=$work/chance/Rondas.dbf
mkdir -p "$work/chance"
finished=""
next=1000
in_flight=0  # kills after which the round being saved was there too
for k in $(seq 1 20); do
    "$save" "$table" "$next" 100000 >"$work/chance/log" &
    pid=$!
    sleep "0.0$((RANDOM % 9 + 1))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    finished=$(echo "$finished $(tr '\n' ' ' <"$work/chance/log")" | xargs)
    if [ ! -e "$table" ]; then
        # Killed while the first table was being made (a slow start, as under
        # the sanitizers): right only while no round had been saved.
        [ -z "$finished" ] ||
            { echo "FAIL: chance kill $k: the table is gone"; failures=$((failures + 1)); }
        continue
    fi
    check_table "chance kill $k" "$table" "$finished" "$((next + $(wc -l <"$work/chance/log")))"
    # What the table holds now is what the next saver continues after.
    held=$(dbfread_targets "$table")
    [ "$held" != "$finished" ] && in_flight=$((in_flight + 1))
    finished=$held
    next=$(( ${finished##* } + 1 ))
done
[ "$failures" = 0 ] || exit 1
echo "rounds crash check: $kills kills at a save's calls and 20 at chance" \
     "($in_flight with the round in flight kept), every finished round kept"
