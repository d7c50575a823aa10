// SPDX-License-Identifier: GPL-3.0-or-later
// Two players at one keyboard, on paper, in the whole program on the
// headless driver: both declare when the clock stops, the closer shows
// first and does not reach their number, the other shows theirs. Then
// the review draw gives the missed problem back first. A player reads the
// screen and answers it; the clock moves a third of a second a wait.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/round_players.h"
#include "app/settings.h"
#include "game/review.h"
#include "game/rounds_table.h"
#include "platform/headless.h"
#include "program_fixture.h"
#include "quiz_screen_player.h"
#include "solver/arithmetic.h"
#include "solver/operation_list.h"
#include "solver/search.h"
#include "ui/keyboard.h"

namespace {

using namespace quiz_screen;

constexpr uint32_t START_TICKS = 7000;

// Ana declares the best of the target moved by 3 and shows it; Luis
// declares the best and cannot show it. Two rounds are played.
struct Players {
    uint32_t now = START_TICKS;
    std::deque<std::pair<uint32_t, std::string>> due;
    std::vector<Problem> problems;
    std::vector<std::string> questions;  // the review's question, each round
    std::vector<std::vector<std::string>> outcomes;
    Best ana{};
    Best luis{};
    bool declared_ana = false;
    bool declared_luis = false;
    int shown_ana = 0;
    int shown_luis = 0;
};
Players players;

void after(uint32_t ticks, const std::string& keys) {
    players.due.emplace_back(players.now + ticks, keys);
}

void act() {
    if (line(23).starts_with("¿Cuántos números grandes")) {
        headless_push_key('2');
    } else if (line(23).find("¿Quieres analizar este problema?") != std::string::npos) {
        players.questions.push_back(line(23));
        headless_push_key('s');
    } else if (line(23).starts_with("¿Quieres grabar este problema?")) {
        headless_push_key('n');
    } else if (line(23).starts_with("Análisis concluido")) {
        headless_push_key(' ');
    } else if (line(24).starts_with("Pulsa una tecla para continuar")) {
        std::vector<std::string> outcome;
        for (int n = 12; n <= 22; ++n)
            outcome.push_back(line(n));
        players.outcomes.push_back(outcome);
        headless_push_key(' ');
    } else if (line(23).starts_with("Piensa en papel")) {
        const Problem p = problem_on_screen();
        players.problems.push_back(p);
        players.luis = best_of(p);
        Problem moved = p;
        moved.values[PROBLEM_TARGET] += 3;
        players.ana = best_of(moved);
        players.declared_ana = players.declared_luis = false;
        after(20, "\r");
    } else if (line(14).find("Ana: ¿qué número tienes?") != std::string::npos &&
               !players.declared_ana) {
        players.declared_ana = true;
        after(4, std::to_string(players.ana.value) + "\r");
    } else if (line(14).find("Luis: ¿qué número tienes?") != std::string::npos &&
               !players.declared_luis) {
        players.declared_luis = true;
        after(4, std::to_string(players.luis.value) + "\r");
    } else if (line(13).find("Ana: escribe tus operaciones") != std::string::npos &&
               players.shown_ana < static_cast<int>(players.problems.size())) {
        ++players.shown_ana;
        after(20, typed(players.ana.steps));
    } else if (line(13).find("Luis: escribe tus operaciones") != std::string::npos &&
               players.shown_luis < static_cast<int>(players.problems.size())) {
        ++players.shown_luis;
        after(20, "\r");  // nothing to show
    } else if (line(23).starts_with("Elige una de las opciones") &&
               line(8).find("Generación de problema") != std::string::npos) {
        if (players.problems.size() == 2)
            throw OutOfKeys();
        headless_push_key('g');
    }
}

void on_idle() {
    players.now += 6;
    headless_set_clock_ticks(players.now);
    if (!players.due.empty() && players.due.front().first <= players.now) {
        headless_push_text(players.due.front().second);
        players.due.pop_front();
        return;
    }
    if (players.due.empty())
        act();
}

class TwoPlayers : public ProgramInFolder {
  protected:
    TwoPlayers() : ProgramInFolder(START_TICKS) {}
};

}  // namespace

TEST_F(TwoPlayers, BothDeclareTheCloserFailsTheOtherShowsAndTheMissComesBack) {
    players = Players{};
    headless_on_idle(on_idle);
    // Opciones > Reglas: 45 s, two players (on paper), their names, the
    // review draw; then Analiza.
    headless_push_keys({KEY_RIGHT, KEY_ENTER, 'e', KEY_ENTER, KEY_DOWN, KEY_ENTER, 'j', 'n'});
    headless_push_text("Ana\rLuis\r");
    headless_push_keys({'s', KEY_ESC, KEY_ESC, KEY_LEFT, KEY_ENTER});
    EXPECT_THROW(run_program(), OutOfKeys);
    ASSERT_EQ(player_count, 2);
    ASSERT_EQ(play_mode, PlayMode::PAPER);
    ASSERT_TRUE(review_draw);
    ASSERT_EQ(players.problems.size(), 2u);
    ASSERT_EQ(players.outcomes.size(), 2u);

    const Problem& p = players.problems[0];
    const uint64_t ana = distance_between(players.ana.value, p.values[PROBLEM_TARGET]);
    // The review is the first player's: when Ana did not match the best,
    // the problem is the review's next one.
    const bool missed = ana > players.luis.distance;
    EXPECT_EQ(players.problems[1].values == players.problems[0].values, missed);
    EXPECT_EQ(players.questions[0], "¿Quieres analizar este problema?");
    EXPECT_EQ(players.questions[1], missed ? "Repaso. ¿Quieres analizar este problema?"
                                           : "¿Quieres analizar este problema?");
    // Only Ana's number held: she is the closest.
    const int points = ana == 0 ? 10 : 7;
    const std::vector<std::string>& seen = players.outcomes[0];
    EXPECT_EQ(seen[0],
              "                  Ana:                 " + std::to_string(players.ana.value) +
                  (ana == 0 ? ", exacto" : ", a " + std::to_string(ana)));
    EXPECT_EQ(seen[3], "                  Puntos:              " + std::to_string(points));
    EXPECT_EQ(seen[4], "                  Luis:                no llegas a " +
                           std::to_string(players.luis.value) + "; 0 puntos");
    EXPECT_EQ(seen[5], "                  Partida:             ronda 1 de 10, " +
                           std::to_string(points) + " puntos; Luis, 0");

    // Each player's round is a record of its own.
    std::vector<RoundRecord> kept;
    ASSERT_EQ(rounds_read("Rondas.dbf", kept).outcome, RoundsOutcome::done);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].player, "Ana");
    EXPECT_EQ(kept[1].player, "Luis");
    for (const RoundRecord& r : kept) {
        EXPECT_EQ(r.mode, ROUND_MODE_PAPER_TWO);
        EXPECT_EQ(r.rules, "C45");
        EXPECT_FALSE(r.rival.has_value());
    }
    EXPECT_EQ(kept[0].value, players.ana.value);
    EXPECT_EQ(kept[0].points, points);
    EXPECT_FALSE(kept[1].value.has_value());
    EXPECT_EQ(kept[1].points, 0);
    // The review is a player's own: Luis missed both rounds, one problem
    // or two.
    EXPECT_EQ(review_waiting(kept, "Luis").size(), missed ? 1u : 2u);
}
