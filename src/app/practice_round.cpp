// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice_round.h"

#include <algorithm>
#include <cstdint>

#include "analysis/analysis.h"
#include "platform/driver.h"
#include "problem_ui/display.h"
#include "solver/search.h"
#include "system/clock_ticks.h"
#include "text/cp850.h"
#include "ui/case_map.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace {

constexpr int CLOCK_LINE = 12;
constexpr int CLOCK_COLUMN = 36;
constexpr int FIELD_LINE = 14;
constexpr int FIELD_COLUMN = 34;
constexpr int FIELD_CELLS = 28;
constexpr int FIRST_STEP_LINE = 16;
constexpr int STEP_COLUMN = 34;
constexpr int COMPARISON_LINE = 21;
// Inside the result frame, columns 7-74.
constexpr int FRAME_INSIDE_LEFT = 7;
constexpr int FRAME_INSIDE_WIDTH = 68;

// A short tone ten seconds before the end, a longer one at the end.
constexpr int CLOCK_TONE_HZ = 660;
constexpr double WARNING_TONE_SECONDS = 0.1;
constexpr double END_TONE_SECONDS = 0.6;
constexpr int WARNING_AT = 10;

// Clock ticks in whole seconds (18.2 a second), exactly.
int64_t whole_seconds(int64_t ticks) {
    return ticks * 10 / TICKS_IN_TEN_SECONDS;
}

void show_clock(int left) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    move_to(CLOCK_COLUMN, CLOCK_LINE);
    write_text("Reloj: ");
    set_foreground(COLOUR_LIGHT_GREY);
    write_wide(left, 2);
    write_text(" s");
}

// The numbers box with the used numbers dimmed, and the steps taken.
void show_working(const PracticeSteps& steps) {
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i)
        show_field(i, steps.problem.values[i], COLOUR_BLACK,
                   problem_number_used(steps, i) ? COLOUR_DARK_GREY : COLOUR_LIGHT_GREY);
    clear_area(COLOUR_BLACK, FIRST_STEP_LINE - 1, 0, FIRST_STEP_LINE + 3, 79);
    set_foreground(COLOUR_LIGHT_GREY);
    int line = FIRST_STEP_LINE;
    for (const PracticeStep& s : steps.steps) {
        move_to(STEP_COLUMN, line++);
        write_text(operation_line(s.operation).c_str());
    }
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// A reason of the checker as the help lines show it: code page 850, from a
// capital letter.
std::string reason_line(const std::string& reason) {
    std::string text = utf8_to_cp850(reason);
    if (!text.empty())
        text[0] = static_cast<char>(fold_upper(static_cast<unsigned char>(text[0])));
    return text;
}

void leave_round(const Problem& problem) {
    clear_area(COLOUR_BLACK, 10, 0, 21, 79);
    show_problem(problem);
    clear_help_lines(COLOUR_BLACK);
}

}  // namespace

PracticeTally practice_tally;

void practice_start_values() {
    practice_tally = PracticeTally{};
}

std::optional<PracticeResult> practice_round(const Problem& problem, int seconds) {
    const char* const help_first = "Escribe una operación, como 25 * 4, y pulsa ENTER"_cp;
    const char* const help_second =
        "ENTER solo: ya está. RETROCESO solo: deshace. ESC: sin reloj"_cp;
    PracticeSteps steps{problem, {}};
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    move_to(19, FIELD_LINE);
    write_text("Tu operación:"_cp);
    show_working(steps);

    const int64_t start = driver_monotonic_ticks();
    int shown = -1;
    bool warned = false;
    int left = seconds;
    // Between keys: the clock, its tones; true once time is up.
    auto tick = [&] {
        const int64_t passed = whole_seconds(driver_monotonic_ticks() - start);
        left = static_cast<int>(std::max<int64_t>(0, seconds - std::min<int64_t>(passed, seconds)));
        if (left != shown) {
            shown = left;
            show_clock(left);
            if (left <= WARNING_AT && left > 0 && !warned) {
                warned = true;
                tone(CLOCK_TONE_HZ, WARNING_TONE_SECONDS);
            }
        }
        return left == 0;
    };

    std::string text;
    std::string reason;
    bool timed_out = tick();
    while (!timed_out) {
        LineEditOptions options;
        options.help_first = reason.empty() ? help_first : reason.c_str();
        options.help_second = help_second;
        options.cursor_at_end = true;
        options.backspace_on_empty_ends = true;
        options.idle = [&] { return tick(); };
        text = edit_line(text, FIELD_CELLS, FIELD_LINE - 1, FIELD_COLUMN - 1, COLOUR_RED,
                         COLOUR_LIGHT_GREY, options);
        if (last_key == 0) {
            timed_out = true;
        } else if (last_key == KEY_ESC) {
            leave_round(problem);
            return std::nullopt;
        } else if (last_key == KEY_BACKSPACE) {
            if (!step_take_back(steps))
                error_tone();
            reason.clear();
            show_working(steps);
        } else if (blank(text)) {
            tick();
            break;
        } else {
            const StepVerdict v = step_take(steps, cp850_to_utf8(text));
            if (v.refusal != StepRefusal::NONE) {
                error_tone();
                reason = reason_line(v.reason);
            } else {
                text.clear();
                reason.clear();
                show_working(steps);
            }
        }
        // Time may have run out while the keys were handled.
        timed_out = timed_out || tick();
    }
    if (timed_out)
        tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
    PracticeResult result;
    result.number = player_number(steps);
    result.seconds_used = seconds - left;
    leave_round(problem);
    return result;
}

namespace {

// As close to the target as the search's best.
bool matches_best(const PracticeResult& result) {
    return result.number.distance == search_state().best_distance;
}

}  // namespace

void show_practice_comparison(const Problem& problem, const PracticeResult& result) {
    const SearchState& best = search_state();
    const bool matched = matches_best(result);
    const bool exact = best.best_value == problem.values[PROBLEM_TARGET];
    std::string line = "Tu número: " + std::to_string(result.number.value) + ", a " +
                       std::to_string(result.number.distance) + ". ";
    if (matched)
        line += "Igualas al mejor";
    else
        line += "El mejor: " + std::to_string(best.best_value);
    if (exact)
        line += " ¡ Exacto !";
    line += " (tardaste " + std::to_string(result.seconds_used) + " s)";
    const std::string text = utf8_to_cp850(line);
    const int length = std::min(static_cast<int>(text.size()), FRAME_INSIDE_WIDTH);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(FRAME_INSIDE_LEFT + (FRAME_INSIDE_WIDTH - length) / 2, COMPARISON_LINE);
    write_text_max(text.c_str(), length);
}

void count_practice_round(const PracticeResult& result) {
    ++practice_tally.rounds;
    if (matches_best(result))
        ++practice_tally.matched;
    practice_tally.seconds += result.seconds_used;
}

std::string practice_notice() {
    const PracticeTally& t = practice_tally;
    const int rounds = std::max(t.rounds, 1);
    const int average = (2 * t.seconds + rounds) / (2 * rounds);
    return utf8_to_cp850("Análisis concluido. Rondas: " + std::to_string(t.rounds) +
                         ", igualadas: " + std::to_string(t.matched) +
                         ", tiempo medio: " + std::to_string(average) + " s");
}
