// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve --stats [FILE]: the statistics of a rounds table
// (game/round_stats.h), as text or as one JSON object.
#pragma once

#include <string>

#include "game/round_stats.h"

// The table numerante-solve --stats reads when it names none: the
// program's, beside the default problem database.
inline constexpr const char* STATS_DEFAULT_FILE = "Rondas.dbf";

// The statistics of the named rounds table into `text`; false with the
// reason (which file, and why) in `error`.
bool stats_report(const std::string& file, bool json, std::string& text, std::string& error);

// The two forms of the statistics, for the file named.
std::string stats_text(const std::string& file, const RoundStats& stats);
std::string stats_json(const std::string& file, const RoundStats& stats);

// The lines of --help that describe --stats.
extern const char* const STATS_USAGE;
