// SPDX-License-Identifier: GPL-3.0-or-later
// The practice round in the whole program, on the headless driver, with
// the clock moved by the test: the countdown and its tones, steps taken,
// refused and taken back, stopping early, ESC, the comparison line and the
// tally across rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/practice_round.h"
#include "app/program.h"
#include "app/round_outcome.h"
#include "app/settings.h"
#include "platform/headless.h"
#include "program_fixture.h"
#include "temp_dir.h"
#include "text/cp850.h"
#include "ui/keyboard.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t START_TICKS = 1000;
constexpr int DARK_GREY = 8;
constexpr int LIGHT_GREY = 7;
constexpr int LIGHT_RED = 12;

// Keys that reach the round of the form's first problem, 500 with 1 3 5 8
// 25 100: sound on, the clock at 30 s, a typed problem.
const std::initializer_list<int> TO_THE_ROUND = {KEY_RIGHT, KEY_ENTER, 's',       'r', '3',
                                                 KEY_ESC,   KEY_LEFT,  KEY_ENTER, 'i', KEY_ENTER};

// While no key is waiting the clock moves on two ticks, and the keys due
// by then arrive; every clock text shown, and every analysis notice with
// the comparison line above it, is kept.
struct Timeline {
    struct Due {
        uint32_t at;  // ticks after START_TICKS
        std::string keys;
    };
    uint32_t now = START_TICKS;
    std::vector<Due> due;
    // Ticks after START_TICKS at which the run ends, once nothing is due.
    uint32_t end_at = UINT32_MAX;
    std::vector<std::string> clock_texts;
    // The colour of the clock's digits with each text.
    std::vector<int> clock_colours;
    // Line 19 (the fourth step) each time it changes.
    std::vector<std::string> steps_shown;
    // Line 21 and line 23 each time a new analysis notice is shown.
    std::vector<std::pair<std::string, std::string>> notices;
    // Lines 6, 9, 16 and 23 as they stood at the ticks asked for.
    std::vector<uint32_t> sample_at;
    std::vector<std::vector<std::string>> samples;
    // Ticks after START_TICKS during which the window is too small.
    uint32_t unfit_from = UINT32_MAX, unfit_to = UINT32_MAX;
};
Timeline timeline;

// The samples due before the tick (after START_TICKS).
void take_samples_before(uint32_t at) {
    while (!timeline.sample_at.empty() && timeline.sample_at.front() < at) {
        timeline.samples.push_back(
            {screen_line_utf8(6), screen_line_utf8(9), screen_line_utf8(16), screen_line_utf8(23)});
        timeline.sample_at.erase(timeline.sample_at.begin());
    }
}

void advance() {
    const std::string shown = screen_text(36, 12, 11);
    if (shown.starts_with("Reloj:") &&
        (timeline.clock_texts.empty() || timeline.clock_texts.back() != shown)) {
        timeline.clock_texts.push_back(shown);
        timeline.clock_colours.push_back(cell_foreground(44, 12));
    }
    std::string step = screen_line_utf8(19);
    step.erase(0, step.find_first_not_of(' '));
    if (!step.empty() && screen_line_utf8(14).find("Tu operación") != std::string::npos &&
        (timeline.steps_shown.empty() || timeline.steps_shown.back() != step))
        timeline.steps_shown.push_back(step);
    const std::string notice = screen_line_utf8(23);
    if (notice.starts_with("Análisis concluido") &&
        (timeline.notices.empty() || timeline.notices.back().second != notice ||
         timeline.notices.back().first != screen_line_utf8(21))) {
        std::string frame = screen_line_utf8(21);
        frame.erase(0, frame.find_first_not_of(' '));
        timeline.notices.emplace_back(frame, notice);
    }
    if (!timeline.sample_at.empty() && timeline.now - START_TICKS >= timeline.sample_at.front()) {
        timeline.samples.push_back(
            {screen_line_utf8(6), screen_line_utf8(9), screen_line_utf8(16), screen_line_utf8(23)});
        timeline.sample_at.erase(timeline.sample_at.begin());
    }
    if (timeline.due.empty() && timeline.now - START_TICKS >= timeline.end_at)
        throw OutOfKeys();
    timeline.now += 2;
    // The time the window was too small, up to now, as the driver counts it.
    const int64_t at = timeline.now - START_TICKS;
    const int64_t unfit = std::max<int64_t>(
        0, std::min<int64_t>(at, timeline.unfit_to) - static_cast<int64_t>(timeline.unfit_from));
    headless_set_unplayable_ms(unfit * 10000 / 182);
    // Outside a round (notices, questions, menus) and in the pause the
    // program waits for a key without polling: the time jumps to the next
    // keys, and the screen stands meanwhile.
    const bool in_round = screen_line_utf8(14).find("Tu operación") != std::string::npos ||
                          screen_line_utf8(23).starts_with("Piensa");
    const bool waiting = !in_round || screen_line_utf8(23).starts_with("Pausa");
    if (waiting && !timeline.due.empty()) {
        timeline.now = std::max(timeline.now, timeline.due.front().at + START_TICKS);
        take_samples_before(timeline.now - START_TICKS);
    }
    headless_set_clock_ticks(timeline.now);
    while (!timeline.due.empty() && timeline.due.front().at + START_TICKS <= timeline.now) {
        headless_push_text(timeline.due.front().keys);
        timeline.due.erase(timeline.due.begin());
    }
}

class PracticeRoundTest : public ProgramInFolder {
  protected:
    PracticeRoundTest() : ProgramInFolder(START_TICKS) {}
    void SetUp() override {
        ProgramInFolder::SetUp();
        timeline = Timeline{};
    }

    // Runs the program until the keys and the timeline are used up.
    static void run(std::initializer_list<int> keys, const std::string& text = "") {
        headless_push_keys(keys);
        headless_push_text(text);
        EXPECT_THROW(run_program(), OutOfKeys);
    }
    static std::string line(int n) { return screen_line_utf8(n); }
    static std::string trimmed(int n) {
        std::string text = line(n);
        text.erase(0, text.find_first_not_of(' '));
        return text;
    }
};

}  // namespace

TEST_F(PracticeRoundTest, TheOptionsOfferTheClock) {
    run({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(screen_text(57, 9, 5), "Reloj");
    EXPECT_EQ(screen_text(69, 9, 7), "Apagado");
    EXPECT_EQ(screen_text(57, 10, 6), "Reglas");
    EXPECT_EQ(screen_text(69, 10, 6), "Libre ");
    EXPECT_EQ(
        line(11).substr(line(11).size() - 3 * 26), "└" + [] {
            std::string s;
            for (int i = 0; i < 24; ++i)
                s += "─";
            return s;
        }() + "┘");

    headless_reset();
    program_start_values();
    run({KEY_RIGHT, KEY_ENTER, 'r'});
    EXPECT_EQ(trimmed(12), "│ Elige el tiempo del reloj  │");
    EXPECT_EQ(trimmed(19), "│        90 s                │");

    headless_reset();
    program_start_values();
    run({KEY_RIGHT, KEY_ENTER, 'r', '9', 'r', KEY_ESC});
    EXPECT_EQ(clock_seconds, 90);
    EXPECT_EQ(screen_text(69, 9, 7), "90 s   ");
    EXPECT_EQ(line(12), "") << "the clock's dialog cleared after it";

    headless_reset();
    program_start_values();
    run({KEY_RIGHT, KEY_ENTER, 'r', '4', 'r', 'a'});
    EXPECT_EQ(clock_seconds, 0);
    EXPECT_EQ(screen_text(69, 9, 7), "Apagado");

    // The setting lasts one run: the next starts with the clock off.
    headless_reset();
    program_start_values();
    run({KEY_RIGHT, KEY_ENTER, 'r', '6'});
    ASSERT_EQ(clock_seconds, 60);
    headless_reset();
    run({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(clock_seconds, 0);
    EXPECT_EQ(screen_text(69, 9, 7), "Apagado");
}

TEST_F(PracticeRoundTest, StepsAreListedMarkedAndRefusedWithTheirReason) {
    run(TO_THE_ROUND, "100+25\r125 x 8\r1000/3\r");
    EXPECT_EQ(screen_text(36, 12, 11), "Reloj: 30 s");
    EXPECT_EQ(trimmed(16), "100 + 25 = 125");
    EXPECT_EQ(trimmed(17), "125 * 8 = 1000");
    EXPECT_EQ(line(18), "");
    // The refused step stays in the field; its reason on the help line.
    EXPECT_EQ(trimmed(14), "Tu operación:  1000/3");
    EXPECT_TRUE(line(23).starts_with("La división no es exacta  ")) << line(23);
    EXPECT_EQ(headless_tones().back(), (RecordedTone{50, 100}));
    // 8, 25 and 100 used; 1, 3 and 5 not.
    const int columns[] = {22, 29, 36, 43, 50, 57};
    const bool used[] = {false, false, false, true, true, true};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(cell_foreground(columns[k] + 1, 6), used[k] ? DARK_GREY : LIGHT_GREY) << k;
}

// Keys to a generated problem with the clock at 30 s, up to its question.
const std::initializer_list<int> TO_A_GENERATED_ROUND = {KEY_RIGHT, KEY_ENTER, 's',       'r', '3',
                                                         KEY_ESC,   KEY_LEFT,  KEY_ENTER, 'g'};

TEST_F(PracticeRoundTest, TheNumbersComeWithTheClock) {
    run(TO_A_GENERATED_ROUND);
    EXPECT_EQ(line(23), "¿Quieres analizar este problema?");
    EXPECT_EQ(line(6), "                  │      │      │      │      │      │      │");
    EXPECT_EQ(line(9), "                                   │       │");
    EXPECT_EQ(line(12), "") << "no clock before the answer";

    // With the clock off the problem shows before the question, as ever.
    headless_reset();
    program_start_values();
    run({KEY_ENTER, 'g'});
    EXPECT_EQ(line(23), "¿Quieres analizar este problema?");
    EXPECT_NE(line(6), "                  │      │      │      │      │      │      │");
}

TEST_F(PracticeRoundTest, AnEnterTypedAheadOrBouncedEndsNothing) {
    // The yes and a second ENTER at once: typed before the round opened
    // (dropped), or read by it straight after the first (no fresh press).
    for (const bool ahead : {true, false}) {
        SCOPED_TRACE(ahead);
        headless_reset();
        program_start_values();
        headless_set_clock_ticks(START_TICKS);
        timeline = Timeline{};
        headless_on_idle(advance);
        timeline.end_at = 60;
        headless_push_keys(TO_A_GENERATED_ROUND);
        headless_push_key(KEY_ENTER);
        headless_type_ahead(ahead);
        headless_push_key(KEY_ENTER);
        headless_type_ahead(false);
        EXPECT_THROW(run_program(), OutOfKeys);
        EXPECT_NE(line(14).find("Tu operación"), std::string::npos) << line(14);
        EXPECT_EQ(screen_text(36, 12, 11), "Reloj: 27 s");
        EXPECT_TRUE(timeline.notices.empty());
        EXPECT_NE(line(6), "                  │      │      │      │      │      │      │");
    }
}

TEST_F(PracticeRoundTest, PauseHoldsTheClockAndHidesTheNumbers) {
    headless_on_idle(advance);
    const std::string f3 = std::string(1, '\0') + static_cast<char>(KEY_F3 - 256);
    // 2.2 s played, 8.8 s in pause, 3.3 s more: 5.5 s on the clock.
    timeline.due = {{40, f3}, {200, f3}};
    timeline.sample_at = {100, 210};
    timeline.end_at = 260;
    run(TO_THE_ROUND, "100+25\r");
    ASSERT_EQ(timeline.samples.size(), 2u);
    const std::vector<std::string>& paused = timeline.samples[0];
    EXPECT_EQ(paused[0], "                  │      │      │      │      │      │      │");
    EXPECT_EQ(paused[1], "                                   │       │");
    EXPECT_EQ(paused[2], "") << "the steps are hidden too";
    EXPECT_TRUE(paused[3].starts_with("Pausa")) << paused[3];
    const std::vector<std::string>& back = timeline.samples[1];
    EXPECT_NE(back[0].find("100"), std::string::npos) << back[0];
    EXPECT_NE(back[2].find("100 + 25 = 125"), std::string::npos) << back[2];
    EXPECT_EQ(screen_text(36, 12, 11), "Reloj: 25 s");
    // No second was skipped or lost across the pause.
    std::vector<std::string> expected;
    for (int left = 30; left >= 25; --left)
        expected.push_back("Reloj: " + std::to_string(left) + " s");
    EXPECT_EQ(timeline.clock_texts, expected);
}

TEST_F(PracticeRoundTest, TheClockStandsWhileTheWindowIsTooSmall) {
    headless_on_idle(advance);
    // 3 s too small in the middle of 11 s: 8 s off the clock.
    timeline.unfit_from = 50;
    timeline.unfit_to = 105;
    timeline.end_at = 200;
    run(TO_THE_ROUND, "100+25\r");
    EXPECT_EQ(screen_text(36, 12, 11), "Reloj: 23 s");
}

TEST_F(PracticeRoundTest, RetrocesoOnAnEmptyLineTakesTheLastStepBack) {
    // A second after the steps: a fresh press.
    headless_on_idle(advance);
    timeline.due = {{20, "\b"}};
    timeline.end_at = 30;
    run(TO_THE_ROUND, "100+25\r125*8\r");
    EXPECT_EQ(trimmed(16), "100 + 25 = 125");
    EXPECT_EQ(line(17), "");
    EXPECT_EQ(cell_foreground(44, 6), LIGHT_GREY) << "the 8 is free again";
    EXPECT_EQ(cell_foreground(51, 6), DARK_GREY);

    headless_reset();
    program_start_values();
    headless_set_clock_ticks(START_TICKS);
    headless_on_idle(advance);
    timeline = Timeline{};
    timeline.due = {{20, "\b"}, {40, "\b8-"}};
    timeline.end_at = 50;
    run(TO_THE_ROUND, "100+25\r");
    EXPECT_EQ(line(16), "");
    EXPECT_EQ(headless_tones().back(), (RecordedTone{50, 100})) << "nothing left to take back";
    EXPECT_EQ(trimmed(14), "Tu operación:  8-") << "RETROCESO edits a line with text";
}

TEST_F(PracticeRoundTest, AHeldRetrocesoClearsTheLineAndUndoesNothing) {
    // Ten repeats at once on "1000/2x" (7 characters), then one press a
    // second later. A press 0.4 s after the last repeat is too soon after
    // the same key; one 0.2 s after another key too soon after any key.
    struct Case {
        std::vector<Timeline::Due> due;
        int steps_left;
    };
    const Case cases[] = {
        {{}, 3},
        {{{22, "\b"}}, 2},
        {{{7, "\b"}}, 3},
        {{{16, "1"}, {20, "\b\b"}}, 3},
        {{{16, "1"}, {26, "\b"}, {40, "\b"}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due.size());
        headless_reset();
        program_start_values();
        headless_set_clock_ticks(START_TICKS);
        headless_on_idle(advance);
        timeline = Timeline{};
        timeline.due = c.due;
        timeline.end_at = 60;
        run(TO_THE_ROUND, "100+25\r125*8\r5-3\r1000/2x" + std::string(10, '\b'));
        EXPECT_EQ(line(14).find("1000"), std::string::npos) << "the line is cleared";
        const std::string lines[] = {"100 + 25 = 125", "125 * 8 = 1000", "5 - 3 = 2"};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(trimmed(16 + k), k < c.steps_left ? lines[k] : "") << k;
    }
}

TEST_F(PracticeRoundTest, TheClockCountsDownAndSoundsAtTenAndAtZero) {
    headless_on_idle(advance);
    run(TO_THE_ROUND, "100+25\r");
    std::vector<std::string> expected;
    for (int left = 30; left >= 1; --left)
        expected.push_back(left >= 10 ? "Reloj: " + std::to_string(left) + " s"
                                      : "Reloj:  " + std::to_string(left) + " s");
    EXPECT_EQ(timeline.clock_texts, expected);
    // Light red for the last ten seconds, without sound as with it.
    ASSERT_EQ(timeline.clock_colours.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(timeline.clock_colours[k],
                  30 - static_cast<int>(k) <= 10 ? LIGHT_RED : LIGHT_GREY)
            << expected[k];
    const std::vector<RecordedTone> tones = headless_tones();
    // Sound on, the 10 s warning, the end, the end of the analysis.
    const std::vector<RecordedTone> last(tones.end() - 3, tones.end());
    EXPECT_EQ(last, (std::vector<RecordedTone>{{660, 100}, {660, 600}, {880, 100}}));
    EXPECT_EQ(trimmed(21),
              "║  Tu número: 125, a 375. El mejor: 500 ¡ Exacto ! (tardaste 30 s)   ║");
    EXPECT_EQ(line(23), "Análisis concluido. Rondas: 1, igualadas: 0, tiempo medio: 30 s");
    // The panel itself as with the clock off.
    EXPECT_TRUE(trimmed(18).starts_with("║    Número obtenido: 500     ")) << line(18);
    EXPECT_TRUE(trimmed(20).starts_with("║          ¡ Exacto !       ")) << line(20);
}

TEST_F(PracticeRoundTest, TheTargetEndsTheRoundStoppingEscAndTheTally) {
    headless_on_idle(advance);
    // Round 1: the target reached by the fourth step after 7 s. Round 2:
    // stopped a second after it opened, no step. Round 3: ESC, and yes to
    // the solution. Round 4: ESC, and no. Between rounds: a key for the
    // notice, no saving, the form again.
    timeline.due = {
        {128, "1000/2\r"}, {300, "xni\r"}, {320, "\r"},    {500, "xni\r"},
        {520, "\x1bs"},    {700, "xni\r"}, {720, "\x1bn"},
    };
    run(TO_THE_ROUND, "100+25\r125*8\r5-3\r");
    ASSERT_EQ(timeline.notices.size(), 3u);
    EXPECT_EQ(timeline.notices[0].first,
              "║  Tu número: 500, a 0. Igualas al mejor ¡ Exacto ! (tardaste 7 s)   ║");
    EXPECT_EQ(timeline.notices[0].second,
              "Análisis concluido. Rondas: 1, igualadas: 1, tiempo medio: 7 s");
    EXPECT_EQ(timeline.notices[1].first,
              "║   Tu número: 100, a 400. El mejor: 500 ¡ Exacto ! (tardaste 1 s)   ║");
    // 8 s over two rounds.
    EXPECT_EQ(timeline.notices[1].second,
              "Análisis concluido. Rondas: 2, igualadas: 1, tiempo medio: 4 s");
    EXPECT_EQ(timeline.notices[2].first,
              "║                                                                    ║")
        << "no comparison after ESC";
    EXPECT_EQ(timeline.notices[2].second, "Análisis concluido");
    EXPECT_EQ(practice_tally.rounds, 2);
    EXPECT_EQ(practice_tally.matched, 1);
    EXPECT_EQ(practice_tally.seconds, 8);
    // After ESC and no: the source menu over an empty work area, no panel.
    EXPECT_EQ(line(14).find("Tu operación"), std::string::npos);
    EXPECT_NE(line(6).find("Introducción de problema"), std::string::npos) << line(6);
    for (int n = 12; n <= 22; ++n)
        EXPECT_EQ(line(n), "") << n;
    EXPECT_TRUE(std::none_of(timeline.steps_shown.begin(), timeline.steps_shown.end(),
                             [](const std::string& s) {
                                 return s.find("1000 / 2") != std::string::npos &&
                                        s.find("Exacto") == std::string::npos;
                             }))
        << "the step that reached the target was marked";
    EXPECT_NE(std::find(timeline.steps_shown.begin(), timeline.steps_shown.end(),
                        "1000 / 2 = 500  ¡ Exacto !"),
              timeline.steps_shown.end());
}

TEST_F(PracticeRoundTest, AMatchOutlastsAnalizaAndEndsWithASettingOfTheRound) {
    headless_on_idle(advance);
    // The 45 s rules; a round stopped after a second, each time.
    const std::string next = " \x1b\rg\rs";  // outcome, Analiza left and opened again
    timeline.due = {
        {20, "\r"},
        {100, "x"},
        {120, " n" + next},
        {200, "\r"},
        {300, "x"},
        {320, " n\x1b"},
        // Reloj, which the 45 s rules leave alone, changes: a new match.
        {340, std::string(1, '\0') + static_cast<char>(KEY_RIGHT - 256) + "\rr6\x1b" +
                  std::string(1, '\0') + static_cast<char>(KEY_LEFT - 256) + "\rg\rs"},
        {420, "\r"},
        {500, "x"},
    };
    timeline.end_at = 510;
    run({KEY_RIGHT, KEY_ENTER, 'e', KEY_ENTER, KEY_DOWN, KEY_ENTER, KEY_ESC, KEY_ESC, KEY_LEFT,
         KEY_ENTER, 'g', '2', 's'});
    ASSERT_EQ(timeline.notices.size(), 3u);
    EXPECT_TRUE(timeline.notices[0].second.starts_with("Análisis concluido. Ronda 1 de 10"));
    EXPECT_TRUE(timeline.notices[1].second.starts_with("Análisis concluido. Ronda 2 de 10"));
    EXPECT_TRUE(timeline.notices[2].second.starts_with("Análisis concluido. Ronda 1 de 10"));
    EXPECT_EQ(clock_seconds, 60);
    // The round after the new Reloj still had the rules' own 45 s.
    EXPECT_NE(std::find(timeline.clock_texts.begin(), timeline.clock_texts.end(), "Reloj: 45 s"),
              timeline.clock_texts.end());
    EXPECT_EQ(std::find(timeline.clock_texts.begin(), timeline.clock_texts.end(), "Reloj: 60 s"),
              timeline.clock_texts.end());
    // The outcome of the last round, after its notice.
    EXPECT_TRUE(line(12).find("Tu número:") != std::string::npos) << line(12);
    EXPECT_TRUE(line(17).find("ronda 1 de 10") != std::string::npos) << line(17);
}

TEST_F(PracticeRoundTest, TheTilesWithoutPointsAndEscUnderTheRules) {
    headless_on_idle(advance);
    // The tiles' rules on the Reloj clock of 30 s: the draw and its
    // outcome, no points, the run's tally. Then ESC and yes: not counted.
    timeline.due = {
        {20, "\r"}, {100, "x"}, {120, " ng\r"}, {140, "s"}, {160, "\x1bs"}, {240, "x"},
    };
    timeline.end_at = 250;
    run({KEY_RIGHT, KEY_ENTER, 'r', '3', 'e', KEY_ENTER, KEY_UP, KEY_ENTER, KEY_ESC, KEY_ESC,
         KEY_LEFT, KEY_ENTER, 'g', '1', 's'});
    EXPECT_EQ(rule_set, RuleSet::TILES);
    ASSERT_EQ(timeline.notices.size(), 2u);
    EXPECT_TRUE(timeline.notices[0].second.starts_with("Análisis concluido. Rondas: 1,"))
        << timeline.notices[0].second;
    EXPECT_EQ(timeline.notices[1].second, "Análisis concluido") << "ESC: not counted";
    EXPECT_EQ(practice_tally.rounds, 1);
    EXPECT_EQ(practice_match.rounds, 0);
    EXPECT_NE(std::find(timeline.clock_texts.begin(), timeline.clock_texts.end(), "Reloj: 30 s"),
              timeline.clock_texts.end());
    // After ESC there is no outcome screen: the saving question follows.
    EXPECT_TRUE(line(23).starts_with("¿Quieres grabar este problema?")) << line(23);
}

// The same round on paper: Reglas > Modo once.
const std::initializer_list<int> TO_THE_PAPER_ROUND = {
    KEY_RIGHT, KEY_ENTER, 's',      'r',       '3', 'e',      'm',
    KEY_ESC,   KEY_ESC,   KEY_LEFT, KEY_ENTER, 'i', KEY_ENTER};

TEST_F(PracticeRoundTest, OnPaperTheNumberDeclaredAndItsSteps) {
    struct Case {
        std::vector<Timeline::Due> due;
        std::string comparison;
    };
    const Case cases[] = {
        // A letter refused, then 5: one of the problem's own numbers,
        // reached with no step.
        {{{20, "\r"}, {30, "5x\r"}, {50, "\b\r"}},
         "Tu número: 5, a 495. El mejor: 500 ¡ Exacto ! (tardaste 1 s)"},
        // 501 declared, the steps' clock run out.
        {{{20, "\r"}, {30, "501\r"}, {40, "100+25\r"}},
         "No llegas a 501. El mejor: 500 ¡ Exacto ! (tardaste 1 s)"},
        // 500 declared and shown: the round ends on it.
        {{{20, "\r"}, {30, "500\r"}, {40, "100+25\r125*8\r5-3\r1000/2\r"}},
         "Tu número: 500, a 0. Igualas al mejor ¡ Exacto ! (tardaste 1 s)"},
        // No number at all.
        {{{20, "\r"}, {30, "\r"}}, "Sin número. El mejor: 500 ¡ Exacto ! (tardaste 1 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comparison);
        headless_reset();
        program_start_values();
        headless_set_clock_ticks(START_TICKS);
        timeline = Timeline{};
        headless_on_idle(advance);
        timeline.due = c.due;
        timeline.sample_at = {40};
        run(TO_THE_PAPER_ROUND);
        ASSERT_EQ(timeline.notices.size(), 1u);
        // Centred in the frame: only the text counts here.
        EXPECT_NE(timeline.notices[0].first.find("  " + c.comparison + "  "), std::string::npos)
            << timeline.notices[0].first;
        EXPECT_TRUE(timeline.notices[0].second.starts_with("Análisis concluido. Rondas: 1,"));
    }
    // The refused declaration: its reason in the error colours.
    headless_reset();
    program_start_values();
    headless_set_clock_ticks(START_TICKS);
    timeline = Timeline{};
    headless_on_idle(advance);
    timeline.due = {{20, "\r"}, {30, "5x\r"}};
    timeline.end_at = 40;
    run(TO_THE_PAPER_ROUND);
    EXPECT_NE(line(14).find("¿Qué número tienes? 5x"), std::string::npos) << line(14);
    EXPECT_TRUE(line(23).starts_with("Escribe sólo las cifras de tu número")) << line(23);
    EXPECT_EQ(cell_background(1, 23), 4);
}
