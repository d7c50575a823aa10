// SPDX-License-Identifier: GPL-3.0-or-later
// One kept round: what the player was given, what they answered, how it
// scored and what the rival did. A plain value; the rounds table
// (game/rounds_table.h) keeps it as one record, the statistics
// (game/round_stats.h) read lists of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "problem/problem.h"

struct RoundDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct RoundRecord {
    RoundDate date;
    // Code page 850, as typed; empty for a player without a name.
    std::string player;
    Problem problem;
    // The rule set and the way of playing, by their codes (the rule
    // set's RuleSetInfo::code, ROUND_MODE_*).
    std::string rules;
    std::string mode;
    // The player's number; none when they gave none, or declared one that
    // their steps did not reach. The distance is then none too.
    std::optional<int64_t> value;
    std::optional<uint64_t> distance;
    // The distance of the best answer the engine finds.
    uint64_t best_distance = 0;
    int32_t seconds = 0;
    int32_t points = 0;
    int32_t hints = 0;
    // The rival's number; none without a rival or when it gave none.
    std::optional<int64_t> rival;
    // The problem's difficulty band, 1-5; none when it was not known.
    std::optional<int32_t> difficulty;
};
