#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real-terminal driver in tmux at 80x25: the keys of the PC keyboard as
# send-keys types them, the frame's characters and colours, the notice of a
# small window, the tone's length, mouse reports that are no keys, and the
# terminal put back (mouse reports off too) after a normal end, SIGTERM,
# SIGHUP and SIGINT. Also: without a terminal the program
# refuses to start. Needs tmux; runs its own server on a private socket.
source "$(dirname "$0")/tmux_harness.sh" terminal_check_program "$@"

# The program runs inside a small shell script that notes the terminal modes
# before and after, and stays alive so that the pane can be read.
cat >"$work/run.sh" <<'EOF'
name=$1
shift
stty -g >"$WORK/$name.before"
echo SHELL-MARK
sh -c 'echo $$ >"$WORK/'"$name"'.pid"; exec "$@"' program "$@"
echo "status=$?"
stty -g >"$WORK/$name.after"
echo DONE-MARK
exec sleep 600
EOF

start_program() {  # name, TERM inside tmux, program and arguments
    local name=$1 session_term=$2
    shift 2
    start_session "$name" 80 25 "$session_term" "WORK='$work' bash '$work/run.sh' $name $*"
}

# --- The refusals: no terminal at all.
if "$program" </dev/null >"$work/out" 2>"$work/err"; then
    fail "started without a terminal"
else
    status=$?
    [ "$status" -eq 1 ] || fail "without a terminal: status $status, not 1"
fi
[ -s "$work/err" ] || fail "without a terminal: nothing on standard error"
[ -s "$work/out" ] && fail "without a terminal: output on standard output"

# A terminal type nobody knows, and one that cannot place the cursor.
for refused in numerante-no-such-terminal dumb; do
    session=refused-$refused
    start_program "$session" "$term" env TERM=$refused "$program"
    wait_for "$session" DONE-MARK || fail "TERM=$refused: the program did not end"
    screen_of "$session" | grep -qF "status=1" || fail "TERM=$refused: status is not 1"
    screen_of "$session" | grep -qF "hace falta un terminal" || fail "TERM=$refused: no message"
    [ "$(pane "$session" '#{alternate_on}')" = 0 ] || fail "TERM=$refused: alternate screen entered"
    cmp -s "$work/$session.before" "$work/$session.after" ||
        fail "TERM=$refused: terminal modes changed"
done

# --- The screen.
# A generous escape delay, so that the two halves of the split sequence
# below stay one sequence however slowly a loaded machine starts tmux's
# client between them.
start_program keys "$term" env ESCDELAY=1000 "$program"
wait_for_line keys 12 "  Tecla 0: -" || {
    screen_of keys
    fail "the program did not start"
    exit 1
}
[ "$(pane keys '#{alternate_on}')" = 1 ] || fail "not on the alternate screen"

# The main menu frame (single lines) and a 2 x 2 grid in double lines.
main_top="┌$(printf '─%.0s' $(seq 78))┐"
main_bottom="└$(printf '─%.0s' $(seq 78))┘"
[ "$(line_of keys 2)" = "$main_top" ] || fail "frame top: $(line_of keys 2)"
[[ "$(line_of keys 3)" == "│  Teclas, colores y caracteres "*" │" ]] || fail "frame sides: $(line_of keys 3)"
[ "$(line_of keys 4)" = "$main_bottom" ] || fail "frame bottom: $(line_of keys 4)"
grid=("  ╔══════════╦══════════╗" "  ║          ║          ║" "  ╠══════════╬══════════╣"
      "  ║          ║          ║" "  ╚══════════╩══════════╝")
for i in 0 1 2 3 4; do
    [ "$(line_of keys $((6 + i)))" = "${grid[$i]}" ] || fail "grid line $((6 + i)): $(line_of keys $((6 + i)))"
done
[ "$(line_of keys 18)" = "  Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç" ] || fail "accents: $(line_of keys 18)"
[ "$(line_of keys 14)" = "  Bloq Mayús: no" ] || fail "Caps Lock in tmux: $(line_of keys 14)"
[ "$(line_of keys 25)" = "" ] || fail "line 25 is not blank"

# Colours, from the escapes tmux gives for each change of colour: title red
# on black, main frame green, the grid yellow (bright brown) on blue, the
# accents white, help lines black on green.
check_colours() {  # session, escapes of the grid's colours, of the accents' colour
    local session=$1 grid_colours=$2 white=$3
    local colours
    colours=$(tmx capture-pane -e -p -t "$session")
    grep -qF "${esc}[31m${esc}[40m         Comprobación del terminal" <<<"$colours" ||
        fail "$session: title not red on black"
    grep -qF "${esc}[32m┌─" <<<"$colours" || fail "$session: frame not green"
    grep -qF "${grid_colours}╔═" <<<"$colours" || fail "$session: grid not yellow on blue"
    grep -qF "${white}Número" <<<"$colours" || fail "$session: accents not white"
    grep -qF "${esc}[30m${esc}[42mF9 suena" <<<"$colours" ||
        fail "$session: help line not black on green"
}
check_colours keys "${esc}[93m${esc}[44m" "${esc}[97m"

# The cursor: visible, at the output position (after the last help text).
[ "$(pane keys '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 36 23" ] ||
    fail "cursor: $(pane keys '#{cursor_flag} #{cursor_x} #{cursor_y}')"

# --- The keys. Each entry: how send-keys types it, and the code expected.
# "-l x" types the text x, "-H nn" the byte nn.
keys=(
    "BSpace:8" "Tab:9" "Enter:13" "Escape:27" "Space:32" "BTab:271"
    "F1:315" "F2:316" "F3:317" "F4:318" "F5:319" "F6:320" "F7:321" "F8:322"
    "F10:324" "F11:389" "F12:390"
    "Home:327" "Up:328" "PPage:329" "Left:331" "Right:333" "End:335" "Down:336"
    "NPage:337" "IC:338" "DC:339"
    "C-c:3" "C-h:8" "C-a:1" "C-z:26" "C-q:17" "C-s:19" "-H 7f:8" "-H 0a:13" "-H 00:259"
    "M-x:301" "M-X:301" "M-q:272" "M-p:281" "M-a:286" "M-l:294" "M-z:300" "M-m:306"
    "M-1:376" "M-0:385"
    "s:115" "S:83" "n:110" "N:78" "-l 7:55"
    "-l á:160" "-l é:130" "-l í:161" "-l ó:162" "-l ú:163" "-l ñ:164" "-l Ñ:165"
    "-l ü:129" "-l ¡:173" "-l ¿:168" "-l «:174" "-l €:256"
    # The keypad in application mode is the PC's keypad.
    "KPEnter:13" "KP0:48" "KP1:49" "KP5:53" "KP9:57" "KP*:42" "KP+:43" "KP-:45" "KP/:47"
    "KP.:46"
    # Alt with a key that is no letter or digit, and sequences no entry
    # names: one refused key each, never ESC and characters.
    "M-BSpace:256" "M-.:256" "M-,:256" "M-Tab:256" "M-Space:256" "-H 1b c3 b1:256"
    "M-Enter:256" "-H 1b 5b 39 39 7e:256" "-H 1b 5b 35 37 3b 35 75:256" "-H 1b 4f 58:256"
    "-H 1b 1b:256" "M-O:280"
)
if [ "$term" = tmux-256color ]; then
    # Modified cursor keys need the extended key names of tmux-256color.
    keys+=("C-Left:371" "C-Right:372" "C-Home:375" "C-End:373" "C-PPage:388" "C-NPage:374"
           "C-Up:397" "M-Up:408" "S-Up:328")
fi

count=0
for entry in "${keys[@]}"; do
    send=${entry%:*}
    expected=${entry##*:}
    count=$((count + 1))
    # shellcheck disable=SC2086 # the entry's words are send-keys arguments
    tmx send-keys -t keys $send
    wait_for_line keys 12 "  Tecla $count: $expected" || {
        fail "key $send: expected $expected, screen shows '$(line_of keys 12)'"
        count=$(line_of keys 12 | sed -n 's/^  Tecla \([0-9]*\):.*/\1/p')
    }
done

# A sequence split over two reads is still one key.
tmx send-keys -t keys -H 1b 5b 39
sleep 0.01
tmx send-keys -t keys -H 39 7e
count=$((count + 1))
wait_for_line keys 12 "  Tecla $count: 256" || fail "split sequence: '$(line_of keys 12)'"

# Mouse reports (press, release, wheel, cut short) are no keys.
[ "$(pane keys '#{mouse_any_flag} #{mouse_sgr_flag}')" = "1 1" ] ||
    fail "mouse reports not on: $(pane keys '#{mouse_any_flag} #{mouse_sgr_flag}')"
tmx send-keys -t keys -l "${esc}[<0;10;5M${esc}[<0;10;5m${esc}[<65;3;3M${esc}[<4;1;1M"
tmx send-keys -t keys -H 1b 5b 4d 20 21 21  # the older form
tmx send-keys -t keys a
count=$((count + 1))
wait_for_line keys 12 "  Tecla $count: 97" || fail "after mouse reports: '$(line_of keys 12)'"

# --- A tone rings the bell (no speaker in a pane) and never holds the
# program up: three tones asked for at once take no time (the 0.3 s tone
# sounds, the other two are dropped), and keys typed after are read.
[ "$(pane keys '#{window_bell_flag}')" = 0 ] || fail "a bell before any tone"
tmx send-keys -t keys F9 a b
wait_for_line keys 12 "  Tecla $((count + 3)): 98" || fail "keys during the tone: $(line_of keys 12)"
count=$((count + 3))
tone=$(line_of keys 16 | sed -n 's/^  Tono: \([0-9]*\) ms$/\1/p')
if [ -z "$tone" ] || [ "$tone" -ge 100 ]; then
    fail "three tones held the program up for '$tone' ms"
fi
[ "$(pane keys '#{window_bell_flag}')" = 1 ] || fail "the tone did not ring the bell"

# --- A small window shows the notice and drops keys; a larger one centres
# the screen.
tmx resize-window -t keys -x 70 -y 20
wait_for keys "Agranda la ventana: Numerante necesita al menos 80x24 (ahora 70x20)." ||
    fail "no notice in a 70x20 window"
shows keys "ESC: salir." || fail "the notice does not say how to leave: $(screen_of keys)"
[ "$(pane keys '#{cursor_flag}')" = 0 ] || fail "the cursor shows over the notice"
tmx send-keys -t keys q
wait_input_read keys || fail "the key typed in the small window was not read"
tmx resize-window -t keys -x 100 -y 30
wait_for_line keys 4 "          $main_top" || fail "not centred in 100x30: '$(line_of keys 4)'"
[ "$(line_of keys 1)" = "" ] || fail "notice left behind: $(line_of keys 1)"
tmx send-keys -t keys w
wait_for_line keys 14 "            Tecla $((count + 1)): 119" ||
    fail "after the resize: '$(line_of keys 14)' (a key typed in the small window must be dropped)"
count=$((count + 1))
# In exactly 24 lines the console's first line is left out and every
# other line is one higher; keys are read as at 80x25.
tmx resize-window -t keys -x 80 -y 24
wait_for_line keys 1 "$main_top" || fail "not one line higher at 80x24: '$(line_of keys 1)'"
tmx send-keys -t keys w
wait_for_line keys 11 "  Tecla $((count + 1)): 119" || fail "at 80x24: '$(line_of keys 11)'"
count=$((count + 1))
tmx resize-window -t keys -x 80 -y 25
wait_for_line keys 2 "$main_top" || fail "not redrawn at 80x25"

# F10 twice asks on the help lines whether to end; a refused key leaves the
# question, "n" goes back, "s" ends.
ask_to_end() {  # session
    tmx send-keys -t "$1" F10 F10
    wait_for_line "$1" 23 "¿Quieres terminar el programa?" || fail "$1: no question: $(line_of "$1" 23)"
}
ask_to_end keys
[ "$(line_of keys 24)" = "ENTER, s: Sí.  ESC, n: No" ] || fail "question's keys: $(line_of keys 24)"
tmx capture-pane -e -p -t keys | grep -qF "${esc}[32mENTER, s: Sí." || fail "question's keys not green"
[ "$(pane keys '#{cursor_flag} #{cursor_x} #{cursor_y}')" = "1 31 22" ] ||
    fail "cursor after the question: $(pane keys '#{cursor_flag} #{cursor_x} #{cursor_y}')"
# The refused key x, then n: n must be the answer that ends the question,
# so the key help comes back and the key counter has counted neither.
last_key=$(line_of keys 12)
tmx send-keys -t keys x n
wait_for_line keys 23 "F9 suena un tono de 0.3 s; F10 dos veces pregunta si terminar." ||
    fail "no: the key help is not back: $(line_of keys 23)"
[ "$(line_of keys 12)" = "$last_key" ] || fail "a refused key ended the question: $(line_of keys 12)"
ask_to_end keys

# --- A normal end puts the terminal back.
check_restored() {  # session, status
    local session=$1
    wait_for "$session" DONE-MARK || {
        fail "$session: the program did not end"
        return
    }
    screen_of "$session" | grep -qF "status=$2" || fail "$session: status is not $2"
    screen_of "$session" | grep -qF SHELL-MARK || fail "$session: the shell's screen is not back"
    screen_of "$session" | grep -qF "┌" && fail "$session: the program's screen is still shown"
    local modes='#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag} #{mouse_any_flag}'
    [ "$(pane "$session" "$modes")" = "0 1 0 0 0" ] ||
        fail "$session: alternate/cursor/keypad/mouse: $(pane "$session" "$modes")"
    cmp -s "$work/$session.before" "$work/$session.after" || fail "$session: terminal modes changed"
    if kill -0 "$(cat "$work/$session.pid")" 2>/dev/null; then fail "$session: still running"; fi
}
tmx send-keys -t keys s
check_restored keys 0
screen_of keys | grep -qF "terminal_check_program: fin" || fail "no output after the end"

# --- Signals: the terminal is put back and the program dies of the signal.
for signal in TERM HUP INT; do
    session=signal-$signal
    start_program "$session" "$term" "$program"
    wait_for_line "$session" 12 "  Tecla 0: -" || fail "$session: did not start"
    kill -"$signal" "$(cat "$work/$session.pid")"
    check_restored "$session" $((128 + $(kill -l "$signal")))
done
# Without an alternate screen (TERM=linux) the signal clears the program's
# screen, as the normal end does, rather than leave it above the prompt.
start_program signal-plain linux "$program"
wait_for_line signal-plain 12 "  Tecla 0: -" || fail "signal-plain: did not start"
kill -TERM "$(cat "$work/signal-plain.pid")"
wait_for signal-plain DONE-MARK || fail "signal-plain: the program did not end"
screen_of signal-plain | grep -qF "Tecla 0" && fail "signal-plain: the program's screen stayed"

# --- Under nohup (SIGHUP ignored) a terminal that goes away ends the
# program with status 1, instead of reading it for ever.
cat >"$work/nohup.sh" <<EOF
trap '' HUP
sh -c 'echo \$\$ >"$work/nohup.pid"; exec "$program"' 2>"$work/nohup.err"
echo \$? >"$work/nohup.status"
EOF
start_session nohup 80 25 "$term" "bash '$work/nohup.sh'"
wait_for_line nohup 12 "  Tecla 0: -" || fail "nohup: did not start"
tmx kill-session -t nohup
poll test -s "$work/nohup.status" || {
    fail "nohup: still running after the terminal went away"
    kill -KILL "$(cat "$work/nohup.pid")" 2>/dev/null || true
}
[ "$(cat "$work/nohup.status" 2>/dev/null)" = 1 ] ||
    fail "nohup: status '$(cat "$work/nohup.status" 2>/dev/null)', not 1"
grep -qF "se ha perdido el terminal" "$work/nohup.err" || fail "nohup: no message"

# --- Suspend and resume, from an interactive shell with job control: on
# SIGTSTP the terminal is as after an end (shell screen, mouse reports,
# keypad and cursor modes back); fg (SIGCONT) takes it again and redraws the
# whole screen. Ctrl-Z typed in the program is a key (above).
start_session suspend 80 25 "$term" "bash --norc --noprofile -i"
tmx send-keys -t suspend "PS1='shell\$ '; sh -c 'echo \$\$ >$work/suspend.pid; exec $program'" Enter
wait_for_line suspend 12 "  Tecla 0: -" || fail "suspend: did not start"
suspend_modes='#{alternate_on} #{mouse_any_flag} #{keypad_flag} #{keypad_cursor_flag} #{cursor_flag}'
program_modes=$(pane suspend "$suspend_modes")
[ "$program_modes" = "1 1 1 1 1" ] || fail "suspend: modes before: $program_modes"
program_cursor=$(pane suspend '#{cursor_x} #{cursor_y}')
kill -TSTP "$(cat "$work/suspend.pid")"
wait_for suspend "Stopped" || fail "suspend: the shell saw no stop"
[ "$(pane suspend "$suspend_modes")" = "0 0 0 0 1" ] ||
    fail "suspend: alternate/mouse/keypad/cursor keys/cursor after SIGTSTP: $(pane suspend "$suspend_modes")"
screen_of suspend | grep -qF "┌" && fail "suspend: the program's screen is still shown"
tmx send-keys -t suspend "fg" Enter
wait_for_line suspend 2 "$main_top" || fail "suspend: not redrawn after fg: $(line_of suspend 2)"
[ "$(pane suspend "$suspend_modes")" = "$program_modes" ] ||
    fail "suspend: modes after SIGCONT: $(pane suspend "$suspend_modes")"
[ "$(line_of suspend 12)" = "  Tecla 0: -" ] || fail "suspend: line 12 not redrawn: $(line_of suspend 12)"
[ "$(line_of suspend 23)" = "F9 suena un tono de 0.3 s; F10 dos veces pregunta si terminar." ] ||
    fail "suspend: help not redrawn: $(line_of suspend 23)"
[ "$(pane suspend '#{cursor_x} #{cursor_y}')" = "$program_cursor" ] ||
    fail "suspend: cursor at $(pane suspend '#{cursor_x} #{cursor_y}'), not $program_cursor"
check_colours suspend "${esc}[93m${esc}[44m" "${esc}[97m"
tmx send-keys -t suspend a
wait_for_line suspend 12 "  Tecla 1: 97" || fail "suspend: no key after fg: $(line_of suspend 12)"
ask_to_end suspend
tmx send-keys -t suspend s
wait_for suspend "terminal_check_program: fin" || fail "suspend: did not end after fg"

# --- Eight colours: bright text shows as bold.
start_program eight screen "$program"
wait_for_line eight 12 "  Tecla 0: -" || fail "did not start with TERM=screen"
check_colours eight "${esc}[1m${esc}[33m${esc}[44m" "${esc}[1m"
ask_to_end eight
tmx send-keys -t eight Enter
check_restored eight 0

# --- Under each of the usual TERMs, the sequences its entry names are
# their keys, typed as the bytes the entry gives; MAY-TAB is the entry's
# kcbt and kcbt2 (ESC TAB and ESC [ Z under linux) and ESC [ Z everywhere,
# ahead of Alt. ESC TAB is Alt-TAB (refused) where the entry does not name it.
entry_keys=(
    kcbt:271 kcbt2:271 kcuu1:328 kcud1:336 kcub1:331 kcuf1:333 khome:327 kend:335
    kpp:329 knp:337 kich1:338 kdch1:339 kf1:315 kf2:316 kf3:317 kf4:318 kf5:319
    kf6:320 kf7:321 kf8:322 kf9:323 kf10:324 kf11:389 kf12:390
)
for entry_term in tmux-256color screen-256color xterm-256color linux; do
    infocmp "$entry_term" >/dev/null 2>&1 || { echo "note: no terminfo entry $entry_term"; continue; }
    session=entry-${entry_term%%-*}
    start_program "$session" "$entry_term" env ESCDELAY=1000 "$program"
    wait_for_line "$session" 12 "  Tecla 0: -" || { fail "$entry_term: did not start"; continue; }
    count=0 named=0
    send_bytes() {  # hex bytes, expected code, what they are
        count=$((count + 1))
        # shellcheck disable=SC2086 # one send-keys argument a byte
        tmx send-keys -t "$session" -H $1
        wait_for_line "$session" 12 "  Tecla $count: $2" || {
            fail "$entry_term: $3 ($1): expected $2, screen shows '$(line_of "$session" 12)'"
            count=$(line_of "$session" 12 | sed -n 's/^  Tecla \([0-9]*\):.*/\1/p')
        }
    }
    for entry in "${entry_keys[@]}"; do
        cap=${entry%:*}
        bytes=$(tput -T "$entry_term" "$cap" 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ') || true
        [ -n "${bytes// /}" ] || continue
        named=$((named + 1))
        send_bytes "$bytes" "${entry##*:}" "$cap"
    done
    send_bytes "1b 5b 5a" 271 "ESC [ Z"
    if [ "$(tput -T "$entry_term" kcbt | od -An -tx1 | tr -d ' \n')" = 1b09 ]; then
        send_bytes "1b 09" 271 "ESC TAB"
    else
        send_bytes "1b 09" 256 "ESC TAB"
    fi
    [ "$named" -ge 20 ] || fail "$entry_term: only $named keys named by its entry"
    ask_to_end "$session"
    tmx send-keys -t "$session" s
    if [ "$entry_term" = linux ]; then
        # The console has no alternate screen: the program's screen stays.
        wait_for "$session" "status=0" || fail "$entry_term: did not end"
    else
        check_restored "$session" 0
    fi
done

# --- The program writes in the locale's character set, every column in
# its place: UTF-8 as it is; an 8-bit locale (Latin-1, through a relay
# that shows its bytes in the UTF-8 pane, as luit would) its own letters and
# the terminal's line drawing for the frames (SO, the acsc letters, SI); a
# C locale (plain ASCII) the same line drawing and the nearest plain
# letters. Typed UTF-8 is read in a C locale too.
latin1_locales=$work/locales
mkdir -p "$latin1_locales"
localedef -i es_ES -f ISO-8859-1 "$latin1_locales/es_ES.ISO-8859-1" 2>/dev/null ||
    fail "could not compile the es_ES.ISO-8859-1 locale"
# The pane's line as it shows, with the line drawing as the box lines it
# draws and no colours.
shown_line_of() {  # session, line
    tmx capture-pane -e -p -t "$1" | python3 -c '
import re, sys
text = re.sub("\x1b\\[[0-9;]*m", "", sys.stdin.read())
drawing = dict(zip("lkmjqxtuwvn", "┌┐└┘─│├┤┬┴┼"))
out, acs = [], False
for c in text:
    if c in "\x0e\x0f":
        acs = c == "\x0e"
    else:
        out.append(drawing.get(c, c) if acs and c != "\n" else c)
print("".join(out).split("\n")[int(sys.argv[1]) - 1].rstrip())' "$2"
}
single_top="┌$(printf '─%.0s' $(seq 78))┐"
single_grid=("  ┌──────────┬──────────┐" "  │          │          │" "  ├──────────┼──────────┤"
             "  │          │          │" "  └──────────┴──────────┘")
for charset in utf8 latin1 ascii; do
    session=charset-$charset
    case $charset in
        utf8) start_program "$session" "$term" env LC_ALL=C.UTF-8 "$program" ;;
        latin1) start_program "$session" "$term" env -u LC_ALL LANG=es_ES.ISO-8859-1 \
            LOCPATH="$latin1_locales" python3 "$(dirname "$0")/charset_relay.py" ISO-8859-1 "$program" ;;
        ascii) start_program "$session" "$term" env -u LC_ALL -u LANG -u LC_CTYPE "$program" ;;
    esac
    wait_for_line "$session" 12 "  Tecla 0: -" || { fail "$charset: did not start"; continue; }
    title="         Comprobación del terminal   [ v 2.1 ]          Numerante, 2026"
    letters="  Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç"
    top=$main_top grid=("${grid[@]}") raw_frame="┌─"
    if [ "$charset" = ascii ]; then
        title="         Comprobacion del terminal   [ v 2.1 ]          Numerante, 2026"
        letters='  Numero !Si! ?Que? "n" aeiou AEIOU u N c'
    fi
    if [ "$charset" != utf8 ]; then
        grid=("${single_grid[@]}") raw_frame=$'\x0elq'
    fi
    [ "$(shown_line_of "$session" 1)" = "$title" ] || fail "$charset: title: $(shown_line_of "$session" 1)"
    [ "$(shown_line_of "$session" 2)" = "$top" ] || fail "$charset: frame top: $(shown_line_of "$session" 2)"
    [ "$(shown_line_of "$session" 4)" = "$main_bottom" ] ||
        fail "$charset: frame bottom: $(shown_line_of "$session" 4)"
    for i in 0 1 2 3 4; do
        [ "$(shown_line_of "$session" $((6 + i)))" = "${grid[$i]}" ] ||
            fail "$charset: grid line $((6 + i)): $(shown_line_of "$session" $((6 + i)))"
    done
    [ "$(shown_line_of "$session" 18)" = "$letters" ] ||
        fail "$charset: letters: $(shown_line_of "$session" 18)"
    tmx capture-pane -e -p -t "$session" | sed -n 2p | grep -qF "$raw_frame" ||
        fail "$charset: the frame is not drawn as '$raw_frame'"
    tmx send-keys -t "$session" -l ñ
    wait_for_line "$session" 12 "  Tecla 1: 164" || fail "$charset: ñ gives '$(line_of "$session" 12)'"
    tmx send-keys -t "$session" F10 F10
    wait_for "$session" "Quieres terminar el programa?" || fail "$charset: no question"
    tmx send-keys -t "$session" S
    check_restored "$session" 0
done

harness_finish "terminal checks passed (TERM=$term, ${#keys[@]} keys)"
