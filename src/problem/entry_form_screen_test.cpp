// The entry form on the headless driver: scripted keys, recorded tones and
// the cells of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "problem/entry_form.h"
#include "ui/screen.h"

namespace {

const Problem NORMAL_START{{500, 1, 3, 5, 8, 25, 100}};
const Problem EXTENDED_START{{50000, 10, 30, 50, 70, 80, 100}};
constexpr RecordedTone ERROR_TONE{50, 100};

class EntryFormTest : public testing::Test {
  protected:
    // The remembered problems and the sound switch are globals that outlive a test, and ENTER
    // overwrites the former. Setting them here makes each test start from the same problems,
    // whatever ran before it.
    void SetUp() override {
        headless_reset();
        saved_sound = sound_enabled;
        sound_enabled = 1;
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
    }
    void TearDown() override {
        sound_enabled = saved_sound;
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
    }
    unsigned char saved_sound = 0;
};

// Counts the recorded tones equal to ERROR_TONE and ignores others, so a test that must rule out
// other sounds also has to check the size of the whole list.
int error_tones() {
    int count = 0;
    for (const RecordedTone& t : headless_tones())
        count += t == ERROR_TONE;
    return count;
}

// What the screen showed when the form first waited with no key left: the
// background of every field's first value column and the help lines.
struct Snapshot {
    std::vector<int> backgrounds;
    std::string help_23, help_24;
    int help_colour_23 = -1, help_background_23 = -1;
    std::string field_text;  // the cells of field 1
};
// The idle callback takes no arguments and returns nothing, so it hands its findings to the test
// through this variable.
Snapshot snapshot;

// Console column, counted from 1, where the value's text begins: 38 for the target, 22 for field
// 1, 57 for field 6. It lies two columns inside a number's cell and one inside the target's.
int value_column(int field) {
    return field == 0 ? 38 : 7 * field + 15;
}
int value_line(int field) {
    return field == 0 ? 9 : 6;
}

// Runs while the form is still open, because the edited field loses its red background on leaving.
// The ENTER pushed at the end gives the waiting form a key to finish with.
void take_snapshot_then_enter() {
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
    // The index is the field number: field 1 alone has a different background, so it is the one
    // being edited when the form opens.
    EXPECT_EQ(snapshot.backgrounds, (std::vector<int>{0, 4, 0, 0, 0, 0, 0}));
    // The cell spans columns 20-25 and the value is right-aligned in columns 22-23, which puts the
    // 1 in column 23.
    EXPECT_EQ(snapshot.field_text, "   1  ");
    EXPECT_EQ(snapshot.help_23,
              "ARRIBA: aumenta. ABAJO: disminuye. DERECHA, IZQUIERDA: rápido. ENTER: analiza.");
    EXPECT_EQ(snapshot.help_24,
              "INICIO: mínimo. FIN: máximo. TAB, MAY-TAB: mueve. 0-9: escribe. ESC: anula.");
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
    // Five digits exceed the target's width of 4, so the text begins at column 38 as usual and
    // runs on to column 42.
    EXPECT_EQ(screen_text(38, 9, 5), "50000");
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
    // The form opens on field 1 and the order wraps over seven fields, so the field reached is 1 +
    // tabs - shift_tabs modulo 7. Thirteen tabs give 14, hence field 0; two shift-tabs give -1,
    // hence field 6.
    const Case cases[] = {
        {0, 0, 1}, {1, 0, 2}, {5, 0, 6}, {6, 0, 0}, {7, 0, 1}, {13, 0, 0},
        {0, 1, 0}, {0, 2, 6}, {0, 3, 5}, {0, 7, 1}, {6, 1, 6}, {3, 2, 2},
    };
    for (const Case& c : cases) {
        headless_reset();
        // ENTER in the previous case stored its lowered value as the remembered problem, so
        // without this the changes would pile up from case to case.
        remembered_extended = EXTENDED_START;
        for (int i = 0; i < c.tabs; ++i)
            headless_push_key(KEY_TAB);
        for (int i = 0; i < c.shift_tabs; ++i)
            headless_push_key(KEY_SHIFT_TAB);
        headless_push_keys({KEY_HOME, KEY_ENTER});
        Problem problem;
        ASSERT_TRUE(enter_problem(PROBLEM_EXTENDED, problem));
        Problem expected = EXTENDED_START;
        expected.values[c.field] = c.field == 0 ? 1000 : 1;
        EXPECT_EQ(problem.values, expected.values) << c.tabs << " tabs, " << c.shift_tabs;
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
    EXPECT_EQ(remembered_extended.values, EXTENDED_START.values);
    EXPECT_EQ(screen_text(38, 9, 4), " 509");
    EXPECT_EQ(screen_text(22, 6, 2), " 4");

    // ENTER alone accepts the problem the form opens with, so the second result shows that the
    // edited values were offered again.
    headless_push_keys({KEY_ENTER});
    Problem again;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, again));
    EXPECT_EQ(again.values, edited.values);
}

TEST_F(EntryFormTest, EscKeepsTheRememberedProblem) {
    // FIN takes field 1 from 10 to 100 and ARRIBA takes field 2 from 30 to 31. ESC then makes the
    // call return false, though both edits are still in the caller's record.
    headless_push_keys({KEY_END, KEY_TAB, KEY_UP, KEY_ESC});
    Problem problem;
    EXPECT_FALSE(enter_problem(PROBLEM_EXTENDED, problem));
    // The caller's record holds what the screen showed.
    EXPECT_EQ(problem.values, (Problem{{50000, 100, 31, 50, 70, 80, 100}}.values));
    EXPECT_EQ(remembered_extended.values, EXTENDED_START.values);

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
    // A tone is due when a key leaves the value as it was, not when a step is cut short at a
    // limit. In the fourth case field 5 goes 25, 75, 100 and the third DERECHA is refused. In the
    // last, INICIO gives 1, four steps up give 5, the first IZQUIERDA is cut to 1 without a tone
    // and the second is refused.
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
        // The tone counts below are per case, so the record has to start empty; the remembered
        // problems are restored because each case ends in ENTER.
        headless_reset();
        remembered_normal = NORMAL_START;
        remembered_extended = EXTENDED_START;
        for (int key : c.keys)
            headless_push_key(key);
        headless_push_key(KEY_ENTER);
        Problem problem;
        ASSERT_TRUE(enter_problem(c.kind, problem)) << index;
        EXPECT_EQ(problem.values, c.expected.values) << "case " << index;
        EXPECT_EQ(error_tones(), c.tones) << "case " << index;
        // Together with the count above this proves that no tone other than the error tone was
        // sounded.
        EXPECT_EQ(headless_tones().size(), static_cast<std::size_t>(c.tones)) << "case " << index;
        ++index;
    }
}

TEST_F(EntryFormTest, EditFieldLeavesTheKeyInLastKey) {
    // edit_field is called here without enter_problem, so the test itself sets the kind that
    // decides how ARRIBA steps.
    form_kind = PROBLEM_NORMAL;
    for (int key : {KEY_TAB, KEY_SHIFT_TAB, KEY_ENTER, KEY_ESC}) {
        headless_push_keys({KEY_UP, key});
        // Field 3 starts at 5 and one place up the list is 6. The value comes back the same way
        // for all four keys, ESC included; the caller tells them apart by last_key.
        EXPECT_EQ(edit_field(3, 5), 6);
        EXPECT_EQ(last_key, key);
        EXPECT_EQ(cell_background(36, 6), COLOUR_BLACK);
        EXPECT_EQ(screen_text(36, 6, 2), " 6");
    }
}

TEST_F(EntryFormTest, AClickOnACellMovesTheRedCellThere) {
    struct Edge {
        int field, column, line;
    };
    std::vector<Edge> edges;
    // The first and last column of each cell are clicked, since an error of one in the bounds
    // would show there: 20 and 25 for field 1, 55 and 60 for field 6, and 37 and 43 for the
    // target.
    for (int field = 1; field <= 6; ++field) {
        edges.push_back({field, 7 * field + 13, 6});
        edges.push_back({field, 7 * field + 18, 6});
    }
    edges.push_back({0, 37, 9});
    edges.push_back({0, 43, 9});
    for (const Edge& e : edges) {
        SCOPED_TRACE("field " + std::to_string(e.field) + " at " + std::to_string(e.column) + "," +
                     std::to_string(e.line));
        headless_reset();
        remembered_normal = NORMAL_START;
        headless_push_click(e.column, e.line);
        // ARRIBA after the click reveals which field is being edited, as the change lands in that
        // field's value.
        headless_push_keys({KEY_UP, KEY_ENTER});
        Problem problem;
        ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
        Problem expected = NORMAL_START;
        // step_up reads the global form_kind, so it is fixed here before the expected value is
        // worked out.
        form_kind = PROBLEM_NORMAL;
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
    // This position is inside the target's cell, so what is tested is the button: a right press
    // must not move the editing there.
    headless_push_mouse(MouseEvent{MouseAction::Press, MOUSE_RIGHT, 40, 9});
    headless_push_keys({KEY_UP, KEY_ENTER});
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
    Problem expected = NORMAL_START;
    // ARRIBA still raises field 1 from 1 to 2, so none of the clicks moved the editing away from
    // it.
    expected.values[1] = 2;
    EXPECT_EQ(problem.values, expected.values);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(EntryFormTest, TheWheelStepsTheValueAsTheArrows) {
    // The wheel steps the field being edited by one ordinary step: field 1 refuses to go below 1,
    // then goes to 2 and 3. After the click the target goes from 500 to 499.
    headless_push_wheel(false, 40, 12);  // 1 is the bottom: the error tone
    headless_push_wheel(true, 40, 12);
    headless_push_wheel(true, 1, 1);  // wherever the pointer is
    headless_push_click(40, 9);       // the target
    headless_push_wheel(false, 40, 9);
    headless_push_keys({KEY_ENTER});
    Problem problem;
    ASSERT_TRUE(enter_problem(PROBLEM_NORMAL, problem));
    Problem expected = NORMAL_START;
    expected.values[1] = 3;
    expected.values[0] = 499;
    EXPECT_EQ(problem.values, expected.values);
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(remembered_normal.values, expected.values);
}

// Column 48 is the first of field 5's cell. One step down the list from 25 is 10, which reaches
// the caller's record, while the remembered problem keeps its 25.
TEST_F(EntryFormTest, AClickThenEscStillAbandons) {
    headless_push_click(48, 6);  // field 5
    headless_push_keys({KEY_DOWN, KEY_ESC});
    Problem problem;
    EXPECT_FALSE(enter_problem(PROBLEM_NORMAL, problem));
    EXPECT_EQ(problem.values[5], 10);
    EXPECT_EQ(remembered_normal.values, NORMAL_START.values);
}
