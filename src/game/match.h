// SPDX-License-Identifier: GPL-3.0-or-later
// The tally of the rounds played. Under rules with points it is a match of
// MATCH_ROUNDS rounds, after which the screens show its summary and a new
// match starts; under rules without points it only counts.
#pragma once

#include <cstdint>
#include <optional>

inline constexpr int MATCH_ROUNDS = 10;

// One counted round, as the player ended it.
struct RoundOutcome {
    std::optional<uint64_t> distance;  // none: no number given
    uint64_t best_distance = 0;        // the engine's best
    int seconds = 0;                   // on the clock, used
    int points = 0;
};

struct Match {
    int rounds = 0;
    int exact = 0;    // reached the target
    int matched = 0;  // as close as the engine's best
    int points = 0;
    int seconds = 0;  // used, over all rounds
};

// Counts the round in.
void match_add(Match& match, const RoundOutcome& round);
// True once the match has its MATCH_ROUNDS rounds.
bool match_complete(const Match& match);
// The mean seconds a round, rounded half up; 0 before the first round.
int match_average_seconds(const Match& match);
