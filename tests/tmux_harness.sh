# Shared by the real-terminal checks: a private tmux server, a scratch
# folder, the TERM to run under, a failure count, and readers of a pane.
# A check sources it with the program it drives and its own arguments:
#
#     source "$(dirname "$0")/tmux_harness.sh" program_name "$@"
#
# which sets build, program, work, term and tmx, and cleans up on exit.
set -euo pipefail
harness_program=${1:?usage: source tmux_harness.sh PROGRAM BUILD_DIR}
build=${2:?usage: $(basename "$0") BUILD_DIR}
program=$(cd "$build" && pwd)/$harness_program
[ -x "$program" ] || { echo "missing $program"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed (scripts/install-deps)"; exit 1; }

work=$(mktemp -d)
harness_socket="numerante-$harness_program-$$"
unset TMUX
export LC_ALL=C.UTF-8
tmx() { tmux -L "$harness_socket" "$@"; }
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

# Polls the pane until it shows the text (a fixed string), for up to
# harness_wait_steps * 25 ms (5 s unless the check sets more).
harness_wait_steps=200
wait_for() {  # session, text
    for _ in $(seq 1 "$harness_wait_steps"); do
        screen_of "$1" | grep -qF -- "$2" && return 0
        sleep 0.025
    done
    return 1
}

# Polls until the line of the pane reads exactly the text, as long as
# wait_for.
wait_for_line() {  # session, line, text
    for _ in $(seq 1 "$harness_wait_steps"); do
        [ "$(line_of "$1" "$2")" = "$3" ] && return 0
        sleep 0.025
    done
    return 1
}

# Ends the check: the failure count, or the line that says it passed.
harness_finish() {  # message on success
    if [ "$failures" -gt 0 ]; then
        echo "$failures failures"
        exit 1
    fi
    echo "$1"
}
