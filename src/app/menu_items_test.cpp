// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_items.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/menu.h"

namespace {

// Checks the menu lists against the areas of the screens that use them. Each case repeats a
// screen's coordinates, which must be changed together with that screen, and builds the menu to
// compare its hot keys and size. A second test decodes some texts back to UTF-8.
struct ListCase {
    const char* name;
    MenuItemList items;
    unsigned char top, left, bottom, right;
    std::string hot_keys;
};

}  // namespace

// Each list fits the area its screen gives it, one row an item, and the
// hot keys come out as the screens announce them.
TEST(MenuItems, HotKeysAndFit) {
    const ListCase cases[] = {
        {"main", MAIN_MENU_ITEMS, 2, 2, 2, 77, "SEAO"},
        {"explain", EXPLAIN_MENU_ITEMS, 11, 34, 14, 50, "PrAC"},
        {"source", SOURCE_MENU_ITEMS, 5, 22, 9, 58, "IeGxL"},
        {"options", OPTIONS_MENU_ITEMS, 5, 55, 9, 66, "SGFRe"},
        {"save mode", SAVE_MODE_MENU_ITEMS, 14, 33, 16, 53, "AMN"},
        {"clock", CLOCK_MENU_ITEMS, 14, 33, 18, 53, "A3469"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t count = menu_item_count(c.items);
        const MenuKind kind = c.top == c.bottom ? MENU_BAR : MENU_VERTICAL;
        auto menu = menu_build(kind, c.top, c.left, c.bottom, c.right, count, c.items);
        ASSERT_NE(menu, nullptr);
        std::string letters;
        std::size_t widest = 0;
        for (int32_t item = 1; item <= count; ++item) {
            letters += static_cast<char>(menu_hotkey_letter(*menu, item));
            widest = std::max(widest, menu->texts[item - 1].size());
        }
        EXPECT_EQ(letters, c.hot_keys);
        if (kind == MENU_VERTICAL) {
            EXPECT_EQ(menu->height, count);
            EXPECT_LE(widest, menu->width);
        }
    }
}

TEST(MenuItems, AccentedTextsAreCodePage850) {
    EXPECT_EQ(cp850_to_utf8(SOURCE_MENU_ITEMS[0]), ">Introducción de problema");
    EXPECT_EQ(cp850_to_utf8(OPTIONS_MENU_ITEMS[1]), ">Grabación");
    EXPECT_EQ(cp850_to_utf8(SAVE_MODE_MENU_ITEMS[0]), ">Automática");
    // The mark and ten letters make 11 bytes; in UTF-8 the accented letter would take two bytes
    // and give 12.
    EXPECT_EQ(std::string(SAVE_MODE_MENU_ITEMS[0]).size(), 11u);
}
