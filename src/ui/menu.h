// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar and the vertical menus through which the user makes every
// choice: the menu is drawn with one item highlighted, the help lines say
// what the keys do, the arrows move the highlight (wrapping at the ends),
// a hot-key letter chooses its item at once, ENTER accepts and ESC cancels.
// With the mouse, a left click chooses an item as its hot key would: on
// its text in the bar, anywhere on its row inside the menu's frame in a
// vertical menu; in a vertical menu the wheel moves as ARRIBA and ABAJO;
// other clicks are passed over without a tone.
//
// The bar stays on screen while the screen it opened runs. A click on one
// of its items then ends that screen and every screen under it as ESC
// would (the vertical menus, the entry form and the browser take it), and
// the next run of the bar chooses that item without waiting.
//
// A choice is the accepted item's number (from 1), or 0 for ESC or when the
// menu cannot be built for want of memory (then nothing is drawn). When a
// call returns, the menu stays drawn with the last current item
// highlighted, the help lines are black and empty and the cursor is hidden.
#pragma once

#include <cstdint>
#include <functional>

#include "text/cp850.h"
#include "ui/keyboard.h"
#include "ui/menu_model.h"

inline constexpr KeyCode BAR_MOVE_KEYS[] = {KEY_LEFT, KEY_RIGHT, 0};
inline constexpr KeyCode VERTICAL_MOVE_KEYS[] = {KEY_UP, KEY_DOWN, 0};

inline constexpr const char* MENU_PROMPT = "Elige una de las opciones"_cp;
inline constexpr const char* BAR_KEY_HELP =
    "ENTER: acepta. ESC: anula. IZQUIERDA, DERECHA: mueve"_cp;
inline constexpr const char* VERTICAL_KEY_HELP =
    "ENTER: acepta. ESC: anula. ARRIBA, ABAJO: mueve"_cp;

enum MenuKeyResult : int {
    MENU_KEY_CANCEL = 0,
    MENU_KEY_ACCEPT = 1,
    MENU_KEY_LISTED = 2,
    MENU_KEY_CLICKED = 3,
};

// What the user did: the listed key (a wheel step as ARRIBA or ABAJO), or
// the item clicked.
struct MenuInput {
    MenuKeyResult result;
    KeyCode key;
    int32_t item;
};

// A bar on one row from column left to right (cell coordinates), starting
// on the initial item (1 to the number of items).
int32_t menu_bar_choose(unsigned char row, unsigned char left, unsigned char right,
                        MenuItemList items, int32_t initial);
// A vertical menu over rows top-bottom and columns left-right (cell
// coordinates), with at least as many rows as items.
int32_t menu_choose(unsigned char top, unsigned char left, unsigned char bottom,
                    unsigned char right, MenuItemList items, int32_t initial);

// The same, telling `showing` the current item when the menu is drawn and
// after each move, so that the screen can explain the item under the
// highlight; it must leave the menu's rows alone.
int32_t menu_choose_showing(unsigned char top, unsigned char left, unsigned char bottom,
                            unsigned char right, MenuItemList items, int32_t initial,
                            const std::function<void(int32_t)>& showing);

// The key loops of a built menu; each returns the choice.
int32_t menu_run_bar(const Menu& menu, int32_t initial, const char* prompt);
int32_t menu_run_vertical(const Menu& menu, int32_t initial, const char* prompt);

// The whole menu, the current item highlighted.
void menu_draw_bar(const Menu& menu, int32_t current);
void menu_draw_vertical(const Menu& menu, int32_t current);
// One item's shown text at the cell, at most the menu's width, with its
// hot-key letter drawn bright.
void menu_draw_item(const Menu& menu, int32_t item, int row, int column, const char* text,
                    bool highlighted);
// One character in the colour made bright, on the background in force.
void menu_draw_hotkey(int row, int column, char character, int colour);

// Reads keys until ENTER, ESC, another key of the list or a click on an
// item; other keys sound the error tone. The list holds ENTER and ESC
// besides the menu's own keys.
MenuInput menu_wait_input(const Menu& menu, KeyList keys);
// The item clicked at the console position, or 0.
int32_t menu_item_at(const Menu& menu, int column, int line);

// True when the click is on an item of the bar shown behind the screen that
// runs; the item is then asked for, and that screen is to end as with ESC.
bool menu_bar_clicked(const MouseEvent& mouse);
// The item of the bar asked for by a click, or 0.
int32_t menu_bar_request();
// The next run of the bar chooses the item without waiting, as after a
// click on it.
void menu_bar_ask(int32_t item);
// How every screen that runs with the bar behind it and takes the mouse
// reads its input: as wait_key_or_click, except that a click on an item of
// the bar, or one asked for already by a screen that opened this one, is
// ESC (last_key too), so that each screen ends until the bar runs again.
KeyOrClick wait_key_or_leave(KeyList keys);
// No bar behind and nothing asked for, as before the first bar ran.
void menu_forget_bar();
