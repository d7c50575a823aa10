// SPDX-License-Identifier: GPL-3.0-or-later
// The computer rival: what it answers to a problem, at its level. The
// levels are made from the engine, not from chance alone:
//
// - experto: the best answer the search finds, in its simplest expression
//   (as numerante-solve --simplest gives it); it never misses.
// - aficionado: the best answer of at most four of the numbers, the
//   simplest of them; no number in 20% of the problems.
// - principiante: the same with at most three numbers; none in 40%.
//
// Which problems a rival misses follows from the problem's target and
// numbers alone (whatever their order), so a problem always gets the same
// answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules.h"
#include "problem/problem.h"
#include "solver/operation_list.h"

enum class RivalLevel {
    none,
    beginner,  // principiante
    amateur,   // aficionado
    expert,    // experto
};

struct RivalAnswer {
    // False: the rival gives no number this round.
    bool gave = false;
    int64_t value = 0;
    uint64_t distance = 0;
    // Postfix with commas, as the search's best text; and its steps.
    std::string text;
    std::vector<Operation> steps;
};

// The rival of a round and its answer; none when no rival plays.
using RoundRival = std::optional<RivalAnswer>;

// The most numbers a level's answer uses (6 for experto, 0 for none).
int rival_numbers(RivalLevel level);
// The share of problems in which the level gives no number, in percent.
int rival_miss_percent(RivalLevel level);
// 0-99, from the target and the numbers in any order: the level misses
// where this is below its miss percent.
int rival_draw(const Problem& problem);

// The rival's answer; for RivalLevel::none, none. Runs the engine on
// working memory of its own, so the program's search state is left alone.
RivalAnswer rival_answer(RivalLevel level, const Problem& problem);

// The points of an answer (its distance, none without a number) against
// another's under the rules: where only the closest scores, the closer of
// the two is the closest and both are when equally close, and an answer
// beside none is the closest; the 10/7/5 rules give each by its own
// distance.
int duel_points(RuleSet rules, std::optional<uint64_t> mine, std::optional<uint64_t> other);
