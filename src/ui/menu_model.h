// SPDX-License-Identifier: GPL-3.0-or-later
// The model behind every menu of the program: the item list with its
// hot-key marker, the menu built from it for one run, the layout of a menu
// bar, the keys a running menu accepts and the matching of a key against
// the hot-key letters (case-blind through the code page 850 case maps).
//
// In an item text the character after the first ">" is the item's hot-key
// letter; every ">" is left out of the shown text, which has one blank on
// each side.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/keyboard.h"
#include "ui/screen.h"

// Item texts (code page 850) ended by a null pointer; the lists are static
// data of the screens and are only read.
using MenuItemList = const char* const*;

enum MenuKind : unsigned char {
    MENU_BAR = 0,       // one line, items side by side
    MENU_VERTICAL = 1,  // one item a row
};

// One menu for one run. Positions are cell coordinates (row 0-24, column
// 0-79) held as unsigned bytes.
struct Menu {
    unsigned char kind = MENU_BAR;
    unsigned char top = 0;
    unsigned char left = 0;
    unsigned char width = 0;
    unsigned char height = 0;
    int normal_background = COLOUR_BLACK;
    int normal_foreground = COLOUR_LIGHT_GREY;
    int highlight_background = COLOUR_LIGHT_GREY;
    int highlight_foreground = COLOUR_BLACK;
    int hotkey_colour = COLOUR_GREEN;  // drawn bright, so seen as light green
    int highlight_hotkey_colour = COLOUR_GREEN;
    std::vector<std::string> texts;  // shown texts, in item order
    int32_t count = 0;
    // 1-based position of the first ">" in the item text, 0 when none; also
    // the 0-based index of the hot-key letter in the shown text.
    std::vector<unsigned char> hotkey_positions;
    std::vector<unsigned char> columns;  // bar only: where each shown text begins
};

// The number of items before the null pointer.
int32_t menu_item_count(MenuItemList items);

// A menu of the kind over (top, left) to (bottom, right), inclusive, for
// the first count items. A bar is built with top == bottom. Returns null
// when memory runs out, with nothing left allocated.
std::unique_ptr<Menu> menu_build(MenuKind kind, unsigned char top, unsigned char left,
                                 unsigned char bottom, unsigned char right, int32_t count,
                                 MenuItemList items);
// Releases the menu (the unique_ptr would anyway); safe on null.
void menu_free(std::unique_ptr<Menu>& menu);

// A blank, the item text without any ">", a blank.
std::string menu_shown_text(const char* item);
// Fills columns: the shown texts spread over the bar with equal gaps,
// the smaller half of what is left over before the first. A bar of one
// item is centred.
void menu_layout_bar(Menu& menu);

// The hot-key letter of item n (1-based), or a blank when it has none.
unsigned char menu_hotkey_letter(const Menu& menu, int32_t item);
// The movement keys in their order, then the small and the capital form
// of each item's hot-key letter, ended by 0.
std::vector<KeyCode> menu_key_list(const Menu& menu, KeyList movement_keys);
// The number of the first item whose hot-key letter folds to the same
// capital as the key; 0 when none does (always so for extended keys).
int32_t menu_hotkey_match(const Menu& menu, KeyCode key);
