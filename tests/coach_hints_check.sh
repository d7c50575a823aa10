#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The coach in tmux, as a player meets it: the 45 s rules and difficulty 1
# chosen in Opciones > Reglas, a drawn problem, then F1, "?" and F1 give
# the three hints in order on line 23, each at 2 points; the steps of the
# simplest answer (from numerante-solve --simplest on the problem read off
# the screen) reach the target; the notice and the outcome screen count
# 10 less 6; the kept round is band 1 by numerante-solve --difficulty.
source "$(dirname "$0")/tmux_harness.sh" numerante "$@"
solve=$(cd "$build" && pwd)/numerante-solve
# A sanitizer build is slow: wait up to 20 s for a screen.
harness_wait_steps=800
printf 'set -g escape-time 0\n' >>"$work/tmux.conf"
session=coach
mkdir -p "$work/folder"
start_session "$session" 80 25 "$term" \
    "cd '$work/folder' && '$program' 2>'$work/stderr'; echo status=\$?; exec sleep 600"

help_line() { line_of "$session" 23 | sed 's/ *│.*//'; }
typed() {  # keys one at a time, each read before the next
    for key in "$@"; do
        keys -l "$key"
        wait_input_read "$session" || fail "the key '$key' was not read"
    done
}

expect "Elige una de las opciones" "the main menu"
keys Right Enter
expect "Reglas      Libre" "the options"
keys e
expect "Reglas de la ronda:" "the rules dialog"
expect "Dificultad   cualquiera" "any difficulty at the start"
keys Enter
expect "45 s, 10 exacto y 7 el más cercano" "the rule sets"
keys Down Enter
keys d
expect "Dificultad   1 (fácil)" "difficulty 1"
expect "Sólo con las fichas del concurso" "the difficulty explained"
keys Escape
dialog_closed() { ! shows "$session" "Reglas de la ronda:"; }
poll dialog_closed || fail "the rules dialog stays open"
expect "Reglas      45 s" "the rules chosen"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "back on the main menu"
keys Left Enter
expect "Lectura de problema" "the source menu"
keys g
expect "¿Cuántos números grandes quieres" "the large ones' question"
keys 2
expect "¿Quieres analizar este problema?" "the question"
keys s
expect "Tu operación:" "the round"
expect "F1 o ?: pista" "the hint keys on the help line"

# The problem as shown: the target, then the six numbers.
numbers=$(line_of "$session" 6 | tr -c '0-9\n' ' ')
target=$(line_of "$session" 9 | tr -c '0-9\n' ' ')
problem=$(echo $target $numbers)
[ "$(echo "$problem" | wc -w)" = 7 ] || fail "the problem on screen: '$problem'"
answer=$("$solve" --simplest $problem)
mapfile -t steps < <(echo "$answer" | sed -n 's/^  \([0-9].*\) = .*/\1/p')
first=$(echo "$answer" | sed -n 's/^  \([0-9].*= .*\)/\1/p' | head -1)
last_made=$(echo "$answer" | sed -n 's/^  [0-9].* = //p' | tail -2 | head -1)
echo "$answer" | grep -qF "¡ Exacto !" || fail "a problem of band 1 without an exact answer: $problem"

keys F1
wait_for "$session" "Pista 1 de 3" || fail "no first hint: $(help_line)"
[ "$(help_line)" = "Pista 1 de 3, -2 puntos: Hay solución exacta" ] || fail "hint 1: $(help_line)"
typed "?"
wait_for "$session" "Pista 2 de 3" || fail "no second hint: $(help_line)"
case ${#steps[@]} in
    1) [ "$(help_line)" = "Pista 2 de 3, -2 puntos: Basta una operación" ] || fail "hint 2: $(help_line)" ;;
    *) help_line | grep -qE "^Pista 2 de 3, -2 puntos: Pasa por [0-9]+$" || fail "hint 2: $(help_line)"
       # The number passed through is a result of the simplest answer.
       through=$(help_line | sed 's/.*Pasa por //')
       echo "$answer" | grep -qE "= $through\$" || fail "hint 2 passes through $through, not in: $answer" ;;
esac
line_of "$session" 14 | grep -qF "?" && fail "the ? reached the step"
keys F1
wait_for "$session" "Pista 3 de 3" || fail "no third hint: $(help_line)"
[ "$(help_line)" = "Pista 3 de 3, -2 puntos: Primer paso: $first" ] || fail "hint 3: $(help_line) (not $first)"
keys F1
wait_input_read "$session" || fail "the fourth F1 was not read"
[ "$(help_line)" = "Pista 3 de 3, -2 puntos: Primer paso: $first" ] || fail "a fourth hint: $(help_line)"

for s in "${steps[@]}"; do
    typed "$s"
    keys Enter
    wait_input_read "$session" || fail "the step $s was not read"
done
expect "Resultado del análisis" "the analysis after the target"
expect "Análisis concluido. Ronda 1 de 10, puntos en la partida: 4" "10 less 3 hints"
keys x
expect "Pistas:              3 (-6 puntos)" "the hints on the outcome screen"
expect "Puntos:              4" "the round's points"
keys x
expect "¿Quieres grabar este problema?" "the saving question"
keys n
expect "Lectura de problema" "the source menu at the end"
[ -s "$work/stderr" ] && fail "errors: $(head -c 2000 "$work/stderr")"

# The round kept: its hints and its band.
stats=$("$solve" --stats --json "$work/folder/Rondas.dbf")
echo "$stats" | grep -qF '"by_band":[{"band":"1","rounds":1' || fail "the kept round's band: $stats"
band=$("$solve" --difficulty --json $problem | sed -n 's/.*"difficulty":\([0-9]\).*/\1/p')
[ "$band" = 1 ] || fail "the problem's band is $band"

harness_finish "coach_hints_check: three hints in order, 2 points each, a band-1 drill kept"
