#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Three rounds against the expert rival under the 30 s rules (10, 7 within
# 5, 5 within 10) in tmux at 80x25, as a player plays them: the simplest
# answer typed, two of its steps and a stop, a stop at once. After each
# round the outcome screen shows the rival's number, points and steps as
# numerante-solve --simplest gives them, and both players' points by the
# rules; then Rondas.dbf holds the three rounds, which python3-dbfread
# reads with the values shown, and numerante-solve --stats --json counts
# three rounds and the same points.
source "$(dirname "$0")/tmux_harness.sh" numerante "$@"
harness_wait_steps=800
printf 'set -g escape-time 0\n' >>"$work/tmux.conf"
session=rival
solve=$build/numerante-solve
mkdir -p "$work/folder"
start_session "$session" 80 25 "$term" "cd '$work/folder' && exec '$program' 2>'$work/stderr'"

typed() {  # each key read before the next
    for key in "$@"; do
        keys -l "$key"
        wait_input_read "$session" || fail "the key '$key' was not read"
    done
}
# The value after a label of the outcome screen, its column 40 on.
outcome() { screen | sed -n "s/^                  $1 *//p" | head -1; }
# The points of the 30 s rules for a distance.
points_of() { (($1 == 0)) && echo 10 || { (($1 <= 5)) && echo 7; } || { (($1 <= 10)) && echo 5; } || echo 0; }

expect "Elige una de las opciones" "the main menu"
keys Right Enter
expect "Reglas      Libre" "the options"
keys e Enter Down Down Enter
expect "30 s, 10 exacto, 7 a 5 y 5 a 10" "the 30 s rules"
keys i e
expect "Rival        experto" "the expert rival"
keys n
typed Ana
keys Enter
expect "Nombres      Ana" "the player's name"
keys Escape
# The options box shows the rules while the dialog is open too: the dialog
# must be gone before the next ESC, or the two come as one sequence.
dialog_closed() { ! shows "$session" "Reglas de la ronda:"; }
poll dialog_closed || fail "the rules dialog stays open"
expect "Reglas      30 s" "the options with the rules"
keys Escape
expect "IZQUIERDA, DERECHA: mueve" "the main menu again"
keys Left Enter

total=0
rival_total=0
kept=""
for round in 1 2 3; do
    expect "Lectura de problema" "the source menu, round $round"
    keys g
    expect "¿Cuántos números grandes" "the large numbers' question, round $round"
    keys "$round"
    expect "¿Quieres analizar este problema?" "the question, round $round"
    keys s
    expect "Tu operación:" "round $round"
    numbers=$(line_of "$session" 6 | tr -d '│' | xargs)
    target=$(line_of "$session" 9 | tr -d '│' | xargs)
    simplest=$("$solve" --simplest --json "$target" $numbers)
    read -r best steps < <(python3 -c '
import json, sys
a = json.loads(sys.argv[1])
print(a["best_value"], "|".join(a["operations"]))' "$simplest")
    IFS='|' read -r -a lines <<<"$steps"
    case $round in
        1) take=${#lines[@]} ;;
        2) take=2 ;;
        3) take=0 ;;
    esac
    value=$(echo "$numbers" | tr ' ' '\n' | awk -v t="$target" '
        { d = $1 > t ? $1 - t : t - $1; if (NR == 1 || d < best) { best = d; v = $1 } } END { print v }')
    for ((k = 0; k < take; k++)); do
        step=${lines[k]%% =*}
        typed "$step"
        keys Enter
        expect "${lines[k]}" "round $round, the step $step"
        value=${lines[k]##*= }
    done
    # The player's number is the closest of the numbers and the results.
    value=$(python3 -c '
import json, sys
print(json.loads(sys.argv[1])["check_value"])' "$("$solve" --json --check "$(printf '%s;' "${lines[@]:0:take}" | sed 's/ = [0-9-]*//g')" "$target" $numbers)")
    if ((take < ${#lines[@]})) || [ "$value" != "$target" ]; then
        sleep 1
        keys Enter
    fi
    expect "Análisis concluido" "the analysis, round $round"
    keys Space
    expect "Partida:" "the outcome, round $round"
    distance=$((value > target ? value - target : target - value))
    best_distance=$((best > target ? best - target : target - best))
    mine=$(points_of "$distance")
    theirs=$(points_of "$best_distance")
    total=$((total + mine))
    rival_total=$((rival_total + theirs))
    kept="$kept$target $value $mine $best;"
    [ "$(outcome "Puntos:")" = "$mine" ] || fail "round $round: points '$(outcome "Puntos:")', not $mine"
    exact=$([ "$best_distance" = 0 ] && echo ", exacto" || echo ", a $best_distance")
    [ "$(outcome "Rival:")" = "$best$exact; $theirs puntos" ] ||
        fail "round $round: the rival '$(outcome "Rival:")', not '$best$exact; $theirs puntos'"
    shown=$(screen | sed -n '/Sus operaciones:/,/Partida:/p' | sed 's/Sus operaciones://; /Partida:/d' |
        sed -E 's/  +/|/g; s/^\|//; s/\|$//' | tr '\n' '|' | sed 's/|$//; s/||*/|/g')
    [ "$shown" = "$steps" ] || fail "round $round: the rival's steps '$shown', not those of --simplest '$steps'"
    [ "$(outcome "Partida:")" = "ronda $round de 10, $total puntos; Rival, $rival_total" ] ||
        fail "round $round: the match '$(outcome "Partida:")'"
    keys Space
    expect "¿Quieres grabar este problema?" "the saving question, round $round"
    keys n
done

# The rounds kept, as other programs read them.
table=$work/folder/Rondas.dbf
got=$(/usr/bin/python3 -c '
import sys, dbfread
print("".join("{} {} {} {};".format(r["META"], r["VALOR"], r["PUNTOS"], r["RIVAL"])
              for r in dbfread.DBF(sys.argv[1])))' "$table")
[ "$got" = "$kept" ] || fail "Rondas.dbf holds '$got', not '$kept'"
stats=$("$solve" --stats --json "$table")
read -r rounds points < <(python3 -c '
import json, sys
s = json.loads(sys.argv[1])
print(s["rounds"], s["points"])' "$stats")
[ "$rounds" = 3 ] && [ "$points" = "$total" ] ||
    fail "--stats gives $rounds rounds and $points points, not 3 and $total"
[ -s "$work/stderr" ] && fail "the program wrote to stderr: $(cat "$work/stderr")"
harness_finish "rival match check: 3 rounds against the expert, $total and $rival_total points, kept"
