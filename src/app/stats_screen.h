// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics screen: the figures of the kept rounds (game/
// round_stats.h) in the work area, in a double green frame, a page at a
// time. Reached from the rules dialog and after a match's summary.
//   line 6          "Estadísticas de las rondas", the page
//   lines 8-20      the lines of the page
//   lines 23-24     its key help
#pragma once

#include <string>
#include <vector>

// The pages of the statistics as shown (code page 850), for the rounds
// known (app/rounds_kept.h) of the table named.
std::vector<std::vector<std::string>> statistics_pages(const std::string& table_name);

// Shows the statistics until ESC, then clears the work area.
void show_statistics();
