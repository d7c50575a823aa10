#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice round at 45 s in tmux, where a real keyboard's bursts,
# repeats, resizes and stops happen: two ENTERs in one burst at the
# question start the round and end nothing; ten fast RETROCESO on a line
# with text undo no step, one more a second later undoes one; the step
# that reaches the target ends the round before the clock; ESC and "n"
# go back to the source menu with no panel; the clock's cells are light
# red in its last 10 s; 3 s at 70x20 and 3 s stopped by SIGTSTP cost no
# second of the clock.
source "$(dirname "$0")/tmux_harness.sh" numerante "$@"
# A sanitizer build is slow: wait up to 20 s for a screen.
harness_wait_steps=800
printf 'set -g escape-time 0\n' >>"$work/tmux.conf"
session=quiz
mkdir -p "$work/folder"
# From an interactive shell with job control, so that a stop comes back.
start_session "$session" 80 25 "$term" "bash --norc --noprofile -i"
tmx send-keys -t "$session" "PS1='shell\$ '; cd '$work/folder'; sh -c 'echo \$\$ >$work/pid; exec $program 2>$work/stderr'" Enter

# The seconds the clock shows.
clock() { line_of "$session" 12 | sed -n 's/.*Reloj: *\([0-9]*\) s.*/\1/p'; }
# Keys one at a time, as typed: each read before the next is sent.
typed() {
    for key in "$@"; do
        keys -l "$key"
        wait_input_read "$session" || fail "the key '$key' was not read"
    done
}
step() {  # a step, then ENTER, then what must show
    typed "$1"
    keys Enter
    expect "$2" "the step $1"
}

expect "Elige una de las opciones" "the main menu"
keys Right Enter
expect "Reloj       Apagado" "the options"
keys r 4
expect "Reloj       45 s" "the clock at 45 s"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Left Enter
expect "Lectura de problema" "the source menu"

# --- A generated problem: two ENTERs in one burst at the question.
keys g
expect "¿Quieres analizar este problema?" "the question over empty boxes"
[ "$(line_of "$session" 6)" = "                  │      │      │      │      │      │      │" ] ||
    fail "the numbers show before the clock: $(line_of "$session" 6)"
keys -l $'\r\r'
expect "Tu operación:" "the round started"
sleep 1.5
screen | grep -qF "Resultado del análisis" && fail "the second ENTER ended the round"
[ "$(clock)" -le 44 ] && [ "$(clock)" -ge 40 ] || fail "the clock is not running: '$(clock)'"
line_of "$session" 6 | grep -qE '[0-9]' || fail "no numbers with the clock"

# --- 3 s at 70x20 cost no second of the clock.
before=$(clock)
tmx resize-window -t "$session" -x 70 -y 20
expect "Agranda la ventana" "the notice of a window too small"
sleep 3
tmx resize-window -t "$session" -x 80 -y 25
expect "Tu operación:" "the round back at 80x25"
after=$(clock)
[ $((before - after)) -le 1 ] || fail "3 s too small cost $((before - after)) s of the clock"

# --- 3 s stopped by SIGTSTP cost none either.
before=$(clock)
kill -TSTP "$(cat "$work/pid")"
wait_for "$session" "Stopped" || fail "the shell saw no stop"
sleep 3
keys "fg" Enter
expect "Tu operación:" "the round back after fg"
after=$(clock)
[ $((before - after)) -le 1 ] || fail "3 s stopped cost $((before - after)) s of the clock"

# --- ESC, then no: the source menu, no panel.
keys Escape
expect "¿Quieres ver la solución?" "ESC asks"
keys n
expect "Lectura de problema" "the source menu after no"
screen | grep -qF "Resultado del análisis" && fail "a panel after ESC and no"
screen | grep -qF "Análisis concluido" && fail "a notice after ESC and no"

# --- A typed problem: a held RETROCESO, then one press a second later.
keys i Enter
expect "Tu operación:" "the round of 500 from 1 3 5 8 25 100"
step "100+25" "100 + 25 = 125"
step "125*8" "125 * 8 = 1000"
step "5-3" "5 - 3 = 2"
typed "1000/2x"
# Ten repeats in one burst, as a held key sends them.
keys BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace
wait_input_read "$session" || fail "the repeats were not read"
sleep 0.3
line_of "$session" 14 | grep -qF "1000" && fail "the line was not cleared: $(line_of "$session" 14)"
screen | grep -qF "5 - 3 = 2" || fail "a held RETROCESO undid a step"
screen | grep -qF "125 * 8 = 1000" || fail "a held RETROCESO undid two steps"
sleep 1
keys BSpace
wait_input_read "$session" || fail "RETROCESO was not read"
sleep 0.3
screen | grep -qF "5 - 3 = 2" && fail "one RETROCESO a second later undid nothing"
screen | grep -qF "125 * 8 = 1000" || fail "one RETROCESO undid more than one step"

# --- The step that reaches the target ends the round before the clock.
step "5-3" "5 - 3 = 2"
typed "1000/2"
keys Enter
expect "1000 / 2 = 500  ¡ Exacto !" "the step that reaches the target"
expect "Resultado del análisis" "the analysis after the target"
taken=$(screen | sed -n 's/.*(tardaste \([0-9]*\) s).*/\1/p')
[ -n "$taken" ] && [ "$taken" -lt 45 ] || fail "the round took '$taken' s: the clock ended it"
keys x
expect "¿Quieres grabar este problema?" "the saving question"
keys n
expect "Lectura de problema" "the source menu"

# --- The clock's cells are light red in its last 10 s.
keys i Enter
expect "Tu operación:" "a round to run out"
red() { tmx capture-pane -e -p -t "$session" | sed -n 12p | grep -qE "${esc}\[(91|1;31|31;1)m[^${esc}]*Reloj"; }
# The clock runs out in 45 s.
harness_wait_steps=2400
poll red || fail "the clock is not light red in its last 10 s: $(tmx capture-pane -e -p -t "$session" | sed -n 12p | cat -v)"
[ "$(clock)" -le 10 ] || fail "light red at $(clock) s"
expect "Resultado del análisis" "the analysis when the time ran out"
keys x
expect "¿Quieres grabar este problema?" "the saving question"
keys n
expect "Lectura de problema" "the source menu at the end"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Escape
expect "¿Quieres terminar el programa?" "the question on leaving"
keys s
expect "shell\$" "the program's end"
[ -s "$work/stderr" ] && fail "errors: $(head -c 2000 "$work/stderr")"

harness_finish "quiz_round_check: the round at 45 s held against bursts, repeats, resizes and stops"
