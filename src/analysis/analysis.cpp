// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/analysis.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/driver.h"
#include "solver/operation_list.h"
#include "solver/search.h"
#include "system/clock_ticks.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/screen.h"

namespace {

// Lines and columns are move_to's, from 1; the frame's are cells, from 0.
constexpr int PROGRESS_LINE = 13;
constexpr int PROGRESS_LABEL_COLUMN = 27;
constexpr int PROGRESS_COUNT_COLUMN = 50;
// The result frame: one cell of 10 x 68 with its corner at row 10, column 5.
constexpr int RESULT_FRAME_TOP = 10;
constexpr int RESULT_FRAME_LEFT = 5;
constexpr int RESULT_FRAME_HEIGHT = 10;
constexpr int RESULT_FRAME_WIDTH = 68;
constexpr int RESULT_TITLE_LINE = 12;
constexpr int RESULT_TITLE_COLUMN = 30;
constexpr int LABEL_COLUMN = 11;
constexpr int TIME_LINE = 14;
constexpr int EXTENT_LINE = 16;
constexpr int NUMBER_LINE = 18;
constexpr int EXACT_LINE = 20;
constexpr int EXACT_COLUMN = 17;
constexpr int OPERATIONS_LABEL_COLUMN = 49;
constexpr int OPERATION_COLUMN = 53;
constexpr int FIRST_OPERATION_LINE = 16;
// The last line inside the result frame; an operation list never needs
// more than five lines (16 to 20), and a line below the frame would not be
// where the panel is.
constexpr int LAST_OPERATION_LINE = 21;

// Every number of the panel in decimal without filler. Values are exact,
// so a result of an extended problem may need more than 32 bits.
void write_number(int64_t value) {
    if (value > 0 && value <= std::numeric_limits<uint32_t>::max()) {
        write_unsigned(static_cast<uint32_t>(value), 1);
    } else if (value <= 0 && value >= std::numeric_limits<int32_t>::min()) {
        write_signed(static_cast<int32_t>(value), 1);
    } else {
        write_wide(value, 1);
    }
}

void write_label(int column, int line, const char* label) {
    set_foreground(COLOUR_GREEN);
    move_to(column, line);
    write_text(label);
    set_foreground(COLOUR_LIGHT_GREY);
}

}  // namespace

void show_progress(int count) {
    move_to(PROGRESS_COUNT_COLUMN, PROGRESS_LINE);
    write_number(count);
    // A long search must not look frozen on the terminal; the driver decides
    // how often the screen is actually sent.
    driver_present_if_due();
}

void show_operations(std::string_view text) {
    int line = FIRST_OPERATION_LINE;
    for (const std::string& operation : operation_lines(text)) {
        if (line > LAST_OPERATION_LINE)
            break;
        move_to(OPERATION_COLUMN, line);
        write_text(operation.c_str());
        ++line;
    }
}

void analyse_problem(const Problem& problem) {
    const Position root = search_prepare(problem);

    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    move_to(PROGRESS_LABEL_COLUMN, PROGRESS_LINE);
    write_text("Progreso del análisis:"_cp);
    set_cursor_visible(false);
    set_foreground(COLOUR_LIGHT_GREY);

    // The monotonic clock, so that a search across midnight does not come
    // out negative.
    const int64_t start = driver_monotonic_ticks();
    search_run(root, show_progress);
    const int64_t end = driver_monotonic_ticks();
    const float elapsed = static_cast<float>(end - start) / TICKS_PER_SECOND;

    move_to(1, PROGRESS_LINE);
    clear_line_end();

    draw_grid(LINE_DOUBLE, LINE_DOUBLE, 1, RESULT_FRAME_HEIGHT, 1, RESULT_FRAME_WIDTH,
              RESULT_FRAME_TOP, RESULT_FRAME_LEFT, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    set_emphasis(true);
    move_to(RESULT_TITLE_COLUMN, RESULT_TITLE_LINE);
    write_text("Resultado del análisis"_cp);
    set_emphasis(false);

    const SearchState& result = search_state();
    write_label(LABEL_COLUMN, TIME_LINE, "Tiempo empleado: "_cp);
    write_real(elapsed, 1, 1);
    write_text(" segundos"_cp);

    write_label(LABEL_COLUMN, EXTENT_LINE, "Extensión: "_cp);
    write_number(result.positions_reached);
    write_text(" / "_cp);
    write_number(result.seen_count);

    write_label(LABEL_COLUMN, NUMBER_LINE, "Número obtenido: "_cp);
    write_number(result.best_value);
    if (result.best_value == problem.values[PROBLEM_TARGET]) {
        move_to(EXACT_COLUMN, EXACT_LINE);
        write_text("¡ Exacto !"_cp);
    }

    write_label(OPERATIONS_LABEL_COLUMN, TIME_LINE, "Operaciones:"_cp);
    show_operations(result.best_text.data());
}
