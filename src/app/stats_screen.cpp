// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stats_screen.h"

#include <algorithm>

#include "app/rounds_kept.h"
#include "game/round_stats.h"
#include "game/stats_text.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

constexpr int FRAME_TOP = 4;
constexpr int FRAME_LEFT = 1;
constexpr int FRAME_HEIGHT = 16;
constexpr int FRAME_WIDTH = 76;
constexpr int TITLE_LINE = 6;
constexpr int TEXT_COLUMN = 4;
constexpr int FIRST_LINE = 8;
constexpr int PAGE_LINES = 13;
constexpr std::size_t TEXT_WIDTH = 74;
// Where a line too long goes on: under the steps it continues.
constexpr std::size_t CONTINUATION = 6;

// The line cut at "; " where it passes the width, the rest indented.
std::vector<std::string> wrapped(const std::string& line) {
    std::vector<std::string> pieces;
    std::string rest = line;
    while (rest.size() > TEXT_WIDTH) {
        std::size_t cut = rest.rfind("; ", TEXT_WIDTH - 1);
        if (cut == std::string::npos || cut <= CONTINUATION) {
            cut = TEXT_WIDTH;
        } else {
            cut += 1;  // the semicolon stays on its line
        }
        pieces.push_back(rest.substr(0, cut));
        rest = std::string(CONTINUATION, ' ') + rest.substr(rest.find_first_not_of(' ', cut));
    }
    pieces.push_back(rest);
    return pieces;
}

bool is_heading(const std::string& line) {
    return !line.empty() && line[0] != ' ' && line.find(':') == std::string::npos;
}

void show_page(const std::vector<std::string>& page, int number, int count) {
    draw_grid(LINE_DOUBLE, LINE_DOUBLE, 1, FRAME_HEIGHT, 1, FRAME_WIDTH, FRAME_TOP, FRAME_LEFT,
              COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    set_emphasis(true);
    move_to(TEXT_COLUMN, TITLE_LINE);
    write_text("Estadísticas de las rondas"_cp);
    set_emphasis(false);
    const std::string where =
        utf8_to_cp850("página " + std::to_string(number) + " de " + std::to_string(count));
    move_to(TEXT_COLUMN + static_cast<int>(TEXT_WIDTH - where.size()), TITLE_LINE);
    write_text(where.c_str());
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Table headings and the titles in green, figures in grey.
        set_foreground(is_heading(page[i]) ? COLOUR_GREEN : COLOUR_LIGHT_GREY);
        move_to(TEXT_COLUMN, FIRST_LINE + static_cast<int>(i));
        write_text_max(page[i].c_str(), static_cast<int>(TEXT_WIDTH));
    }
}

}  // namespace

std::vector<std::vector<std::string>> statistics_pages(const std::string& table_name) {
    const std::vector<RoundRecord> rounds = rounds_known();
    std::vector<std::string> lines = {"Fichero: " + cp850_to_utf8(table_name)};
    if (rounds.empty()) {
        lines.emplace_back("No hay rondas guardadas.");
    } else {
        lines.emplace_back();
        for (const std::string& line : stats_lines(round_stats(rounds))) {
            for (const std::string& piece : wrapped(line)) {
                lines.push_back(piece);
            }
        }
    }
    std::vector<std::vector<std::string>> pages;
    for (const std::string& line : lines) {
        if (pages.empty() || pages.back().size() == PAGE_LINES) {
            if (line.empty()) {
                continue;  // no page starts with a blank line
            }
            pages.emplace_back();
        }
        pages.back().push_back(utf8_to_cp850(line));
    }
    return pages;
}

void show_statistics() {
    const std::vector<std::vector<std::string>> pages = statistics_pages(rounds_table_name());
    const int count = static_cast<int>(pages.size());
    int page = 0;
    const KeyCode keys[] = {KEY_PGDN, KEY_DOWN, KEY_ENTER, KEY_PGUP, KEY_UP, KEY_ESC, 0};
    for (;;) {
        clear_work_area();
        show_page(pages[static_cast<std::size_t>(page)], page + 1, count);
        show_help("AVPAG, ENTER: página siguiente. REPAG: página anterior"_cp, "ESC: vuelve"_cp);
        set_cursor_visible(false);
        const KeyCode key = wait_key_from(keys);
        if (key == KEY_ESC) {
            break;
        }
        const bool forward = key == KEY_PGDN || key == KEY_DOWN || key == KEY_ENTER;
        const int next = std::clamp(page + (forward ? 1 : -1), 0, count - 1);
        if (next == page) {
            error_tone();
        }
        page = next;
    }
    clear_help_lines(COLOUR_BLACK);
    clear_work_area();
}
