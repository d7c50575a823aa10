// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of kept rounds: how many were played, how often exact and
// as close as the best, the mean distance and time, the points; the same
// by player, by number of large numbers, by month and by difficulty band;
// and the last rounds with the best answer of each. numerante-solve
// --stats and the program's statistics screen show them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/rival.h"
#include "game/round_record.h"

struct StatsFigures {
    int rounds = 0;
    int exact = 0;    // the player's number was the target
    int matched = 0;  // as close as the best the engine finds
    // Over the rounds in which the player gave a number.
    int with_number = 0;
    uint64_t distance_sum = 0;
    int64_t seconds_sum = 0;
    int64_t points = 0;
};

// Shares from 0 to 1, means as they come; none for no rounds (for the
// mean distance: no round with a number).
std::optional<double> stats_exact_share(const StatsFigures& f);
std::optional<double> stats_matched_share(const StatsFigures& f);
std::optional<double> stats_mean_distance(const StatsFigures& f);
std::optional<double> stats_mean_seconds(const StatsFigures& f);

// One group of rounds. The key: the player's name (code page 850, empty
// for rounds without one); the large numbers "0" to "4", or "5-6"; the
// month "YYYY-MM" (empty for a round without a date); the band "1" to
// "5" (empty for rounds without one).
struct StatsGroup {
    std::string key;
    StatsFigures figures;
};

struct StatsRound {
    RoundRecord round;
    // The best answer, in its simplest expression.
    RivalAnswer best;
};

inline constexpr int STATS_LAST_ROUNDS = 20;
// How many of a problem's numbers are large: the quiz's 25, 50, 75, 100.
inline constexpr const char* STATS_MANY_LARGE = "5-6";

struct RoundStats {
    StatsFigures all;
    std::vector<StatsGroup> by_player;  // by name
    std::vector<StatsGroup> by_large;   // 0 to 4, then 5-6
    std::vector<StatsGroup> by_month;   // oldest first, undated last
    std::vector<StatsGroup> by_band;    // 1 to 5, then the rounds without
    std::vector<StatsRound> last;       // the last STATS_LAST_ROUNDS, oldest first
};

// The statistics of the rounds, in the order they were kept. A group
// appears only when some round falls in it.
RoundStats round_stats(std::span<const RoundRecord> rounds);
// The number of large numbers among the problem's, as the group key.
std::string stats_large_key(const Problem& problem);
