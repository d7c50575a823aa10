// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/analysis_menu.h"

#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "app/coach.h"
#include "app/menu_items.h"
#include "app/practice_round.h"
#include "app/round_outcome.h"
#include "app/round_players.h"
#include "app/rounds_kept.h"
#include "app/settings.h"
#include "game/band_draw.h"
#include "game/quiz_draw.h"
#include "game/review.h"
#include "game/rounds_table.h"
#include "problem/problem.h"
#include "problem_ui/display.h"
#include "problem_ui/entry_form.h"
#include "problem_ui/generate.h"
#include "store/store.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// The start value, held from the first instant too: the menu never opens
// on no item.
constexpr int START_SOURCE_CHOICE = SOURCE_TYPED_NORMAL;

// The source menu, in cells from 0: a frame of 5 x 38 with its corner at
// row 4, column 20, the items inside it.
constexpr int SOURCE_FRAME_TOP = 4;
constexpr int SOURCE_FRAME_LEFT = 20;
constexpr int SOURCE_FRAME_HEIGHT = 5;
constexpr int SOURCE_FRAME_WIDTH = 38;
constexpr int SOURCE_ITEMS_TOP = 5;
constexpr int SOURCE_ITEMS_LEFT = 22;
constexpr int SOURCE_ITEMS_BOTTOM = 9;
constexpr int SOURCE_ITEMS_RIGHT = 58;

}  // namespace

int last_source_choice = START_SOURCE_CHOICE;
QuizRandom quiz_random;

void analysis_menu_start_values() {
    last_source_choice = START_SOURCE_CHOICE;
}

namespace {

bool obtain_problem(int source, Problem& problem) {
    switch (source) {
        case SOURCE_TYPED_NORMAL:
            return enter_problem(PROBLEM_NORMAL, problem);
        case SOURCE_TYPED_EXTENDED:
            return enter_problem(PROBLEM_EXTENDED, problem);
        case SOURCE_GENERATED_NORMAL:
            return generate_normal(problem);
        case SOURCE_GENERATED_EXTENDED:
            return generate_extended(problem);
        case SOURCE_DATABASE:
            return store_load_problem(database_file_name, problem);
        default:
            return false;
    }
}

bool asks_before_analysing(int source) {
    return source == SOURCE_GENERATED_NORMAL || source == SOURCE_GENERATED_EXTENDED;
}

// Only normal problems that did not come from the database are kept.
bool may_be_saved(int source) {
    return source == SOURCE_TYPED_NORMAL || source == SOURCE_GENERATED_NORMAL;
}

void save_by_mode(const Problem& problem) {
    bool save = save_mode == SAVE_AUTOMATIC ||
                (save_mode == SAVE_MANUAL && ask_yes_no("¿Quieres grabar este problema?"_cp));
    if (save)
        store_save_problem(database_file_name, problem);
}

// The quiz's draw, after its question: how many large numbers (0-4),
// ENTER for the last choice; false after ESC.
bool draw_quiz_problem(Problem& problem) {
    const std::string again = "0 a 4: elige. ENTER: " + std::to_string(quiz_large_choice) +
                              ", la última elección. ESC: anula";
    show_help("¿Cuántos números grandes quieres (25, 50, 75, 100)?"_cp,
              utf8_to_cp850(again).c_str());
    set_cursor_visible(false);
    discard_type_ahead();
    const KeyCode keys[] = {'0', '1', '2', '3', '4', KEY_ENTER, KEY_ESC, 0};
    const KeyCode key = wait_key_from(keys);
    clear_help_lines(COLOUR_BLACK);
    if (key == KEY_ESC)
        return false;
    if (key != KEY_ENTER)
        quiz_large_choice = key - '0';
    std::optional<Problem> drawn = coach_draw(quiz_random, quiz_large_choice);
    if (!drawn) {
        show_error(utf8_to_cp850(band_draw_failure(difficulty_choice, quiz_large_choice)).c_str());
        return false;
    }
    problem = *drawn;
    return true;
}

// Under "Repaso", a generated problem of a counted round is the oldest
// that the player missed, while one waits.
std::optional<Problem> review_problem(int source, int seconds) {
    if (!review_draw || seconds <= 0 || source != SOURCE_GENERATED_NORMAL)
        return std::nullopt;
    const std::vector<Problem> waiting = review_waiting(rounds_known(), player_names[0]);
    if (waiting.empty())
        return std::nullopt;
    return waiting.front();
}

void run_source(int source) {
    const bool rules = source_plays_the_rules(source);
    const RuleSet round_rules = rules ? rule_set : RuleSet::FREE;
    const int seconds = round_seconds(source);
    // With the clock on, a drawn problem is seen only as its clock starts.
    const bool hidden = seconds > 0 && asks_before_analysing(source);
    Problem problem;
    const std::optional<Problem> missed = review_problem(source, seconds);
    if (missed) {
        problem = *missed;
    } else if (rules && rule_set_info(rule_set).tiles) {
        show_problem_boxes();
        if (!draw_quiz_problem(problem))
            return;
    } else if (!obtain_problem(source, problem)) {
        return;
    }
    if (hidden)
        show_problem_boxes();
    else
        show_problem(problem);
    if (asks_before_analysing(source) &&
        !ask_yes_no(missed ? "Repaso. ¿Quieres analizar este problema?"_cp
                           : "¿Quieres analizar este problema?"_cp))
        return;
    std::optional<PracticeResult> practice;
    // The second of two players at one keyboard.
    std::optional<PracticeResult> second;
    if (seconds > 0) {
        if (hidden)
            show_problem(problem);
        if (two_players() && play_mode == PlayMode::PAPER) {
            const DuelReport duel =
                practice_duel(problem, seconds, {player_label(0), player_label(1)},
                              rule_set_info(round_rules).scoring == Scoring::BY_DISTANCE);
            if (duel.end == RoundEnd::LEFT)
                return;
            if (duel.end == RoundEnd::PLAYED) {
                practice = duel.results[0];
                second = duel.results[1];
            }
        } else {
            const RoundReport round =
                practice_round(problem, seconds, play_mode, rule_set_scores(round_rules));
            // Given up without the answer: nothing analysed, kept or counted.
            if (round.end == RoundEnd::LEFT)
                return;
            if (round.end == RoundEnd::PLAYED)
                practice = round.result;
        }
    }
    show_wait("Analizando");
    analyse_problem(problem);
    RoundRival rival;
    OutcomeNames names;
    if (practice) {
        if (second) {
            rival = as_opponent(*second);
            names = SecondPlayer{{player_label(0), player_label(1)}, *second};
        } else if (rival_in_play() != RivalLevel::none) {
            rival = rival_answer(rival_in_play(), problem);
        }
        show_practice_comparison(problem, *practice);
        count_practice_round(*practice, round_rules, rival);
        // Each player's round is a record of its own; only a computer
        // rival's number goes in RIVAL.
        const char* mode = round_mode_code(play_mode, second ? 2 : 1);
        keep_round(practice_round_record(problem, *practice, round_rules,
                                         round_outcome(*practice, round_rules, rival).points,
                                         second ? RoundRival{} : rival, player_names[0], mode));
        if (second)
            keep_round(practice_round_record(problem, *second, round_rules,
                                             rival_outcome(*rival, *practice, round_rules).points,
                                             {}, player_names[1], mode));
    }
    tone(880, 0.1);
    // Keys typed during the search were typed before its result showed.
    show_notice(practice ? practice_notice(round_rules).c_str() : "Análisis concluido"_cp,
                TypeAhead::Discard);
    if (practice && (round_rules != RuleSet::FREE || rival))
        show_round_outcome(problem, *practice, round_rules, rival, names);
    if (may_be_saved(source))
        save_by_mode(problem);
}

}  // namespace

void analysis_menu(int first_source) {
    if (first_source != 0) {
        last_source_choice = first_source;
        run_source(first_source);
        clear_work_area();
    }
    for (;;) {
        draw_grid(LINE_SINGLE, LINE_SINGLE, 1, SOURCE_FRAME_HEIGHT, 1, SOURCE_FRAME_WIDTH,
                  SOURCE_FRAME_TOP, SOURCE_FRAME_LEFT, COLOUR_BLACK, COLOUR_GREEN);
        int choice = menu_choose(SOURCE_ITEMS_TOP, SOURCE_ITEMS_LEFT, SOURCE_ITEMS_BOTTOM,
                                 SOURCE_ITEMS_RIGHT, SOURCE_MENU_ITEMS, last_source_choice);
        if (choice != 0) {
            last_source_choice = choice;
            clear_area(COLOUR_BLACK, SOURCE_FRAME_TOP, SOURCE_FRAME_LEFT,
                       SOURCE_FRAME_TOP + SOURCE_FRAME_HEIGHT + 1,
                       SOURCE_FRAME_LEFT + SOURCE_FRAME_WIDTH + 1);
            run_source(choice);
        }
        clear_work_area();
        if (choice == 0)
            return;
    }
}
