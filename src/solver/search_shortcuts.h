// SPDX-License-Identifier: GPL-3.0-or-later
// The shortcuts of the search below the four-number level, which the
// exploration (search_explore.cpp) calls when SearchState::shortcuts is
// set: each gives the same results as the plain descent.
#pragma once

#include <cstdint>

#include "solver/search_context.h"

// Frees what the shortcuts remember of the previous search.
void shortcuts_reset(SearchWork& work);
// The shortcuts' way through a four-number position at depth d that is to
// be descended into.
bool shortcut_descend_four(SearchContext& c, int d, const int64_t* v);
// The same for a three-number position whose candidates were looked at
// without reaching the target.
bool shortcut_explore_three(SearchContext& c, int d, const int64_t* v);
