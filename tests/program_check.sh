#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole program in tmux, as a user drives it, each scenario in a fresh
# folder: start and quit; a typed problem analysed, saved into a new
# Numera.dbf and read back through the browser; a generated extended
# problem; the options; the mouse; a table held by another program; a
# window smaller than 80x25. In the sanitizer
# build the same runs prove the program ends without an error or a leak.
source "$(dirname "$0")/tmux_harness.sh" numerante "$@"
# A sanitizer build is slow: wait up to 20 s for a screen.
harness_wait_steps=800
fail() {
    echo "FAIL [$scenario]: $*"
    failures=$((failures + 1))
}

# The program runs in its own folder inside a shell script that notes the
# terminal modes before and after and stays alive so the pane can be read.
cat >"$work/run.sh" <<'SCRIPT'
folder=$1
cd "$folder"
stty -g >"$folder/stty.before"
echo SHELL-MARK
"$PROGRAM" 2>"$folder/stderr"
echo "status=$?"
stty -g >"$folder/stty.after"
echo DONE-MARK
exec sleep 600
SCRIPT
printf 'set -g escape-time 0\n' >>"$work/tmux.conf"

start() {  # scenario name, columns, lines
    scenario=$1
    folder="$work/$1"
    mkdir -p "$folder"
    start_session "$1" "$2" "$3" "$term" "PROGRAM='$program' bash '$work/run.sh' '$folder'"
}

screen() { screen_of "$scenario"; }
keys() { tmx send-keys -t "$scenario" "$@"; }
expect() {  # text, what it proves
    wait_for "$scenario" "$1" || { fail "$2: no '$1' on screen"; screen | sed 's/^/  | /'; }
}

# Leaves the program from its main menu and checks how it ended.
quit_and_check() {
    keys Escape
    expect "¿Quieres terminar el programa?" "the question on leaving"
    keys s
    expect "DONE-MARK" "the end of the program"
    screen | grep -qF "status=0" || fail "exit status: $(screen | grep status=)"
    screen | grep -qF "SHELL-MARK" || fail "the shell's screen did not come back"
    cmp -s "$folder/stty.before" "$folder/stty.after" || fail "terminal modes not restored"
    [ -s "$folder/stderr" ] && fail "errors: $(head -c 2000 "$folder/stderr")"
    [ "$(tmx display -p -t "$scenario" '#{mouse_any_flag}')" = 0 ] || fail "mouse reports left on"
    return 0
}

# --- As a command: no terminal is touched for these.
scenario=command_line
out=$("$program" --version) || fail "--version failed"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(head -1 <<<"$out")" = "numerante $version" ] || fail "--version printed '$out'"
grep -qF "Licencia GPLv3 o posterior" <<<"$out" || fail "--version names no licence: '$out'"
"$program" --help | grep -qF "Uso: numerante" || fail "--help prints no usage"
# The help or version that cannot be written is an error, in the words
# numerante-solve uses.
for option in --help -h --version; do
    status=0
    "$program" $option >/dev/full 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$option into a full disk gives status $status, not 1"
    [ "$(cat "$work/err")" = "numerante: no se puede escribir en la salida estándar: no queda espacio en el disco" ] ||
        fail "$option into a full disk says '$(cat "$work/err")'"
    status=0
    "$program" $option >&- 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$option into a closed output gives status $status, not 1"
    [ "$(cat "$work/err")" = "numerante: no se puede escribir en la salida estándar: la salida está cerrada" ] ||
        fail "$option into a closed output says '$(cat "$work/err")'"
done
status=0
"$program" --frobnicate >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "an unknown argument gives status $status, not 2"
[ -s "$work/out" ] && fail "an unknown argument wrote to standard output"
grep -qF -- "--frobnicate" "$work/err" || fail "the usage message does not name the argument"
# The argument named is the one not recognised, wherever it stands, in the
# words numerante-solve uses.
for args in "--help extra:argumento no reconocido: «extra»" \
    "--version --bogus:opción desconocida: «--bogus»" "odd --help:argumento no reconocido: «odd»" \
    "-hx:opción desconocida: «-x»" "--help=1:--help no lleva valor" \
    "-- --help:argumento no reconocido: «--help»"; do
    status=0
    # shellcheck disable=SC2086 # the words are the arguments
    "$program" ${args%%:*} >"$work/out" 2>"$work/err" || status=$?
    [ "$status" = 2 ] || fail "'${args%%:*}' gives status $status, not 2"
    [ -s "$work/out" ] && fail "'${args%%:*}' wrote to standard output"
    [ "$(cat "$work/err")" = "numerante: ${args#*:}
Prueba «numerante --help»." ] || fail "'${args%%:*}' says '$(cat "$work/err")'"
done
status=0
"$program" </dev/null >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "without a terminal the status is $status, not 1"
grep -qF "hace falta un terminal" "$work/err" || fail "without a terminal: '$(cat "$work/err")'"

[ "$(cat "$work/err")" = "numerante: hace falta un terminal: la entrada y la salida estándar deben ser un terminal." ] ||
  fail "without a terminal: '$(cat "$work/err")'"

# --- On a terminal whose TERM is of no use (unset, with no terminfo entry,
# without cursor addressing): status 1, the terminal untouched, and a
# message that names the value, the cause and a remedy.
for case in ":TERM no está definida" \
  "numerante-sin-descripcion:no hay descripción del terminal «numerante-sin-descripcion»" \
  "dumb:el terminal «dumb» no puede situar el cursor"; do
  value=${case%%:*}
  scenario="term_${value:-unset}"
  folder="$work/$scenario"
  mkdir -p "$folder"
  start_session "$scenario" 80 25 "$value" "PROGRAM='$program' bash '$work/run.sh' '$folder'"
  expect "DONE-MARK" "the end of the program"
  screen | grep -qF "status=1" || fail "exit status: $(screen | grep status=)"
  [ "$(cat "$folder/stderr")" = "numerante: hace falta un terminal: ${case#*:}; prueba TERM=xterm-256color." ] ||
    fail "the message: '$(cat "$folder/stderr")'"
  cmp -s "$folder/stty.before" "$folder/stty.after" || fail "terminal modes changed"
done

# --- Start and quit.
start start_and_quit 80 25
expect "Elige una de las opciones" "the main menu"
expect "Numerante   [ v $version ]" "the title line"
keys Escape
expect "¿Quieres terminar el programa?" "ESC asks first"
keys n
expect "Elige una de las opciones" "no keeps the program running"
quit_and_check

# From the main menu, the typed problem the form offers, analysed.
analyse_the_typed_problem() {
  expect "Elige una de las opciones" "the main menu"
  keys Enter
  expect "Introducción de problema extendido" "the source menu"
  keys i
  expect "ARRIBA: aumenta." "the entry form's help"
  keys Enter
  expect "Análisis concluido" "the end of the analysis"
}

# --- A typed problem: analysed, saved after the questions, read back.
start typed_saved_read 80 25
analyse_the_typed_problem
expect "Número obtenido: 500" "the result"
expect "¡ Exacto !" "the exact mark"
expect "100 + 25 = 125" "the first operation"
keys x
expect "¿Quieres grabar este problema?" "the saving question"
keys s
expect "no existe. ¿Lo creo?" "the question to create the file"
[ -e "$folder/Numera.dbf" ] && fail "Numera.dbf exists before the answer"
keys s
expect "Lectura de problema" "the source menu after saving"
size=$(stat -c %s "$folder/Numera.dbf" 2>/dev/null || echo none)
[ "$size" = 279 ] || fail "Numera.dbf has $size bytes, not 279"
keys l
expect "Estado de la base de problemas" "the browser"
expect "Total de problemas: 1" "the record count"
keys Enter
expect "Análisis concluido" "the stored problem analysed"
expect "Número obtenido: 500" "the stored problem's result"
keys x
expect "Lectura de problema" "no saving question for a stored problem"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
quit_and_check
size=$(stat -c %s "$folder/Numera.dbf")
[ "$size" = 279 ] || fail "the stored problem was saved again ($size bytes)"

# --- A generated extended problem.
start extended 80 25
expect "Elige una de las opciones" "the main menu"
keys Enter
expect "Lectura de problema" "the source menu"
keys x
expect "¿Quieres analizar este problema?" "the question before analysing"
target=$(screen | sed -n '9p' | tr -dc '0-9')
[ "${target:-0}" -ge 1000 ] && [ "$target" -le 99999 ] || fail "extended target '$target'"
keys s
expect "Análisis concluido" "the end of the analysis"
expect "Número obtenido:" "the result"
keys x
expect "Lectura de problema" "no saving question for an extended problem"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
quit_and_check
[ -e "$folder/Numera.dbf" ] && fail "an extended problem was saved"

# --- The options.
start options 80 25
expect "Elige una de las opciones" "the main menu"
keys Right Enter
expect "Apagado" "the sound off at the start"
expect "Manual" "the manual saving mode at the start"
keys s
expect "Encendido" "the sound on"
keys g
expect "Elige el modo de grabación" "the saving-mode dialog"
keys n
expect "Nunca" "the new saving mode"
keys f
expect "Elige el nuevo fichero de problemas:" "the file name dialog"
expect "Numera.dbf" "the current name in the editor"
keys F5 o t r o . d b f Enter
expect "Fichero  " "the options menu after the dialog"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Left Enter
expect "Lectura de problema" "the source menu"
keys i Enter
expect "Análisis concluido" "the analysis"
keys x
expect "Lectura de problema" "never mode asks nothing"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
quit_and_check
ls "$folder" | grep -q '\.dbf$' && fail "a problem was saved in never mode"

# --- The mouse, by xterm's SGR reports written into the pane's input (tmux
# cannot click itself): clicks on items of the bar and of a menu, on a cell
# of the entry form, the wheel there, and a click during a question.
click() {  # column, line
    keys -l "${esc}[<0;$1;$2M${esc}[<0;$1;$2m"
}
wheel() {  # up or down, column, line
    keys -l "${esc}[<$([ "$1" = up ] && echo 64 || echo 65);$2;$3M"
}
field_value() {  # field 1-6: the value in its cell on line 6
    screen | sed -n 6p | awk -F'│' -v field="$1" '{ gsub(/ /, "", $(field + 1)); print $(field + 1) }'
}
start mouse 80 25
expect "Elige una de las opciones" "the main menu"
[ "$(tmx display -p -t mouse '#{mouse_any_flag} #{mouse_sgr_flag}')" = "1 1" ] ||
    fail "mouse reports not on"
click 72 3
expect "Apagado" "a click on Opciones opens the options"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
click 48 3
expect "Lectura de problema" "a click on Analiza opens the source menu"
click 30 6
expect "ARRIBA: aumenta." "a click on the first item opens the entry form"
click 36 6
wheel up 1 1
wheel up 50 20
field_is() { [ "$(field_value "$1")" = "$2" ]; }  # field, value
poll field_is 3 7 || fail "the third number after a click and two wheel steps: '$(field_value 3)'"
[ "$(field_value 1)" = 1 ] || fail "the first number changed: '$(field_value 1)'"
tmx capture-pane -e -p -t mouse -S 5 -E 5 | grep -qF "${esc}[41m" || fail "no red cell"
keys Escape
expect "Lectura de problema" "ESC leaves the form"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Escape
expect "¿Quieres terminar el programa?" "the question"
click 3 3
click 30 23
wait_input_read "$scenario" || fail "the clicks were not read"
screen | grep -qF "¿Quieres terminar el programa?" || fail "a click ended the question"
keys n
expect "Elige una de las opciones" "no keeps the program running"
quit_and_check

# --- A table held by another program: the screen lives through the wait,
# which ends in a question, and a yes tries again.
start table_in_use 80 25
"$build/dbf_save_program" "$folder/Numera.dbf" 101 || fail "no table to start from"
/usr/bin/python3 -c '
import fcntl, sys, time
table = open(sys.argv[1], "r+b")
fcntl.lockf(table, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(600)' "$folder/Numera.dbf" "$folder/locked" &
holder=$!
for _ in $(seq 200); do [ -e "$folder/locked" ] && break; sleep 0.05; done
analyse_the_typed_problem
keys x
expect "¿Quieres grabar este problema?" "the saving question"
keys s
expect "Grabando problema" "the wait for the other program"
tmx resize-window -t "$scenario" -x 70 -y 20
expect "Agranda la ventana" "the notice while the save waits"
tmx resize-window -t "$scenario" -x 80 -y 25
expect "Grabando problema" "the screen again while the save waits"
expect "en uso por otro programa" "the question after the wait"
kill "$holder"
wait "$holder" 2>/dev/null || true
keys s
expect "Lectura de problema" "the source menu after saving"
size=$(stat -c %s "$folder/Numera.dbf")
[ "$size" = 301 ] || fail "Numera.dbf has $size bytes after the second try, not 301"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
quit_and_check

# --- A window smaller than 80x24, then enlarged.
start small 70 20
expect "Agranda la ventana" "the notice in a small window"
tmx resize-window -t small -x 80 -y 25
expect "Elige una de las opciones" "the main menu after enlarging"
quit_and_check

# --- A window smaller than 80x24, left from its notice: ESC asks, "n"
# takes the question back, ESC and "s" end the program as its own exit.
start small_left 60 15
expect "ESC: salir." "how to leave, on the notice"
keys q Escape
expect "¿Quieres terminar el programa? (S/N)" "the question inside the notice"
keys n
expect "ESC: salir." "the notice again after a no"
screen | grep -qF "DONE-MARK" && fail "a no ended the program"
quit_and_check

# --- 80x24, the usual size of a terminal window: the title line left out,
# the menu bar at the top, a problem played as at 80x25.
start lines_24 80 24
expect "Elige una de las opciones" "the main menu at 80x24"
[ "$(line_of "$scenario" 2)" = "│  Salida               Explica               Analiza               Opciones   │" ] ||
  fail "the menu bar is not on line 2: $(screen | head -3)"
screen | grep -qF "Numerante   [ v" && fail "the title line is shown at 80x24"
# The mouse on the bar one line higher: Analiza.
keys -l "${esc}[<0;52;2M${esc}[<0;52;2m"
expect "Introducción de problema extendido" "a click on Analiza at 80x24"
keys Enter
expect "ENTER: analiza" "the entry form at 80x24"
keys Enter
expect "Análisis concluido" "the analysis at 80x24"
[ "$(line_of "$scenario" 23)" = "Pulsa una tecla para continuar:" ] ||
  fail "the help line is not the last but one: $(screen | tail -3)"
keys x
expect "¿Quieres grabar este problema?" "the saving question at 80x24"
keys n
expect "Lectura de problema" "the source menu after the analysis"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
quit_and_check

# --- Terminals without an alternate screen: the last screen is cleared on
# the way out, not left above the shell's prompt.
for plain_term in linux vt100; do
    scenario=plain_$plain_term
    folder="$work/$scenario"
    mkdir -p "$folder"
    start_session "$scenario" 80 25 "$plain_term" "PROGRAM='$program' bash '$work/run.sh' '$folder'"
    expect "Elige una de las opciones" "the main menu"
    keys Escape
    expect "¿Quieres terminar el programa?" "the question on leaving"
    keys s
    expect "DONE-MARK" "the end of the program"
    screen | grep -qF "status=0" || fail "exit status: $(screen | grep status=)"
    screen | grep -qF "terminar el programa" && fail "the last screen stayed above the prompt"
    [ "$(screen | grep -c .)" = 2 ] || { fail "more than the status left"; screen | sed 's/^/  | /'; }
done

harness_finish "program_check: all scenarios passed"
