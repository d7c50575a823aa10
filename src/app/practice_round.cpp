// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/practice_round.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "app/coach.h"
#include "app/practice_round_internal.h"
#include "game/fresh_press.h"
#include "game/hints.h"
#include "game/round_clock.h"
#include "platform/driver.h"
#include "problem_ui/display.h"
#include "text/cp850.h"
#include "ui/case_map.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace practice_detail {

namespace {

const KeyCode ROUND_END_KEYS[] = {PAUSE_KEY, 0};
const KeyCode HINTED_END_KEYS[] = {PAUSE_KEY, HINT_KEY, HINT_CHARACTER, 0};

bool fresh(const KeyTimes& t) {
    return press_is_fresh(t.at_ms - t.same_key_before_ms, t.at_ms - t.any_key_before_ms);
}

bool blank(const std::string& text) {
    // True for an empty text too, so ENTER on an empty field and on one holding only spaces mean
    // the same.
    return text.find_first_not_of(' ') == std::string::npos;
}

// A reason of the checker as the help lines show it: code page 850, from a
// capital letter.
std::string reason_line(const std::string& reason) {
    // Converted before the capital is made, because in code page 850 an accented first letter is a
    // single byte that fold_upper can handle.
    std::string text = utf8_to_cp850(reason);
    if (!text.empty())
        text[0] = static_cast<char>(fold_upper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

// The time of the round's clocks: the monotonic clock without the spells
// in which the player could not play.
int64_t play_ms() {
    return driver_monotonic_ms() - driver_unplayable_ms();
}

void show_clock(int left) {
    const bool last_seconds = left <= WARNING_AT;
    set_background(COLOUR_BLACK);
    set_foreground(last_seconds ? COLOUR_LIGHT_RED : COLOUR_GREEN);
    move_to(CLOCK_COLUMN, CLOCK_LINE);
    write_text("Reloj: ");
    set_foreground(last_seconds ? COLOUR_LIGHT_RED : COLOUR_LIGHT_GREY);
    write_wide(left, 2);
    write_text(" s");
}

// The numbers box with the used numbers dimmed, and the steps taken.
void Round::show_working() const {
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i)
        show_field(i, steps_.problem.values[i], COLOUR_BLACK,
                   problem_number_used(steps_, i) ? COLOUR_DARK_GREY : COLOUR_LIGHT_GREY);
    clear_area(COLOUR_BLACK, FIRST_STEP_LINE - 1, 0, FIRST_STEP_LINE + 3, 79);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    int line = FIRST_STEP_LINE;
    for (std::size_t i = 0; i < steps_.steps.size(); ++i) {
        move_to(STEP_COLUMN, line++);
        write_text(operation_line(steps_.steps[i].operation).c_str());
        if (static_cast<int>(i) == exact_step_) {
            set_foreground(COLOUR_LIGHT_GREEN);
            write_text("  ¡ Exacto !"_cp);
            set_foreground(COLOUR_LIGHT_GREY);
        }
    }
}

void Round::show_declared(uint64_t number) {
    declared_ = number;
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    move_to(DECLARED_COLUMN, CLOCK_LINE);
    write_text("Tu número: "_cp);
    set_foreground(COLOUR_LIGHT_GREY);
    write_text(std::to_string(number).c_str());
}

bool Round::pause() {
    clock_.hold();
    show_problem_boxes();
    clear_area(COLOUR_BLACK, FIRST_STEP_LINE - 1, 0, FIRST_STEP_LINE + 3, 79);
    show_help("Pausa: el reloj está parado y los números, ocultos"_cp,
              "F3: sigue. ESC: deja la ronda"_cp);
    const KeyCode keys[] = {PAUSE_KEY, KEY_ESC, 0};
    const KeyCode key = wait_key_from(keys);
    clear_help_lines(COLOUR_BLACK);
    show_problem(steps_.problem);
    show_working();
    if (declared_)
        show_declared(*declared_);
    clock_.shown = -1;
    clock_.run();
    clock_.tick();
    return key == PAUSE_KEY;
}

Ending Round::ask_to_leave() {
    clock_.hold();
    const bool see = ask_yes_no("¿Quieres ver la solución?"_cp);
    return see ? Ending::SHOW_SOLUTION : Ending::LEFT;
}

void Round::give_hint() {
    if (hints_ == HINT_COUNT) {
        error_tone();
        return;
    }
    if (!measures_)
        measures_ = coach_difficulty(steps_.problem);
    ++hints_;
    std::string line = "Pista " + std::to_string(hints_) + " de " + std::to_string(HINT_COUNT);
    if (hints_scored_)
        line += ", -" + std::to_string(HINT_POINTS) + " puntos";
    line += ": " + round_hint(hints_, measures_->distance, measures_->simplest);
    hint_line_ = utf8_to_cp850(line);
}

Ending Round::work(int64_t goal, bool goal_is_target) {
    const char* const help_first =
        hints_offered_ ? "Escribe una operación (25 * 4) y ENTER. F1 o ?: pista. F3: pausa"_cp
                       : "Escribe una operación (25 * 4) y ENTER. F3: pausa"_cp;
    const char* const help_second =
        "ENTER solo: ya está. RETROCESO solo: deshace. ESC: deja la ronda"_cp;
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    move_to(LABEL_COLUMN, FIELD_LINE);
    write_text("Tu operación:"_cp);
    show_working();

    std::string text;
    std::string reason;
    if (clock_.tick())
        return Ending::TIME_UP;
    for (;;) {
        LineEditOptions options;
        options.help_first = hint_line_.empty() ? help_first : hint_line_.c_str();
        options.help_second = help_second;
        options.notice = reason.empty() ? nullptr : reason.c_str();
        options.cursor_at_end = true;
        options.backspace_on_empty_ends = true;
        options.end_keys = hints_offered_ ? HINTED_END_KEYS : ROUND_END_KEYS;
        options.idle = [this] { return clock_.tick(); };
        text = edit_line(text, FIELD_CELLS, FIELD_LINE - 1, FIELD_COLUMN - 1, COLOUR_RED,
                         COLOUR_LIGHT_GREY, options);
        reason.clear();
        if (last_key == 0)
            return Ending::TIME_UP;
        if (last_key == KEY_ESC) {
            const Ending ending = ask_to_leave();
            return ending;
        }
        if (last_key == PAUSE_KEY) {
            if (!pause())
                return ask_to_leave();
        } else if (hints_offered_ && (last_key == HINT_KEY || last_key == HINT_CHARACTER)) {
            give_hint();
        } else if (last_key == KEY_BACKSPACE) {
            // A held RETROCESO clears the line and stops there.
            if (fresh(last_key_times())) {
                if (!step_take_back(steps_))
                    error_tone();
                show_working();
            }
        } else if (blank(text)) {
            if (fresh(last_key_times())) {
                clock_.tick();
                return Ending::STOPPED;
            }
            text.clear();
        } else {
            const StepVerdict v = step_take(steps_, cp850_to_utf8(text));
            if (v.refusal != StepRefusal::NONE) {
                error_tone();
                reason = reason_line(v.reason);
            } else {
                text.clear();
                if (v.operation.result == goal) {
                    clock_.tick();
                    clock_.hold();
                    clear_area(COLOUR_RED, FIELD_LINE - 1, FIELD_COLUMN - 1, FIELD_LINE - 1,
                               FIELD_COLUMN + FIELD_CELLS - 2);
                    if (goal_is_target)
                        exact_step_ = static_cast<int>(steps_.steps.size()) - 1;
                    show_working();
                    return Ending::REACHED;
                }
                show_working();
            }
        }
        // Time may have run out while the keys were handled.
        if (clock_.tick())
            return Ending::TIME_UP;
    }
}

Ending Round::think() {
    show_working();
    show_help("Piensa en papel mientras corre el reloj. F3: pausa"_cp,
              "ENTER: ya tengo un número. ESC: deja la ronda"_cp);
    set_cursor_visible(false);
    for (;;) {
        if (clock_.tick())
            return Ending::TIME_UP;
        if (!wait_for_key(30))
            continue;
        const KeyCode key = read_key();
        if (key == KEY_ENTER && fresh(last_key_times())) {
            clock_.tick();
            return Ending::STOPPED;
        }
        if (key == KEY_ESC)
            return ask_to_leave();
        if (key == PAUSE_KEY) {
            if (!pause())
                return ask_to_leave();
            show_help("Piensa en papel mientras corre el reloj. F3: pausa"_cp,
                      "ENTER: ya tengo un número. ESC: deja la ronda"_cp);
            set_cursor_visible(false);
        } else if (key != KEY_ENTER) {
            error_tone();
        }
    }
}

std::optional<uint64_t> Round::declare(Ending& ending, const std::string& who) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    if (who.empty()) {
        move_to(DECLARE_LABEL_COLUMN, FIELD_LINE);
        write_text("¿Qué número tienes?"_cp);
    } else {
        // "Ana: ¿qué número tienes?", ending just before the field.
        const std::string question = who.substr(0, DUEL_NAME_CELLS) + ": ¿qué número tienes?"_cp;
        move_to(FIELD_COLUMN - 1 - static_cast<int>(question.size()), FIELD_LINE);
        write_text(question.c_str());
    }
    discard_type_ahead();
    std::string text;
    std::string reason;
    for (;;) {
        LineEditOptions options;
        options.help_first = "Escribe el número que tienes y pulsa ENTER"_cp;
        options.help_second = "ENTER solo: no tengo número. ESC: deja la ronda"_cp;
        options.notice = reason.empty() ? nullptr : reason.c_str();
        options.cursor_at_end = true;
        text = edit_line(text, DECLARE_CELLS, FIELD_LINE - 1, FIELD_COLUMN - 1, COLOUR_RED,
                         COLOUR_LIGHT_GREY, options);
        reason.clear();
        if (last_key == KEY_ESC) {
            ending = ask_to_leave();
            return std::nullopt;
        }
        const std::size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos) {
            ending = Ending::STOPPED;
            clear_area(COLOUR_BLACK, FIELD_LINE - 1, 0, FIELD_LINE - 1, 79);
            return std::nullopt;
        }
        const std::size_t last = text.find_last_not_of(' ');
        uint64_t number = 0;
        const char* begin = text.data() + first;
        const char* end = text.data() + last + 1;
        const auto [at, error] = std::from_chars(begin, end, number);
        if (error == std::errc() && at == end) {
            ending = Ending::REACHED;
            clear_area(COLOUR_BLACK, FIELD_LINE - 1, 0, FIELD_LINE - 1, 79);
            return number;
        }
        error_tone();
        reason = "Escribe sólo las cifras de tu número"_cp;
    }
}

// The number is one of the problem's own: reached with no step.
bool among_the_numbers(const Problem& problem, uint64_t number) {
    for (int i = 1; i < PROBLEM_VALUE_COUNT; ++i) {
        if (problem.values[i] > 0 && static_cast<uint64_t>(problem.values[i]) == number)
            return true;
    }
    return false;
}

PlayerNumber declared_number(const Problem& problem, uint64_t declared) {
    const auto target = static_cast<uint64_t>(problem.values[PROBLEM_TARGET]);
    return PlayerNumber{static_cast<int64_t>(declared),
                        declared > target ? declared - target : target - declared};
}

RoundEnd round_end(Ending ending) {
    switch (ending) {
        case Ending::SHOW_SOLUTION:
            return RoundEnd::SHOW_SOLUTION;
        case Ending::LEFT:
            return RoundEnd::LEFT;
        default:
            return RoundEnd::PLAYED;
    }
}

void leave_round(const Problem& problem) {
    clear_area(COLOUR_BLACK, 10, 0, 21, 79);
    // Redraws the numbers that show_working dimmed.
    show_problem(problem);
    clear_help_lines(COLOUR_BLACK);
}

// The end tone, and the step list shown a moment before it goes.
void flourish() {
    tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
    clear_help_lines(COLOUR_BLACK);
    set_cursor_visible(false);
    wait_for_key(FLOURISH_MS);
}

}  // namespace practice_detail

namespace {

using namespace practice_detail;

RoundReport play_writing(Round& round, const Problem& problem) {
    RoundReport report;
    const Ending ending = round.work(problem.values[PROBLEM_TARGET], true);
    report.end = round_end(ending);
    if (ending == Ending::TIME_UP)
        tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
    if (ending == Ending::REACHED)
        flourish();
    report.result.number = player_number(round.steps());
    report.result.seconds_used = round.clock().used();
    report.result.hints = round.hints();
    return report;
}

RoundReport play_on_paper(Round& round, const Problem& problem, int seconds) {
    RoundReport report;
    Ending ending = round.think();
    report.result.seconds_used = round.clock().used();
    if (ending == Ending::TIME_UP)
        tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
    if (ending == Ending::TIME_UP || ending == Ending::STOPPED) {
        const std::optional<uint64_t> declared = round.declare(ending);
        if (declared) {
            report.result.declared = declared;
            round.show_declared(*declared);
            ending = among_the_numbers(problem, *declared) ? Ending::REACHED : Ending::STOPPED;
            if (ending != Ending::REACHED && *declared <= static_cast<uint64_t>(INT64_MAX)) {
                round.restart_clock(seconds);
                ending =
                    round.work(static_cast<int64_t>(*declared),
                               *declared == static_cast<uint64_t>(problem.values[PROBLEM_TARGET]));
                if (ending == Ending::TIME_UP)
                    tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
            }
            if (ending == Ending::REACHED) {
                report.result.number = declared_number(problem, *declared);
                flourish();
            }
        }
    }
    report.end = round_end(ending);
    return report;
}

}  // namespace

RoundReport practice_round(const Problem& problem, int seconds, PlayMode mode, bool scored) {
    // What was typed before the round could be seen plays no part in it.
    discard_type_ahead();
    Round round(problem, seconds);
    if (mode == PlayMode::WRITE)
        round.offer_hints(scored);
    RoundReport report = mode == PlayMode::PAPER ? play_on_paper(round, problem, seconds)
                                                 : play_writing(round, problem);
    leave_round(problem);
    return report;
}
