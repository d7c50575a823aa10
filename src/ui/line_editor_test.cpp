// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "text/cp850.h"
#include "ui/screen.h"

namespace {

const RecordedTone ERROR_TONE{50, 100};

// The field of the file name dialog: line 14, columns 22-57, light grey on red.
constexpr int ROW = 13;
constexpr int COLUMN = 21;

// Steps run one by one each time the editor finds no key waiting.
std::vector<std::function<void()>> idle_steps;
std::size_t idle_step = 0;
void run_idle_step() {
    if (idle_step < idle_steps.size())
        idle_steps[idle_step++]();
}

class LineEditor : public testing::Test {
  protected:
    void SetUp() override {
        headless_reset();
        sound_enabled = 1;
        idle_steps.clear();
        idle_step = 0;
    }
    void TearDown() override { keyboard_start_values(); }

    static std::string edit(const std::string& text, std::initializer_list<int> keys,
                            int max = 36) {
        headless_push_keys(keys);
        return edit_line(text, max, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY);
    }
    // The next thing to do when the editor finds no key waiting.
    static void on_idle(std::function<void()> step) {
        idle_steps.push_back(std::move(step));
        headless_on_idle(run_idle_step);
    }
};

const std::string FULL = "abcdefghijklmnopqrstuvwxyz0123456789";  // 36

}  // namespace

TEST_F(LineEditor, Keys) {
    struct EditCase {
        std::string text;
        std::vector<int> keys;  // ENTER is added
        std::string result;
        int max = 36;
    };
    const EditCase cases[] = {
        {"Numera.dbf", {}, "Numera.dbf"},
        {"Numera.dbf", {KEY_F5}, ""},
        {"Numera.dbf", {'x', KEY_DEL, KEY_F4, '#'}, "#Numera.dbf"},
        {"Numera.dbf", {KEY_F5, KEY_END, '#'}, "#"},
        {"Numera.dbf", {KEY_F5, 'x', KEY_F4, KEY_END, '#'}, "Numera.dbf#"},
        {"abcdefghij", {KEY_END, '#'}, "abcdefghij#"},
        // FIN on a full field stops on its last character.
        {FULL, {KEY_END, '#'}, FULL.substr(0, 35) + "#"},
        // Insert in a full field drops the last character; on the last cell
        // each character replaces the one before.
        {FULL, {KEY_RIGHT, '#'}, "a#" + FULL.substr(1, 34)},
        {FULL, {KEY_END, 'X', 'Y'}, FULL.substr(0, 35) + "Y"},
        {"ab", {KEY_END, 'c', 'd', 'e'}, "abe", 3},
        {"", {'a', 'b'}, "b", 1},
        // Overwrite replaces under the cursor and appends at the end.
        {"abc", {KEY_INS, 'X', 'Y'}, "XYc"},
        {"abc", {KEY_INS, KEY_END, 'd', 'e'}, "abcde"},
        {"abc", {KEY_INS, KEY_INS, 'X'}, "Xabc"},
        // The cursor moves.
        {"abc", {KEY_LEFT, '#'}, "#abc"},
        {"abc", {KEY_END, KEY_RIGHT, KEY_RIGHT, '#'}, "abc#"},
        {"abc", {KEY_END, KEY_RIGHT, '#'}, "ab#", 3},
        {"abc", {KEY_END, KEY_HOME, '#'}, "#abc"},
        {"abc", {KEY_RIGHT, KEY_RIGHT, KEY_LEFT, '#'}, "a#bc"},
        // RETROCESO at 0 removes the first character; after the last it
        // removes the last and the cursor stays at the end.
        {"abc", {KEY_BACKSPACE}, "bc"},
        {"abc", {KEY_END, KEY_BACKSPACE, '#'}, "ab#"},
        {"abc", {KEY_RIGHT, KEY_RIGHT, KEY_BACKSPACE, '#'}, "a#c"},
        {"abc", {KEY_RIGHT, KEY_DEL, '#'}, "a#c"},
        {"abc", {KEY_END, KEY_DEL}, "abc"},
        // Letters are stored as the keyboard gives them.
        {"", {'A', 'b', 0xA4, 0xA0, 0x90, 254, ' '}, "Ab\xA4\xA0\x90\xFE "},
        // A longer text than the field is cut to it.
        {FULL + "++", {}, FULL},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys) + " on " + c.text);
        headless_reset();
        for (int key : c.keys)
            headless_push_key(key);
        headless_push_key(KEY_ENTER);
        EXPECT_EQ(edit_line(c.text, c.max, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY), c.result);
        EXPECT_EQ(last_key, KEY_ENTER);
        EXPECT_EQ(headless_chars_left(), 0u);
        EXPECT_TRUE(headless_tones().empty());
        // The field keeps its last drawing.
        EXPECT_EQ(screen_text(22, 14, c.max), c.result + std::string(c.max - c.result.size(), ' '));
    }
}

TEST_F(LineEditor, EscapeGivesBackTheText) {
    const std::string original = "Numera.dbf";
    EXPECT_EQ(edit(original, {KEY_F5, 'x', 'y', KEY_HOME, KEY_DEL, KEY_ESC}), original);
    EXPECT_EQ(last_key, KEY_ESC);
}

TEST_F(LineEditor, RefusedKeysChangeNothing) {
    EXPECT_EQ(edit("abc", {KEY_RIGHT, KEY_TAB, KEY_UP, KEY_DOWN, KEY_F1, 255, 7, KEY_PGDN,
                           KEY_SHIFT_TAB, '#', KEY_ENTER}),
              "a#bc");
    EXPECT_EQ(headless_tones(), std::vector<RecordedTone>(8, ERROR_TONE));
}

TEST_F(LineEditor, ScreenWhileEditing) {
    struct Seen {
        std::string line23, line24;
        int cursor_column = 0, cursor_line = 0;
    } seen;
    on_idle([&] {
        seen.line23 = screen_line_utf8(23);
        seen.line24 = screen_line_utf8(24);
        seen.cursor_column = console().column;
        seen.cursor_line = console().line;
        // Green help, the rule at 71, the indicators black on green.
        for (int column : {1, 60, 70, 71, 72, 80}) {
            EXPECT_EQ(cell_background(column, 23), COLOUR_GREEN) << column;
            EXPECT_EQ(cell_background(column, 24), COLOUR_GREEN) << column;
        }
        for (int column : {1, 71, 72, 80}) {
            EXPECT_EQ(cell_foreground(column, 23), COLOUR_BLACK) << column;
            EXPECT_EQ(cell_foreground(column, 24), COLOUR_BLACK) << column;
        }
        EXPECT_EQ(console().cursor, CursorShape::Visible);
        // The field: the whole of it red, the text light grey.
        for (int column = 22; column <= 57; ++column) {
            EXPECT_EQ(cell_background(column, 14), COLOUR_RED) << column;
        }
        EXPECT_EQ(cell_background(21, 14), 0);
        EXPECT_EQ(cell_background(58, 14), 0);
        EXPECT_EQ(cell_foreground(22, 14), COLOUR_LIGHT_GREY);
        headless_push_key(KEY_ENTER);
    });
    EXPECT_EQ(edit("Numera.dbf", {KEY_END}), "Numera.dbf");
    const std::string help1 = "Escribe y edita el texto. Puedes usar CURSOR, RETROCESO, SUPRIMIR";
    const std::string help2 = "ENTER: acepta. ESC: anula. F4: original. F5: borra";
    EXPECT_EQ(seen.line23, help1 + std::string(70 - help1.size(), ' ') + "│Insertar");
    EXPECT_EQ(seen.line24, help2 + std::string(70 - help2.size(), ' ') + "│minúscula");
    // FIN put the cursor just after the text.
    EXPECT_EQ(seen.cursor_column, 22 + 10);
    EXPECT_EQ(seen.cursor_line, 14);
    // The help lines are black and empty at the end.
    for (int line : {23, 24}) {
        EXPECT_EQ(screen_line(line), std::string(80, ' '));
        EXPECT_EQ(cell_background(80, line), 0);
    }
}

TEST_F(LineEditor, InsertIndicator) {
    std::vector<std::string> seen;
    auto look = [&](int key) {
        return [&seen, key] {
            seen.push_back(cp850_to_utf8(screen_text(72, 23, 9)));
            EXPECT_EQ(cell_background(72, 23), COLOUR_GREEN);
            EXPECT_EQ(cell_foreground(80, 23), COLOUR_BLACK);
            headless_push_key(key);
        };
    };
    on_idle(look(KEY_INS));
    on_idle(look(KEY_INS));
    on_idle(look(KEY_ENTER));
    edit("abc", {});
    EXPECT_EQ(seen, (std::vector<std::string>{"Insertar ", "Sustituir", "Insertar "}));
}

TEST_F(LineEditor, CapsLockFollowedWhileIdle) {
    struct Seen {
        std::string text;
        int background;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({cp850_to_utf8(screen_text(72, 24, 9)), cell_background(72, 24)});
    };
    on_idle([&] {
        look();
        headless_set_caps_lock(true);
    });
    on_idle(look);  // no key: the indicator changes all the same
    on_idle([&] {
        look();
        headless_set_caps_lock(false);
    });
    on_idle([&] {
        look();
        headless_push_key('x');
    });
    on_idle([&] {
        look();
        headless_push_key(KEY_ENTER);
    });
    // A key typed with Caps Lock on is stored as it came.
    EXPECT_EQ(edit("", {}), "x");
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].text, "minúscula");
    EXPECT_EQ(seen[0].background, COLOUR_GREEN);
    EXPECT_EQ(seen[1].text, "MAYUSCULA");
    EXPECT_EQ(seen[1].background, COLOUR_RED);
    EXPECT_EQ(seen[2].text, "MAYUSCULA");
    EXPECT_EQ(seen[3].text, "minúscula");
    EXPECT_EQ(seen[3].background, COLOUR_GREEN);
    EXPECT_EQ(seen[4].text, "minúscula");
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(LineEditor, StartsWithCapsLockOn) {
    headless_set_caps_lock(true);
    std::string seen;
    on_idle([&] {
        seen = screen_text(72, 24, 9);
        headless_push_key(KEY_ENTER);
    });
    edit("", {});
    EXPECT_EQ(seen, "MAYUSCULA");
}

TEST_F(LineEditor, CursorAfterFullFieldAndF4) {
    std::vector<int> columns;
    auto look = [&](int key) {
        return [&columns, key] {
            columns.push_back(console().column);
            headless_push_key(key);
        };
    };
    on_idle(look(KEY_END));
    on_idle(look(KEY_RIGHT));
    on_idle(look(KEY_F4));
    on_idle(look(KEY_ENTER));
    edit(FULL, {});
    // Start, FIN on the last cell, DERECHA there stays, F4 back to the first.
    EXPECT_EQ(columns, (std::vector<int>{22, 57, 57, 22}));
}

TEST_F(LineEditor, CallersOptions) {
    LineEditOptions options;
    options.help_first = "primera";
    options.help_second = "segunda";
    options.cursor_at_end = true;
    options.backspace_on_empty_ends = true;
    // Typing goes on after the text; RETROCESO edits while there is text.
    headless_push_keys({'d', KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER});
    EXPECT_EQ(edit_line("abc", 36, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY, options), "ab");
    EXPECT_EQ(last_key, KEY_ENTER);

    headless_push_keys({KEY_BACKSPACE});
    headless_push_keys({'x'});
    EXPECT_EQ(edit_line("", 36, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY, options), "");
    EXPECT_EQ(last_key, KEY_BACKSPACE);
    EXPECT_EQ(headless_chars_left(), 1u) << "it ended at the RETROCESO";
    EXPECT_TRUE(headless_tones().empty());

    // Idle ends it with the text as it stands, after being asked each time
    // no key waits.
    int asked = 0;
    options.idle = [&asked] {
        if (asked == 1) {
            EXPECT_EQ(screen_line(23).substr(0, 7), "primera");
        }
        return ++asked == 3;
    };
    options.backspace_on_empty_ends = false;
    on_idle([] {});
    on_idle([] {});
    headless_push_keys({'z'});
    EXPECT_EQ(edit_line("ab", 36, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY, options), "abxz");
    EXPECT_EQ(last_key, 0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(screen_line(23), std::string(80, ' ')) << "the help lines cleared at the end";
}

TEST_F(LineEditor, EndKeysAndANoticeUntilTheNextKey) {
    const KeyCode ends[] = {KEY_F3, '?', 0};
    LineEditOptions options;
    options.help_first = "primera";
    options.help_second = "segunda";
    options.end_keys = ends;
    options.notice = "Mal hecho";
    options.cursor_at_end = true;
    struct Case {
        std::vector<int> keys;
        std::string text;
        KeyCode last;
    };
    const Case cases[] = {
        {{'1', KEY_F3}, "a1", KEY_F3},
        {{'?'}, "a", '?'},
        {{'b', KEY_ENTER}, "ab", KEY_ENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        headless_reset();
        sound_enabled = 1;
        for (int key : c.keys)
            headless_push_key(key);
        EXPECT_EQ(edit_line("a", 36, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY, options), c.text);
        EXPECT_EQ(last_key, c.last);
        EXPECT_TRUE(headless_tones().empty()) << "an end key is no refused key";
    }

    // The notice stands in the error colours while no key comes, and the
    // help comes back with the first key.
    headless_reset();
    int asked = 0;
    options.idle = [&asked] {
        if (asked == 0) {
            EXPECT_EQ(screen_line_utf8(23).substr(0, 9), "Mal hecho");
            EXPECT_EQ(cell_background(1, 23), COLOUR_RED);
            EXPECT_EQ(cell_foreground(1, 23), COLOUR_LIGHT_GREY);
            EXPECT_EQ(cell_background(70, 23), COLOUR_RED);
            EXPECT_EQ(screen_text(72, 23, 9), "Insertar ");
            headless_push_key('x');
        } else {
            EXPECT_EQ(screen_line_utf8(23).substr(0, 7), "primera");
            EXPECT_EQ(cell_background(1, 23), COLOUR_GREEN);
            EXPECT_EQ(screen_text(72, 23, 9), "Insertar ");
            headless_push_key(KEY_ENTER);
        }
        ++asked;
        return false;
    };
    headless_on_idle([] {});
    EXPECT_EQ(edit_line("a", 36, ROW, COLUMN, COLOUR_RED, COLOUR_LIGHT_GREY, options), "ax");
    EXPECT_EQ(asked, 2);
}
