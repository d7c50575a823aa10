#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a terminal of another character set, as luit does: what
the command writes is read in that set and passed on as UTF-8, what is typed
goes the other way, and the window size follows. The terminal checks run a
program in an 8-bit locale through it inside a UTF-8 tmux pane.

    charset_relay.py ISO-8859-1 command [arguments]
"""
import codecs
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import tty


def copy_size(fd):
    size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, size)


def main():
    charset, command = sys.argv[1], sys.argv[2:]
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    copy_size(fd)
    signal.signal(signal.SIGWINCH, lambda *_: copy_size(fd))
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    typed = codecs.getincrementaldecoder("utf-8")("replace")
    shown = codecs.getincrementaldecoder(charset)("replace")
    try:
        while True:
            try:
                ready, _, _ = select.select([fd, sys.stdin.fileno()], [], [])
            except InterruptedError:
                continue
            if fd in ready:
                try:
                    data = os.read(fd, 4096)
                except OSError:
                    break
                if not data:
                    break
                os.write(sys.stdout.fileno(), shown.decode(data).encode("utf-8"))
            if sys.stdin.fileno() in ready:
                data = os.read(sys.stdin.fileno(), 4096)
                os.write(fd, typed.decode(data).encode(charset, "replace"))
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status) if status else 0)


main()
