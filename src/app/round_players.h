// SPDX-License-Identifier: GPL-3.0-or-later
// Who plays the round, in the rules dialog (Opciones > Reglas): the
// computer rival, one or two players at one keyboard and their names,
// whether the draw gives the missed problems again ("Repaso"), and the
// statistics of the kept rounds. Each is an item of the dialog: its value
// as shown, what it means, and what ENTER on it does (true when a setting
// of the round changed, which ends the match under way). They last for
// the run; nothing stores them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/rival.h"

extern RivalLevel rival_level;  // none at start
extern int player_count;        // 1 at start; 2 plays on paper
// Code page 850, empty at start; the second only with two players.
extern std::array<std::string, 2> player_names;
extern bool review_draw;  // the missed problems first; off at start

inline constexpr int PLAYER_NAME_ROOM = 20;

void round_players_start();

// The rival that plays: none with two players.
RivalLevel rival_in_play();
// Two players at one keyboard, on paper.
bool two_players();
// "Jugador 1" or the name (code page 850).
std::string player_label(int player);

using ItemLines = std::vector<std::string>;

std::string rival_value();
ItemLines rival_explanation();
bool choose_rival();

std::string players_value();
ItemLines players_explanation();
bool toggle_players();

std::string names_value();
ItemLines names_explanation();
bool edit_names();

std::string review_value();
ItemLines review_explanation();
bool toggle_review();

std::string statistics_value();
ItemLines statistics_explanation();
bool open_statistics();
