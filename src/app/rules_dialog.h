// SPDX-License-Identifier: GPL-3.0-or-later
// Opciones > Reglas: how the round is played. A box over the left of the
// work area (lines 5-22, columns 2-53), clear of the options box:
//   line 6            "Reglas de la ronda:"
//   lines 8-15        the items, one a line, each value at column 18
//   lines 17-21       what the item under the highlight means
// Each item is one entry of a table in rules_dialog.cpp: its menu text,
// the value shown beside it, its explanation and what ENTER on it does.
#pragma once

#include <string>

// Runs the dialog until ESC and clears its box; true when a setting of
// the round changed (which ends the match under way). `redraw_beside`
// draws again what stands beside the dialog, after a screen of it (the
// statistics) took the whole work area.
bool choose_rules(void (*redraw_beside)() = nullptr);

// The rule set as the options box shows it, six characters (code page 850).
std::string rule_set_short_text();
