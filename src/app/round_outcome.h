// SPDX-License-Identifier: GPL-3.0-or-later
// What follows a played round: the comparison line inside the result
// frame, the tally in the notice, and under rules other than "Libre" the
// round's outcome on a screen of its own after the notice and, after the
// last round of a match, its summary.
//
// The tally of the run counts the rounds played without points; a match
// counts those with points, MATCH_ROUNDS of them, then starts again.
// Changing a setting of the round ends the match under way without a
// summary; leaving Analiza keeps it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/practice_round.h"
#include "game/match.h"
#include "game/rival.h"
#include "game/rules.h"
#include "problem/problem.h"

extern Match practice_tally;
extern Match practice_match;
// The rival's side of the match under way.
extern Match rival_match;

// The start values of a run: no round yet, no match.
void practice_start_values();
// A setting of the round changed: the match under way ends, unsummed.
void practice_settings_changed();

// The round as it counts, against the search's best (after
// analyse_problem) under the rules it was played by; against a rival,
// only the closer of the two is the closest.
RoundOutcome round_outcome(const PracticeResult& result, RuleSet rules,
                           const RoundRival& rival = {});
// The rival's side of the same round.
RoundOutcome rival_outcome(const RivalAnswer& rival, const PracticeResult& result, RuleSet rules);
// The second of two players as the other side of the round: their number
// when their declaration held.
RivalAnswer as_opponent(const PracticeResult& result);

// Two players at one keyboard, for the outcome screen: their names (code
// page 850) and the second player's answer; none for one player, with or
// without a rival.
struct SecondPlayer {
    std::array<std::string, 2> names;
    PracticeResult result;
};
using OutcomeNames = std::optional<SecondPlayer>;

// After analyse_problem: the comparison line (code page 850) on line 21.
void show_practice_comparison(const Problem& problem, const PracticeResult& result);
// After analyse_problem: the round counted in the tally, or under rules
// with points in the match.
void count_practice_round(const PracticeResult& result, RuleSet rules,
                          const RoundRival& rival = {});
// "Análisis concluido" with the tally or the match after it (code page 850).
std::string practice_notice(RuleSet rules);
// After the notice, under rules other than "Libre" or against a rival:
// the problem, the player's answer, the best, the points, the rival's
// number, distance, points and steps, and the match on a screen of their
// own, until a key; after the last round of a match its summary follows,
// and the next round starts a new match.
void show_round_outcome(const Problem& problem, const PracticeResult& result, RuleSet rules,
                        const RoundRival& rival = {}, const OutcomeNames& names = {});
