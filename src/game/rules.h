// SPDX-License-Identifier: GPL-3.0-or-later
// The rule sets of the practice round: each fixes the clock, where the
// numbers come from and how an answer scores. "Libre" is the round as it
// was before there were rules: the clock of the Reloj option, the
// program's own generator, no points. The others draw from the quiz's
// tiles (game/quiz_draw.h).
//
// Names are UTF-8, as the quiz says them; the screens convert them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

enum class RuleSet : int {
    FREE,     // "Libre"
    QUIZ_45,  // 45 s, 10 exact and 7 the closest
    QUIZ_30,  // 30 s, 10 exact, 7 within 5, 5 within 10
    QUIZ_40,  // 40 s, scored as QUIZ_45
    TILES,    // the tiles' draw on the Reloj clock, no points
};

enum class Scoring {
    NONE,
    CLOSEST,      // 10 exact, 7 the closest answer (both when equally close)
    BY_DISTANCE,  // 10 exact, 7 within 5, 5 within 10
};

// How a round is played: typing steps against the clock, or (as the quiz
// does) thinking on paper, declaring a number when the clock stops and
// then showing the steps that reach it.
enum class PlayMode : int {
    WRITE,  // "escribir"
    PAPER,  // "papel"
};

struct RuleSetInfo {
    RuleSet rules;
    const char* name;  // UTF-8, as the rules dialog lists it
    const char* code;  // a short fixed code for tables and the command line
    int seconds;       // the clock; 0 for the Reloj option's
    bool tiles;        // the quiz's draw instead of the program's generator
    Scoring scoring;
};

// Every rule set, in the order the rules dialog lists them ("Libre" first).
std::span<const RuleSetInfo> rule_sets();
// The entry of a rule set; "Libre"'s for a value no rule set has.
const RuleSetInfo& rule_set_info(RuleSet rules);

// The clock of a round: the rule set's own seconds, or `reloj_seconds` (the
// Reloj option, 0 for no clock) where the rule set has none of its own.
int rule_set_seconds(RuleSet rules, int reloj_seconds);
bool rule_set_scores(RuleSet rules);

// The points a player's answer scores. `distance` is how far the number is
// from the target, none when no number was given (or, on paper, the steps
// did not reach it). `closest` is the distance an answer must match to be
// "the closest": playing alone, the best the engine finds; against a
// rival, the nearer of the two answers.
int round_points(RuleSet rules, std::optional<uint64_t> distance, uint64_t closest);

// The points of each scoring rule, for the texts that explain them.
inline constexpr int POINTS_EXACT = 10;
inline constexpr int POINTS_NEAR = 7;  // the closest, or within 5
inline constexpr int POINTS_FAR = 5;   // within 10
inline constexpr uint64_t NEAR_DISTANCE = 5;
inline constexpr uint64_t FAR_DISTANCE = 10;
