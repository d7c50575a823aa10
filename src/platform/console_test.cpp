// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/headless.h"

// Moves, writes and clears on the in-memory console, then checks its cells, colours and position.
// Positions count from 1, column first, up to 80 by 25. headless_reset runs before each test that
// uses this fixture, which matters because the console is shared state: some checks rely on cells
// nothing has written yet. The code page 850 test at the end needs no console and uses no fixture.
class ConsoleTest : public testing::Test {
  protected:
    void SetUp() override { headless_reset(); }
};

TEST_F(ConsoleTest, WritesInTheCurrentAttributeAndAdvances) {
    set_background(4);
    set_foreground(14);
    move_to(10, 3);
    write_text("abc");
    EXPECT_EQ(screen_text(10, 3, 3), "abc");
    EXPECT_EQ(cell_foreground(11, 3), 14);
    EXPECT_EQ(cell_background(11, 3), 4);
    EXPECT_EQ(console().column, 13);
}

TEST_F(ConsoleTest, MoveOutsideTheScreenIsIgnored) {
    move_to(5, 5);
    for (auto [column, line] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
        move_to(column, line);
        EXPECT_EQ(console().column, 5);
        EXPECT_EQ(console().line, 5);
    }
}

TEST_F(ConsoleTest, WritingPastColumn80WrapsToTheNextLine) {
    move_to(79, 2);
    write_text("xyz");
    EXPECT_EQ(screen_text(79, 2, 2), "xy");
    EXPECT_EQ(screen_text(1, 3, 1), "z");
}

TEST_F(ConsoleTest, WritingPastTheLastCellScrollsUp) {
    move_to(1, 1);
    write_text("top");
    move_to(1, 2);
    write_text("second");
    move_to(80, 25);
    set_background(1);
    write_text("ab");
    EXPECT_EQ(screen_text(1, 1, 6), "second");
    EXPECT_EQ(screen_text(80, 24, 1), "a");
    EXPECT_EQ(screen_text(1, 25, 1), "b");
    // Nothing was written at column 40, so its colour shows that the line scrolled in takes the
    // current background.
    EXPECT_EQ(cell_background(40, 25), 1);
}

TEST_F(ConsoleTest, ClearLineEndKeepsThePosition) {
    move_to(1, 4);
    write_text("hello world");
    move_to(6, 4);
    set_background(2);
    clear_line_end();
    EXPECT_EQ(screen_text(1, 4, 11), "hello      ");
    EXPECT_EQ(cell_background(80, 4), 2);
    EXPECT_EQ(console().column, 6);
}

TEST_F(ConsoleTest, ClearWindowFillsOnlyTheWindow) {
    move_to(1, 5);
    write_text("0123456789");
    set_background(4);
    set_output_window(3, 5, 5, 6);
    clear_window();
    EXPECT_EQ(screen_text(1, 5, 10), "01   56789");
    EXPECT_EQ(cell_background(3, 6), 4);
    EXPECT_EQ(cell_background(6, 6), 0);
}
