// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include "problem/problem.h"
#include "ui/text.h"

namespace {

// The start value, held from the first instant too: no code ever meets a
// saving mode that no menu item stands for.
constexpr SaveMode START_SAVE_MODE = SAVE_MANUAL;

}  // namespace

int save_mode = START_SAVE_MODE;
// Numera.dbf from settings_start on (a file name is joined at run time).
std::string database_file_name;
int clock_seconds = 0;
RuleSet rule_set = RuleSet::FREE;
PlayMode play_mode = PlayMode::WRITE;
int quiz_large_choice = QUIZ_LARGE_START;
int difficulty_choice = DIFFICULTY_ANY;

bool source_plays_the_rules(int source) {
    return source == SOURCE_GENERATED_NORMAL && rule_set != RuleSet::FREE;
}

int round_seconds(int source) {
    return source_plays_the_rules(source) ? rule_set_seconds(rule_set, clock_seconds)
                                          : clock_seconds;
}

void settings_start() {
    database_file_name = file_name_join("Numera", "dbf");
    save_mode = START_SAVE_MODE;
    clock_seconds = 0;
    rule_set = RuleSet::FREE;
    play_mode = PlayMode::WRITE;
    quiz_large_choice = QUIZ_LARGE_START;
    difficulty_choice = DIFFICULTY_ANY;
}
