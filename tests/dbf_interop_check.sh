#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The problem database against independent dBASE software (Debian's
# python3-dbfread and python3-dbf): files the program writes are read by
# dbfread with every value, the record count and the date; tables that
# python3-dbf writes are read by numerante-solve --db; a table of
# python3-dbf, which ends in a 0x1A byte, is appended to by the program and
# read back whole by dbfread. The rounds table the same way: rounds that the
# program keeps are read by both with every field, and a rounds table that
# python3-dbf makes is appended to and read back by the program.
set -euo pipefail
build=${1:?usage: dbf_interop_check.sh BUILD_DIR}
build=$(cd "$build" && pwd)
python=/usr/bin/python3
export LC_ALL=C.UTF-8
if ! "$python" -c 'import dbfread, dbf' 2>/dev/null; then
    echo "FAIL: python3-dbfread and python3-dbf are needed (scripts/install-deps installs them)"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one of the DbfInteropFiles tests, the program's store, in the folder.
run_store() {
    NUMERANTE_INTEROP_DIR="$work" "$build/numerante_tests" \
        --gtest_filter="DbfInteropFiles.$1" --gtest_brief=1 >"$work/$1.log" 2>&1 ||
        { cat "$work/$1.log"; echo "FAIL: $2"; exit 1; }
}

# 1. Written by the program's store.
run_store WrittenByTheStore "the store could not write the files"
"$python" - "$work" <<'PY'
import datetime, sys
import dbfread
work = sys.argv[1]
names = ["META", "DATO1", "DATO2", "DATO3", "DATO4", "DATO5", "DATO6"]
expected = [[int(v) for v in line.split()] for line in open(f"{work}/saved.txt")]
table = dbfread.DBF(f"{work}/saved.dbf", load=True)
assert table.field_names == names, table.field_names
for field in table.fields:
    assert (field.type, field.length, field.decimal_count) == ("N", 3, 0), field
assert table.header.numrecords == len(expected) == len(table.records), table.header.numrecords
assert table.date == datetime.date(2024, 2, 29), table.date
got = [[record[name] for name in names] for record in table.records]
assert got == expected, (got, expected)
assert len(table.deleted) == 0
empty = dbfread.DBF(f"{work}/empty.dbf", load=True)
assert empty.field_names == names and len(empty.records) == 0 and empty.header.numrecords == 0
assert empty.date == datetime.date(2024, 2, 29), empty.date
print(f"dbfread read {len(got)} problems and an empty table written by the program")
PY

# 2. Written by python3-dbf, read by the program.
"$python" - "$work" <<'PY'
import sys
import dbf
work = sys.argv[1]
fields = "META N(3,0); DATO1 N(3,0); DATO2 N(3,0); DATO3 N(3,0); DATO4 N(3,0); DATO5 N(3,0); DATO6 N(3,0)"
# marker.dbf, the same without the deletion, is for step 3; python3-dbf ends
# its tables with a 0x1A byte.
for name in ("python", "marker"):
    table = dbf.Table(f"{work}/{name}.dbf", fields, dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for row in [(842, 1, 2, 5, 10, 25, 100), (999, 7, 100, 1, 2, 3, 4), (500, 1, 3, 5, 8, 25, 100)]:
        table.append(row)
    if name == "python":
        dbf.delete(table[1])  # an asterisk flag, which the program reads like any other
    table.close()
marker = open(f"{work}/marker.dbf", "rb").read()
assert marker[-1] == 0x1A and len(marker) == 257 + 3 * 22 + 1, (len(marker), marker[-1])
# Wider fields and one more: the program takes the first seven by position.
wide = dbf.Table(f"{work}/wide.dbf", "META N(5,0); DATO1 N(4,0); DATO2 N(3,0); DATO3 N(3,0); "
                 "DATO4 N(3,0); DATO5 N(3,0); DATO6 N(6,0); NOTA C(10)", dbf_type="db3")
wide.open(dbf.READ_WRITE)
wide.append((12345, 1000, 2, 3, 4, 5, 999999, "nota"))
wide.close()
PY
"$build/numerante-solve" --json --db "$work/python.dbf" >"$work/python.json"
"$build/numerante-solve" --json --db "$work/wide.dbf" >"$work/wide.json"
"$build/numerante-solve" --db "$work/python.dbf" >"$work/python.txt"
"$python" - "$work" <<'PY'
import json, sys
work = sys.argv[1]
answers = [json.loads(line) for line in open(f"{work}/python.json")]
got = [(a["record"], a["target"], a["numbers"]) for a in answers]
want = [(1, 842, [1, 2, 5, 10, 25, 100]), (2, 999, [7, 100, 1, 2, 3, 4]), (3, 500, [1, 3, 5, 8, 25, 100])]
assert got == want, got
assert answers[2]["exact"] and answers[2]["best_value"] == 500, answers[2]
wide = [json.loads(line) for line in open(f"{work}/wide.json")]
assert [(a["record"], a["target"], a["numbers"]) for a in wide] == [(1, 12345, [1000, 2, 3, 4, 5, 999999])], wide
text = open(f"{work}/python.txt").read()
assert "Número de problema: 2\nMeta: 999  Números: 7 100 1 2 3 4\n" in text, text
print("numerante-solve read the tables written by python3-dbf")
PY
# 3. The table of python3-dbf that ends in a 0x1A byte, appended to by the
# program's store, read back by dbfread.
run_store AppendedByTheStore "the store could not append to the table of python3-dbf"
"$python" - "$work" <<'PY'
import sys
import dbfread
work = sys.argv[1]
names = ["META", "DATO1", "DATO2", "DATO3", "DATO4", "DATO5", "DATO6"]
table = dbfread.DBF(f"{work}/marker.dbf", load=True)
got = [[record[name] for name in names] for record in table.records]
want = [[842, 1, 2, 5, 10, 25, 100], [999, 7, 100, 1, 2, 3, 4], [500, 1, 3, 5, 8, 25, 100],
        [842, 1, 2, 5, 10, 25, 100], [999, 7, 100, 1, 50, 75, 9]]
assert got == want, got
assert table.header.numrecords == 5, table.header.numrecords
bytes_ = open(f"{work}/marker.dbf", "rb").read()
assert len(bytes_) == 257 + 5 * 22 + 1 and bytes_[-1] == 0x1A, (len(bytes_), bytes_[-1])
print("dbfread read every record of a python3-dbf table that the program appended to")
PY
# 4. The rounds table, kept by the program: every field of every round, by
# both readers, the players' names in code page 850.
run_store RoundsWrittenByTheTable "the program could not keep the rounds"
"$python" - "$work" <<'PY'
import datetime, sys
import dbf, dbfread
work = sys.argv[1]
layout = [("FECHA", "D", 8), ("JUGADOR", "C", 20), ("META", "N", 11)] + \
    [(f"DATO{i}", "N", 11) for i in range(1, 7)] + \
    [("REGLAS", "C", 8), ("MODO", "C", 8), ("VALOR", "N", 19), ("DISTANCIA", "N", 19),
     ("MEJOR", "N", 19), ("SEGUNDOS", "N", 5), ("PUNTOS", "N", 3), ("PISTAS", "N", 2),
     ("RIVAL", "N", 19), ("DIFICULTAD", "N", 1)]
names = [name for name, _, _ in layout]
def line(values):
    return "|".join("None" if v is None else str(v) for v in values)
expected = open(f"{work}/rounds.txt", encoding="utf-8").read().splitlines()
table = dbfread.DBF(f"{work}/rounds.dbf", load=True)
assert table.field_names == names, table.field_names
assert [(f.type, f.length, f.decimal_count) for f in table.fields] == [(t, w, 0) for _, t, w in layout]
assert table.encoding == "cp850", table.encoding
assert table.date == datetime.date(2024, 3, 1), table.date
got = [line(r[name].strip() if isinstance(r[name], str) else r[name] for name in names)
       for r in table.records]
assert got == expected, (got, expected)
other = dbf.Table(f"{work}/rounds.dbf")
other.open(dbf.READ_ONLY)
assert other.codepage.name == "cp850", other.codepage
got = [line(r[n].strip() if isinstance(r[n], str) else r[n] for n in map(str.lower, names))
       for r in other]
other.close()
assert got == expected, (got, expected)
print(f"dbfread and python3-dbf read the {len(expected)} rounds the program kept")

# A rounds table of python3-dbf, for the program to append to.
field_list = "; ".join(f"{n} {t}" if t == "D" else f"{n} {t}({w})" if t == "C" else f"{n} {t}({w},0)"
                 for n, t, w in layout)
made = dbf.Table(f"{work}/python_rounds.dbf", field_list, dbf_type="db3", codepage="cp850")
made.open(dbf.READ_WRITE)
made.append((datetime.date(2023, 12, 24), "Íñigo", 101, 1, 2, 3, 4, 5, 6, "C45", "PAPEL",
             101, 0, 0, 44, 10, 0, None, None))
made.close()
PY
run_store RoundsOfPythonAppended "the program could not append to the rounds of python3-dbf"
"$python" - "$work" <<'PY'
import sys
import dbfread
work = sys.argv[1]
read = open(f"{work}/python_rounds.txt", encoding="utf-8").read().splitlines()
first = "2023-12-24|Íñigo|101|1|2|3|4|5|6|C45|PAPEL|101|0|0|44|10|0|None|None"
kept = open(f"{work}/rounds.txt", encoding="utf-8").read().splitlines()[0]
assert read == [first, kept], read
table = dbfread.DBF(f"{work}/python_rounds.dbf", load=True)
assert len(table.records) == 2 and table.records[1]["JUGADOR"].strip() == "Begoña", table.records
print("the program appended to and read a rounds table that python3-dbf made")
PY
echo "dbf interoperability checks passed"
