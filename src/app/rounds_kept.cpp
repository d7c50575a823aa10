// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/rounds_kept.h"

#include "app/coach.h"
#include "app/settings.h"
#include "game/rounds_table.h"
#include "platform/driver.h"
#include "solver/search.h"
#include "store/calendar.h"
#include "store/store.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/text.h"

namespace {

// The rounds of this run that no table took.
std::vector<RoundRecord> unkept;
// A failure has been shown in this run.
bool failure_told = false;

void show_saving() {
    show_wait("Grabando ronda"_cp);
}

void keep_screen() {
    driver_present();
}

void tell_once(const std::string& name, const RoundsResult& result) {
    if (failure_told) {
        return;
    }
    failure_told = true;
    const std::string message = result.outcome == RoundsOutcome::not_rounds
                                    ? text_join({"El fichero "_cp, "\"", name, "\"",
                                                 " no es de rondas; se guardan en memoria"_cp})
                                    : text_join({"En el fichero "_cp, "\"", name, "\"",
                                                 " no se puede grabar; las rondas, en memoria"_cp});
    show_error(message.c_str());
}

}  // namespace

void rounds_kept_start_values() {
    unkept.clear();
    failure_told = false;
}

std::string rounds_table_name() {
    return rounds_file_name(database_file_name);
}

void keep_round(RoundRecord round) {
    round.date = {today_year(), today_month(), today_day()};
    const std::string name = rounds_table_name();
    show_saving();
    // The wait of the problem store: another program saving meanwhile is
    // waited for with the message on the help lines.
    const RoundsResult result = rounds_append(
        name, round, round.date, DbfLockWait{store_lock_wait_ms, show_saving, keep_screen});
    if (result.outcome == RoundsOutcome::done) {
        return;
    }
    unkept.push_back(round);
    tell_once(name, result);
}

std::vector<RoundRecord> rounds_known() {
    std::vector<RoundRecord> rounds;
    rounds_read(rounds_table_name(), rounds);
    rounds.insert(rounds.end(), unkept.begin(), unkept.end());
    return rounds;
}

RoundRecord practice_round_record(const Problem& problem, const PracticeResult& result,
                                  RuleSet rules, int points, const RoundRival& rival,
                                  const std::string& player, const char* mode) {
    RoundRecord round;
    round.player = player;
    round.problem = problem;
    round.rules = rule_set_info(rules).code;
    round.mode = mode;
    if (result.number) {
        round.value = result.number->value;
        round.distance = result.number->distance;
    }
    round.best_distance = search_state().best_distance;
    round.seconds = result.seconds_used;
    round.points = points;
    round.hints = result.hints;
    round.difficulty = coach_difficulty(problem).band;
    if (rival && rival->gave) {
        round.rival = rival->value;
    }
    return round;
}
