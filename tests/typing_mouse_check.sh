#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in tmux at 80x25 as a quick hand uses it: digits typed into
# the entry form (taken, refused, an extended target), the wheel over
# another field, a click on the bar while the form is open, a click on the
# notice and on the answers of the questions, on the bar while a page of
# the explanations is read, and a burst of keys typed ahead that must
# answer no question.
source "$(dirname "$0")/tmux_harness.sh" numerante "$@"
harness_wait_steps=800
printf 'set -g escape-time 0\n' >>"$work/tmux.conf"

folder="$work/run"
mkdir -p "$folder"
cat >"$work/run.sh" <<'SCRIPT'
cd "$1"
"$2" 2>"$1/stderr"
echo "status=$?"
echo DONE-MARK
exec sleep 600
SCRIPT
start_session hand 80 25 "$term" "bash '$work/run.sh' '$folder' '$program'"

screen() { screen_of hand; }
keys() { tmx send-keys -t hand "$@"; }
expect() {  # text, what it proves
    wait_for hand "$1" || { fail "$2: no '$1' on screen"; screen | sed 's/^/  | /'; }
}
click() {  # column, line: a press and a release as xterm's SGR reports
    keys -l "${esc}[<0;$1;$2M${esc}[<0;$1;$2m"
}
wheel_up() {  # column, line
    keys -l "${esc}[<64;$1;$2M"
}
field_value() {  # field 1-6: the value in its cell on line 6
    screen | sed -n 6p | awk -F'│' -v field="$1" '{ gsub(/ /, "", $(field + 1)); print $(field + 1) }'
}
target_value() { screen | sed -n 9p | tr -dc '0-9'; }
field_is() { [ "$(field_value "$1")" = "$2" ]; }
target_is() { [ "$(target_value)" = "$1" ]; }
red_cell() {  # the text of the red cell on the line
    tmx capture-pane -e -p -t hand -S "$(($1 - 1))" -E "$(($1 - 1))" |
        sed -n 's/.*\x1b\[41m\([^\x1b]*\).*/\1/p' | tr -d ' '
}

expect "Elige una de las opciones" "the main menu"
keys Enter
expect "Lectura de problema" "the source menu"
keys i
expect "TAB: siguiente. MAY-TAB: anterior. ESC: anula." "the form's own help"

# Digits: 75 into the first number, TAB on; in the second the 2 of 12 is
# refused at once (no number of the quiz begins so), the 0 refused by TAB.
keys 7 5 Tab
poll field_is 1 75 || fail "typed 75: '$(field_value 1)'"
keys 1 2
poll field_is 2 1 || fail "the 2 of 12 refused: '$(field_value 2)'"
keys BSpace 0
poll field_is 2 0 || fail "the digits typed show: '$(field_value 2)'"
keys Tab
poll field_is 2 3 || fail "0 refused: the second number is '$(field_value 2)', not 3"
[ "$(red_cell 6)" = 3 ] || fail "the red cell left the refused field: '$(red_cell 6)'"
# The target: MAY-TAB twice from the second number, then 358.
keys BTab BTab 3 5 8
poll target_is 358 || fail "typed target: '$(target_value)'"
# The wheel over the fourth number moves the red cell there and steps it.
wheel_up 44 6
poll field_is 4 9 || fail "the wheel over the fourth number: '$(field_value 4)'"
[ "$(red_cell 6)" = 9 ] || fail "the red cell is not on the fourth number: '$(red_cell 6)'"
[ "$(target_value)" = 358 ] || fail "the target changed to '$(target_value)'"

# A click on Opciones leaves the form and opens the options.
click 72 3
expect "Apagado" "a click on the bar opens the options over the form"
screen | sed -n 6p | grep -qF "75" && fail "the form is still on screen"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"

# An extended target typed whole, analysed; a click on the notice.
keys Left Enter
expect "Lectura de problema" "the source menu"
keys e BTab 3 5 8 0 1
poll target_is 35801 || fail "typed extended target: '$(target_value)'"
keys Enter
expect "Análisis concluido" "the extended problem analysed"
[ "$(target_value)" = 35801 ] || fail "the analysed target is '$(target_value)'"
click 10 24
expect "Elige una de las opciones" "a click on the notice continues it"

# A burst: the form and the analysis take their keys; the three ENTERs
# left wait at the notice and are dropped there.
keys i Enter Enter Enter Enter
expect "Análisis concluido" "the analysis of the burst"
wait_input_read hand || fail "the burst was not read"
sleep 0.3
screen | grep -qF "Análisis concluido" || fail "the burst went past the result"
[ -e "$folder/Numera.dbf" ] && fail "the burst saved a problem"

# Clicks on the answers: "Sí" saves, "No" refuses to create the file.
keys x
expect "¿Quieres grabar este problema?" "the saving question"
click 12 24
expect "no existe. ¿Lo creo?" "a click on Sí answers yes"
click 24 24
expect "Elige una de las opciones" "a click on No answers no"
[ -e "$folder/Numera.dbf" ] && fail "Numera.dbf created after No"

# A click on Analiza while a page of the explanations is read.
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Left Enter
expect "Problema" "the explanations menu"
keys p
expect "Pulsa una tecla para continuar" "a page of the explanations"
click 50 3
expect "Lectura de problema" "a click on the bar leaves the page for the source menu"

keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Escape
expect "¿Quieres terminar el programa?" "the question on leaving"
click 11 24
expect "DONE-MARK" "a click on Sí ends the program"
screen | grep -qF "status=0" || fail "exit status: $(screen | grep status=)"
[ -s "$folder/stderr" ] && fail "errors: $(head -c 2000 "$folder/stderr")"
harness_finish "typing_mouse_check: all passed"
