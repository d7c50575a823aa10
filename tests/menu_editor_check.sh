#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu bar and the line editor on a real terminal: menu_editor_program
# in tmux at 80x25, keys by send-keys, the screen read back by capture-pane.
# Scenario 1 moves the bar with the arrows (wrapping round) and chooses by
# hot key; scenario 2 types accented letters into the editor and reads the
# text it returns; scenario 3 checks that the editor waiting for a key does
# not spin a processor core; scenario 4 uses the keypad, Alt-RETROCESO
# and INICIO under the usual TERM settings. Runs its own tmux server on a
# private socket.
source "$(dirname "$0")/tmux_harness.sh" menu_editor_program "$@"

start_program() {  # name [TERM inside the pane]; notes the process id in work/NAME.pid
    start_session "$1" 80 25 "${2:-$term}" \
        "sh -c 'echo \$\$ >\"$work/$1.pid\"; exec \"$program\"'; exec sleep 600"
}

# The item of the bar (line 3) drawn black on light grey: capture-pane -e
# gives the colours as escapes; the highlighted item is the only text
# after a light grey background (47) and before the next black one.
highlighted() {  # session
    tmx capture-pane -e -p -t "$1" -S 2 -E 2 |
        sed -e "s/${esc}\[[0-9;]*47m/<</" -e "s/${esc}\[[0-9;]*4[09]m/>>/g" \
            -e "s/${esc}\[[0-9;]*m//g" |
        sed -n 's/.*<<\([^>]*\)>>.*/\1/p' | tr -d ' '
}

highlighted_is() { [ "$(highlighted "$1")" = "$2" ]; }
wait_highlighted() { poll highlighted_is "$1" "$2"; }  # session, item

# --- Scenario 1: the menu bar.
start_program menu
wait_for menu "Elige una de las opciones" || {
    screen_of menu
    fail "the program did not start"
    exit 1
}
# The shown texts start at columns 3, 24, 46 and 68.
bar_line=$(line_of menu 3)
[[ "$bar_line" == "│  Salida"* && "${bar_line:24:7}" == Explica && "${bar_line:46:7}" == Analiza &&
   "${bar_line:68:8}" == Opciones && "$bar_line" == *"Opciones   │" ]] ||
    fail "bar: '$(line_of menu 3)'"
[[ "$(line_of menu 24)" == "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve"* ]] ||
    fail "bar help: '$(line_of menu 24)'"
wait_highlighted menu Analiza || fail "first highlight: '$(highlighted menu)'"
steps=("Right:Opciones" "Right:Salida" "Left:Opciones" "Left:Analiza" "Left:Explica"
       "Up:Explica")
for step in "${steps[@]}"; do
    tmx send-keys -t menu "${step%%:*}"
    wait_highlighted menu "${step##*:}" ||
        fail "after ${step%%:*}: '$(highlighted menu)' highlighted, not ${step##*:}"
done
# The hot key of Opciones, in small letters, chooses it at once.
tmx send-keys -t menu o
wait_for menu "Elegido: 4" || fail "hot key o: '$(line_of menu 6)'"

# --- Scenario 2: the editor, accented letters typed in.
wait_for menu "Escribe y edita el texto" || fail "no editor help"
[[ "$(line_of menu 14)" == *"Numera.dbf"* ]] || fail "field: '$(line_of menu 14)'"
[[ "$(line_of menu 23)" == *"│Insertar" ]] || fail "insert indicator: '$(line_of menu 23)'"
[[ "$(line_of menu 24)" == *"│minúscula" ]] || fail "Caps Lock indicator: '$(line_of menu 24)'"
tmx send-keys -t menu F5
tmx send-keys -t menu -l "Año_ñú"
tmx send-keys -t menu Home
tmx send-keys -t menu -l "Él "
tmx send-keys -t menu End
tmx send-keys -t menu -l ".dbf"
tmx send-keys -t menu Left Left Left Left BSpace
tmx send-keys -t menu -l "Ü"
wait_for menu "Él Año_ñÜ.dbf" || fail "field while typing: '$(line_of menu 14)'"
tmx send-keys -t menu Enter
wait_for menu "Texto: [Él Año_ñÜ.dbf]" || fail "returned text: '$(line_of menu 17)'"
wait_for menu "Tecla final: 13" || fail "last key: '$(line_of menu 18)'"
[ "$(line_of menu 23)" = "" ] || fail "help line left: '$(line_of menu 23)'"
tmx send-keys -t menu Space

# --- Scenario 3: ESC gives the text back, and waiting costs next to no
# processor time (a spinning poll would take the whole 3 s).
start_program idle
wait_for idle "Elige una de las opciones" || fail "idle: did not start"
tmx send-keys -t idle Enter
wait_for idle "Escribe y edita el texto" || fail "idle: no editor"
pid=$(cat "$work/idle.pid")
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(cpu_ticks "$pid")
sleep 3
after=$(cpu_ticks "$pid")
used=$(( (after - before) * 1000 / $(getconf CLK_TCK) ))
echo "editor idle for 3 s: ${used} ms of processor time"
[ "$used" -lt 1500 ] || fail "the editor spins while it waits: ${used} ms in 3 s"
tmx send-keys -t idle -l "xyz"
tmx send-keys -t idle Escape
wait_for idle "Texto: [Numera.dbf]" || fail "ESC: '$(line_of idle 17)'"
wait_for idle "Tecla final: 27" || fail "ESC last key: '$(line_of idle 18)'"

# --- Scenario 4: keys that arrive as sequences the entry may not name,
# under the TERM settings people use inside tmux: keypad ENTER chooses the
# highlighted item, the keypad types digits into the editor, Alt with
# RETROCESO is refused with a tone, the edit kept, and INICIO works even
# where the entry does not know tmux's sequence for it.
for pane_term in tmux-256color screen-256color xterm-256color; do
    infocmp "$pane_term" >/dev/null 2>&1 || continue
    name=keypad-${pane_term%%-*}
    start_program "$name" "$pane_term"
    wait_for "$name" "Elige una de las opciones" || { fail "$pane_term: did not start"; continue; }
    tmx send-keys -t "$name" Right KPEnter
    wait_for "$name" "Elegido: 4" || fail "$pane_term: keypad ENTER: '$(line_of "$name" 6)'"
    wait_for "$name" "Escribe y edita el texto" || fail "$pane_term: no editor"
    tmx send-keys -t "$name" F5 KP1 KP2 KP. KP9 KP- KP+ KP* KP/ KP0
    tmx send-keys -t "$name" M-BSpace
    tmx send-keys -t "$name" Home
    tmx send-keys -t "$name" -l "x"
    # tmux sends INICIO as ESC [1~, which xterm's entry does not name.
    text="x12.9-+*/0"
    wait_for "$name" "$text" || fail "$pane_term: field: '$(line_of "$name" 14)'"
    tmx send-keys -t "$name" KPEnter
    wait_for "$name" "Texto: [$text]" || fail "$pane_term: returned text: '$(line_of "$name" 17)'"
    wait_for "$name" "Tecla final: 13" || fail "$pane_term: last key: '$(line_of "$name" 18)'"
done

harness_finish "menu and editor checks passed (TERM=$term)"
