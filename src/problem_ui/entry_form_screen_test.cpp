// SPDX-License-Identifier: GPL-3.0-or-later
// The entry form on the headless driver: scripted keys, recorded tones and
// the cells of the screen.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "problem_ui/entry_form.h"
#include "ui/screen.h"

namespace {

// Scripted keys, clicks and wheel turns run through the entry form; the tests then check the
// returned record, the remembered problems, the tones and the cells drawn. Input is queued before
// the form opens, because enter_problem returns only on ENTER or ESC: a script must end in one of
// them, or an idle callback must push it while the form waits. A refused typed value spends the
// key that ended the typing, so such scripts carry a second ENTER. The remembered problems outlive
// a form, so the fixture and the loops over cases restore them before opening the next one.
const Problem NORMAL_START{{500, 1, 3, 5, 8, 25, 100}};
// Expected values and tone counts below are worked out from these numbers. For example, field 1 of
// the normal problem sits at the bottom of its range and field 6 at the top, so changing either
// moves the tone counts.
const Problem EXTENDED_START{{50000, 10, 30, 50, 70, 80, 100}};
// Has to equal what error_tone() records. If the two differed, error_tones() would return 0 and
// the checks that expect no tone would pass without testing anything.
constexpr RecordedTone ERROR_TONE{50, 100};

// The normal start problem with some fields changed.
Problem with(std::initializer_list<std::pair<int, int32_t>> values) {
    // Fields not named keep their start value: {{1, 9}, {3, 6}} gives 500, 9, 3, 6, 8, 25, 100.
    Problem p = NORMAL_START;
    for (auto [field, value] : values)
        p.values[field] = value;
    return p;
}

// Gives each test the same start. form_kind is not set here: enter_problem sets it, and a test
// that calls edit_field or step_up directly sets it itself.
class EntryFormTest : public testing::Test {
  protected:
    void SetUp() override {
        headless_reset();
        saved_sound = sound_enabled;
        // The tests count tones, so they must not depend on the sound setting found at the start.
        sound_enabled = 1;
        // enter_problem opens on these and overwrites one of them on ENTER; without this a problem
        // accepted in one test would be the opening problem of the next.
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
    }
    void TearDown() override {
        // GoogleTest runs this after a failed ASSERT too, so the globals are put back even when a
        // test stops half way.
        sound_enabled = saved_sound;
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
    }
    // Carries the sound setting found by SetUp over to TearDown.
    unsigned char saved_sound = 0;
};

// Counts only the tones equal to ERROR_TONE. Where a test also compares headless_tones().size()
// with the same number, it shows that no other tone sounded.
int error_tones() {
    int count = 0;
    for (const RecordedTone& t : headless_tones())
        count += t == ERROR_TONE;
    return count;
}

// What the screen showed when the form first waited with no key left: the
// background of every field's first value column and the help lines.
struct Snapshot {
    // Indexed by field: 0 is the target, 1 to 6 are the numbers.
    std::vector<int> backgrounds;
    std::string help_23, help_24;
    int help_colour_23 = -1, help_background_23 = -1;
    std::string field_text;  // the cells of field 1
};
// Global because the idle callback takes no arguments: it is filled while the form waits and read
// after enter_problem has returned.
Snapshot snapshot;

// The numbers lie seven columns apart: field 1 gives 22, field 4 gives 43, field 6 gives 57. For a
// number this is two columns right of the cell's left edge, where a two-digit value begins.
int value_column(int field) {
    return field == 0 ? 38 : 7 * field + 15;
}
int value_line(int field) {
    return field == 0 ? 9 : 6;
}

// Takes its readings while a field is still being edited, since the red is gone once the form has
// ended. The ENTER pushed last is what lets the waiting form finish.
void take_snapshot_then_enter() {
    // Keeps the vector at seven entries even if the callback runs again.
    snapshot.backgrounds.clear();
    for (int field = 0; field <= 6; ++field) {
        snapshot.backgrounds.push_back(cell_background(value_column(field), value_line(field)));
    }
    snapshot.help_23 = screen_line_utf8(23);
    snapshot.help_24 = screen_line_utf8(24);
    snapshot.help_colour_23 = cell_foreground(1, 23);
    snapshot.help_background_23 = cell_background(1, 23);
    snapshot.field_text = screen_text(20, 6, 6);
    headless_push_key(KEY_ENTER);
}

}  // namespace

TEST_F(EntryFormTest, OpensOnTheFirstNumberWithTheHelpLines) {
    headless_on_idle(take_snapshot_then_enter);
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
    EXPECT_EQ(problem.values, NORMAL_START.values);
    EXPECT_EQ(snapshot.backgrounds, (std::vector<int>{0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(snapshot.field_text, "   1  ");
    EXPECT_EQ(snapshot.help_23,
              "ARRIBA: aumenta. ABAJO: disminuye. DERECHA, IZQUIERDA: rápido. ENTER: analiza.");
    EXPECT_EQ(snapshot.help_24,
              "INICIO: mínimo. FIN: máximo. TAB: siguiente. MAY-TAB: anterior. ESC: anula.");
    EXPECT_EQ(snapshot.help_colour_23, COLOUR_BLACK);
    EXPECT_EQ(snapshot.help_background_23, COLOUR_GREEN);
    // After ENTER no field is red and the screen shows the problem accepted.
    EXPECT_EQ(cell_background(22, 6), COLOUR_BLACK);
    EXPECT_EQ(screen_text(38, 9, 4), " 500");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(EntryFormTest, ExtendedFormOpensOnItsOwnProblem) {
    headless_push_keys({KEY_ENTER});
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_EXTENDED, problem));
    EXPECT_EQ(problem.values, EXTENDED_START.values);
    EXPECT_EQ(screen_text(38, 9, 5), "50000");
    // Column 50 is field 5: 7 * 5 + 15.
    EXPECT_EQ(screen_text(50, 6, 2), "80");
}

TEST_F(EntryFormTest, TabAndShiftTabOrder) {
    // INICIO on the field reached sets it to its minimum; in the extended
    // start problem every field is above its minimum, so exactly the field
    // reached changes.
    struct Case {
        int tabs;
        int shift_tabs;
        int field;
    };
    // The order is a ring of seven, 1 to 6, then 0, then 1 again. So 7 tabs come back to field 1,
    // 13 tabs stop one short of it on the target, and one MAY-TAB from field 1 goes straight to
    // the target. The last two cases mix directions: 3 tabs reach field 4 and 2 back give field 2.
    const Case cases[] = {
        {0, 0, 1}, {1, 0, 2}, {5, 0, 6}, {6, 0, 0}, {7, 0, 1}, {13, 0, 0},
        {0, 1, 0}, {0, 2, 6}, {0, 3, 5}, {0, 7, 1}, {6, 1, 6}, {3, 2, 2},
    };
    for (const Case& c : cases) {
        headless_reset();
        // The ENTER of the case before stored its changed problem, which would otherwise be the
        // opening problem here.
        remembered_extended = EXTENDED_START;
        for (int i = 0; i < c.tabs; ++i)
            headless_push_key(KEY_TAB);
        for (int i = 0; i < c.shift_tabs; ++i)
            headless_push_key(KEY_SHIFT_TAB);
        headless_push_keys({KEY_HOME, KEY_ENTER});
        Problem problem;
        ASSERT_TRUE(enter_problem(PROBLEM_EXTENDED, problem));
        Problem expected = EXTENDED_START;
        // The minimum in the extended kind: 1000 for the target, 1 for a number.
        expected.values[c.field] = c.field == 0 ? 1000 : 1;
        EXPECT_EQ(problem.values, expected.values) << c.tabs << " tabs, " << c.shift_tabs;
        // INICIO is silent only when it changes the value, so a tone here would mean it met a
        // field already at its minimum.
        EXPECT_EQ(error_tones(), 0);
    }
}

TEST_F(EntryFormTest, EnterRemembersTheProblemOfItsKind) {
    // Field 1: 1 -> 2 -> 4; target: 500 -> 510 -> 509.
    headless_push_keys({KEY_UP, KEY_RIGHT, KEY_SHIFT_TAB, KEY_RIGHT, KEY_DOWN, KEY_ENTER});
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
    const Problem edited{{509, 4, 3, 5, 8, 25, 100}};
    EXPECT_EQ(problem.values, edited.values);
    EXPECT_EQ(remembered_normal.values, edited.values);
    // Each kind has its own remembered problem; accepting a normal one must leave the extended one
    // alone.
    EXPECT_EQ(remembered_extended.values, EXTENDED_START.values);
    EXPECT_EQ(screen_text(38, 9, 4), " 509");
    EXPECT_EQ(screen_text(22, 6, 2), " 4");

    // No reset in between: the second form has to open on what the first one stored.
    headless_push_keys({KEY_ENTER});
    Problem again;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, again));
    EXPECT_EQ(again.values, edited.values);
}

TEST_F(EntryFormTest, EscKeepsTheRememberedProblem) {
    // Field 1 goes from 10 to its maximum 100, then field 2 from 30 to 31, and ESC abandons both
    // changes.
    headless_push_keys({KEY_END, KEY_TAB, KEY_UP, KEY_ESC});
    Problem problem;
    EXPECT_FALSE(enter_problem(PROBLEM_EXTENDED, problem));
    // The caller's record holds what the screen showed.
    EXPECT_EQ(problem.values, (Problem{{50000, 100, 31, 50, 70, 80, 100}}.values));
    EXPECT_EQ(remembered_extended.values, EXTENDED_START.values);

    // A second form shows that the abandoned edits do not come back: enter_problem stores the
    // record only after ENTER.
    headless_push_keys({KEY_ENTER});
    Problem again;
    ASSERT_TRUE(enter_problem(PROBLEM_EXTENDED, again));
    EXPECT_EQ(again.values, EXTENDED_START.values);
}

TEST_F(EntryFormTest, KeysAndMovesThatChangeNothingSoundTheErrorTone) {
    struct Case {
        ProblemKind kind;
        std::vector<int> keys;  // ENTER is added
        Problem expected;
        int tones;
    };
    // The tone depends on whether the value changed, not on whether the step was cut short. In the
    // last case 5 less 10 stops at 1 in silence, and only the next IZQUIERDA, which finds 1
    // already there, sounds. In the case that starts with 25 in field 5, the first DERECHA passes
    // over 50 to 75, the second stops at 100 and the third sounds.
    const Case cases[] = {
        // Keys outside the form: RETROCESO with nothing typed, a letter, F1,
        // REPAG, SUPRIMIR.
        {PROBLEM_NORMAL, {KEY_BACKSPACE, 'a', KEY_F1, KEY_PGUP, KEY_DEL}, NORMAL_START, 5},
        // Field 1 holds 1: ABAJO, IZQUIERDA and INICIO change nothing.
        {PROBLEM_NORMAL, {KEY_DOWN, KEY_LEFT, KEY_HOME}, NORMAL_START, 3},
        // Field 6 holds 100: ARRIBA, DERECHA and FIN change nothing.
        {PROBLEM_NORMAL,
         {KEY_SHIFT_TAB, KEY_SHIFT_TAB, KEY_UP, KEY_RIGHT, KEY_END},
         NORMAL_START,
         3},
        // DERECHA on 75 gives 100 without a tone; the next one is refused.
        {PROBLEM_NORMAL,
         {KEY_TAB, KEY_TAB, KEY_TAB, KEY_TAB, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         Problem{{500, 1, 3, 5, 8, 100, 100}},
         1},
        // Target at 999 after FIN: ARRIBA refused.
        {PROBLEM_NORMAL, {KEY_SHIFT_TAB, KEY_END, KEY_UP}, Problem{{999, 1, 3, 5, 8, 25, 100}}, 1},
        // Extended: 95 + fast = 100; target 99999 refuses DERECHA; 5 - fast = 1.
        {PROBLEM_EXTENDED,
         {KEY_END, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT},
         Problem{{50000, 100, 30, 50, 70, 80, 100}},
         0},
        {PROBLEM_EXTENDED,
         {KEY_SHIFT_TAB, KEY_END, KEY_RIGHT},
         Problem{{99999, 10, 30, 50, 70, 80, 100}},
         1},
        {PROBLEM_EXTENDED,
         {KEY_HOME, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_LEFT, KEY_LEFT},
         Problem{{50000, 1, 30, 50, 70, 80, 100}},
         1},
    };
    int index = 0;
    for (const Case& c : cases) {
        headless_reset();
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
        for (int key : c.keys)
            headless_push_key(key);
        // One ENTER is enough, since no case here leaves a typed value to be refused.
        headless_push_key(KEY_ENTER);
        Problem problem;
        ASSERT_TRUE(enter_problem(c.kind, problem)) << index;
        EXPECT_EQ(problem.values, c.expected.values) << "case " << index;
        EXPECT_EQ(error_tones(), c.tones) << "case " << index;
        // Together with the line above: the error tones are the only tones recorded.
        EXPECT_EQ(headless_tones().size(), static_cast<std::size_t>(c.tones)) << "case " << index;
        ++index;
    }
}

TEST_F(EntryFormTest, EditFieldLeavesTheKeyInLastKey) {
    // edit_field reads form_kind but does not set it; without this line the stepping rules would
    // be those of whichever form ran last.
    form_kind = PROBLEM_NORMAL;
    for (int key : {KEY_TAB, KEY_SHIFT_TAB, KEY_ENTER, KEY_ESC}) {
        headless_push_keys({KEY_UP, key});
        // 6 is returned after ESC as well: ESC drops a value being typed but does not undo steps.
        // Abandoning the whole problem is left to enter_problem.
        EXPECT_EQ(edit_field(3, 5), 6);
        EXPECT_EQ(last_key, key);
        // Column 36 is field 3. Leaving the field redraws it in black whichever key ended the
        // edit.
        EXPECT_EQ(cell_background(36, 6), COLOUR_BLACK);
        EXPECT_EQ(screen_text(36, 6, 2), " 6");
    }
}

TEST_F(EntryFormTest, AClickOnACellMovesTheRedCellThere) {
    struct Edge {
        int field, column, line;
    };
    std::vector<Edge> edges;
    for (int field = 1; field <= 6; ++field) {
        // The first and last columns of the cell, 20 and 25 for field 1, 55 and 60 for field 6.
        // The test of clicks beside the cells uses the columns just outside, such as 19 and 26.
        edges.push_back({field, 7 * field + 13, 6});
        edges.push_back({field, 7 * field + 18, 6});
    }
    // The target's cell runs from column 37 to 43, one column further left than value_column(0).
    edges.push_back({0, 37, 9});
    edges.push_back({0, 43, 9});
    for (const Edge& e : edges) {
        SCOPED_TRACE("field " + std::to_string(e.field) + " at " + std::to_string(e.column) + "," +
                     std::to_string(e.line));
        headless_reset();
        remembered_normal = NORMAL_START;
        headless_push_click(e.column, e.line);
        // ARRIBA marks the field the click led to, since just the field being edited changes.
        headless_push_keys({KEY_UP, KEY_ENTER});
        Problem problem;
        ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
        Problem expected = NORMAL_START;
        form_kind = PROBLEM_NORMAL;
        // Taken from the form's own step_up, so this checks which field moved, not by how much.
        // Field 6 is already at 100 and stays there, hence its one tone.
        expected.values[e.field] = step_up(NORMAL_START.values[e.field], e.field, false);
        EXPECT_EQ(problem.values, expected.values);
        EXPECT_EQ(error_tones(), e.field == 6 ? 1 : 0);  // 100 is the top
        // Only the field left last is drawn black again; ENTER left the clicked one.
        EXPECT_EQ(cell_background(value_column(e.field), value_line(e.field)), 0);
    }
}

TEST_F(EntryFormTest, ClicksBesideTheCellsAndOnTheRedOneDoNothing) {
    // The lines of the boxes, the spaces around them, the cell being edited.
    for (auto [column, line] : {std::pair{19, 6},
                                {26, 6},
                                {62, 6},
                                {20, 5},
                                {20, 7},
                                {36, 9},
                                {44, 9},
                                {40, 8},
                                {40, 10},
                                {20, 6},
                                {0, 0}})
        headless_push_click(column, line);
    // The place is inside the target's cell, so it is the button that matters: had the right
    // button moved the form there, ARRIBA would have made the target 501.
    headless_push_mouse(MouseEvent{MouseAction::Press, MOUSE_RIGHT, 40, 9});
    headless_push_keys({KEY_UP, KEY_ENTER});
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
    Problem expected = NORMAL_START;
    // ARRIBA still reached field 1, so none of the clicks moved the red cell.
    expected.values[1] = 2;
    EXPECT_EQ(problem.values, expected.values);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(EntryFormTest, TheWheelStepsTheValueAsTheArrows) {
    headless_push_wheel(false, 40, 12);  // 1 is the bottom: the error tone
    headless_push_wheel(true, 40, 12);
    headless_push_wheel(true, 1, 1);  // wherever the pointer is
    headless_push_click(40, 9);       // the target
    headless_push_wheel(false, 40, 9);
    headless_push_keys({KEY_ENTER});
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
    Problem expected = NORMAL_START;
    // The first turn is refused at 1, then two turns up give 2 and 3.
    expected.values[1] = 3;
    expected.values[0] = 499;
    EXPECT_EQ(problem.values, expected.values);
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(remembered_normal.values, expected.values);
}

TEST_F(EntryFormTest, AClickThenEscStillAbandons) {
    // The leftmost column of that cell, which runs from 48 to 53.
    headless_push_click(48, 6);  // field 5
    headless_push_keys({KEY_DOWN, KEY_ESC});
    Problem problem;
    EXPECT_FALSE(enter_problem(PROBLEM_NORMAL, problem));
    // A normal number moves along the list, so one place down from 25 is 10, not 24. The record
    // keeps the change although the form was abandoned.
    EXPECT_EQ(problem.values[5], 10);
    EXPECT_EQ(remembered_normal.values, NORMAL_START.values);
}

namespace {

// Stand-ins among the keys for what the mouse does on a field's cell.
constexpr int CLICK_ON = 1000;       // + field
// push_input tells the ranges apart by size, so they must keep this order, and a key code in a
// script has to stay below 1000.
constexpr int WHEEL_UP_ON = 2000;    // + field
constexpr int WHEEL_DOWN_ON = 3000;  // + field

// Turns one entry of a script into a queued event: 1003 is a click on field 3, 2004 the wheel up
// over field 4, 3000 the wheel down over the target.
void push_input(int key) {
    if (key >= CLICK_ON && key < WHEEL_UP_ON) {
        headless_push_click(value_column(key - CLICK_ON), value_line(key - CLICK_ON));
    } else if (key >= WHEEL_UP_ON) {
        const int field = key % 1000;
        // The first argument is true for a turn up, so codes from 3000 on turn down.
        headless_push_wheel(key < WHEEL_DOWN_ON, value_column(field), value_line(field));
    } else {
        headless_push_key(key);
    }
}

struct FormCase {
    const char* what;
    ProblemKind kind;
    std::vector<int> keys;  // all the keys: the form must end on the last
    // True when the last key is an ENTER that accepts the problem, false when it is ESC.
    bool accepted;
    Problem expected;
    int tones;
};

// Opens one form for each case from the start problems, so cases do not depend on their order.
void run_form_cases(const std::vector<FormCase>& cases) {
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
        for (int key : c.keys)
            push_input(key);
        Problem problem;
        EXPECT_EQ(enter_problem(c.kind, problem), c.accepted);
        // The form ended on the last key, not before it.
        EXPECT_EQ(headless_chars_left(), 0u);
        // Checked for abandoned forms too, as the record then still holds what the screen showed.
        EXPECT_EQ(problem.values, c.expected.values);
        EXPECT_EQ(error_tones(), c.tones);
        EXPECT_EQ(headless_tones().size(), static_cast<std::size_t>(c.tones));
    }
}

}  // namespace

TEST_F(EntryFormTest, TypedDigitsInANormalNumber) {
    const Problem start = NORMAL_START;
    auto with = [&](int field, int32_t value) {
        Problem p = start;
        p.values[field] = value;
        return p;
    };
    run_form_cases({
        {"one digit", PROBLEM_NORMAL, {'7', KEY_ENTER}, true, with(1, 7), 0},
        {"two digits, then TAB",
         PROBLEM_NORMAL,
         {'2', '5', KEY_TAB, KEY_ENTER},
         true,
         with(1, 25),
         0},
        {"three digits", PROBLEM_NORMAL, {'1', '0', '0', KEY_ENTER}, true, with(1, 100), 0},
        {"a fourth digit refused",
         PROBLEM_NORMAL,
         {'1', '0', '0', '5', KEY_ENTER},
         true,
         with(1, 100),
         1},
        // No number of the quiz begins with 12: the 2 is refused at once.
        {"12 refused at once", PROBLEM_NORMAL, {'1', '2', KEY_ENTER}, true, with(1, 1), 1},
        {"7 2 5", PROBLEM_NORMAL, {'7', '2', '5', KEY_ENTER}, true, with(1, 75), 1},
        {"2 6 then 5", PROBLEM_NORMAL, {'2', '6', '5', KEY_ENTER}, true, with(1, 25), 1},
        {"101 refused at the 1", PROBLEM_NORMAL, {'1', '0', '1', KEY_ENTER}, true, with(1, 10), 1},
        {"50 and 75 and 100 whole",
         PROBLEM_NORMAL,
         {'5', '0', KEY_TAB, '7', '5', KEY_TAB, '1', '0', '0', KEY_ENTER},
         true,
         [&] {
             Problem p = start;
             p.values[1] = 50;
             p.values[2] = 75;
             p.values[3] = 100;
             return p;
         }(),
         0},
        // 1 could still become 10 or 100: refused only when it ends.
        {"0 refused", PROBLEM_NORMAL, {'0', KEY_ENTER, KEY_ENTER}, true, with(1, 1), 1},
        {"leading zero", PROBLEM_NORMAL, {'0', '5', KEY_ENTER}, true, with(1, 5), 0},
        {"RETROCESO takes the last digit",
         PROBLEM_NORMAL,
         {'2', '5', KEY_BACKSPACE, KEY_ENTER},
         true,
         with(1, 2),
         0},
        {"RETROCESO on the only digit",
         PROBLEM_NORMAL,
         {'5', KEY_BACKSPACE, KEY_ENTER},
         true,
         with(1, 1),
         0},
        {"RETROCESO with nothing typed",
         PROBLEM_NORMAL,
         {KEY_BACKSPACE, '9', KEY_ENTER},
         true,
         with(1, 9),
         1},
        {"a new value after the typing ended",
         PROBLEM_NORMAL,
         {'7', KEY_TAB, KEY_SHIFT_TAB, '5', '0', KEY_ENTER},
         true,
         with(1, 50),
         0},
        // An arrow ends the typing and then steps from the value taken.
        {"7 then ARRIBA", PROBLEM_NORMAL, {'7', KEY_UP, KEY_ENTER}, true, with(1, 8), 0},
        {"10 then DERECHA", PROBLEM_NORMAL, {'1', '0', KEY_RIGHT, KEY_ENTER}, true, with(1, 50), 0},
        // A refused digit leaves the 1 typed: the arrow steps from it.
        {"11 then ARRIBA", PROBLEM_NORMAL, {'1', '1', KEY_UP, KEY_ENTER}, true, with(1, 2), 1},
        // A refused value: the arrow that ended it does nothing more.
        {"0 then ARRIBA", PROBLEM_NORMAL, {'0', KEY_UP, KEY_ENTER}, true, with(1, 1), 1},
        // TAB after a refusal stays on the field: ARRIBA then steps field 1.
        {"0 then TAB", PROBLEM_NORMAL, {'0', KEY_TAB, KEY_UP, KEY_ENTER}, true, with(1, 2), 1},
        {"a digit of field 6",
         PROBLEM_NORMAL,
         {KEY_SHIFT_TAB, KEY_SHIFT_TAB, '7', '5', KEY_ENTER},
         true,
         with(6, 75),
         0},
        {"ESC while typing", PROBLEM_NORMAL, {'7', KEY_ESC}, false, with(1, 1), 0},
    });
}

TEST_F(EntryFormTest, TypedDigitsInTheTargetsAndExtendedNumbers) {
    auto normal = [](int field, int32_t value) {
        Problem p = NORMAL_START;
        p.values[field] = value;
        return p;
    };
    auto extended = [](int field, int32_t value) {
        Problem p = EXTENDED_START;
        p.values[field] = value;
        return p;
    };
    run_form_cases({
        {"normal target",
         PROBLEM_NORMAL,
         {KEY_SHIFT_TAB, '7', '5', '0', KEY_ENTER},
         true,
         normal(0, 750),
         0},
        {"normal target below 100",
         PROBLEM_NORMAL,
         {KEY_SHIFT_TAB, '9', '9', KEY_ENTER, KEY_ENTER},
         true,
         normal(0, 500),
         1},
        {"normal target: a fourth digit",
         PROBLEM_NORMAL,
         {KEY_SHIFT_TAB, '1', '2', '3', '4', KEY_ENTER},
         true,
         normal(0, 123),
         1},
        {"extended target",
         PROBLEM_EXTENDED,
         {KEY_SHIFT_TAB, '3', '5', '8', '0', '1', KEY_ENTER},
         true,
         extended(0, 35801),
         0},
        {"extended target: a sixth digit",
         PROBLEM_EXTENDED,
         {KEY_SHIFT_TAB, '9', '9', '9', '9', '9', '9', KEY_ENTER},
         true,
         extended(0, 99999),
         1},
        {"extended target below 1000",
         PROBLEM_EXTENDED,
         {KEY_SHIFT_TAB, '9', '9', '9', KEY_ENTER, KEY_ENTER},
         true,
         extended(0, 50000),
         1},
        {"extended target: RETROCESO",
         PROBLEM_EXTENDED,
         {KEY_SHIFT_TAB, '1', '2', '3', '4', '5', KEY_BACKSPACE, KEY_BACKSPACE, '9', '8',
          KEY_ENTER},
         true,
         extended(0, 12398),
         0},
        {"extended number", PROBLEM_EXTENDED, {'3', '7', KEY_ENTER}, true, extended(1, 37), 0},
        {"extended number 101",
         PROBLEM_EXTENDED,
         {'1', '0', '1', KEY_ENTER},
         true,
         extended(1, 10),
         1},
        {"normal target from 0",
         PROBLEM_NORMAL,
         {KEY_SHIFT_TAB, '0', '7', '5', '0', KEY_ENTER},
         true,
         normal(0, 750),
         1},
        // A leading 0 takes one of the five digits.
        {"extended target from 0",
         PROBLEM_EXTENDED,
         {KEY_SHIFT_TAB, '0', '4', '2', '0', '0', '0', KEY_ENTER},
         true,
         extended(0, 4200),
         1},
        {"extended number 99",
         PROBLEM_EXTENDED,
         {'9', '9', '9', KEY_ENTER},
         true,
         extended(1, 99),
         1},
        {"extended number 0, TAB stays",
         PROBLEM_EXTENDED,
         {'0', KEY_TAB, KEY_UP, KEY_ENTER},
         true,
         extended(1, 11),
         1},
        {"extended number then IZQUIERDA",
         PROBLEM_EXTENDED,
         {'4', '2', KEY_LEFT, KEY_ENTER},
         true,
         extended(1, 32),
         0},
    });
}

TEST_F(EntryFormTest, TheMouseEndsTheTyping) {
    run_form_cases({
        {"a click on another field takes the value and moves",
         PROBLEM_NORMAL,
         {'9', CLICK_ON + 3, KEY_UP, KEY_ENTER},
         true,
         with({{1, 9}, {3, 6}}),
         0},
        {"a click after a refused value stays",
         PROBLEM_NORMAL,
         {'0', CLICK_ON + 3, KEY_UP, KEY_ENTER},
         true,
         with({{1, 2}}),
         1},
        {"a click on the red field takes the value",
         PROBLEM_NORMAL,
         {'9', CLICK_ON + 1, '5', KEY_ENTER},
         true,
         with({{1, 5}}),
         0},
        {"the wheel over another field",
         PROBLEM_NORMAL,
         {'6', WHEEL_UP_ON + 4, KEY_ENTER},
         true,
         with({{1, 6}, {4, 9}}),
         0},
        {"the wheel over the red field",
         PROBLEM_NORMAL,
         {'6', WHEEL_DOWN_ON + 1, KEY_ENTER},
         true,
         with({{1, 5}}),
         0},
    });
}

TEST_F(EntryFormTest, TheWheelOverAFieldMovesThereAndStepsIt) {
    // The turn that moves the form is not lost: the new field takes it as its first step before it
    // waits for input. Over field 6 that step finds 100 at the top and sounds the tone, yet the
    // form has moved, so ABAJO then gives 75. In the last case field 2 goes from 3 to 4 and, on
    // the return, to 5, while field 5 drops from 25 to 10.
    run_form_cases({
        // The red cell stays on field 4: ARRIBA steps it again.
        {"up over field 4",
         PROBLEM_NORMAL,
         {WHEEL_UP_ON + 4, KEY_UP, KEY_ENTER},
         true,
         with({{4, 10}}),
         0},
        {"down over the target",
         PROBLEM_NORMAL,
         {WHEEL_DOWN_ON + 0, WHEEL_DOWN_ON + 0, KEY_ENTER},
         true,
         with({{0, 498}}),
         0},
        {"over field 6 at its top",
         PROBLEM_NORMAL,
         {WHEEL_UP_ON + 6, KEY_DOWN, KEY_ENTER},
         true,
         with({{6, 75}}),
         1},
        {"from field to field",
         PROBLEM_NORMAL,
         {WHEEL_UP_ON + 2, WHEEL_DOWN_ON + 5, WHEEL_UP_ON + 2, KEY_ENTER},
         true,
         with({{2, 5}, {5, 10}}),
         0},
    });
    // The red cell is where the wheel turned.
    headless_reset();
    remembered_normal = NORMAL_START;
    push_input(WHEEL_UP_ON + 4);
    // The colours have to be read while the form waits, because the field is drawn black again
    // when it is left.
    headless_on_idle([] {
        EXPECT_EQ(cell_background(value_column(4), value_line(4)), COLOUR_RED);
        EXPECT_EQ(cell_background(value_column(1), value_line(1)), COLOUR_BLACK);
        EXPECT_EQ(screen_text(value_column(4), 6, 2), " 9");
        // Removed before ESC is queued, so the checks do not run a second time.
        headless_on_idle(nullptr);
        headless_push_key(KEY_ESC);
    });
    Problem problem;
    EXPECT_FALSE(enter_problem(PROBLEM_NORMAL, problem));
}

TEST_F(EntryFormTest, TypedDigitsShowInTheRedField) {
    // No key ends the typing here, so 42 is still open when the queue runs dry.
    headless_push_keys({KEY_SHIFT_TAB, '4', '2'});
    headless_on_idle([] {
        // 42 is below the normal target's minimum of 100 but is shown as typed, since the limits
        // apply only when the typing ends.
        EXPECT_EQ(screen_text(38, 9, 4), "  42");
        EXPECT_EQ(cell_background(40, 9), COLOUR_RED);
        headless_on_idle(nullptr);
        // ESC discards the open typing without checking it and ends the form, so one key is enough
        // here.
        headless_push_key(KEY_ESC);
    });
    Problem problem;
    EXPECT_FALSE(enter_problem(PROBLEM_NORMAL, problem));
}
