// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/round_outcome.h"

#include <algorithm>
#include <vector>

#include "app/coach.h"
#include "app/stats_screen.h"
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
// Lines 12-22.
constexpr std::size_t OUTCOME_ROOM = 11;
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

// The rival's steps in two columns from the value column, as many lines
// as they take.
constexpr int SECOND_STEP_COLUMN = 61;
constexpr int STEP_WIDTH = 19;

int show_rival_steps(const RivalAnswer& rival, int first_line) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    const int count = static_cast<int>(rival.steps.size());
    for (int i = 0; i < count; ++i) {
        move_to(i % 2 == 0 ? VALUE_COLUMN : SECOND_STEP_COLUMN, first_line + i / 2);
        write_text_max(
            utf8_to_cp850(operation_line(rival.steps[static_cast<std::size_t>(i)])).c_str(),
            STEP_WIDTH);
    }
    return (count + 1) / 2;
}

// The second side's name in the match lines: the rival or the second
// player (UTF-8).
std::string other_side = "Rival";

void show_match_summary(const Match& match) {
    clear_work_area();
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREEN);
    move_to(LABEL_COLUMN, 7);
    write_text("Fin de la partida");
    std::vector<OutcomeLine> lines = {
        {"Rondas:", std::to_string(match.rounds)},
        {"Exactas:", std::to_string(match.exact)},
        {"Igualadas al mejor:", std::to_string(match.matched)},
        {"Puntos:", std::to_string(match.points)},
        {"Tiempo medio:", std::to_string(match_average_seconds(match)) + " s"},
    };
    if (rival_match.rounds > 0) {
        lines.push_back({"", ""});
        lines.push_back({other_side + ", exactas:", std::to_string(rival_match.exact)});
        lines.push_back({other_side + ", puntos:", std::to_string(rival_match.points)});
    }
    show_lines(lines, 9);
    show_notice("");
}

std::optional<uint64_t> rival_distance(const RivalAnswer& rival) {
    return rival.gave ? std::optional<uint64_t>(rival.distance) : std::nullopt;
}

// The simplest best answer, two steps a line, when it takes fewer steps
// than the panel's: the way a player would more likely find.
void add_simplest_lines(std::vector<OutcomeLine>& lines, const Problem& problem, std::size_t room,
                        const RoundRival& rival) {
    const SearchState& best = search_state();
    const std::optional<SubsetSolution> simplest = coach_simplest(problem, best.best_value);
    if (!simplest || simplest->steps.size() >= operation_list(best.best_text.data()).size())
        return;
    // The rival's steps above are the same ones (the expert's).
    if (rival && rival->gave && rival->text == simplest->text)
        return;
    // Only where the screen has room for it whole.
    if (lines.size() + 1 + (simplest->steps.size() + 1) / 2 > room)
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
Match rival_match;

void practice_start_values() {
    practice_tally = Match{};
    practice_match = Match{};
    rival_match = Match{};
}

void practice_settings_changed() {
    practice_match = Match{};
    rival_match = Match{};
}

RoundOutcome rival_outcome(const RivalAnswer& rival, const PracticeResult& result, RuleSet rules) {
    RoundOutcome outcome;
    outcome.distance = rival_distance(rival);
    outcome.best_distance = search_state().best_distance;
    std::optional<uint64_t> player;
    if (result.number)
        player = result.number->distance;
    outcome.points = duel_points(rules, outcome.distance, player);
    return outcome;
}

RivalAnswer as_opponent(const PracticeResult& result) {
    RivalAnswer opponent;
    if (result.number) {
        opponent.gave = true;
        opponent.value = result.number->value;
        opponent.distance = result.number->distance;
    }
    return opponent;
}

RoundOutcome round_outcome(const PracticeResult& result, RuleSet rules, const RoundRival& rival) {
    const SearchState& best = search_state();
    RoundOutcome outcome;
    if (result.number)
        outcome.distance = result.number->distance;
    outcome.best_distance = best.best_distance;
    outcome.seconds = result.seconds_used;
    outcome.points =
        points_after_hints(rival ? duel_points(rules, outcome.distance, rival_distance(*rival))
                                 : round_points(rules, outcome.distance, best.best_distance),
                           result.hints);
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

void count_practice_round(const PracticeResult& result, RuleSet rules, const RoundRival& rival) {
    match_add(rule_set_scores(rules) ? practice_match : practice_tally,
              round_outcome(result, rules, rival));
    if (rival && rule_set_scores(rules))
        match_add(rival_match, rival_outcome(*rival, result, rules));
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

void show_round_outcome(const Problem& problem, const PracticeResult& result, RuleSet rules,
                        const RoundRival& rival, const OutcomeNames& names) {
    const SearchState& best = search_state();
    const RoundOutcome outcome = round_outcome(result, rules, rival);
    clear_work_area();
    show_problem(problem);
    other_side = names ? cp850_to_utf8(names->names[1]) : "Rival";
    std::vector<OutcomeLine> lines = {
        {names ? cp850_to_utf8(names->names[0]) + ":" : "Tu número:", answer_text(result)},
        {"El mejor:", number_and_distance(best.best_value, best.best_distance)},
        {"Tiempo:", std::to_string(result.seconds_used) + " s"},
    };
    const bool scores = rule_set_scores(rules);
    if (result.hints > 0) {
        std::string hints = std::to_string(result.hints);
        if (scores)
            hints += " (-" + std::to_string(HINT_POINTS * result.hints) + " puntos)";
        lines.push_back({"Pistas:", hints});
    }
    if (scores)
        lines.push_back({"Puntos:", std::to_string(outcome.points)});
    int steps_line = 0;
    if (rival) {
        std::string answer = names         ? answer_text(names->result)
                             : rival->gave ? number_and_distance(rival->value, rival->distance)
                                           : "sin número";
        if (scores)
            answer +=
                "; " + std::to_string(rival_outcome(*rival, result, rules).points) + " puntos";
        lines.push_back({other_side + ":", answer});
        if (!rival->steps.empty()) {
            steps_line = OUTCOME_FIRST_LINE + static_cast<int>(lines.size());
            lines.push_back({"Sus operaciones:", ""});
            for (std::size_t more = 1; more < (rival->steps.size() + 1) / 2; ++more)
                lines.push_back({"", ""});
        }
    }
    if (scores) {
        std::string match = "ronda " + std::to_string(practice_match.rounds) + " de " +
                            std::to_string(MATCH_ROUNDS) + ", " +
                            std::to_string(practice_match.points) + " puntos";
        if (rival)
            match += "; " + other_side + ", " + std::to_string(rival_match.points);
        // Against a rival the screen is full: the match goes on the next line.
        if (!rival)
            lines.push_back({"", ""});
        lines.push_back({"Partida:", match});
    }
    add_simplest_lines(lines, problem, OUTCOME_ROOM, rival);
    show_lines(lines, OUTCOME_FIRST_LINE);
    if (steps_line > 0)
        show_rival_steps(*rival, steps_line);
    show_notice("");
    if (scores && match_complete(practice_match)) {
        show_match_summary(practice_match);
        practice_match = Match{};
        rival_match = Match{};
        if (ask_yes_no("¿Quieres ver las estadísticas de tus rondas?"_cp))
            show_statistics();
    }
}
