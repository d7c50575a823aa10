#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The problem screens on the real terminal, in tmux at 80x25: the entry
# form opens on the remembered problem, arrows and TAB change it, ENTER
# analyses it and the result panel shows the time, the extent, the number
# obtained, "¡ Exacto !" and the operations; ESC on the next form ends the
# program. Needs tmux; runs its own server on a private socket.
source "$(dirname "$0")/tmux_harness.sh" problem_screens_program "$@"
shopt -s extglob

cat >"$work/run.sh" <<'INNER'
"$@"
echo "status=$?"
echo DONE-MARK
exec sleep 600
INNER

start_program() {  # name, program arguments
    local name=$1
    shift
    start_session "$name" 80 25 "$term" "bash '$work/run.sh' '$program' $*"
}
# The line with its background escapes only, so that a cell reads as one run.
backgrounds_of_line() { tmx capture-pane -e -p -t "$1" | sed -n "${2}p" | sed 's/\x1b\[3[0-9]m//g'; }


numbers_line() {  # the six cells of line 6 as the terminal shows them
    printf '                  │%s│%s│%s│%s│%s│%s│' "$@"
}

# --- The normal form opens on 500 with 1, 3, 5, 8, 25, 100, on field 1.
start_program normal
wait_for_line normal 6 "$(numbers_line '   1  ' '   3  ' '   5  ' '   8  ' '  25  ' '  100 ')" || {
    screen_of normal
    fail "the form did not open on the remembered problem"
    exit 1
}
[ "$(line_of normal 9)" = "                                   │  500  │" ] ||
    fail "target box: '$(line_of normal 9)'"
[ "$(line_of normal 23)" = "ARRIBA: aumenta. ABAJO: disminuye. DERECHA, IZQUIERDA: rápido. ENTER: analiza." ] ||
    fail "help line 23: '$(line_of normal 23)'"
[ "$(line_of normal 24)" = "INICIO: mínimo. FIN: máximo. TAB: siguiente. MAY-TAB: anterior. ESC: anula." ] ||
    fail "help line 24: '$(line_of normal 24)'"
backgrounds_of_line normal 6 | grep -qF "${esc}[41m   1  " || fail "field 1 is not red: $(backgrounds_of_line normal 6 | cat -v)"

# --- Arrows and TAB: field 1 up to 2, field 2 fast up to 5, then MAY-TAB
# twice to the target, fast down to 490, and the sixth number down to 75.
tmx send-keys -t normal Up Tab Right
wait_for_line normal 6 "$(numbers_line '   2  ' '   5  ' '   5  ' '   8  ' '  25  ' '  100 ')" ||
    fail "after Up Tab Right: '$(line_of normal 6)'"
tmx send-keys -t normal BTab BTab Left
wait_for_line normal 9 "                                   │  490  │" ||
    fail "target after BTab BTab Left: '$(line_of normal 9)'"
backgrounds_of_line normal 9 | grep -qF "${esc}[41m  490  " || fail "the target is not red"
backgrounds_of_line normal 6 | grep -qF "${esc}[41m" && fail "a number is still red"
tmx send-keys -t normal BTab Down
wait_for_line normal 6 "$(numbers_line '   2  ' '   5  ' '   5  ' '   8  ' '  25  ' '  75  ')" ||
    fail "after BTab Down: '$(line_of normal 6)'"

# --- ENTER analyses 490 with 2, 5, 5, 8, 25, 75 and shows the panel.
tmx send-keys -t normal Enter
wait_for normal "Resultado del análisis" || {
    screen_of normal
    fail "no result panel"
}
[[ "$(line_of normal 11)" == "     ╔═"*"═╗" ]] || fail "frame top: '$(line_of normal 11)'"
[[ "$(line_of normal 22)" == "     ╚═"*"═╝" ]] || fail "frame bottom: '$(line_of normal 22)'"
blanks() { printf "%${1}s" ""; }
[ "$(line_of normal 12)" = "     ║$(blanks 23)Resultado del análisis$(blanks 23)║" ] ||
    fail "heading: '$(line_of normal 12)'"
[[ "$(line_of normal 14)" =~ ^"     ║    Tiempo empleado: "[0-9]+\.[0-9]" segundos "+"Operaciones:" ]] ||
    fail "time: '$(line_of normal 14)'"
[[ "$(line_of normal 16)" =~ ^"     ║    Extensión: "[0-9]+" / "[0-9]+" " ]] || fail "extent: '$(line_of normal 16)'"
[[ "$(line_of normal 18)" == "     ║    Número obtenido: 490 "* ]] || fail "number: '$(line_of normal 18)'"
[[ "$(line_of normal 20)" == "     ║          ¡ Exacto ! "* ]] || fail "exact mark: '$(line_of normal 20)'"
# The operations, one a line from line 16 at column 53; the last gives 490.
operations=0
last=""
for line in 16 17 18 19 20; do
    text=$(line_of normal "$line")
    text=${text:52:22}
    text=${text%%+( )}
    [ -z "$text" ] && break
    [[ "$text" =~ ^[0-9]+" "[-+*/]" "[0-9]+" = "[0-9]+$ ]] || fail "operation line $line: '$text'"
    operations=$((operations + 1))
    last=$text
done
[ "$operations" -ge 1 ] || fail "no operation line"
[[ "$last" == *" = 490" ]] || fail "the last operation does not give 490: '$last'"
[ "$(line_of normal 13)" = "     ║$(blanks 68)║" ] ||
    fail "the progress line is left: '$(line_of normal 13)'"
[ "$(line_of normal 23)" = "Análisis concluido" ] || fail "help line 23: '$(line_of normal 23)'"

# --- A key goes back to the form, which remembers the accepted problem;
# ESC there ends the program.
tmx send-keys -t normal Space
wait_for_line normal 6 "$(numbers_line '   2  ' '   5  ' '   5  ' '   8  ' '  25  ' '  75  ')" ||
    fail "the next form does not open on the accepted problem: '$(line_of normal 6)'"
tmx send-keys -t normal Escape
wait_for normal DONE-MARK || fail "the program did not end on ESC"
screen_of normal | grep -qF "status=0" || fail "status is not 0"

# --- The extended form: the target fast up from 50000 and analysed.
start_program extended ampliado
wait_for_line extended 9 "                                   │ 50000 │" ||
    fail "extended form: '$(line_of extended 9)'"
tmx send-keys -t extended BTab Right Right Enter
wait_for extended "Resultado del análisis" || fail "extended: no result panel"
[[ "$(line_of extended 18)" =~ ^"     ║    Número obtenido: "[0-9]+" " ]] ||
    fail "extended number: '$(line_of extended 18)'"
[ "$(line_of extended 9)" = "                                   │ 50200 │" ] ||
    fail "extended target under the panel: '$(line_of extended 9)'"
tmx send-keys -t extended Space Escape
wait_for extended DONE-MARK || fail "the extended program did not end"

harness_finish "problem screens passed (TERM=$term)"
