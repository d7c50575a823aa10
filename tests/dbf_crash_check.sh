#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save killed at each of its system calls, and many saves creating one
# table at once. Each write, sync, link, rename and unlink of a creation
# (with hard links and without) and of an append is made to kill the saver
# in turn (strace's fault injection, which
# kills at the call's entry, so the call never happens): the table is then
# as before, with the new record, or as before plus exactly one whole
# record past the count (a creation: no table, or a whole empty one); the
# next save succeeds, leaves no temporary file, and python3-dbfread and
# numerante-solve then read the same records. With -v the matrix is
# printed. Then 8 programs create a missing table at once, 40 times: every
# save is there exactly once. A failing sync of the folder after a making
# is told, and the save kept; a device or FIFO is refused unopened. Last,
# the power cuts of dbf_power_cut.py:
# every state a cut can leave during a save or a creation, and the order
# of their syncs.
set -euo pipefail
build=${1:?usage: dbf_crash_check.sh BUILD_DIR [-v]}
build=$(cd "$build" && pwd)
verbose=${2:-}
python=/usr/bin/python3
export LC_ALL=C.UTF-8
for need in strace; do
    command -v "$need" >/dev/null || { echo "FAIL: $need is needed (scripts/install-deps)"; exit 1; }
done
"$python" -c 'import dbfread, dbf' 2>/dev/null ||
    { echo "FAIL: python3-dbfread and python3-dbf are needed"; exit 1; }
save=$build/dbf_save_program
# LeakSanitizer cannot run under ptrace: off for the traced saves only.
traced() { ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The targets of the records: by dbfread, by the program's own reader.
dbfread_targets() {
    "$python" -c '
import sys, dbfread
print(" ".join(str(r["META"]) for r in dbfread.DBF(sys.argv[1], load=True).records))' "$1"
}
program_targets() {
    "$build/numerante-solve" --db "$1" 2>/dev/null | sed -n 's/^Meta: \([0-9]*\) .*/\1/p' |
        tr '\n' ' ' | sed 's/ $//'
}

# The state of the table after a kill, against what it held before.
state_of() {
    "$python" - "$@" <<'PY'
import os, struct, sys
path, before_path = sys.argv[1], sys.argv[2]
if not os.path.exists(path):
    print("no table"); sys.exit()
data = open(path, "rb").read()
before = open(before_path, "rb").read() if os.path.exists(before_path) else None
if data == before:
    print("as before"); sys.exit()
count = struct.unpack("<i", data[4:8])[0] if len(data) >= 8 else -1
old = struct.unpack("<i", before[4:8])[0] if before else 0
old_end = 257 + 22 * old
marker = before is not None and len(before) == old_end + 1
body = data[:257] if before is None else None
new = b" 500  1  2  3  4  5  6"
if before is None and data[:257][8:] == bytes(data[:257])[8:] and len(data) == 257 and count == 0:
    print("a whole empty table"); sys.exit()
same_start = (before is None and len(data) >= 257) or (data[8:old_end] == before[8:old_end])
if same_start and data[old_end:old_end + 22] == new:
    rest = data[old_end + 22:]
    if rest in (b"", b"\x1a") and (rest == b"\x1a") == marker or (rest == b"" and marker and count == old):
        if count == old + 1:
            print("with the new record"); sys.exit()
        if count == old:
            print("one record past the count"); sys.exit()
print(f"BAD: {len(data)} bytes, count {count}")
PY
}

failures=0
matrix=""
for scenario in create create-without-links append marker; do
    options=()
    [ "$scenario" = create-without-links ] && options=(--without-hard-links)
    for call in write fsync fdatasync linkat renameat2 unlink; do
        for n in 1 2 3 4; do
            dir=$work/$scenario-$call-$n
            mkdir -p "$dir"
            table=$dir/t.dbf
            case $scenario in
                create*) expected_before="" ;;
                append) "$save" "$table" 101 && "$save" "$table" 102; expected_before="101 102" ;;
                marker)
                    "$python" -c '
import sys, dbf
t = dbf.Table(sys.argv[1], "META N(3,0); DATO1 N(3,0); DATO2 N(3,0); DATO3 N(3,0); DATO4 N(3,0); DATO5 N(3,0); DATO6 N(3,0)", dbf_type="db3")
t.open(dbf.READ_WRITE)
for v in (201, 202, 203): t.append((v, 1, 2, 3, 4, 5, 6))
t.close()' "$table"
                    expected_before="201 202 203" ;;
            esac
            [ -e "$table" ] && cp "$table" "$dir/before"
            # In a shell of its own, which reports the kill to /dev/null.
            status=$( (traced -f -qq -o /dev/null -e trace="$call" \
                -e inject="$call":signal=KILL:when="$n" "$save" "$table" 500 "${options[@]}"; echo $?) 2>/dev/null)
            state=$(state_of "$table" "$dir/before")
            [ "$status" -eq 0 ] && state="$state (not killed)"
            matrix+="$scenario, $call #$n: $state"$'\n'
            case $state in
                BAD*) echo "FAIL: $scenario, kill at $call #$n: $state"; failures=$((failures + 1)); continue ;;
            esac
            if ! "$save" "$table" 777; then
                echo "FAIL: $scenario, kill at $call #$n ($state): the next save failed"
                failures=$((failures + 1)); continue
            fi
            want=$expected_before
            case $state in
                "with the new record"* | "one record past the count"*) want="$want 500" ;;
            esac
            want=$(echo "$want 777" | sed 's/^ *//')
            got_dbfread=$(dbfread_targets "$table")
            got_program=$(program_targets "$table")
            left=$(find "$dir" -name '*.numerante-nuevo-*' | wc -l)
            if [ "$got_dbfread" != "$want" ] || [ "$got_program" != "$want" ] || [ "$left" -ne 0 ]; then
                echo "FAIL: $scenario, kill at $call #$n ($state): want [$want]," \
                     "dbfread [$got_dbfread], program [$got_program], $left temporaries left"
                failures=$((failures + 1))
            fi
        done
    done
done
[ "$verbose" = -v ] && printf '%s' "$matrix"

# The race: 8 savers find the table missing and create it at once.
lost=0
for round in $(seq 1 40); do
    table=$work/race-$round.dbf
    pids=()
    for k in 1 2 3 4 5 6 7 8; do
        "$save" "$table" $((100 + k)) & pids+=($!)
    done
    for pid in "${pids[@]}"; do wait "$pid" || lost=$((lost + 1)); done
    got=$(dbfread_targets "$table" | tr ' ' '\n' | sort | tr '\n' ' ')
    if [ "$got" != "101 102 103 104 105 106 107 108 " ] ||
       [ "$(program_targets "$table" | wc -w)" -ne 8 ]; then
        echo "FAIL: race round $round: [$got]"; failures=$((failures + 1))
    fi
done
[ "$lost" -eq 0 ] || { echo "FAIL: $lost saves of the race reported failure"; failures=$((failures + 1)); }
[ "$verbose" = -v ] && echo "race: 40 rounds of 8 creators, 320 saves, every one there once"
# The folder's sync fails (the second fsync of a making, after the new
# table's own): the table is there with the record, and the saver says so.
table=$work/unsynced/t.dbf
mkdir -p "$work/unsynced"
if ! traced -f -qq -o /dev/null -e trace=fsync -e inject=fsync:error=EIO:when=2 \
        "$save" "$table" 500 2>"$work/unsynced/said"; then
    echo "FAIL: a save whose folder could not be synced reported failure"; failures=$((failures + 1))
elif ! grep -q "folder was not synced" "$work/unsynced/said" ||
     [ "$(program_targets "$table")" != 500 ]; then
    echo "FAIL: a failed folder sync went untold or lost the record"; failures=$((failures + 1))
fi

# A device or a FIFO given as the table is looked at and refused, never
# opened: opening /dev/ptmx would make a terminal, a FIFO could wait.
mkfifo "$work/fifo"
for name in /dev/ptmx /dev/null "$work/fifo"; do
    for reader in "$build/numerante-solve --db $name" "$save $name 500"; do
        if traced -f -qq -e trace=open,openat,creat -o "$work/opens" $reader >/dev/null 2>&1; then
            echo "FAIL: $reader took $name for a table"; failures=$((failures + 1))
        elif grep -q "\"$name\"" "$work/opens"; then
            echo "FAIL: $reader opened $name to refuse it"; failures=$((failures + 1))
        fi
    done
done

"$python" "$(dirname "$0")/dbf_power_cut.py" "$build" "$work" $verbose || failures=$((failures + 1))
if [ "$failures" -ne 0 ]; then
    echo "FAIL: $failures"
    exit 1
fi
echo "dbf crash check: every kill left an allowed table, and the race lost no save"
