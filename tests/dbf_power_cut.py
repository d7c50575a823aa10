# SPDX-License-Identifier: GPL-3.0-or-later
"""Power cuts during a save, replayed from the save's own system calls.

A save and a creation are run under strace, which records every call they
make on the table's folder. From those calls this builds the states a power
cut can leave: after any prefix of the calls, the writes not yet synced
landed in any subset of their 512-byte sectors, with or without the change
of size they made (what did not land reads as zeros up to the size), and the
folder's operations since its last sync landed as an ordered prefix. For
every state: numerante-solve reads the table and lists no record nobody
saved; the next save succeeds; dbfread and numerante-solve then read the
same records, those saved before, the cut save's only where it may be
(always once it returned), and the next one's; no temporary is left.

The order of the calls is checked too: a missing sync only moves a kill to
the next call, but it shows here (and in the power-cut states).

    dbf_power_cut.py BUILD_DIR WORK_DIR [-v]
"""
import itertools
import os
import random
import re
import shutil
import struct
import subprocess
import sys

import dbf
import dbfread

SECTOR = 512
HEADER = 257
RECORD = 22
FIELDS = ("META N(3,0); DATO1 N(3,0); DATO2 N(3,0); DATO3 N(3,0); DATO4 N(3,0); "
          "DATO5 N(3,0); DATO6 N(3,0)")
# States of one prefix and folder prefix beyond this are sampled.
MOST_STATES = 64
TRACED = ("openat,close,read,write,pread64,pwrite64,lseek,ftruncate,fsync,fdatasync,"
          "link,linkat,unlink,unlinkat,rename,renameat,renameat2,dup,dup2,dup3")

build, work = sys.argv[1], sys.argv[2]
verbose = len(sys.argv) > 3 and sys.argv[3] == "-v"
save_program = os.path.join(build, "dbf_save_program")
solver = os.path.join(build, "numerante-solve")
random.seed(33)


def unhex(text):
    return bytes(int(h, 16) for h in re.findall(r"\\x([0-9a-f]{2})", text))


# --- the calls -----------------------------------------------------------

CALL = re.compile(r"^\d+ +(\w+)\((.*)\) += (-?\d+)")


def args_of(text):
    """The arguments of a call as strace prints them with -xx."""
    out, depth, current, quoted = [], 0, "", False
    for c in text:
        if c == '"':
            quoted = not quoted
        if not quoted and c in "[{":
            depth += 1
        if not quoted and c in "]}":
            depth -= 1
        if c == "," and depth == 0 and not quoted:
            out.append(current.strip())
            current = ""
        else:
            current += c
    out.append(current.strip())
    return out


def path_of(arg):
    return unhex(arg).decode() if arg.startswith('"') else arg


def record_calls(table, target, options):
    log = os.path.join(work, "trace")
    # LeakSanitizer cannot run under ptrace.
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    subprocess.run(["strace", "-f", "-qq", "-xx", "-s", "65536", "-e", "trace=" + TRACED,
                    "-o", log, save_program, table, str(target)] + options, check=True, env=env)
    calls = []
    for line in open(log):
        found = CALL.match(line)
        if found:
            calls.append((found.group(1), args_of(found.group(2)), int(found.group(3))))
    return calls


# --- the file system ------------------------------------------------------

class Inode:
    def __init__(self, data=b""):
        self.durable = bytearray(data)
        self.current = bytearray(data)
        self.dirty = set()

    def write(self, offset, data):
        end = offset + len(data)
        if len(self.current) < end:
            self.current.extend(b"\0" * (end - len(self.current)))
        self.current[offset:end] = data
        self.dirty.update(range(offset // SECTOR, (end - 1) // SECTOR + 1))

    def truncate(self, size):
        if size < len(self.current):
            del self.current[size:]
        else:
            self.current.extend(b"\0" * (size - len(self.current)))

    def sync(self):
        self.durable = bytearray(self.current)
        self.dirty = set()

    def landings(self):
        """Every content a power cut can leave of this file."""
        sizes = sorted({len(self.durable), len(self.current)})
        sectors = sorted(self.dirty)
        for size in sizes:
            for n in range(len(sectors) + 1):
                for landed in itertools.combinations(sectors, n):
                    yield bytes(self.landed(size, set(landed)))

    def landed(self, size, landed):
        out = bytearray(size)
        for i in range(size):
            source = self.current if i // SECTOR in landed else self.durable
            out[i] = source[i] if i < len(source) else 0
        return out


class FileSystem:
    """One folder: its names, durable and as the program sees them."""

    def __init__(self, folder, before):
        self.folder = folder  # as the calls name it
        self.durable = {}  # name: inode
        self.pending = []  # folder operations since its last sync
        for name in os.listdir(before):
            self.durable[name] = Inode(open(os.path.join(before, name), "rb").read())
        self.fds = {}  # descriptor: [inode or "folder", offset]

    def names(self, operations):
        names = dict(self.durable)
        for operation in operations:
            kind, name = operation[0], operation[1]
            if kind == "link":
                names.setdefault(name, operation[2])
            elif kind == "unlink":
                names.pop(name, None)
            elif kind == "rename" and name in names:
                names[operation[2]] = names.pop(name)
        return names

    def current(self):
        return self.names(self.pending)

    def local(self, path):
        folder, name = os.path.split(path)
        return name if os.path.realpath(folder) == os.path.realpath(self.folder) else None

    def apply(self, call):
        """Does what the call did; True when it changed what a cut leaves."""
        name, args, result = call
        if result < 0:
            return False
        if name == "openat":
            path = path_of(args[1])
            if os.path.realpath(path) == os.path.realpath(self.folder):
                if "O_TMPFILE" in args[2]:
                    self.fds[result] = [Inode(), 0]
                    return True
                self.fds[result] = ["folder", 0]
                return False
            local = self.local(path)
            if local is None:
                return False
            names = self.current()
            if local not in names:
                inode = Inode()
                self.pending.append(("link", local, inode))
                self.fds[result] = [inode, 0]
                return True
            self.fds[result] = [names[local], 0]
            return False
        if name == "close":
            self.fds.pop(int(args[0]), None)
            return False
        if name in ("dup", "dup2", "dup3") and int(args[0]) in self.fds:
            self.fds[result] = self.fds[int(args[0])]
            return False
        fd = int(args[0]) if args and args[0].lstrip("-").isdigit() else None
        entry = self.fds.get(fd)
        if name == "lseek" and entry:
            entry[1] = result
            return False
        if name == "read" and entry:
            entry[1] += result
            return False
        if name == "write" and entry and entry[0] != "folder":
            entry[0].write(entry[1], unhex(args[1])[:result])
            entry[1] += result
            return True
        if name == "pwrite64" and entry and entry[0] != "folder":
            entry[0].write(int(args[3]), unhex(args[1])[:result])
            return True
        if name == "ftruncate" and entry:
            entry[0].truncate(int(args[1]))
            return True
        if name in ("fsync", "fdatasync") and entry:
            if entry[0] == "folder":
                self.durable = self.current()
                self.pending = []
            else:
                entry[0].sync()
            return True
        if name in ("link", "linkat"):
            old, new = (args[0], args[1]) if name == "link" else (args[1], args[3])
            old = path_of(old)
            source = re.match(r"/proc/self/fd/(\d+)$", old)
            inode = (self.fds[int(source.group(1))][0] if source
                     else self.current().get(self.local(old)))
            local = self.local(path_of(new))
            if inode is not None and local is not None:
                self.pending.append(("link", local, inode))
                return True
            return False
        if name in ("unlink", "unlinkat"):
            local = self.local(path_of(args[0] if name == "unlink" else args[1]))
            if local is not None:
                self.pending.append(("unlink", local))
                return True
            return False
        if name in ("rename", "renameat", "renameat2"):
            old, new = (args[0], args[1]) if name == "rename" else (args[1], args[3])
            old, new = self.local(path_of(old)), self.local(path_of(new))
            if old is not None and new is not None:
                self.pending.append(("rename", old, new))
                return True
        return False

    def states(self):
        """What a power cut now leaves: {name: bytes}, with shared files
        told by a shared group number."""
        for cut in range(len(self.pending) + 1):
            names = self.names(self.pending[:cut])
            inodes = list(dict.fromkeys(names.values()))
            choices = [list(dict.fromkeys(inode.landings())) for inode in inodes]
            combos = list(itertools.product(*choices))
            if len(combos) > MOST_STATES:
                combos = random.sample(combos, MOST_STATES)
            for combo in combos:
                content = dict(zip(map(id, inodes), combo))
                yield tuple(sorted((name, inodes.index(inode), content[id(inode)])
                                   for name, inode in names.items()))


# --- the checks -----------------------------------------------------------

def program_targets(table):
    run = subprocess.run([solver, "--db", table], capture_output=True, text=True)
    if run.returncode != 0 and "no tiene problemas" not in run.stderr:
        return None, run.stderr.strip()
    return [int(t) for t in re.findall(r"^Meta: (\d+) ", run.stdout, re.M)], ""


def dbfread_targets(table):
    try:
        return [r["META"] for r in dbfread.DBF(table, load=True).records], ""
    except Exception as error:  # noqa: BLE001 - any refusal is the finding
        return None, str(error)


def materialise(state, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    first = {}
    for name, group, data in state:
        path = os.path.join(folder, name)
        if group in first:
            os.link(first[group], path)
        else:
            with open(path, "wb") as out:
                out.write(data)
            first[group] = path


def class_of(state, before):
    """What the cut left of the table, before the next save opens it."""
    data = dict((name, data) for name, _, data in state).get("t.dbf")
    if data is None:
        return "no table"
    if data == before:
        return "as before"
    if before is None:
        return "a new table"
    count = struct.unpack("<i", data[4:8])[0]
    old = struct.unpack("<i", before[4:8])[0]
    if count == old + 1 and len(data) in (HEADER + count * RECORD, HEADER + count * RECORD + 1):
        return "saved"
    return "past the count"


failures = []
classes = {}


def check_state(state, before_targets, before_bytes, returned, where):
    folder = os.path.join(work, "state")
    materialise(state, folder)
    table = os.path.join(folder, "t.dbf")
    allowed = (before_targets, before_targets + [500])
    kind = class_of(state, before_bytes)
    if os.path.exists(table):
        shown, error = program_targets(table)
        if shown is None:
            failures.append(f"{where} ({kind}): numerante-solve refused the table: {error}")
            return
        if shown not in allowed:
            failures.append(f"{where} ({kind}): numerante-solve lists {shown} before the next save")
            return
    run = subprocess.run([save_program, table, "777"], capture_output=True, text=True)
    if run.returncode != 0:
        failures.append(f"{where} ({kind}): the next save failed {run.stderr.strip()}")
        return
    got, error = program_targets(table)
    read, read_error = dbfread_targets(table)
    want = [before_targets + [500, 777]] if returned else [t + [777] for t in allowed]
    left = [n for n in os.listdir(folder) if ".numerante-nuevo-" in n]
    if got not in want or read != got or left:
        failures.append(f"{where} ({kind}): numerante-solve {got} {error}, dbfread {read} "
                        f"{read_error}, want one of {want}, temporaries {left}")
        return
    kept = 500 in got
    ending = {"past the count": "finished" if kept else "undone",
              "a new table": "with the record" if kept else "empty"}.get(kind, "")
    label = f"{kind}, {ending}" if ending else kind
    classes[label] = classes.get(label, 0) + 1


def program_table(path, targets):
    """A table of the program's; an empty one is its first save's, taken back."""
    for t in targets or [999]:
        subprocess.run([save_program, path, str(t)], check=True)
    if not targets:
        data = open(path, "rb").read()
        open(path, "wb").write(data[:4] + b"\0\0\0\0" + data[8:HEADER])


def python_table(path, targets):
    """A table of another program, ending in the 0x1A byte."""
    table = dbf.Table(path, FIELDS, dbf_type="db3")
    table.open(dbf.READ_WRITE)
    for t in targets:
        table.append((t, 1, 2, 3, 4, 5, 6))
    table.close()


def with_past(path, targets, past):
    program_table(path, targets)
    with open(path, "ab") as out:
        out.write(past)


def numbered(count):
    return [100 + i % 800 for i in range(count)]  # three digits, as the fields hold


# Tables of 11 records end at byte 499: the next record crosses a sector
# boundary (and its 0x1A byte, in a table that has one, lies past it).
RECORD_101 = b" 101  1  2  3  4  5  6"
# Each: a name, how the folder is laid out, the records before, the save
# program's options, and the order its calls must come in.
SCENARIOS = [("creation", lambda p: None, [], [], "creation"),
             ("creation without hard links", lambda p: None, [], ["--without-hard-links"],
              "creation")]
for count in (0, 1, 11, 1000):
    SCENARIOS.append((f"append to {count}", lambda p, c=count: program_table(p, numbered(c)),
                      numbered(count), [], "append"))
for count in (0, 11):
    SCENARIOS.append((f"append to {count}, end marker",
                      lambda p, c=count: python_table(p, numbered(c)), numbered(count), [],
                      "append"))
for what, past, kept in [
        ("a whole record", RECORD_101, True),
        ("zeros", b"\0" * RECORD, False),
        ("a record torn at the sector", RECORD_101[:13] + b"\0" * 9, False),
        ("a zero for the end marker", b"\0", False)]:
    SCENARIOS.append((f"append after {what} past the count",
                      lambda p, past=past: with_past(p, numbered(11), past),
                      numbered(11) + ([101] if kept else []), [],
                      "finish" if kept else "undo"))

# The calls of a save that change the disk, in order: each write synced
# before anything depends on it.
EXPECTED_ORDER = {
    "creation": ["write new table", "fsync new table", "name new table", "fsync folder",
                 "write record", "fdatasync", "write header", "fdatasync"],
    "append": ["write record", "fdatasync", "write header", "fdatasync"],
    "finish": ["write header", "fdatasync", "write record", "fdatasync", "write header",
               "fdatasync"],
    "undo": ["cut back", "fdatasync", "write record", "fdatasync", "write header", "fdatasync"],
}


def order_of(calls, folder, before):
    fs = FileSystem(folder, before)
    out = []
    for call in calls:
        name, args, result = call
        entry = fs.fds.get(int(args[0])) if args and args[0].isdigit() else None
        offset = entry[1] if entry else None
        if name == "pwrite64":
            offset = int(args[3])
        if not fs.apply(call) or name in ("openat", "unlink", "unlinkat"):
            continue
        named = fs.current().get("t.dbf")
        if name in ("write", "pwrite64"):
            if entry[0] is named:
                out.append("write header" if offset == 0 else "write record")
            else:
                out.append("write new table")
        elif name in ("fsync", "fdatasync"):
            out.append(f"{name} folder" if entry[0] == "folder" else
                       name if entry[0] is named else f"{name} new table")
        elif name == "ftruncate":
            out.append("cut back")
        else:
            out.append("name new table")
    return out


tried = 0
for scenario, lay_out, before_targets, options, order_key in SCENARIOS:
    folder = os.path.join(work, "folder")
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    table = os.path.join(folder, "t.dbf")
    lay_out(table)
    before_bytes = open(table, "rb").read() if os.path.exists(table) else None
    snapshot = os.path.join(work, "snapshot")
    shutil.rmtree(snapshot, ignore_errors=True)
    shutil.copytree(folder, snapshot)
    calls = record_calls(table, 500, options)
    order = order_of(calls, folder, snapshot)
    if order != EXPECTED_ORDER[order_key]:
        failures.append(f"{scenario}: the calls came as {order}, not {EXPECTED_ORDER[order_key]}")
    fs = FileSystem(folder, snapshot)
    states = set(fs.states())
    for call in calls:
        if fs.apply(call):
            states.update(fs.states())
    final = set(fs.states())
    for state in sorted(states, key=repr):
        tried += 1
        check_state(state, before_targets, before_bytes, state in final,
                    f"{scenario}, state {tried}")

if verbose:
    for kind, count in sorted(classes.items()):
        print(f"  {kind}: {count}")
for failure in failures[:20]:
    print("FAIL:", failure if len(failure) < 400 else failure[:400] + "...")
if failures:
    print(f"FAIL: {len(failures)} of {tried} power-cut states")
    sys.exit(1)
print(f"power cuts: {tried} states after {len(SCENARIOS)} saves, each read, saved to and kept")
