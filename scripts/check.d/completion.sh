#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of both programs as bash-completion runs it: the
# options (read from the built program's --help), and --db and --stats
# offering dBASE tables and folders only.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
ln -s "$build/numerante-solve" "$work/bin/numerante-solve"
ln -s "$build/numerante" "$work/bin/numerante"
mkdir "$work/files" "$work/files/tablas"
touch "$work/files/Numera.dbf" "$work/files/OTRA.DBF" "$work/files/notas.txt"

# Prints the completions of the words given, the last one being completed,
# one a line, sorted.
complete_words() {
    PATH="$work/bin:$PATH" bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        source "$1/completions/$2"
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_LINE=${COMP_LINE// = /=}
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        _${1//-/_}
        printf "%s\n" "${COMPREPLY[@]}" | sort' bash "$root" "$@"
}

failures=0
expect() {  # what, expected lines, words...
  local what=$1 want=$2
  shift 2
  local got
  got=$(cd "$work/files" && complete_words "$@")
  [ "$got" = "$want" ] || { echo "FAIL: $what: got '$got', want '$want'"; failures=$((failures + 1)); }
}

expect "numerante-solve --si" "--simplest" numerante-solve --si
expect "numerante-solve --s" "--seed
--simplest
--stats" numerante-solve --s
expect "numerante-solve --a" "--all
--all=" numerante-solve --a
expect "numerante-solve --j" "--jobs
--jobs=
--json" numerante-solve --j
expect "--db offers tables and folders" "Numera.dbf
OTRA.DBF
tablas" numerante-solve --db ""
expect "--db=" "Numera.dbf
OTRA.DBF
tablas" numerante-solve --db = ""
expect "--stats offers tables and folders" "Numera.dbf
OTRA.DBF
tablas" numerante-solve --stats ""
expect "a value is no option" "" numerante-solve 952 2
expect "numerante --" "--help
--version" numerante --
# Every option of --help is offered.
all=$(cd "$work/files" && complete_words numerante-solve -)
for option in --db --json -j --jobs --simplest --all --stats -h --help --version; do
  grep -qx -- "$option" <<<"$all" || { echo "FAIL: '-' does not offer $option: $all"; failures=$((failures + 1)); }
done

[ "$failures" = 0 ] || exit 1
echo "completion: the options and --db's tables are offered"
