// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's description, read apart from everything else: term.h
// defines a macro for every capability name (set_foreground among them),
// which would clash with the console operations.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/terminal_session.h"

namespace {

// What every terminal emulator of today understands.
const std::string TERM_REMEDY = "prueba TERM=xterm-256color";

std::string* restore_target = nullptr;

int append_to_target(int c) {
    restore_target->push_back(static_cast<char>(c));
    return c;
}

bool has_string(const char* name) {
    char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

}  // namespace

std::string terminal_type_problem() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        return "TERM no está definida; " + TERM_REMEDY;
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK)
        return "no hay descripción del terminal «" + std::string(term) + "»; " + TERM_REMEDY;
    // Without cursor addressing (a "dumb" terminal) there is no screen.
    bool addressable = has_string("cup");
    del_curterm(cur_term);
    if (!addressable)
        return "el terminal «" + std::string(term) + "» no puede situar el cursor; " + TERM_REMEDY;
    return "";
}

std::string terminal_restore_text(bool mouse) {
    std::string text = mouse ? MOUSE_REPORTS_OFF : "";
    restore_target = &text;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        if (has_string(name))
            tputs(tigetstr(name), 1, append_to_target);
    }
    restore_target = nullptr;
    return text;
}

std::string terminal_enter_text(bool mouse) {
    std::string text;
    restore_target = &text;
    for (const char* name : {"smcup", "smkx"}) {
        if (has_string(name))
            tputs(tigetstr(name), 1, append_to_target);
    }
    restore_target = nullptr;
    if (mouse)
        text += MOUSE_REPORTS_ON;
    return text;
}

std::string terminal_leave_text() {
    if (has_string("smcup") || !has_string("clear"))
        return "";
    std::string text;
    restore_target = &text;
    tputs(tigetstr("clear"), 1, append_to_target);
    restore_target = nullptr;
    return text;
}

std::string terminal_mouse_key() {
    return terminal_string_capability("kmous");
}

std::string terminal_string_capability(const char* name) {
    return has_string(name) ? tigetstr(name) : "";
}
