// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/cp850.h"
#include "ui/menu.h"

namespace {

struct ItemCase {
    const char* item;
    const char* shown;
    int position;
    char letter;  // ' ' for an item without a hot key
};

std::unique_ptr<Menu> vertical(std::initializer_list<const char*> items) {
    static std::vector<const char*> list;
    list.assign(items);
    list.push_back(nullptr);
    const auto n = static_cast<unsigned char>(items.size());
    return menu_build(MENU_VERTICAL, 4, 10, static_cast<unsigned char>(4 + n - 1), 40,
                      menu_item_count(list.data()), list.data());
}

const char* const MAIN_ITEMS[] = {">Salida", ">Explica", ">Analiza", ">Opciones", nullptr};

}  // namespace

TEST(MenuModel, ShownTextsAndHotKeys) {
    const ItemCase cases[] = {
        {">Salida", " Salida ", 1, 'S'},
        {"P>rograma", " Programa ", 2, 'r'},
        {"a>b>c", " abc ", 2, 'b'},
        {"abc", " abc ", 0, ' '},
        {"abc>", " abc ", 4, ' '},
        {"ab> c", " ab c ", 3, ' '},
        {"Generación de problema e>xtendido"_cp, " Generación de problema extendido "_cp, 25, 'x'},
        {">ábaco"_cp, " ábaco "_cp, 1, "á"_cp[0]},
        {"", "  ", 0, ' '},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(cp850_to_utf8(c.item));
        EXPECT_EQ(menu_shown_text(c.item), c.shown);
        auto menu = vertical({c.item});
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->count, 1);
        EXPECT_EQ(menu->texts[0], c.shown);
        EXPECT_EQ(menu->hotkey_positions[0], c.position);
        EXPECT_EQ(menu_hotkey_letter(*menu, 1), static_cast<unsigned char>(c.letter));
    }
}

TEST(MenuModel, BuildSetsAreaColoursAndCount) {
    auto menu = menu_build(MENU_VERTICAL, 4, 21, 8, 57, 4, MAIN_ITEMS);
    // Only the first count items are taken even when the list is longer.
    auto two = menu_build(MENU_VERTICAL, 4, 21, 5, 57, 2, MAIN_ITEMS);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(menu_item_count(MAIN_ITEMS), 4);
    EXPECT_EQ(two->count, 2);
    EXPECT_EQ(two->texts.size(), 2u);
    EXPECT_EQ(menu->kind, MENU_VERTICAL);
    EXPECT_EQ(menu->top, 4);
    EXPECT_EQ(menu->left, 21);
    EXPECT_EQ(menu->width, 37);
    EXPECT_EQ(menu->height, 5);
    EXPECT_TRUE(menu->columns.empty());
    EXPECT_EQ(menu->normal_background, 0);
    EXPECT_EQ(menu->normal_foreground, 7);
    EXPECT_EQ(menu->highlight_background, 7);
    EXPECT_EQ(menu->highlight_foreground, 0);
    EXPECT_EQ(menu->hotkey_colour, 2);
    EXPECT_EQ(menu->highlight_hotkey_colour, 2);
    menu_free(menu);
    EXPECT_EQ(menu, nullptr);
}

TEST(MenuModel, BarLayout) {
    struct LayoutCase {
        unsigned char left, right;
        std::vector<int> columns;
    };
    const LayoutCase cases[] = {
        // Spare 40, gap 13: the last item ends at 76 and column 77 stays blank.
        {2, 77, {2, 23, 45, 67}},
        // Spare 0: no gaps, from the left end on.
        {5, 40, {5, 13, 22, 31}},
        // Spare 41, gap 13: one column before the first item, one after the last.
        {2, 78, {3, 24, 46, 68}},
        // Spare 42, gap 14: nothing left over.
        {0, 77, {0, 22, 45, 68}},
    };
    for (const LayoutCase& c : cases) {
        auto menu = menu_build(MENU_BAR, 2, c.left, 2, c.right, 4, MAIN_ITEMS);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->height, 1);
        EXPECT_EQ(std::vector<int>(menu->columns.begin(), menu->columns.end()), c.columns)
            << "left " << int{c.left} << " right " << int{c.right};
    }
}

TEST(MenuModel, SingleItemBarIsCentred) {
    const char* const items[] = {">Salida", nullptr};
    auto menu = menu_build(MENU_BAR, 2, 10, 2, 19, 1, items);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->columns, std::vector<unsigned char>{11});
}

TEST(MenuModel, KeyLists) {
    auto bar = menu_build(MENU_BAR, 2, 2, 2, 77, 4, MAIN_ITEMS);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(
        menu_key_list(*bar, BAR_MOVE_KEYS),
        (std::vector<KeyCode>{KEY_LEFT, KEY_RIGHT, 's', 'S', 'e', 'E', 'a', 'A', 'o', 'O', 0}));

    // Items without a hot key add nothing; a shared letter comes twice; an
    // accented letter brings its small form and the capital it folds to.
    auto menu = vertical({"P>rograma", "abc", "x>", "y> z", ">rumbo", ">ábaco"_cp, ">ñu"_cp});
    ASSERT_NE(menu, nullptr);
    const auto a_acute = static_cast<unsigned char>("á"_cp[0]);
    const auto n_tilde = static_cast<unsigned char>("ñ"_cp[0]);
    const auto n_tilde_capital = static_cast<unsigned char>("Ñ"_cp[0]);
    EXPECT_EQ(menu_key_list(*menu, VERTICAL_MOVE_KEYS),
              (std::vector<KeyCode>{KEY_UP, KEY_DOWN, 'r', 'R', 'r', 'R', a_acute, 'A', n_tilde,
                                    n_tilde_capital, 0}));
}

TEST(MenuModel, HotKeyMatch) {
    auto menu = vertical({">Salida", "P>rograma", ">sonido", ">ábaco"_cp, "sin", ">Ñu"_cp});
    ASSERT_NE(menu, nullptr);
    struct MatchCase {
        KeyCode key;
        int32_t item;
    };
    const MatchCase cases[] = {
        {'S', 1},
        {'s', 1},  // the first of two items with the same letter
        {'r', 2},
        {'R', 2},
        {static_cast<unsigned char>("á"_cp[0]), 4},
        {'A', 4},
        {static_cast<unsigned char>("ñ"_cp[0]), 6},
        {static_cast<unsigned char>("Ñ"_cp[0]), 6},
        {'x', 0},
        {' ', 0},         // "sin" has a blank where a hot key would be
        {256 + 'S', 0},   // an extended key never matches
        {256 + 0x1F, 0},  // nor the scan code of S
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(menu_hotkey_match(*menu, c.key), c.item) << "key " << c.key;
    }
}
