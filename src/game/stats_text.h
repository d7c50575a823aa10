// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of kept rounds (game/round_stats.h) in words: the lines
// that numerante-solve --stats prints and the program's statistics screen
// shows, and the names of the groups. Texts are UTF-8; the screen
// converts them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/round_stats.h"

// The groups of one kind in RoundStats.
using StatsGroupsMember = const std::vector<StatsGroup> RoundStats::*;

// One way of grouping the rounds.
struct StatsGroupKind {
    const char* title;  // the heading of its table, "Por jugador"
    const char* key;    // its name in JSON, "player"
    // The group's key as the table shows it ("sin banda" for no band).
    std::string (*label)(const std::string& key);
    StatsGroupsMember groups;
};

// By player, by large numbers, by month, by band: the order shown.
std::span<const StatsGroupKind> stats_group_kinds();

// "2027-01-03", or "sin fecha".
std::string stats_date_text(const RoundDate& date);
// The name in UTF-8, or "(sin nombre)".
std::string stats_player_text(const std::string& player);

// The figures, then a table for each way of grouping that has rounds,
// then the last rounds (three lines each, the last with the best answer),
// at most 76 characters a line but for the best answer's steps.
std::vector<std::string> stats_lines(const RoundStats& stats);
