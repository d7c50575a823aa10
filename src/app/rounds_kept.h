// SPDX-License-Identifier: GPL-3.0-or-later
// The rounds of the practice, kept: each counted round is appended to the
// rounds table beside the problem database (game/rounds_table.h), made
// without a question when the first one ends. A table that cannot take a
// round (not a rounds table, or not writable) is told once a run; play
// goes on, and the rounds it did not take stay in memory for the run, so
// that the statistics and the review still have them.
#pragma once

#include <string>
#include <vector>

#include "app/practice_round.h"
#include "game/rival.h"
#include "game/round_record.h"

// No round kept yet, nothing told.
void rounds_kept_start_values();

// The rounds table of the current problem database (code page 850).
std::string rounds_table_name();

// Keeps the round, dated today. Shows "Grabando ronda" meanwhile, and a
// failure only the first time in the run.
void keep_round(RoundRecord round);

// Every round known: those of the table (when it is a rounds table), then
// those of this run that no table took, in the order they were played.
std::vector<RoundRecord> rounds_known();

// A counted round as it is kept: the player's name, the problem, the rule
// set and the way it was played, the player's number (none unless it was
// reached), the best distance of the search just run, the seconds used,
// the points, the hints taken, the problem's difficulty band and the
// rival's number.
RoundRecord practice_round_record(const Problem& problem, const PracticeResult& result,
                                  RuleSet rules, int points, const RoundRival& rival,
                                  const std::string& player, const char* mode);
