// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/round_outcome.h"

#include <algorithm>
#include <vector>

#include "app/coach.h"
#include "game/hints.h"
#include "problem_ui/display.h"
#include "solver/operation_list.h"
#include "solver/search.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/screen.h"

namespace {

constexpr int COMPARISON_LINE = 21;
// Inside the result frame, columns 7-74.
constexpr int FRAME_INSIDE_LEFT = 7;
constexpr int FRAME_INSIDE_WIDTH = 68;
// The outcome screen: a label and its value a line, from line 12.
constexpr int OUTCOME_FIRST_LINE = 12;
constexpr int LABEL_COLUMN = 19;
constexpr int VALUE_COLUMN = 40;

// "952, exacto" or "950, a 2".
std::string number_and_distance(int64_t value, uint64_t distance) {
    return std::to_string(value) + (distance == 0 ? ", exacto" : ", a " + std::to_string(distance));
}

// The player's answer in words (UTF-8).
std::string answer_text(const PracticeResult& result) {
    if (result.number)
        return number_and_distance(result.number->value, result.number->distance);
    if (result.declared)
        return "no llegas a " + std::to_string(*result.declared);
    return "sin número";
}

struct OutcomeLine {
    std::string label;  // UTF-8
    std::string value;  // UTF-8
};

void show_lines(const std::vector<OutcomeLine>& lines, int first_line) {
    set_background(COLOUR_BLACK);
    int line = first_line;
    for (const OutcomeLine& l : lines) {
        if (!l.label.empty()) {
            set_foreground(COLOUR_GREEN);
            move_to(LABEL_COLUMN, line);
            write_text(utf8_to_cp850(l.label).c_str());
        }
        if (!l.value.empty()) {
            set_foreground(COLOUR_LIGHT_GREY);
            move_to(VALUE_COLUMN, line);
            write_text(utf8_to_cp850(l.value).c_str());
        }
        ++line;
    }
}

void show_match_summary(const Match& match) {
    clear_work_area();
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREEN);
    move_to(LABEL_COLUMN, 7);
    write_text("Fin de la partida");
    show_lines(
        {
            {"Rondas:", std::to_string(match.rounds)},
            {"Exactas:", std::to_string(match.exact)},
            {"Igualadas al mejor:", std::to_string(match.matched)},
            {"Puntos:", std::to_string(match.points)},
            {"Tiempo medio:", std::to_string(match_average_seconds(match)) + " s"},
        },
        9);
    show_notice("");
}

// The simplest best answer, two steps a line, when it takes fewer steps
// than the panel's: the way a player would more likely find.
void add_simplest_lines(std::vector<OutcomeLine>& lines, const Problem& problem) {
    const SearchState& best = search_state();
    const std::optional<SubsetSolution> simplest = coach_simplest(problem, best.best_value);
    if (!simplest || simplest->steps.size() >= operation_list(best.best_text.data()).size())
        return;
    lines.push_back({"", ""});
    for (size_t k = 0; k < simplest->steps.size(); k += 2) {
        std::string value = operation_line(simplest->steps[k]);
        if (k + 1 < simplest->steps.size())
            value += "; " + operation_line(simplest->steps[k + 1]);
        lines.push_back({k == 0 ? "Más sencilla:" : "", value});
    }
}

}  // namespace

Match practice_tally;
Match practice_match;

void practice_start_values() {
    practice_tally = Match{};
    practice_match = Match{};
}

void practice_settings_changed() {
    practice_match = Match{};
}

RoundOutcome round_outcome(const PracticeResult& result, RuleSet rules) {
    const SearchState& best = search_state();
    RoundOutcome outcome;
    if (result.number)
        outcome.distance = result.number->distance;
    outcome.best_distance = best.best_distance;
    outcome.seconds = result.seconds_used;
    outcome.points =
        points_after_hints(round_points(rules, outcome.distance, best.best_distance), result.hints);
    return outcome;
}

void show_practice_comparison(const Problem& problem, const PracticeResult& result) {
    const SearchState& best = search_state();
    const bool matched = result.number && result.number->distance <= best.best_distance;
    const bool exact = best.best_value == problem.values[PROBLEM_TARGET];
    std::string line;
    if (result.number)
        line = "Tu número: " + std::to_string(result.number->value) + ", a " +
               std::to_string(result.number->distance) + ". ";
    else if (result.declared)
        line = "No llegas a " + std::to_string(*result.declared) + ". ";
    else
        line = "Sin número. ";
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

void count_practice_round(const PracticeResult& result, RuleSet rules) {
    match_add(rule_set_scores(rules) ? practice_match : practice_tally,
              round_outcome(result, rules));
}

std::string practice_notice(RuleSet rules) {
    if (rule_set_scores(rules)) {
        const Match& m = practice_match;
        return utf8_to_cp850("Análisis concluido. Ronda " + std::to_string(m.rounds) + " de " +
                             std::to_string(MATCH_ROUNDS) +
                             ", puntos en la partida: " + std::to_string(m.points));
    }
    const Match& t = practice_tally;
    return utf8_to_cp850("Análisis concluido. Rondas: " + std::to_string(t.rounds) +
                         ", igualadas: " + std::to_string(t.matched) +
                         ", tiempo medio: " + std::to_string(match_average_seconds(t)) + " s");
}

void show_round_outcome(const Problem& problem, const PracticeResult& result, RuleSet rules) {
    const SearchState& best = search_state();
    const RoundOutcome outcome = round_outcome(result, rules);
    clear_work_area();
    show_problem(problem);
    std::vector<OutcomeLine> lines = {
        {"Tu número:", answer_text(result)},
        {"El mejor:", number_and_distance(best.best_value, best.best_distance)},
        {"Tiempo:", std::to_string(result.seconds_used) + " s"},
    };
    if (result.hints > 0) {
        std::string hints = std::to_string(result.hints);
        if (rule_set_scores(rules))
            hints += " (-" + std::to_string(HINT_POINTS * result.hints) + " puntos)";
        lines.push_back({"Pistas:", hints});
    }
    if (rule_set_scores(rules)) {
        lines.push_back({"Puntos:", std::to_string(outcome.points)});
        lines.push_back({"", ""});
        lines.push_back({"Partida:", "ronda " + std::to_string(practice_match.rounds) + " de " +
                                         std::to_string(MATCH_ROUNDS) + ", " +
                                         std::to_string(practice_match.points) + " puntos"});
    }
    add_simplest_lines(lines, problem);
    show_lines(lines, OUTCOME_FIRST_LINE);
    show_notice("");
    if (rule_set_scores(rules) && match_complete(practice_match)) {
        show_match_summary(practice_match);
        practice_match = Match{};
    }
}
