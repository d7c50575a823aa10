// SPDX-License-Identifier: GPL-3.0-or-later
// Two players at one keyboard, on paper: one clock, two declarations, and
// the steps shown by the closer first.
#include "app/practice_round.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/practice_round_internal.h"
#include "text/cp850.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

using namespace practice_detail;

// The numbers both declared, on the clock's line: "Ana 950  Luis 960".
void show_declarations(const std::array<std::string, 2>& names,
                       const std::array<std::optional<uint64_t>, 2>& declared) {
    std::string text;
    for (std::size_t p = 0; p < names.size(); ++p) {
        if (!declared[p])
            continue;
        if (!text.empty())
            text += "  ";
        text += names[p].substr(0, DUEL_NAME_CELLS) + " " + std::to_string(*declared[p]);
    }
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(DUEL_DECLARED_COLUMN, CLOCK_LINE);
    clear_line_end();
    write_text_max(text.c_str(), 80 - DUEL_DECLARED_COLUMN);
}

// Whose turn it is to show, on the line of the steps' label.
void show_turn(const std::string& name) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREEN);
    move_to(1, FIELD_LINE - 1);
    clear_line_end();
    move_to(LABEL_COLUMN, FIELD_LINE - 1);
    write_text(name.c_str());
    write_text(": escribe tus operaciones"_cp);
}

uint64_t declared_distance(const Problem& problem, uint64_t declared) {
    return declared_number(problem, declared).distance;
}

}  // namespace

DuelReport practice_duel(const Problem& problem, int seconds,
                         const std::array<std::string, 2>& names, bool each_shows) {
    discard_type_ahead();
    DuelReport report;
    Round round(problem, seconds);
    Ending ending = round.think();
    for (PracticeResult& r : report.results)
        r.seconds_used = round.clock().used();
    if (ending == Ending::TIME_UP)
        tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
    std::array<std::optional<uint64_t>, 2> declared;
    for (std::size_t p = 0;
         p < names.size() &&
         (ending == Ending::TIME_UP || ending == Ending::STOPPED || ending == Ending::REACHED);
         ++p) {
        declared[p] = round.declare(ending, names[p]);
        report.results[p].declared = declared[p];
        show_declarations(names, declared);
    }
    if (ending == Ending::SHOW_SOLUTION || ending == Ending::LEFT) {
        report.end = round_end(ending);
        leave_round(problem);
        return report;
    }
    // The closer shows first, the first declarer when equally close.
    std::size_t first = 0;
    if (!declared[0] || (declared[1] && declared_distance(problem, *declared[1]) <
                                            declared_distance(problem, *declared[0])))
        first = 1;
    const std::size_t other = 1 - first;
    const bool equal =
        declared[0] && declared[1] &&
        declared_distance(problem, *declared[0]) == declared_distance(problem, *declared[1]);
    std::array<bool, 2> held{};
    for (std::size_t p : {first, other}) {
        if (!declared[p])
            continue;
        // The other shows when the first did not hold, when both declared
        // as close, or when each scores by their own distance.
        if (p == other && held[first] && !equal && !each_shows)
            continue;
        const uint64_t number = *declared[p];
        if (among_the_numbers(problem, number)) {
            held[p] = true;
        } else if (number <= static_cast<uint64_t>(INT64_MAX)) {
            leave_round(problem);
            show_declarations(names, declared);
            show_turn(names[p]);
            Round shower(problem, seconds);
            const Ending shown =
                shower.work(static_cast<int64_t>(number),
                            number == static_cast<uint64_t>(problem.values[PROBLEM_TARGET]));
            if (shown == Ending::SHOW_SOLUTION || shown == Ending::LEFT) {
                report.end = round_end(shown);
                leave_round(problem);
                return report;
            }
            if (shown == Ending::TIME_UP)
                tone(CLOCK_TONE_HZ, END_TONE_SECONDS);
            held[p] = shown == Ending::REACHED;
        }
        if (held[p]) {
            report.results[p].number = declared_number(problem, number);
            flourish();
        }
    }
    leave_round(problem);
    return report;
}
