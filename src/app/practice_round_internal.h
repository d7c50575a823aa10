// SPDX-License-Identifier: GPL-3.0-or-later
// What the one player's round (practice_round.cpp) and the two players'
// (practice_duel.cpp) share: where the round draws, its clock on screen,
// a spell of play and how it ended, and the round's end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/practice_round.h"
#include "game/round_clock.h"
#include "solver/difficulty.h"
#include "ui/keyboard.h"

namespace practice_detail {

constexpr int CLOCK_LINE = 12;
constexpr int CLOCK_COLUMN = 36;
constexpr int DECLARED_COLUMN = 50;
constexpr int FIELD_LINE = 14;
constexpr int LABEL_COLUMN = 19;
constexpr int FIELD_COLUMN = 34;
constexpr int FIELD_CELLS = 28;
constexpr int DECLARE_LABEL_COLUMN = 14;
constexpr int DECLARE_CELLS = 19;  // a number of up to 19 digits
constexpr int FIRST_STEP_LINE = 16;
// Two players: as much of a name as fits before the field in the
// question, and where the declared numbers are listed (line 12).
constexpr int DUEL_NAME_CELLS = 12;
constexpr int DUEL_DECLARED_COLUMN = 50;
constexpr int STEP_COLUMN = 34;

// A short tone ten seconds before the end, a longer one at the end (and
// when the target is reached).
constexpr int CLOCK_TONE_HZ = 660;
constexpr double WARNING_TONE_SECONDS = 0.1;
constexpr double END_TONE_SECONDS = 0.6;
constexpr int WARNING_AT = 10;
// How long "¡ Exacto !" stands before the analysis, unless a key comes.
constexpr int FLOURISH_MS = 800;

// The time of the round's clocks: the monotonic clock without the spells
// in which the player could not play.
int64_t play_ms();
// "Reloj: 45 s" on line CLOCK_LINE, light red for the last seconds.
void show_clock(int left);

// One clock of a round on screen, with its tones.
struct ClockOnScreen {
    RoundClock clock;
    int shown = -1;
    bool warned = false;

    explicit ClockOnScreen(int seconds) : clock(round_clock_start(seconds, play_ms())) {}
    int left() const { return round_clock_left(clock, play_ms()); }
    int used() const { return round_clock_used(clock, play_ms()); }
    // Shows a new second; true once time is up.
    bool tick() {
        const int now = left();
        if (now != shown) {
            shown = now;
            show_clock(now);
            if (now <= WARNING_AT && now > 0 && !warned) {
                warned = true;
                tone(CLOCK_TONE_HZ, WARNING_TONE_SECONDS);
            }
        }
        return now == 0;
    }
    void hold() { round_clock_hold(clock, play_ms()); }
    void run() { round_clock_run(clock, play_ms()); }
};

// How a spell of play ended.
enum class Ending { TIME_UP, STOPPED, REACHED, SHOW_SOLUTION, LEFT };

class Round {
  public:
    Round(const Problem& problem, int seconds) : steps_{problem, {}}, clock_(seconds) {}

    // While typing towards the target: the hints, costing points when
    // `scored`.
    void offer_hints(bool scored) {
        hints_offered_ = true;
        hints_scored_ = scored;
    }
    int hints() const { return hints_; }

    // Typing steps against the clock until time is up, a fresh ENTER on
    // an empty line, a step whose result is `goal`, or ESC.
    Ending work(int64_t goal, bool goal_is_target);
    // On paper: nothing to type until time is up, a fresh ENTER or ESC.
    Ending think();
    // The number the player has, or none (ENTER on an empty field); the
    // question is asked in the player's name when one is given.
    std::optional<uint64_t> declare(Ending& ending, const std::string& who = {});

    const PracticeSteps& steps() const { return steps_; }
    ClockOnScreen& clock() { return clock_; }
    void restart_clock(int seconds) { clock_ = ClockOnScreen(seconds); }
    void show_declared(uint64_t number);

  private:
    void show_working() const;
    // F3: the clock held and the numbers hidden until F3 again; ESC there
    // leaves as in play.
    bool pause();
    Ending ask_to_leave();
    // The next hint on the help line, or the tone when none is left.
    void give_hint();

    PracticeSteps steps_;
    ClockOnScreen clock_;
    std::optional<uint64_t> declared_;
    int exact_step_ = -1;  // the step whose result is the goal
    bool hints_offered_ = false;
    bool hints_scored_ = false;
    int hints_ = 0;
    std::string hint_line_;  // code page 850; empty before the first hint
    // Worked out at the first hint.
    std::optional<Difficulty> measures_;
};

// The number is one of the problem's own: reached with no step.
bool among_the_numbers(const Problem& problem, uint64_t number);
PlayerNumber declared_number(const Problem& problem, uint64_t declared);
RoundEnd round_end(Ending ending);
// Lines 11-22 and the help lines cleared, the problem shown again.
void leave_round(const Problem& problem);
// The end tone, and the step list shown a moment before it goes.
void flourish();

}  // namespace practice_detail
