// SPDX-License-Identifier: GPL-3.0-or-later
// Whole matches under the quiz's rules, on the headless driver: a player
// who reads the screen and answers it sets the rules in Opciones > Reglas,
// then plays ten generated problems, each in a way of its own (the best
// answer, a stop at once, the clock run out; on paper also a number that
// is never shown and no number at all). The problems must be the quiz's
// draw from the program's own generator, each round's points those of the
// rules, and the summary the sum of the rounds; against the expert rival,
// its answer and points each round too, and every round kept.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/round_outcome.h"
#include "app/round_players.h"
#include "app/settings.h"
#include "game/quiz_draw.h"
#include "game/quiz_random.h"
#include "game/rounds_table.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "program_fixture.h"
#include "quiz_screen_player.h"
#include "solver/operation_list.h"
#include "solver/search.h"
#include "solver/step_check.h"
#include "ui/keyboard.h"

namespace {

using namespace quiz_screen;

constexpr uint32_t START_TICKS = 5000;

enum class Play {
    BEST,     // the engine's best answer, typed (on paper: declared, then typed)
    STOP,     // stopped a second after the start, nothing typed or declared
    TIME_UP,  // nothing at all until the clock has run out
    MISS,     // on paper: a number declared and never reached
    NEAR,     // the best answer to the target moved by `offset`
};

struct Round {
    Play play;
    int large;  // the answer to the large numbers' question
    int offset = 0;
};

// Ten rounds: every way of playing, every count of large ones, and ENTER
// for the last count twice.
const Round ROUNDS[MATCH_ROUNDS] = {
    {Play::BEST, 2}, {Play::STOP, 0}, {Play::BEST, 4}, {Play::NEAR, 4, 3},  {Play::TIME_UP, 1},
    {Play::BEST, 3}, {Play::STOP, 3}, {Play::MISS, 1}, {Play::NEAR, 0, -8}, {Play::MISS, 2},
};

struct Seen {
    Problem problem;
    std::vector<std::string> outcome;  // lines 12-17 of the outcome screen
    std::string notice;
};

// The player: what the screen asks, the keys it answers with, when.
struct Player {
    PlayMode mode = PlayMode::WRITE;
    uint32_t now = START_TICKS;
    int round = -1;
    bool planned = false;
    bool declared = false;
    std::deque<std::pair<uint32_t, std::string>> due;
    std::vector<Seen> seen;
    std::vector<std::string> summary;
    int last_large = QUIZ_LARGE_START;
};
Player player;

bool shows(int n, const std::string& text) {
    return line(n).find(text) != std::string::npos;
}

// What the player answers in the round: the best answer, or that of the
// target moved for a near miss.
Best answer_of(const Problem& problem, const Round& r) {
    if (r.play != Play::NEAR)
        return best_of(problem);
    Problem moved = problem;
    moved.values[PROBLEM_TARGET] += r.offset;
    return best_of(moved);
}

std::string steps_text(const std::vector<Operation>& steps) {
    std::string text;
    for (const Operation& s : steps)
        text += std::to_string(s.left) + " " + s.op + " " + std::to_string(s.right) + ";";
    return text;
}

uint64_t distance(const Problem& problem, int64_t value) {
    const int64_t target = problem.values[PROBLEM_TARGET];
    return static_cast<uint64_t>(value > target ? value - target : target - value);
}

void after(uint32_t ticks, const std::string& keys) {
    player.due.emplace_back(player.now + ticks, keys);
}

// The keys of a round, once it shows: a second (20 ticks) after it opens.
void plan_round(const Problem& problem) {
    const Round& r = ROUNDS[player.round];
    const Best best = answer_of(problem, r);
    if (player.mode == PlayMode::WRITE) {
        if (r.play == Play::BEST || r.play == Play::NEAR) {
            after(20, typed(best.steps));
            // Short of the target the player stops.
            if (check_steps(problem, steps_text(best.steps)).number.distance != 0)
                after(40, "\r");
        } else if (r.play == Play::STOP) {
            after(20, "\r");
        }
        return;
    }
    if (r.play != Play::TIME_UP)
        after(20, "\r");
}

void declare(const Problem& problem) {
    const Round& r = ROUNDS[player.round];
    const Best best = answer_of(problem, r);
    switch (r.play) {
        case Play::BEST:
        case Play::NEAR:
            after(4, std::to_string(best.value) + "\r" + typed(best.steps));
            break;
        case Play::MISS:
            // Far beyond anything the numbers make: never reached.
            after(4, "987654321\r");
            break;
        default:
            after(4, "\r");
            break;
    }
}

void act() {
    if (line(23).starts_with("¿Cuántos números grandes")) {
        ++player.round;
        player.planned = player.declared = false;
        const int large = ROUNDS[player.round].large;
        headless_push_key(large == player.last_large ? KEY_ENTER : '0' + large);
        player.last_large = large;
    } else if (line(23).starts_with("¿Quieres analizar este problema?")) {
        headless_push_key('s');
    } else if (line(23).starts_with("¿Quieres grabar este problema?") ||
               line(23).starts_with("¿Quieres ver las estadísticas")) {
        headless_push_key('n');
    } else if (line(23).starts_with("Análisis concluido")) {
        player.seen.back().notice = line(23);
        headless_push_key(' ');
    } else if (line(24).starts_with("Pulsa una tecla para continuar")) {
        if (shows(7, "Fin de la partida")) {
            for (int n = 9; n <= 13; ++n)
                player.summary.push_back(line(n));
        } else {
            for (int n = 12; n <= 22; ++n)
                player.seen.back().outcome.push_back(line(n));
        }
        headless_push_key(' ');
    } else if (shows(14, "¿Qué número tienes?") && !player.declared) {
        player.declared = true;
        declare(player.seen.back().problem);
    } else if ((shows(14, "Tu operación:") || line(23).starts_with("Piensa en papel")) &&
               !player.planned) {
        player.planned = true;
        player.seen.push_back(Seen{problem_on_screen(), {}, {}});
        plan_round(player.seen.back().problem);
    } else if (line(23).starts_with("Elige una de las opciones") &&
               shows(8, "Generación de problema")) {
        if (player.round + 1 == MATCH_ROUNDS)
            throw OutOfKeys();
        headless_push_key('g');
    }
}

void on_idle() {
    // A third of a second a wait: a match's waits stay within the
    // driver's bound.
    player.now += 6;
    headless_set_clock_ticks(player.now);
    if (!player.due.empty() && player.due.front().first <= player.now) {
        headless_push_text(player.due.front().second);
        player.due.pop_front();
        return;
    }
    if (player.due.empty())
        act();
}

struct Case {
    RuleSet rules;
    int list_place;  // in the rules dialog's list, from 0
    PlayMode mode;
    bool expert = false;  // against the expert rival
};

class QuizMatch : public ProgramInFolder, public testing::WithParamInterface<Case> {
  protected:
    QuizMatch() : ProgramInFolder(START_TICKS) {}
};

// The points the rules give a distance (none: no number), the best being
// `best` away: by hand, from the rules as the quiz states them.
int expected_points(RuleSet rules, std::optional<uint64_t> d, uint64_t best) {
    if (!d)
        return 0;
    if (*d == 0)
        return 10;
    if (rules == RuleSet::QUIZ_30)
        return *d <= 5 ? 7 : *d <= 10 ? 5 : 0;
    return *d == best ? 7 : 0;
}

}  // namespace

TEST_P(QuizMatch, TenRoundsTheirPointsAndTheSummary) {
    const Case c = GetParam();
    // The program's generator is seeded at the start and never drawn from.
    random_seed(START_TICKS & 0xFFFFu);
    const int first_draw = random_draw();

    player = Player{};
    player.mode = c.mode;
    headless_on_idle(on_idle);
    // Opciones > Reglas: the rule set from the list, the mode, then Analiza.
    headless_push_keys({KEY_RIGHT, KEY_ENTER, 'e', KEY_ENTER});
    for (int k = 0; k < c.list_place; ++k)
        headless_push_key(KEY_DOWN);
    headless_push_key(KEY_ENTER);
    if (c.mode == PlayMode::PAPER)
        headless_push_key('m');
    if (c.expert)
        headless_push_keys({'i', 'e'});
    headless_push_keys({KEY_ESC, KEY_ESC, KEY_LEFT, KEY_ENTER});
    EXPECT_THROW(run_program(), OutOfKeys);
    ASSERT_EQ(rule_set, c.rules);
    ASSERT_EQ(play_mode, c.mode);
    ASSERT_EQ(rival_level, c.expert ? RivalLevel::expert : RivalLevel::none);
    ASSERT_EQ(player.seen.size(), static_cast<std::size_t>(MATCH_ROUNDS));

    QuizRandom quiz = quiz_random_seeded(START_TICKS);
    int total = 0;
    int exact = 0;
    int rival_total = 0;
    std::vector<int> kept_points;
    for (int k = 0; k < MATCH_ROUNDS; ++k) {
        SCOPED_TRACE("round " + std::to_string(k + 1));
        const Seen& s = player.seen[k];
        const Round& r = ROUNDS[k];
        EXPECT_EQ(s.problem.values, quiz_draw(quiz, r.large).values);
        const Best best = best_of(s.problem);
        std::optional<uint64_t> d;
        if (r.play == Play::BEST) {
            d = best.distance;
        } else if (r.play == Play::NEAR) {
            const Best near = answer_of(s.problem, r);
            d = c.mode == PlayMode::PAPER
                    ? distance(s.problem, near.value)
                    : check_steps(s.problem, steps_text(near.steps)).number.distance;
        } else if (c.mode == PlayMode::WRITE) {
            d = player_number(PracticeSteps{s.problem, {}}).distance;
        }
        const int points = expected_points(c.rules, d, best.distance);
        total += points;
        exact += d && *d == 0;
        ASSERT_EQ(s.outcome.size(), 11u);
        EXPECT_EQ(s.outcome[3], "                  Puntos:              " + std::to_string(points));
        std::string match = "                  Partida:             ronda " +
                            std::to_string(k + 1) + " de 10, " + std::to_string(total) + " puntos";
        if (c.expert) {
            // The expert answers the best, simplest, and never misses: the
            // closest of the two unless the player is exact too.
            const int rival = best.distance == 0            ? 10
                              : c.rules == RuleSet::QUIZ_30 ? (best.distance <= 5    ? 7
                                                               : best.distance <= 10 ? 5
                                                                                     : 0)
                                                            : 7;
            rival_total += rival;
            const std::string rival_line =
                "                  Rival:               " + std::to_string(best.value) +
                (best.distance == 0 ? ", exacto" : ", a " + std::to_string(best.distance)) + "; " +
                std::to_string(rival) + " puntos";
            EXPECT_EQ(s.outcome[4], rival_line);
            match += "; Rival, " + std::to_string(rival_total);
        }
        EXPECT_NE(std::find(s.outcome.begin(), s.outcome.end(), match), s.outcome.end()) << match;
        kept_points.push_back(points);
        EXPECT_EQ(s.notice, "Análisis concluido. Ronda " + std::to_string(k + 1) +
                                " de 10, puntos en la partida: " + std::to_string(total));
        const std::string& yours = s.outcome[0];
        if (c.mode == PlayMode::PAPER && r.play == Play::MISS)
            EXPECT_NE(yours.find("no llegas a 987654321"), std::string::npos) << yours;
        else if (c.mode == PlayMode::PAPER && r.play != Play::BEST && r.play != Play::NEAR)
            EXPECT_NE(yours.find("sin número"), std::string::npos) << yours;
        else
            EXPECT_NE(yours.find(*d == 0 ? ", exacto" : ", a " + std::to_string(*d)),
                      std::string::npos)
                << yours;
    }
    ASSERT_EQ(player.summary.size(), 5u);
    EXPECT_EQ(player.summary[0], "                  Rondas:              10");
    EXPECT_EQ(player.summary[1], "                  Exactas:             " + std::to_string(exact));
    EXPECT_EQ(player.summary[3], "                  Puntos:              " + std::to_string(total));
    // Every round kept beside the problem database, with its points and
    // the rival's number.
    std::vector<RoundRecord> kept;
    ASSERT_EQ(rounds_read("Rondas.dbf", kept).outcome, RoundsOutcome::done);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(MATCH_ROUNDS));
    for (int k = 0; k < MATCH_ROUNDS; ++k) {
        EXPECT_EQ(kept[k].problem.values, player.seen[k].problem.values);
        EXPECT_EQ(kept[k].points, kept_points[k]);
        EXPECT_EQ(kept[k].rules, rule_set_info(c.rules).code);
        EXPECT_EQ(kept[k].rival.has_value(), c.expert);
        if (c.expert) {
            EXPECT_EQ(*kept[k].rival, best_of(player.seen[k].problem).value);
        }
    }
    // After the summary a new match.
    EXPECT_EQ(practice_match.rounds, 0);
    EXPECT_EQ(practice_tally.rounds, 0) << "rounds with points count in the match only";
    EXPECT_EQ(random_draw(), first_draw);
}

INSTANTIATE_TEST_SUITE_P(RuleSetsAndModes, QuizMatch,
                         testing::Values(Case{RuleSet::QUIZ_30, 2, PlayMode::WRITE, true},
                                         Case{RuleSet::QUIZ_45, 1, PlayMode::PAPER, true},
                                         Case{RuleSet::QUIZ_45, 1, PlayMode::WRITE},
                                         Case{RuleSet::QUIZ_30, 2, PlayMode::WRITE},
                                         Case{RuleSet::QUIZ_40, 3, PlayMode::WRITE},
                                         Case{RuleSet::QUIZ_45, 1, PlayMode::PAPER},
                                         Case{RuleSet::QUIZ_30, 2, PlayMode::PAPER},
                                         Case{RuleSet::QUIZ_40, 3, PlayMode::PAPER}));
