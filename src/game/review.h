// SPDX-License-Identifier: GPL-3.0-or-later
// The "Repaso" draw: the problems a player missed come back before new
// ones. A problem is missed by a kept round whose number was not as close
// as the best (or that had none); it waits until a later round of the
// same problem, by the same player, matches the best. The same problem
// is the same target and the same numbers in any order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/round_record.h"

// The problems still waiting, oldest miss first, from the rounds in the
// order they were kept; only the rounds of `player` (code page 850, as
// the rounds hold it) count.
std::vector<Problem> review_waiting(std::span<const RoundRecord> rounds, const std::string& player);
// Whether two problems are the same one.
bool same_problem(const Problem& a, const Problem& b);
