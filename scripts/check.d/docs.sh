#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The documentation tells the truth about the built programs: the forms
# of the command (--help's "Uso:" lines, the manual page's SINOPSIS), the
# options and exit statuses of --help and of the manual pages are the same, the
# manual page's FICHEROS names every note installed, and every example of
# the README and of the manual pages (a "$ " line and what follows it) is
# run and gives what it shows, times masked.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export LC_ALL=C.UTF-8 MANWIDTH=80
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "docs: cmake --install failed"; exit 1; }
for program in numerante numerante-solve; do
  man -l "$work/dest/usr/share/man/man1/$program.1.gz" >"$work/$program.man" 2>/dev/null
  "$build/$program" --help >"$work/$program.help"
done
ls "$work/dest/usr/share/doc/numerante" >"$work/notes"
mkdir "$work/run"
cp "$root/fuzz/corpus/dbf/one_record.dbf" "$work/run/Numera.dbf"

python3 - "$root" "$build" "$work" <<'PYTHON'
import os, re, subprocess, sys

root, build, work = sys.argv[1:4]
failures = []


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def section(man, name):
    """The lines of a rendered manual page's section, up to the next one."""
    lines = man.split("\n")
    start = lines.index(name) + 1
    end = next((k for k in range(start, len(lines)) if re.match(r"^[A-ZÁÉÍÓÚÑ]", lines[k])),
               len(lines))
    return lines[start:end]


OPTION = re.compile(r"(?:^ +|, )(--?[a-z][-a-z]*(?:=|\[=)?)")


def options(tag_lines):
    found = set()
    for line in tag_lines:
        found.update(OPTION.findall(line.lower()))
    return found


def statuses(lines, tag):
    """Each exit status with its text, blanks squeezed."""
    result, current = {}, None
    for line in lines:
        m = re.match(tag, line)
        if m:
            current = m.group(1)
            result[current] = line[m.end():]
        elif current is not None and line.strip():
            result[current] += " " + line.strip()
    return {k: " ".join(v.split()) for k, v in result.items()}


for program in ("numerante", "numerante-solve"):
    man = read(f"{work}/{program}.man")
    help_text = read(f"{work}/{program}.help")
    help_tags = [l for l in help_text.split("\n") if re.match(r"^  -", l)]
    man_tags = [l for l in section(man, "OPCIONES") if re.match(r"^ {7}-", l)]
    if options(help_tags) != options(man_tags):
        failures.append(f"{program}: --help has the options {sorted(options(help_tags))}, "
                        f"the manual page {sorted(options(man_tags))}")
    help_lines = help_text.split("Estado de salida:\n", 1)[1].split("\n")
    from_help = statuses(help_lines, r"^  (\d)  ")
    from_man = statuses(section(man, "ESTADO DE SALIDA"), r"^ {7}(\d) +")
    if not from_help or from_help != from_man:
        failures.append(f"{program}: exit statuses of --help {from_help}, "
                        f"of the manual page {from_man}")

def usage_forms(help_text):
    """The forms of the command that --help's "Uso:" lines give."""
    forms = []
    for line in help_text.split("\n"):
        if line.startswith("Uso: ") or (forms and line.startswith("     ")):
            forms.append(" ".join(line.removeprefix("Uso: ").split()).lower())
        elif forms:
            break
    return forms


def synopsis_forms(man, program):
    """The forms of the manual page's SINOPSIS, a form a line however wrapped."""
    forms = []
    for line in section(man, "SINOPSIS"):
        text = " ".join(line.split())
        if text == program or text.startswith(program + " "):
            forms.append(text.lower())
        elif text and forms:
            forms[-1] += " " + text.lower()
    return forms


for program in ("numerante", "numerante-solve"):
    from_help = usage_forms(read(f"{work}/{program}.help"))
    from_man = synopsis_forms(read(f"{work}/{program}.man"), program)
    if not from_help or from_help != from_man:
        failures.append(f"{program}: --help's usage lines {from_help}, "
                        f"the manual page's SINOPSIS {from_man}")

notes = read(f"{work}/notes").split()
files = "\n".join(section(read(f"{work}/numerante.man"), "FICHEROS"))
for note in notes:
    if f"/usr/share/doc/numerante/{note}" not in files:
        failures.append(f"man numerante's FICHEROS does not name {note}")


def unroff(line):
    line = line.replace("\\-", "-").replace("\\(aq", "'").replace("\\(dq", '"')
    return line.replace("\\e", "\\").replace("@PROJECT_VERSION@", version)


version = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$",
                    read(f"{build}/CMakeCache.txt"), re.M).group(1)


def examples_of_readme(text):
    blocks, block = [], None
    for line in text.split("\n"):
        if line.startswith("    $ "):
            block = [line[4:]]
            blocks.append(block)
        elif block is not None and (line.startswith("    ") or line == ""):
            block.append(line[4:])
        else:
            block = None
    return blocks


def examples_of_man(text):
    blocks, inside, block = [], False, None
    for line in text.split("\n"):
        if line == ".EX":
            inside, block = True, None
        elif line == ".EE":
            inside = False
        elif inside and line.startswith("$ "):
            block = [unroff(line)]
            blocks.append(block)
        elif inside and block is not None:
            block.append(unroff(line))
    return blocks


def masked(text):
    text = re.sub(r"Tiempo empleado: [0-9.]+ segundos", "Tiempo empleado: T segundos", text)
    return re.sub(r'"seconds":[0-9.]+', '"seconds":T', text)


env = dict(os.environ, PATH=f"{build}:{os.environ['PATH']}")
sources = [("README.md", examples_of_readme(read(f"{root}/README.md")))]
for page in ("numerante.1", "numerante-solve.1"):
    sources.append((page, examples_of_man(read(f"{root}/doc/{page}"))))
count = 0
for name, blocks in sources:
    if not blocks:
        failures.append(f"{name}: no example found")
    for block in blocks:
        command = block[0][2:]
        shown = "\n".join(block[1:]).rstrip("\n").replace("\\\n", "")
        run = subprocess.run(["bash", "-c", command], cwd=f"{work}/run", env=env,
                             stdin=subprocess.DEVNULL, capture_output=True, text=True)
        got = (run.stdout + run.stderr).rstrip("\n")
        count += 1
        if masked(got) != masked(shown):
            failures.append(f"{name}: $ {command}\n--- shown:\n{shown}\n--- printed:\n{got}")

for f in failures:
    print("FAIL:", f)
if failures:
    sys.exit(1)
print(f"docs: forms, options and exit statuses agree, FICHEROS names {len(notes)} notes, "
      f"{count} examples give what they show")
PYTHON
