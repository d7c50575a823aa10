#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole practice round in tmux, as a player goes through it: the clock
# set in the options, a typed problem, the clock counting down, steps
# taken, one refused with its reason, one taken back, the round ended by
# the step that reaches the target, then the panel with the comparison
# line and the tally; a second round left with ESC, and yes to the
# solution, is analysed as with the clock off.
source "$(dirname "$0")/tmux_harness.sh" numerante "$@"
# A sanitizer build is slow: wait up to 20 s for a screen.
harness_wait_steps=800
printf 'set -g escape-time 0\n' >>"$work/tmux.conf"
session=round
mkdir -p "$work/folder"
start_session "$session" 80 25 "$term" \
    "cd '$work/folder' && '$program' 2>'$work/stderr'; echo status=\$?; exec sleep 600"

expect_line() {  # line, text, what it proves
    wait_for_line "$session" "$1" "$2" ||
        { fail "$3: line $1 is '$(line_of "$session" "$1")'"; screen | sed 's/^/  | /'; }
}

expect "Elige una de las opciones" "the main menu"
keys Right Enter
expect "Reloj       Apagado" "the clock off at the start"
keys r
expect "Elige el tiempo del reloj" "the clock's dialog"
keys 9
expect "Reloj       90 s" "the clock at 90 s"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Left Enter
expect "Lectura de problema" "the source menu"
keys i Enter
expect "Tu operación:" "the round begins"
expect "Reloj: 90 s" "the clock at its start"
expect "ESC: deja la ronda" "the round's key help"
expect "Reloj: 88 s" "the clock counts down"
keys -l "100 + 25"
keys Enter
expect "100 + 25 = 125" "a step taken"
keys -l "125*8"
keys Enter
expect "125 * 8 = 1000" "a second step"
keys -l "1000 / 3"
keys Enter
expect "La división no es exacta" "a refused step's reason"
expect_line 14 "                  Tu operación:  1000 / 3" "the refused step stays for editing"
for _ in 1 2 3 4 5 6 7 8; do keys BSpace; done
# A press of its own, not a repeat of the ones that cleared the line.
sleep 1
keys BSpace
wait_input_read "$session" || fail "the keys were not read"
screen | grep -qF "125 * 8 = 1000" && fail "RETROCESO on an empty line took no step back"
keys -l "125 x 8"
keys Enter
keys -l "5-3"
keys Enter
keys -l "1000:2"
keys Enter
expect "1000 / 2 = 500  ¡ Exacto !" "the step that reaches the target ends the round"
expect "Resultado del análisis" "the analysis after the target"
expect "Tu número: 500, a 0. Igualas al mejor ¡ Exacto ! (tardaste" "the comparison"
expect "Análisis concluido. Rondas: 1, igualadas: 1, tiempo medio:" "the tally"
expect_line 20 "     ║          ¡ Exacto !                          3000 / 6 = 500        ║" \
    "the panel as with the clock off"
keys x
expect "¿Quieres grabar este problema?" "the saving rules unchanged"
keys n
expect "Lectura de problema" "the source menu again"
keys i Enter
expect "Tu operación:" "a second round"
keys Escape
expect "¿Quieres ver la solución?" "ESC asks"
keys s
expect "Análisis concluido" "the analysis after ESC and yes"
screen | grep -qF "Tu número" && fail "a comparison after ESC"
screen | grep -qF "Rondas" && fail "a round counted after ESC"
keys x
expect "¿Quieres grabar este problema?" "the saving question"
keys n
expect "Lectura de problema" "the source menu after the second round"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Escape
expect "¿Quieres terminar el programa?" "the question on leaving"
keys s
expect "status=0" "the program's end"
[ -s "$work/stderr" ] && fail "errors: $(head -c 2000 "$work/stderr")"

harness_finish "practice_round_check: the whole round passed"
