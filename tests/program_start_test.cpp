// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as the page's address asks: on its problem's entry
// form, or on the menu after its error.
#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "platform/headless.h"
#include "problem_ui/entry_form.h"
#include "program_fixture.h"
#include "text/cp850.h"
#include "ui/keyboard.h"

namespace {

constexpr int LIGHT_GREY = 7;

class ProgramStartTest : public ProgramInFolder {
  protected:
    ProgramStartTest() : ProgramInFolder(0x0001'2345) {}

    static ProgramStart start_on(int source, Problem problem) {
        ProgramStart start;
        start.source = source;
        start.problem = problem;
        return start;
    }
};

TEST_F(ProgramStartTest, TheProblemOpensInTheEntryFormOfItsKindUnderTheBar) {
    struct Case {
        int source;
        Problem problem;
        const char* target;  // as the form shows it
    };
    for (const Case& c :
         {Case{SOURCE_TYPED_NORMAL, {{952, 25, 50, 75, 100, 3, 6}}, "  952  "},
          Case{SOURCE_TYPED_EXTENDED, {{1500, 11, 12, 13, 14, 15, 100}}, " 1500  "}}) {
        headless_reset();
        program_start_values();
        EXPECT_THROW(run_program(start_on(c.source, c.problem)), OutOfKeys);
        EXPECT_EQ(screen_text(37, 9, 7), c.target);
        EXPECT_NE(screen_line_utf8(23).find("ARRIBA: aumenta."), std::string::npos)
            << screen_line_utf8(23);
        EXPECT_EQ(screen_text(46, 3, 9), " Analiza ");
        EXPECT_EQ(cell_background(46, 3), LIGHT_GREY) << "Analiza chosen on the bar";
    }
}

TEST_F(ProgramStartTest, EnterAnalysesTheAddressProblemAndEscLeavesForTheSourceMenu) {
    headless_push_keys({KEY_ENTER});
    EXPECT_THROW(run_program(start_on(SOURCE_TYPED_NORMAL, {{952, 25, 50, 75, 100, 3, 6}})),
                 OutOfKeys);
    EXPECT_EQ(screen_line_utf8(23), "Análisis concluido");
    EXPECT_EQ(remembered_normal.values, (Problem{{952, 25, 50, 75, 100, 3, 6}}.values));

    headless_reset();
    program_start_values();
    headless_push_keys({KEY_ESC});
    EXPECT_THROW(run_program(start_on(SOURCE_TYPED_EXTENDED, {{1500, 11, 12, 13, 14, 15, 100}})),
                 OutOfKeys);
    // The source menu, on the source the address chose.
    EXPECT_NE(screen_line_utf8(7).find("Introducción de problema extendido"), std::string::npos);
    EXPECT_EQ(cell_background(24, 7), LIGHT_GREY);
    EXPECT_EQ(cell_background(24, 6), 0);
}

TEST_F(ProgramStartTest, AnErrorIsShownOnTheMenuFirst) {
    ProgramStart start;
    start.error = "La dirección no trae un problema válido"_cp;
    EXPECT_THROW(run_program(start), OutOfKeys);
    EXPECT_NE(screen_line_utf8(23).find("La dirección no trae un problema válido"),
              std::string::npos)
        << screen_line_utf8(23);
    headless_reset();
    program_start_values();
    headless_push_keys({KEY_SPACE});
    EXPECT_THROW(run_program(start), OutOfKeys);
    EXPECT_EQ(screen_line_utf8(23), "Elige una de las opciones");
}

}  // namespace
