// SPDX-License-Identifier: GPL-3.0-or-later
// The coach in the whole program, on the headless driver: the difficulty
// of the quiz's draw chosen in Opciones > Reglas, the hints of a typed
// round and what they cost, and the simplest best answer on the round's
// outcome screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/round_outcome.h"
#include "app/rounds_kept.h"
#include "app/settings.h"
#include "game/hints.h"
#include "platform/headless.h"
#include "program_fixture.h"
#include "solver/difficulty.h"
#include "solver/operation_list.h"
#include "ui/keyboard.h"

namespace {

constexpr uint32_t START_TICKS = 5000;

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::vector<int64_t> numbers_in(const std::string& line) {
    std::string digits = line;
    for (char& c : digits) {
        if (c < '0' || c > '9')
            c = ' ';
    }
    std::istringstream in(digits);
    std::vector<int64_t> out;
    for (int64_t v; in >> v;)
        out.push_back(v);
    return out;
}

// What the idle hook does: keys for the round once its problem shows, a
// key for the analysis notice, and a stop at the round's outcome screen.
struct Script {
    uint32_t now = START_TICKS;
    // The keys of the round, for the problem on screen: each entry is
    // given at an idle moment of its own, after the one before is read.
    std::vector<std::string> (*play)(const Problem&) = nullptr;
    std::vector<std::string> pending;
    bool in_round = false;
    bool notice_passed = false;
    Problem problem;
    // Line 23 each time it changes while the round is on.
    std::vector<std::string> help_lines;
};
Script script;

void watch() {
    script.now += 2;
    headless_set_clock_ticks(script.now);
    if (script.now - START_TICKS > 40000)
        throw OutOfKeys();
    const bool round_on = screen_line_utf8(14).find("Tu operación:") != std::string::npos;
    if (round_on) {
        const std::string help = screen_line_utf8(23);
        if (script.help_lines.empty() || script.help_lines.back() != help)
            script.help_lines.push_back(help);
    }
    if (round_on && script.in_round && !script.pending.empty()) {
        const std::string next = script.pending.front();
        script.pending.erase(script.pending.begin());
        if (next == "F1")
            headless_push_key(KEY_F1);
        else
            headless_push_text(next);
        return;
    }
    if (round_on && !script.in_round) {
        script.in_round = true;
        const std::vector<int64_t> numbers = numbers_in(screen_line_utf8(6));
        const std::vector<int64_t> target = numbers_in(screen_line_utf8(9));
        EXPECT_EQ(numbers.size(), 6u);
        EXPECT_EQ(target.size(), 1u);
        if (numbers.size() != 6 || target.size() != 1)
            throw OutOfKeys();
        script.problem.values[0] = static_cast<int32_t>(target[0]);
        for (int k = 0; k < 6; ++k)
            script.problem.values[k + 1] = static_cast<int32_t>(numbers[static_cast<size_t>(k)]);
        if (!script.play)
            throw OutOfKeys();
        script.pending = script.play(script.problem);
        return;
    }
    if (!script.notice_passed && screen_line_utf8(23).starts_with("Análisis concluido") &&
        screen_line_utf8(24).starts_with("Pulsa una tecla")) {
        script.notice_passed = true;
        headless_push_text("x");
        return;
    }
    if (script.notice_passed && trimmed(screen_line_utf8(12)).starts_with("Tu número:"))
        throw OutOfKeys();
}

// The rules of 45 s, the difficulty band (0: any) and a generated problem
// with two large ones, analysed.
std::vector<int> to_a_quiz_round(int band) {
    // Sound on, so that a refusal's tone is heard.
    std::vector<int> keys = {KEY_RIGHT, KEY_ENTER, 's', 'e', KEY_ENTER, KEY_DOWN, KEY_ENTER};
    for (int k = 0; k < band; ++k)
        keys.push_back('d');
    for (int key :
         {KEY_ESC, KEY_ESC, KEY_LEFT, KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_ENTER, int{'2'}, int{'s'}})
        keys.push_back(key);
    return keys;
}

Difficulty measured(const Problem& p) {
    static auto state = std::make_unique<SearchState>();
    static SubsetsArena arena;
    return search_difficulty(*state, arena, p);
}

// The steps of the simplest best answer, each with ENTER.
std::string simplest_steps(const Problem& p) {
    std::string text;
    for (const Operation& o : measured(p).simplest.steps)
        text += std::to_string(o.left) + o.op + std::to_string(o.right) + "\r";
    return text;
}

class CoachRoundTest : public ProgramInFolder {
  protected:
    CoachRoundTest() : ProgramInFolder(START_TICKS) {}
    void SetUp() override {
        ProgramInFolder::SetUp();
        script = Script{};
    }
    static void run(const std::vector<int>& keys,
                    std::vector<std::string> (*play)(const Problem&)) {
        script.play = play;
        headless_on_idle(watch);
        for (int key : keys)
            headless_push_key(key);
        EXPECT_THROW(run_program(), OutOfKeys);
    }
    static std::string line(int n) { return screen_line_utf8(n); }
};

}  // namespace

// Each band of the dialog gives problems of that band, the dialog shows
// the choice, and any band again after 5.
TEST_F(CoachRoundTest, TheDrawGivesProblemsOfTheBandChosen) {
    for (int band : {1, 3, 5}) {
        SCOPED_TRACE(band);
        headless_reset();
        program_start_values();
        headless_set_clock_ticks(START_TICKS + static_cast<uint32_t>(band));
        script = Script{};
        script.now = START_TICKS + static_cast<uint32_t>(band);
        run(to_a_quiz_round(band), nullptr);
        ASSERT_TRUE(script.in_round);
        EXPECT_EQ(measured(script.problem).band, band);
        EXPECT_EQ(difficulty_choice, band);
    }
    headless_reset();
    program_start_values();
    script = Script{};
    std::vector<int> keys = {KEY_RIGHT, KEY_ENTER, 'e'};
    for (int k = 0; k < 6; ++k)
        keys.push_back('d');
    run(keys, nullptr);
    EXPECT_EQ(difficulty_choice, DIFFICULTY_ANY);
    EXPECT_NE(line(10).find("Dificultad   cualquiera"), std::string::npos) << line(10);
}

// F1 and "?" give the ladder in order on the help line, "?" never reaching
// the step; a fourth asks in vain. Each costs 2 of the round's points,
// and the outcome screen says so.
TEST_F(CoachRoundTest, HintsInOrderAndWhatTheyCost) {
    run(to_a_quiz_round(1), [](const Problem& p) {
        // RETROCESO takes the 1 away: a "?" on the line would be left.
        std::string steps = "\b";
        steps += simplest_steps(p);
        return std::vector<std::string>{"F1", "1?", "F1", "F1", steps};
    });
    ASSERT_TRUE(script.in_round);
    const Difficulty d = measured(script.problem);
    ASSERT_EQ(d.distance, 0u) << "band 1 has exact solutions";
    std::vector<std::string> hints;
    for (const std::string& shown : script.help_lines) {
        if (shown.starts_with("Pista"))
            hints.push_back(shown.substr(0, shown.find("  ")));
    }
    std::vector<std::string> expected;
    for (int n = 1; n <= HINT_COUNT; ++n) {
        std::string text = "Pista ";
        text += std::to_string(n);
        text += " de 3, -2 puntos: ";
        text += round_hint(n, d.distance, d.simplest);
        expected.push_back(text);
    }
    EXPECT_EQ(hints, expected);
    EXPECT_TRUE(script.help_lines.front().starts_with(
        "Escribe una operación (25 * 4) y ENTER. F1 o ?: pista. F3: pausa"))
        << script.help_lines.front();
    EXPECT_EQ(hints.size(), 3u) << "a fourth hint changes nothing";
    const std::vector<RecordedTone>& tones = headless_tones();
    EXPECT_EQ(std::count(tones.begin(), tones.end(), RecordedTone{50, 100}), 1)
        << "one refusal: the fourth hint";
    // Exact, less three hints.
    EXPECT_EQ(practice_match.rounds, 1);
    EXPECT_EQ(practice_match.points, 10 - 3 * HINT_POINTS);
    bool hints_line = false;
    bool points_line = false;
    for (int n = 12; n <= 22; ++n) {
        hints_line = hints_line || trimmed(line(n)) == "Pistas:              3 (-6 puntos)";
        points_line = points_line || trimmed(line(n)) == "Puntos:              4";
    }
    EXPECT_TRUE(hints_line);
    EXPECT_TRUE(points_line);
    // The kept round holds the hints and the problem's band.
    const std::vector<RoundRecord> kept = rounds_known();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].problem.values, script.problem.values);
    EXPECT_EQ(kept[0].hints, 3);
    EXPECT_EQ(kept[0].points, 4);
    EXPECT_EQ(kept[0].difficulty, d.band);
    EXPECT_EQ(d.band, 1);
}

// The outcome screen shows the simplest best answer, two steps a line,
// exactly when it takes fewer steps than the panel's; the panel keeps its
// own.
TEST_F(CoachRoundTest, TheOutcomeShowsTheSimplestWhenShorter) {
    bool shorter_seen = false;
    bool not_shorter_seen = false;
    for (uint32_t start = START_TICKS; start < START_TICKS + 60; ++start) {
        if (shorter_seen && not_shorter_seen)
            break;
        headless_reset();
        program_start_values();
        headless_set_clock_ticks(start);
        script = Script{};
        script.now = start;
        // No step: the clock runs out.
        run(to_a_quiz_round(0), [](const Problem&) { return std::vector<std::string>{}; });
        ASSERT_TRUE(script.in_round);
        const Problem& p = script.problem;
        SCOPED_TRACE(p.values[0]);
        static auto state = std::make_unique<SearchState>();
        Position root = search_prepare(*state, p);
        search_run(*state, root, nullptr);
        const size_t panel = operation_list(state->best_text.data()).size();
        const std::vector<Operation>& simplest = measured(p).simplest.steps;
        int first = 0;
        for (int n = 12; n <= 22 && first == 0; ++n) {
            if (trimmed(line(n)).starts_with("Más sencilla:"))
                first = n;
        }
        if (simplest.size() >= panel) {
            EXPECT_EQ(first, 0) << line(first);
            not_shorter_seen = true;
            continue;
        }
        shorter_seen = true;
        ASSERT_NE(first, 0) << "no simplest answer shown";
        for (size_t k = 0; k < simplest.size(); k += 2) {
            std::string expected = operation_line(simplest[k]);
            if (k + 1 < simplest.size())
                expected += "; " + operation_line(simplest[k + 1]);
            std::string shown = trimmed(line(first + static_cast<int>(k / 2)));
            if (k == 0)
                shown = trimmed(shown.substr(std::string("Más sencilla:").size()));
            EXPECT_EQ(shown, expected);
        }
    }
    EXPECT_TRUE(shorter_seen) << "no draw whose simplest answer is shorter";
    EXPECT_TRUE(not_shorter_seen) << "no draw whose search answer is simplest already";
}
