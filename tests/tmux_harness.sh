# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-terminal checks: a private tmux server, a scratch
# folder, the TERM to run under, a failure count, and readers of a pane.
# A check sources it with the program it drives and its own arguments:
#
#     source "$(dirname "$0")/tmux_harness.sh" program_name "$@"
#
# which sets build, program, work, term and tmx, and cleans up on exit. A
# check then starts sessions with start_session and waits on the pane with
# wait_for, wait_for_line, wait_input_read or its own condition given to poll.
set -euo pipefail
harness_program=${1:?usage: source tmux_harness.sh PROGRAM BUILD_DIR}
build=${2:?usage: $(basename "$0") BUILD_DIR}
program=$(cd "$build" && pwd)/$harness_program
[ -x "$program" ] || { echo "missing $program"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/install-deps)"; exit 1; }

work=$(mktemp -d)
# The server's socket lies in the scratch folder, so it goes with it.
harness_socket="$work/tmux.socket"
unset TMUX
export LC_ALL=C.UTF-8
tmx() { tmux -S "$harness_socket" "$@"; }
harness_cleanup() {
    tmx kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap harness_cleanup EXIT

esc=$'\e'
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

term=tmux-256color
infocmp "$term" >/dev/null 2>&1 || term=screen-256color
printf 'set -g status off\n' >"$work/tmux.conf"

screen_of() { tmx capture-pane -p -t "$1"; }
line_of() { screen_of "$1" | sed -n "${2}p"; }
pane() { tmx display -p -t "$1" "$2"; }

# Starts a detached session of the given size whose one pane runs the shell
# command under the given TERM; the first session starts the server.
start_session() {  # name, columns, lines, TERM inside the pane, shell command
    tmx -f "$work/tmux.conf" new-session -d -s "$1" -x "$2" -y "$3" "TERM='$4'; export TERM; $5"
}

# Runs the command every 25 ms until it succeeds, for up to
# harness_wait_steps tries (5 s unless the check sets more), four times as
# many in a sanitizer build, whose program runs several times slower;
# false when it never did. Every wait of the checks goes through here.
harness_wait_steps=200
harness_wait_scale=1
grep -qx 'NUMERANTE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null && harness_wait_scale=4
poll() {  # command and arguments
    for _ in $(seq 1 $((harness_wait_steps * harness_wait_scale))); do
        "$@" && return 0
        sleep 0.025
    done
    return 1
}

shows() { screen_of "$1" | grep -qF -- "$2"; }
line_is() { [ "$(line_of "$1" "$2")" = "$3" ]; }
# True when the program in the pane has read everything typed to it: its
# terminal holds no unread input.
input_read() {
    python3 - "$(pane "$1" '#{pane_tty}')" <<'PY'
import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
waiting = struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0]
sys.exit(0 if waiting == 0 else 1)
PY
}

# Until the pane shows the text (a fixed string) anywhere.
wait_for() { poll shows "$1" "$2"; }  # session, text
# Until the line of the pane reads exactly the text.
wait_for_line() { poll line_is "$1" "$2" "$3"; }  # session, line, text
# Until the program has read the keys sent to it, for a key that has
# nothing to show.
wait_input_read() { poll input_read "$1"; }  # session

# For a check that plays one session, named in $session: its screen, keys
# sent to it, and a text awaited on it (with what that proves, for the
# failure).
screen() { screen_of "$session"; }
keys() { tmx send-keys -t "$session" "$@"; }
expect() {  # text, what it proves
    wait_for "$session" "$1" || { fail "$2: no '$1' on screen"; screen | sed 's/^/  | /'; }
}

# Ends the check: the failure count, or the line that says it passed.
harness_finish() {  # message on success
    if [ "$failures" -gt 0 ]; then
        echo "$failures failures"
        exit 1
    fi
    echo "$1"
}
