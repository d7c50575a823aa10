// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen and its dialogs cell by cell on the headless driver:
// every character of their lines, so that a box, a text or a value moved
// by one column shows.
#include "app/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings.h"
#include "screen_test_support.h"
#include "text/cp850.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

class OptionsScreen : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        settings_start();
    }
    void TearDown() override {
        settings_start();
        ScreenTest::TearDown();
    }
};

constexpr int ESC = 27;

// Lines first to first + count - 1 as UTF-8, blanks kept: 80 characters.
std::vector<std::string> lines_of_screen(int first, int count) {
    std::vector<std::string> lines;
    for (int line = first; line < first + count; ++line)
        lines.push_back(cp850_to_utf8(screen_text(1, line, SCREEN_COLUMNS)));
    return lines;
}

// A line of the screen: `text` from `column` on, blanks elsewhere.
std::string at(int column, const std::string& text) {
    std::string line(static_cast<size_t>(column - 1), ' ');
    line += text;
    const size_t width = utf8_to_cp850(line).size();
    return line + std::string(SCREEN_COLUMNS - width, ' ');
}

std::string repeated(const char* glyph, int times) {
    std::string text;
    for (int k = 0; k < times; ++k)
        text += glyph;
    return text;
}

// The options box, lines 5-11 and columns 55-80, with its values.
std::vector<std::string> options_box(const std::string& sound, const std::string& saving,
                                     const std::string& clock) {
    return {
        at(55, "┌" + repeated("─", 24) + "┐"),   at(55, "│ Sonido      " + sound + "│"),
        at(55, "│ Grabación   " + saving + "│"), at(55, "│ Fichero                │"),
        at(55, "│ Reloj       " + clock + "│"),  at(55, "│ Reglas      Libre      │"),
        at(55, "└" + repeated("─", 24) + "┘"),
    };
}

// What a dialog shows while it waits, taken when its keys run out.
std::vector<std::string> dialog_lines;
void take_dialog_and_leave() {
    dialog_lines = lines_of_screen(11, 10);
    headless_on_idle(nullptr);
    headless_push_keys({ESC, ESC});
}

}  // namespace

TEST_F(OptionsScreen, TheBoxAndItsValuesCellByCell) {
    struct Case {
        bool sound;
        int saving;
        int clock;
        std::vector<std::string> box;
    };
    const Case cases[] = {
        {false, SAVE_MANUAL, 0, options_box("Apagado    ", "Manual     ", "Apagado    ")},
        {true, SAVE_AUTOMATIC, 45, options_box("Encendido  ", "Automática ", "45 s       ")},
        {false, SAVE_NEVER, 90, options_box("Apagado    ", "Nunca      ", "90 s       ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        headless_reset();
        sound_enabled = c.sound ? 1 : 0;
        save_mode = c.saving;
        clock_seconds = c.clock;
        headless_push_keys({ESC});
        options_menu();
        EXPECT_EQ(lines_of_screen(5, 7), c.box);
        EXPECT_TRUE(line_blank_on(4, COLOUR_BLACK));
        EXPECT_TRUE(line_blank_on(12, COLOUR_BLACK));
        // Green on black: the box and the values.
        EXPECT_TRUE(cells_coloured(55, 5, 26, COLOUR_GREEN, COLOUR_BLACK));
        for (int line : {6, 7, 9})
            EXPECT_TRUE(cells_coloured(69, line, 10, COLOUR_GREEN, COLOUR_BLACK)) << line;
    }
}

// Each dialog lies below the options box, its top line over the box's
// bottom one, and takes nothing else with it when it goes.
TEST_F(OptionsScreen, TheDialogsCellByCell) {
    const std::string blank = at(1, "");
    // The choice dialogs' top line, then the rest of the box's bottom.
    const std::string choice_top = at(26, "┌" + repeated("─", 28) + "┐" + repeated("─", 24) + "┘");
    const std::string choice_bottom = at(26, "└" + repeated("─", 28) + "┘");
    struct Case {
        int key;
        std::vector<std::string> shown;  // lines 11-20
    };
    const Case cases[] = {
        {'g',
         {choice_top, at(26, "│ Elige el modo de grabación │"),
          at(26, "│ de los problemas:          │"), at(26, "│                            │"),
          at(26, "│        Automática          │"), at(26, "│        Manual              │"),
          at(26, "│        Nunca               │"), choice_bottom, blank, blank}},
        {'f',
         {at(20, "┌" + repeated("─", 39) + "┐" + repeated("─", 19) + "┘"),
          at(20, "│ Elige el nuevo fichero de problemas:  │"),
          at(20, "│                                       │"),
          at(20, "│ Numera.dbf                            │"),
          at(20, "└" + repeated("─", 39) + "┘"), blank, blank, blank, blank, blank}},
        {'r',
         {choice_top, at(26, "│ Elige el tiempo del reloj  │"),
          at(26, "│ para jugar cada problema:  │"), at(26, "│                            │"),
          at(26, "│        Apagado             │"), at(26, "│        30 s                │"),
          at(26, "│        45 s                │"), at(26, "│        60 s                │"),
          at(26, "│        90 s                │"), choice_bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.key));
        headless_reset();
        dialog_lines.clear();
        headless_push_keys({c.key});
        headless_on_idle(take_dialog_and_leave);
        options_menu();
        EXPECT_EQ(dialog_lines, c.shown);
        EXPECT_EQ(lines_of_screen(5, 7), options_box("Apagado    ", "Manual     ", "Apagado    "));
        for (int line = 12; line <= 22; ++line)
            EXPECT_TRUE(line_blank_on(line, COLOUR_BLACK)) << "after the dialog, line " << line;
    }
}

// The file name is edited in its field: line 14, columns 22-57, light grey
// on red.
TEST_F(OptionsScreen, TheFileNameFieldIsWhereItIsEdited) {
    headless_push_keys({'f'});
    headless_on_idle([] {
        EXPECT_TRUE(cells_coloured(22, 14, DATABASE_FILE_NAME_ROOM, COLOUR_LIGHT_GREY, COLOUR_RED));
        EXPECT_TRUE(cells_coloured(21, 14, 1, COLOUR_GREEN, COLOUR_BLACK));
        EXPECT_TRUE(cells_coloured(58, 14, 1, COLOUR_GREEN, COLOUR_BLACK));
        headless_on_idle(nullptr);
        headless_push_keys({ESC, ESC});
    });
    options_menu();
    EXPECT_EQ(database_file_name, "Numera.dbf");
}

// The statistics take the whole work area; back in the rules dialog, the
// options box beside it is there again, with its values.
std::vector<std::string> box_shown;
void take_box_and_leave() {
    for (int line = 5; line <= 11; ++line)
        box_shown.push_back(cp850_to_utf8(screen_text(55, line, 26)));
    headless_on_idle(nullptr);
    headless_push_keys({ESC, ESC});
}

TEST_F(OptionsScreen, TheBoxStandsAgainAfterTheStatistics) {
    box_shown.clear();
    headless_push_keys({'e', 'e', ESC});
    headless_on_idle(take_box_and_leave);
    options_menu();
    std::vector<std::string> expected;
    for (const std::string& line : options_box("Apagado    ", "Manual     ", "Apagado    "))
        expected.push_back(line.substr(54));
    EXPECT_EQ(box_shown, expected);
}
