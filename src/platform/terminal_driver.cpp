// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal on ncursesw: set-up and restore, and the mirror of the
// console. The signals are in terminal_signals.cpp, the keyboard in
// terminal_keyboard.cpp, tones and clocks in terminal_sound_time.cpp, the
// session and the window's size in terminal_session.cpp.
#include <curses.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/display_charset.h"
#include "platform/display_mapping.h"
#include "platform/driver.h"
#include "platform/terminal_session.h"
#include "text/cp850.h"

namespace {

// Everything the driver keeps between calls.
struct TerminalDriver {
    SCREEN* screen = nullptr;
    bool colour_pairs_bright = false;  // 16 colours: bright text by colour, not bold
    bool have_colours = false;
    int shown_cursor = -1;  // the curs_set value in force
    long long last_present_ms = 0;
    int drawn_columns = 0, drawn_lines = 0;  // the window size of the last present
    std::string leave_text;                  // written after endwin: terminal_leave_text()
    bool mouse = false;                      // the terminal's mouse reports are on
    std::array<CellForm, 256> cell_forms{};  // each byte in the locale's character set
    std::string start_problem;               // why the last start failed
};

TerminalDriver state;

constexpr int ESCAPE_DELAY_MS = 50;

// A sequence of no terminfo capability, straight to the terminal: curses
// would hold it in a buffer of its own until the end.
void write_now(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// Sequences the program decodes itself (key_sequence_parser.h), whatever the
// entry says of them: the keypad in application mode, which keypad() turns
// on, is the PC's keypad (KP7 a 7, not INICIO); and the mouse reports,
// which become mouse events, are turned on where the entry knows a mouse.
void take_over_sequences() {
    for (char code : std::string_view("Mjklmnopqrstuvwxy"))
        define_key(std::string{'\x1b', 'O', code}.c_str(), 0);
    std::string mouse_key = terminal_mouse_key();
    state.mouse = !mouse_key.empty();
    if (state.mouse) {
        define_key(mouse_key.c_str(), 0);
        define_key("\x1b[<", 0);
        write_now(MOUSE_REPORTS_ON);
    }
}

// The character set of the terminal comes from LC_CTYPE alone (numbers
// keep their full stop), and the program writes in it: a locale that lacks
// the box lines (8-bit, ASCII) gets the terminal's line drawing, one that
// lacks a letter the nearest plain one (display_charset.h).
void choose_character_set() {
    std::setlocale(LC_CTYPE, "");
    state.cell_forms = cell_forms_for_locale();
}

// Why the terminal cannot be taken; empty when it can.
std::string terminal_problem() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        return "la entrada y la salida estándar deben ser un terminal";
    return terminal_type_problem();
}

void set_up_colours() {
    state.have_colours = has_colors() && start_color() == OK;
    if (!state.have_colours)
        return;
    state.colour_pairs_bright = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    if (state.colour_pairs_bright) {
        for (int fg = 0; fg < 16; ++fg) {
            for (int bg = 0; bg < 8; ++bg) {
                init_pair(static_cast<short>(1 + fg * 8 + bg),
                          static_cast<short>(curses_colour(fg)),
                          static_cast<short>(curses_colour(bg)));
            }
        }
        return;
    }
    // Eight colours and (often) 64 pairs, one of them the fixed pair 0,
    // which is light grey on black: that combination takes pair 0 and
    // black on black takes its number.
    for (int fg = 0; fg < 8; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            int pair = fg * 8 + bg;
            if (pair == 7 * 8)
                continue;
            if (pair == 0)
                pair = 7 * 8;
            if (pair < COLOR_PAIRS) {
                init_pair(static_cast<short>(pair), static_cast<short>(curses_colour(fg)),
                          static_cast<short>(curses_colour(bg)));
            }
        }
    }
}

struct CellStyle {
    attr_t attributes;
    short pair;
};

CellStyle style_of(unsigned char attribute) {
    int fg = attribute & 0x0F;
    int bg = (attribute >> 4) & 0x07;
    if (!state.have_colours) {
        const attr_t supported = termattrs();
        attr_t attributes = A_NORMAL;
        switch (monochrome_form(fg, (supported & A_DIM) != 0, (supported & A_UNDERLINE) != 0)) {
            case MonochromeForm::bold:
                attributes = A_BOLD;
                break;
            case MonochromeForm::dim:
                attributes = A_DIM;
                break;
            case MonochromeForm::underline:
                attributes = A_UNDERLINE;
                break;
            case MonochromeForm::plain:
                break;
        }
        if (bg != 0)
            attributes |= A_REVERSE;
        return CellStyle{attributes, 0};
    }
    if (state.colour_pairs_bright)
        return CellStyle{A_NORMAL, static_cast<short>(1 + fg * 8 + bg)};
    int pair = (fg & 7) * 8 + bg;
    pair = pair == 7 * 8 ? 0 : pair == 0 ? 7 * 8 : pair;
    if (pair >= COLOR_PAIRS)
        pair = 0;
    return CellStyle{(fg & 8) != 0 ? A_BOLD : A_NORMAL, static_cast<short>(pair)};
}

void draw_cell(int y, int x, const Cell& cell) {
    const CellForm& form = state.cell_forms[cell.character];
    CellStyle style = style_of(cell.attribute);
    if (form.line_drawing) {
        mvwaddch(stdscr, y, x,
                 NCURSES_ACS(static_cast<char>(form.character)) | style.attributes |
                     static_cast<chtype>(COLOR_PAIR(style.pair)));
        return;
    }
    wchar_t text[2] = {static_cast<wchar_t>(form.character), L'\0'};
    cchar_t drawn;
    setcchar(&drawn, text, style.attributes, style.pair, nullptr);
    mvwadd_wch(stdscr, y, x, &drawn);
}

void show_cursor(int visibility) {
    if (visibility == state.shown_cursor)
        return;
    // Some terminals' very visible cursor only changes the shape of a
    // shown one (tmux: cvvis is \E[34l), so the normal one comes first. Not
    // every terminal has it; the normal one will do then.
    if (visibility == 2) {
        curs_set(1);
        curs_set(2);
    } else {
        curs_set(visibility);
    }
    state.shown_cursor = visibility;
}

void draw_too_small_notice() {
    erase();
    attrset(A_NORMAL);
    // In code page 850, one byte a column, drawn in the locale's character
    // set as the console is; word by word, so that it reads in a narrow
    // window too.
    const std::string notice = utf8_to_cp850(
        too_small_notice(COLS, LINES, terminal_session().too_small == TooSmallNotice::Asking));
    int y = 0, x = 0;
    std::size_t at = 0;
    while (at < notice.size() && y < LINES) {
        std::size_t end = notice.find(' ', at);
        if (end == std::string::npos)
            end = notice.size();
        const int length = static_cast<int>(end - at);
        if (x > 0 && x + length > COLS) {
            ++y;
            x = 0;
        }
        for (int k = 0; k < length && y < LINES && x + k < COLS; ++k) {
            draw_cell(y, x + k,
                      Cell{static_cast<unsigned char>(notice[at + static_cast<std::size_t>(k)])});
        }
        x += length + 1;
        at = end + 1;
    }
    show_cursor(0);
}

void draw_console(ScreenPlacement placement) {
    const Console& c = console();
    const int row_of_line = placement.top - placement.first_line;
    for (int line = placement.first_line; line <= SCREEN_LINES; ++line) {
        for (int column = 1; column <= SCREEN_COLUMNS; ++column)
            draw_cell(row_of_line + line, placement.left + column - 1, console_cell(column, line));
    }
    switch (c.cursor) {
        case CursorShape::Hidden:
            show_cursor(0);
            break;
        case CursorShape::Visible:
            show_cursor(2);
            break;
        case CursorShape::Normal:
            show_cursor(1);
            break;
    }
    move(row_of_line + std::max(c.line, placement.first_line), placement.left + c.column - 1);
}

}  // namespace

bool driver_start() {
    if (terminal_session().active)
        return true;
    state.start_problem = terminal_problem();
    if (!state.start_problem.empty())
        return false;
    choose_character_set();
    struct termios modes_found = {};
    tcgetattr(STDIN_FILENO, &modes_found);
    // Ours before curses' own, so that curses leaves these signals to us.
    terminal_signals_install();
    static const bool stops_at_exit = std::atexit([] { driver_stop(); }) == 0;
    static_cast<void>(stops_at_exit);
    state.screen = newterm(nullptr, stdout, stdin);
    if (state.screen == nullptr) {
        state.start_problem = "no se puede preparar el terminal";
        return false;
    }
    set_term(state.screen);
    raw();                 // Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q arrive as characters
    noecho();              // the program draws what it wants shown
    nonl();                // ENTER arrives as CR, the PC's 13
    keypad(stdscr, TRUE);  // function keys come decoded
    intrflush(stdscr, FALSE);
    // A lone ESC is prompt, and still told from a sequence; ESCDELAY in
    // the environment, curses' own setting, is left to rule.
    if (std::getenv("ESCDELAY") == nullptr)
        set_escdelay(ESCAPE_DELAY_MS);
    take_over_sequences();
    set_up_colours();
    char leds = 0;
    terminal_session().linux_console = ioctl(STDIN_FILENO, KDGKBLED, &leds) == 0;
    terminal_session().speaker =
        terminal_session().linux_console && ioctl(STDIN_FILENO, KIOCSOUND, 0) == 0;
    state.shown_cursor = -1;
    state.drawn_columns = state.drawn_lines = 0;
    struct termios program_modes = {};
    tcgetattr(STDIN_FILENO, &program_modes);
    // CAN first: it ends any escape sequence that a signal cut in half.
    std::string restore(1, '\x18');
    restore += terminal_restore_text(state.mouse);
    state.leave_text = terminal_leave_text();
    // A fatal signal or a suspend leaves the terminal as an end does.
    restore += state.leave_text;
    terminal_signals_arm(modes_found, program_modes, restore, terminal_enter_text(state.mouse),
                         terminal_session().speaker);
    static unsigned starts = 0;
    terminal_session().number = ++starts;
    terminal_session().active = true;
    return true;
}

std::string driver_start_problem() {
    return state.start_problem;
}

void driver_stop() {
    if (!terminal_session().active)
        return;
    terminal_signals_disarm();
    if (terminal_session().speaker)
        ioctl(STDIN_FILENO, KIOCSOUND, 0);
    if (state.mouse)
        write_now(MOUSE_REPORTS_OFF);
    curs_set(1);
    endwin();
    write_now(state.leave_text.c_str());
    delscreen(state.screen);
    state.screen = nullptr;
    state.mouse = false;
    terminal_session() = TerminalSession{};
}

void driver_present() {
    if (!terminal_session().active)
        return;
    bool fits = terminal_window_fits();
    if (terminal_take_redraw()) {
        // After a stop the terminal shows something else, and its cursor is
        // the normal one the suspend left (curses does not know that).
        clearok(curscr, TRUE);
        state.drawn_columns = 0;
        curs_set(state.shown_cursor == 1 ? 0 : 1);
        curs_set(1);
        state.shown_cursor = -1;
    }
    if (COLS != state.drawn_columns || LINES != state.drawn_lines) {
        // A resized window: what was drawn before is in the wrong place.
        erase();
        state.drawn_columns = COLS;
        state.drawn_lines = LINES;
    }
    if (fits) {
        terminal_session().too_small = TooSmallNotice::Shown;
        draw_console(place_screen(COLS, LINES));
    } else {
        draw_too_small_notice();
    }
    refresh();
    state.last_present_ms = terminal_now_ms();
}

void driver_present_if_due() {
    if (terminal_session().active && terminal_now_ms() - state.last_present_ms >= 40)
        driver_present();
}
