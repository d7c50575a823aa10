// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_items.h"
#include "platform/headless.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/screen.h"

namespace {

const RecordedTone ERROR_TONE{50, 100};

class MenuScreen : public testing::Test {
  protected:
    void SetUp() override {
        headless_reset();
        menu_forget_bar();
        sound_enabled = 1;  // so refused keys leave a recorded tone
    }
    void TearDown() override {
        keyboard_start_values();
        menu_forget_bar();
    }
};

// Where the shown texts of the main bar begin, as screen columns of line 3.
constexpr int MAIN_COLUMNS[] = {3, 24, 46, 68};
const char* const MAIN_SHOWN[] = {" Salida ", " Explica ", " Analiza ", " Opciones "};

// Checks the main bar on line 3: every shown text in place, the current
// item (1-4) light grey with black text, the others light grey on black,
// each hot-key letter light green on the item's background.
void expect_main_bar(int current) {
    for (int item = 1; item <= 4; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        const int column = MAIN_COLUMNS[item - 1];
        const std::string shown = MAIN_SHOWN[item - 1];
        EXPECT_EQ(screen_text(column, 3, static_cast<int>(shown.size())), shown);
        const bool on = item == current;
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            EXPECT_EQ(cell_background(column + i, 3), on ? 7 : 0);
            EXPECT_EQ(cell_foreground(column + i, 3), i == 1 ? 10 : on ? 0 : 7) << "offset " << i;
        }
    }
    // Between the items and after the last one the bar is plain black.
    for (int column : {2, 11, 23, 33, 45, 55, 67, 78}) {
        EXPECT_EQ(screen_text(column, 3, 1), " ");
        EXPECT_EQ(cell_background(column, 3), 0) << "column " << column;
    }
}

void expect_help_lines_black_and_empty() {
    for (int line : {23, 24}) {
        EXPECT_EQ(screen_line(line), std::string(80, ' '));
        for (int column = 1; column <= 80; ++column)
            EXPECT_EQ(cell_background(column, line), 0);
    }
}

std::string help_seen[2];
int help_background = -1;
void capture_help_then_escape() {
    help_seen[0] = screen_line_utf8(23);
    help_seen[1] = screen_line_utf8(24);
    help_background = cell_background(80, 24);
    headless_push_key(KEY_ESC);
}

}  // namespace

TEST_F(MenuScreen, MainBarStartsOnAnaliza) {
    headless_on_idle(capture_help_then_escape);
    EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 3), 0);
    EXPECT_EQ(help_seen[0], "Elige una de las opciones");
    EXPECT_EQ(help_seen[1], "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve");
    EXPECT_EQ(help_background, COLOUR_GREEN);
    // ESC leaves the bar drawn with Analiza still highlighted.
    expect_main_bar(3);
    expect_help_lines_black_and_empty();
    EXPECT_EQ(console().cursor, CursorShape::Hidden);
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(MenuScreen, MainBarKeys) {
    struct BarCase {
        std::vector<int> keys;
        int32_t choice;
        int highlighted;  // after the run
        std::size_t tones;
    };
    const BarCase cases[] = {
        {{KEY_ENTER}, 3, 3, 0},
        {{KEY_RIGHT, KEY_ENTER}, 4, 4, 0},
        {{KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, 1, 1, 0},
        {{KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_ENTER}, 2, 2, 0},
        {{KEY_LEFT, KEY_LEFT, KEY_ENTER}, 1, 1, 0},
        {{KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_ENTER}, 4, 4, 0},
        {{KEY_RIGHT, KEY_ESC}, 0, 4, 0},
        {{'s'}, 1, 1, 0},
        {{'S'}, 1, 1, 0},
        {{'e'}, 2, 2, 0},
        {{'O'}, 4, 4, 0},
        {{KEY_LEFT, 'a'}, 3, 3, 0},
        // Keys that a bar does not take change nothing but sound the tone.
        {{KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN, KEY_HOME, KEY_END, KEY_TAB, KEY_F1, 'x', ' ',
          KEY_ENTER},
         3,
         3,
         10},
        {{KEY_RIGHT, KEY_F4, KEY_ESC}, 0, 4, 1},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        headless_reset();
        for (int key : c.keys)
            headless_push_key(key);
        EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 3), c.choice);
        EXPECT_EQ(headless_chars_left(), 0u);  // a hot key ends the run at once
        EXPECT_EQ(last_key, c.keys.back());
        expect_main_bar(c.highlighted);
        expect_help_lines_black_and_empty();
        EXPECT_EQ(headless_tones(), std::vector<RecordedTone>(c.tones, ERROR_TONE));
    }
}

TEST_F(MenuScreen, HotKeyEndsTheRunBeforeLaterKeys) {
    headless_push_keys({'o', KEY_LEFT});
    EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 1), 4);
    EXPECT_EQ(headless_chars_left(), 2u);  // the extended key waits as 0 and its scan code
}

namespace {

// The explanation menu: rows 11-14, columns 34-50 (lines 12-15, screen
// columns 35-51).
void expect_explain_menu(int current) {
    const char* const shown[] = {" Problema ", " Programa ", " Autores ", " Contacto "};
    const int hot_offset[] = {1, 2, 1, 1};
    for (int item = 1; item <= 4; ++item) {
        SCOPED_TRACE("item " + std::to_string(item));
        const int line = 11 + item;
        const auto length = static_cast<int>(std::string(shown[item - 1]).size());
        EXPECT_EQ(screen_text(35, line, 17), shown[item - 1] + std::string(17 - length, ' '));
        const bool on = item == current;
        for (int i = 0; i < 17; ++i) {
            // The highlight ends where the shown text ends.
            EXPECT_EQ(cell_background(35 + i, line), on && i < length ? 7 : 0) << "offset " << i;
            if (i < length) {
                EXPECT_EQ(cell_foreground(35 + i, line), i == hot_offset[item - 1] ? 10
                                                         : on                      ? 0
                                                                                   : 7)
                    << "offset " << i;
            }
        }
    }
}

}  // namespace

TEST_F(MenuScreen, VerticalMenuKeys) {
    struct VerticalCase {
        std::vector<int> keys;
        int32_t choice;
        int highlighted;
        std::size_t tones;
    };
    const VerticalCase cases[] = {
        {{KEY_ENTER}, 1, 1, 0},
        {{KEY_UP, KEY_ENTER}, 4, 4, 0},
        {{KEY_UP, KEY_DOWN, KEY_ENTER}, 1, 1, 0},
        {{KEY_DOWN, KEY_DOWN, KEY_ESC}, 0, 3, 0},
        {{'r'}, 2, 2, 0},
        {{'R'}, 2, 2, 0},
        {{'p'}, 1, 1, 0},
        {{'c'}, 4, 4, 0},
        {{KEY_LEFT, KEY_RIGHT, KEY_PGUP, KEY_PGDN, KEY_HOME, KEY_END, KEY_TAB, KEY_F1, KEY_ENTER},
         1,
         1,
         8},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        headless_reset();
        for (int key : c.keys)
            headless_push_key(key);
        EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 1), c.choice);
        expect_explain_menu(c.highlighted);
        expect_help_lines_black_and_empty();
        EXPECT_EQ(console().cursor, CursorShape::Hidden);
        EXPECT_EQ(headless_tones(), std::vector<RecordedTone>(c.tones, ERROR_TONE));
    }
}

TEST_F(MenuScreen, ShowingIsToldEachItemUnderTheHighlight) {
    struct Case {
        std::vector<int> keys;
        std::vector<int32_t> told;
        int32_t choice;
    };
    const Case cases[] = {
        {{KEY_ENTER}, {2}, 2},
        {{KEY_DOWN, KEY_DOWN, KEY_ENTER}, {2, 3, 4}, 4},
        {{KEY_UP, KEY_UP, KEY_ESC}, {2, 1, 4}, 0},
        // A hot key chooses at once: nothing more to explain.
        {{KEY_DOWN, 'p'}, {2, 3}, 1},
        // A refused key moves nothing and tells nothing.
        {{KEY_LEFT, KEY_ENTER}, {2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        headless_reset();
        for (int key : c.keys)
            headless_push_key(key);
        std::vector<int32_t> told;
        // What it draws beside the menu stays; the menu's rows are its own.
        EXPECT_EQ(menu_choose_showing(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 2,
                                      [&](int32_t item) {
                                          told.push_back(item);
                                          move_to(1, 20);
                                          write_text(std::to_string(item).c_str());
                                      }),
                  c.choice);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(screen_text(1, 20, 1), std::to_string(c.told.back()));
        expect_explain_menu(c.choice == 0 ? c.told.back() : c.choice);
    }
}

TEST_F(MenuScreen, VerticalHelpAndLastItemWraps) {
    headless_on_idle(capture_help_then_escape);
    headless_push_keys({KEY_DOWN});
    EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 4), 0);
    EXPECT_EQ(help_seen[0], "Elige una de las opciones");
    EXPECT_EQ(help_seen[1], "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve");
    expect_explain_menu(1);
}

TEST_F(MenuScreen, SourceMenuHotKeys) {
    headless_push_keys({'a', 'g'});
    EXPECT_EQ(menu_choose(5, 22, 9, 58, SOURCE_MENU_ITEMS, 1), 3);
    EXPECT_EQ(headless_tones(), std::vector<RecordedTone>{ERROR_TONE});
    EXPECT_EQ(screen_line_utf8(8).substr(22), " Generación de problema");
    EXPECT_EQ(cell_background(23, 8), 7);
    EXPECT_EQ(cell_background(46, 8), 7);  // the blank after the text
    EXPECT_EQ(cell_background(47, 8), 0);
    // "e>xtendido": the x is bright on item 4's row.
    EXPECT_EQ(screen_text(48, 9, 1), "x");
    EXPECT_EQ(cell_foreground(48, 9), 10);
    EXPECT_EQ(cell_foreground(47, 9), 7);
}

TEST_F(MenuScreen, AccentedHotKey) {
    const char* const items[] = {">Uno", ">ábaco"_cp, nullptr};
    const int a_acute = static_cast<unsigned char>("á"_cp[0]);
    struct AccentCase {
        int key;
        int32_t choice;
        std::size_t tones;
    };
    // The small plain a is not among the keys, so it is refused.
    for (const AccentCase& c :
         {AccentCase{a_acute, 2, 0}, AccentCase{'A', 2, 0}, AccentCase{'a', 1, 1}}) {
        headless_reset();
        headless_push_keys({c.key, KEY_ENTER});
        EXPECT_EQ(menu_choose(4, 10, 5, 30, items, 1), c.choice) << "key " << c.key;
        EXPECT_EQ(headless_tones().size(), c.tones);
        headless_clear_tones();
    }
    EXPECT_EQ(cp850_to_utf8(screen_text(11, 6, 7)), " ábaco ");
}

TEST_F(MenuScreen, TextCutAtTheWidth) {
    headless_reset();
    move_to(1, 6);
    write_text("################################");
    headless_push_keys({KEY_ENTER});
    const char* const items[] = {"Larg>o", nullptr};
    EXPECT_EQ(menu_choose(5, 2, 5, 5, items, 1), 1);
    // Width 4: " Lar" and no hot-key letter beyond it.
    EXPECT_EQ(screen_text(1, 6, 8), "## Lar##");
    EXPECT_EQ(cell_foreground(8, 6), 7);
}

TEST_F(MenuScreen, ClickOnABarItemChoosesItAtOnce) {
    const int lengths[] = {8, 9, 9, 10};
    for (int item = 1; item <= 4; ++item) {
        for (int offset : {0, lengths[item - 1] - 1}) {
            SCOPED_TRACE("item " + std::to_string(item) + " offset " + std::to_string(offset));
            headless_reset();
            headless_push_click(MAIN_COLUMNS[item - 1] + offset, 3);
            headless_push_key(KEY_ESC);  // must not be read
            EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 3), item);
            expect_main_bar(item);
            expect_help_lines_black_and_empty();
            EXPECT_TRUE(headless_tones().empty());
            EXPECT_EQ(headless_chars_left(), 2u);  // the release and ESC
        }
    }
}

TEST_F(MenuScreen, MouseBesideTheBarItemsIsPassedOverSilently) {
    for (auto [column, line] :
         {std::pair{2, 3}, {11, 3}, {23, 3}, {78, 3}, {24, 2}, {24, 4}, {0, 0}, {80, 25}})
        headless_push_click(column, line);
    headless_push_mouse(MouseEvent{MouseAction::Press, MOUSE_RIGHT, 24, 3});
    headless_push_mouse(MouseEvent{MouseAction::Release, MOUSE_LEFT, 24, 3});
    headless_push_wheel(true, 24, 3);  // the bar moves with IZQUIERDA and DERECHA only
    headless_push_wheel(false, 24, 3);
    headless_push_keys({KEY_RIGHT, KEY_ESC});
    EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 3), 0);
    expect_main_bar(4);
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(MenuScreen, VerticalMenuWheelAndClicks) {
    struct MouseCase {
        const char* what;
        void (*input)();
        int32_t choice;
        int highlighted;
    };
    const MouseCase cases[] = {
        {"wheel down twice",
         [] {
             headless_push_wheel(false, 40, 12);
             headless_push_wheel(false, 1, 1);  // anywhere on the screen
             headless_push_key(KEY_ENTER);
         },
         3, 3},
        {"wheel up wraps",
         [] {
             headless_push_wheel(true, 40, 12);
             headless_push_key(KEY_ENTER);
         },
         4, 4},
        {"click on Autores", [] { headless_push_click(35, 14); }, 3, 3},
        {"click on the last letter of Contacto", [] { headless_push_click(44, 15); }, 4, 4},
        // The whole row of an item chooses it, also after a short text.
        {"click after the text of Autores", [] { headless_push_click(51, 14); }, 3, 3},
        {"clicks beside and below the menu",
         [] {
             headless_push_click(52, 14);
             headless_push_click(34, 13);
             headless_push_click(40, 16);
             headless_push_key(KEY_ESC);
         },
         0, 1},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        c.input();
        EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 1), c.choice);
        expect_explain_menu(c.highlighted);
        EXPECT_TRUE(headless_tones().empty());
    }
}

TEST_F(MenuScreen, AnInitialItemOutsideTheListStartsOnTheFirst) {
    for (int32_t initial : {0, -1, 5, 1000}) {
        SCOPED_TRACE(initial);
        headless_reset();
        headless_push_keys({KEY_ENTER});
        EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, initial), 1);
        expect_explain_menu(1);
        headless_push_keys({KEY_RIGHT, KEY_ENTER});
        EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, initial), 2);
    }
}

TEST_F(MenuScreen, AClickAnywhereOnAnItemsRowInsideItsFrameChoosesIt) {
    // The options as the program draws them: a frame over columns 55-80 of
    // lines 5-10, the menu in columns 56-67, a value written beside it.
    struct Case {
        int column, line;
        int32_t choice;
    };
    const Case cases[] = {
        {56, 6, 1}, {62, 6, 1}, {67, 6, 1},  {68, 6, 1},  {72, 6, 1}, {79, 6, 1},  // Sonido
        {79, 8, 3}, {79, 9, 4}, {79, 10, 5},                           // Fichero, Reloj, Reglas
        {55, 6, 0}, {80, 6, 0}, {62, 5, 0},  {62, 11, 0}, {30, 6, 0},  // the frame and beyond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.line));
        headless_reset();
        draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 5, 1, 24, 4, 54, COLOUR_BLACK, COLOUR_GREEN);
        move_to(69, 6);
        write_text("Encendido");
        headless_push_click(c.column, c.line);
        if (c.choice == 0)
            headless_push_key(KEY_ESC);
        EXPECT_EQ(menu_choose(5, 55, 9, 66, OPTIONS_MENU_ITEMS, 2), c.choice);
        EXPECT_TRUE(headless_tones().empty());
    }
}

TEST_F(MenuScreen, AClickOnTheBarBehindAMenuLeavesItAndOpensTheItem) {
    headless_push_click(48, 3);  // Analiza
    ASSERT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 1), 3);
    // The source menu runs with the bar behind it: a click on Opciones.
    headless_push_click(70, 3);
    headless_push_key(KEY_ENTER);  // not read: the menu ended on the click
    EXPECT_EQ(menu_choose(5, 22, 9, 58, SOURCE_MENU_ITEMS, 1), 0);
    EXPECT_EQ(menu_bar_request(), 4);
    // Every menu opened until the bar runs again ends at once, as with ESC.
    EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 1), 0);
    // The bar then chooses Opciones without waiting, highlighted.
    EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 3), 4);
    expect_main_bar(4);
    expect_help_lines_black_and_empty();
    EXPECT_EQ(menu_bar_request(), 0);
    EXPECT_EQ(headless_chars_left(), 2u);  // the release of the click and ENTER
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(MenuScreen, ClicksOnTheBarOnlyCountWhileItIsBehindAnotherScreen) {
    // No bar run yet: a click on line 3 is nothing to a vertical menu.
    headless_push_click(70, 3);
    headless_push_key(KEY_ENTER);
    EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 2), 2);
    EXPECT_EQ(menu_bar_request(), 0);
    // After ESC on the bar (the question to leave comes next) neither.
    headless_push_key(KEY_ESC);
    EXPECT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 1), 0);
    headless_push_click(70, 3);
    headless_push_key(KEY_ENTER);
    EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 2), 2);
    // Beside the bar's items a click is passed over.
    headless_push_key(KEY_ENTER);
    ASSERT_EQ(menu_bar_choose(2, 2, 77, MAIN_MENU_ITEMS, 2), 2);
    for (int column : {2, 12, 23, 56, 79})
        headless_push_click(column, 3);
    headless_push_key(KEY_ENTER);
    EXPECT_EQ(menu_choose(11, 34, 14, 50, EXPLAIN_MENU_ITEMS, 2), 2);
    EXPECT_EQ(menu_bar_request(), 0);
}
