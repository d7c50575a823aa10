// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu.h"

#include <algorithm>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "ui/frame.h"
#include "ui/screen.h"

namespace {

// The menu bar as its last run left it on screen, while the screen it
// opened runs; and the item that a click on it asked for.
struct BarBehind {
    bool shown = false;
    int row = 0;
    std::vector<int> first;   // console column of each item's text
    std::vector<int> length;  // its length
};
BarBehind bar_behind;
int32_t bar_request = 0;

void note_bar_behind(const Menu& menu) {
    bar_behind.shown = true;
    bar_behind.row = menu.top + 1;
    bar_behind.first.clear();
    bar_behind.length.clear();
    for (int32_t item = 1; item <= menu.count; ++item) {
        bar_behind.first.push_back(menu.columns[item - 1] + 1);
        bar_behind.length.push_back(
            std::min<int>(static_cast<int>(menu.texts[item - 1].size()), menu.width));
    }
}

// The line of a frame that a vertical menu is drawn inside.
bool frame_line_at(int column, int line) {
    const unsigned char c = console_cell(column, line).character;
    return c == 0xB3 || c == 0xBA;
}

// The columns of the console line from the frame line left of the menu
// to the one right of it (both left out), or the menu's own columns when
// it has no frame on that line.
std::pair<int, int> row_span(const Menu& menu, int line) {
    int first = menu.left + 1;
    int last = menu.left + menu.width;
    int left = first - 1;
    while (left >= 1 && !frame_line_at(left, line))
        --left;
    int right = last + 1;
    while (right <= SCREEN_COLUMNS && !frame_line_at(right, line))
        ++right;
    if (left >= 1 && right <= SCREEN_COLUMNS) {
        first = left + 1;
        last = right - 1;
    }
    return {first, last};
}

// The previous or next item, wrapping at the ends; any other listed key
// is a hot key.
int32_t move_or_choose(const Menu& menu, int32_t current, KeyCode key, KeyCode back,
                       KeyCode forward, bool& done) {
    if (key == back)
        return current == 1 ? menu.count : current - 1;
    if (key == forward)
        return current == menu.count ? 1 : current + 1;
    done = true;
    return menu_hotkey_match(menu, key);
}

struct Loop {
    KeyList move_keys;
    const char* key_help;
    void (*draw_all)(const Menu&, int32_t);
    void (*draw_one)(const Menu&, int32_t, bool);
    // Told the current item at the start and after every move.
    const std::function<void(int32_t)>* showing = nullptr;
};

void draw_bar_item(const Menu& menu, int32_t item, bool highlighted) {
    menu_draw_item(menu, item, menu.top, menu.columns[item - 1], menu.texts[item - 1].c_str(),
                   highlighted);
}

void draw_vertical_item(const Menu& menu, int32_t item, bool highlighted) {
    // The item is drawn from a copy of its shown text, one screen line at most.
    char shown[SCREEN_COLUMNS + 1] = {};
    menu.texts[item - 1].copy(shown, SCREEN_COLUMNS);
    menu_draw_item(menu, item, menu.top + item - 1, menu.left, shown, highlighted);
}

int32_t run(const Menu& menu, int32_t initial, const char* prompt, const Loop& loop) {
    std::vector<KeyCode> keys;
    try {
        keys = menu_key_list(menu, loop.move_keys);
        keys.insert(keys.begin(), {KEY_ENTER, KEY_ESC});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    show_help(prompt, loop.key_help);
    // An item outside the list would index past the menu's texts; the
    // first item is the nearest sound start.
    int32_t current = initial >= 1 && initial <= menu.count ? initial : 1;
    loop.draw_all(menu, current);
    if (loop.showing != nullptr)
        (*loop.showing)(current);
    set_cursor_visible(false);
    int32_t result = 0;
    for (bool done = false; !done;) {
        const MenuInput input = menu_wait_input(menu, keys.data());
        switch (input.result) {
            case MENU_KEY_ACCEPT:
                result = current;
                done = true;
                break;
            case MENU_KEY_CANCEL:
                result = 0;
                done = true;
                break;
            case MENU_KEY_LISTED:
            case MENU_KEY_CLICKED: {
                loop.draw_one(menu, current, false);
                // A click chooses its item at once, as the item's hot key.
                done = input.result == MENU_KEY_CLICKED;
                const int32_t next =
                    done ? input.item
                         : move_or_choose(menu, current, input.key, loop.move_keys[0],
                                          loop.move_keys[1], done);
                // A listed key always names an item; keep the highlight if not.
                if (next != 0)
                    current = next;
                result = current;
                loop.draw_one(menu, current, true);
                if (loop.showing != nullptr && !done)
                    (*loop.showing)(current);
                break;
            }
        }
    }
    clear_help_lines(COLOUR_BLACK);
    return result;
}

}  // namespace

int32_t menu_bar_choose(unsigned char row, unsigned char left, unsigned char right,
                        MenuItemList items, int32_t initial) {
    // While the bar runs it is in front, and nothing is asked of it.
    bar_behind.shown = false;
    const int32_t request = bar_request;
    bar_request = 0;
    auto menu = menu_build(MENU_BAR, row, left, row, right, menu_item_count(items), items);
    if (menu == nullptr)
        return 0;
    int32_t choice = 0;
    if (request >= 1 && request <= menu->count) {
        // Clicked on while another screen ran: chosen as a click would.
        choice = request;
        menu_draw_bar(*menu, choice);
        clear_help_lines(COLOUR_BLACK);
        set_cursor_visible(false);
    } else {
        choice = menu_run_bar(*menu, initial, MENU_PROMPT);
    }
    if (choice != 0)
        note_bar_behind(*menu);
    menu_free(menu);
    return choice;
}

void menu_bar_ask(int32_t item) {
    bar_request = item;
}

bool menu_bar_clicked(const MouseEvent& mouse) {
    if (!bar_behind.shown || mouse.line != bar_behind.row)
        return false;
    for (std::size_t i = 0; i < bar_behind.first.size(); ++i) {
        if (mouse.column >= bar_behind.first[i] &&
            mouse.column < bar_behind.first[i] + bar_behind.length[i]) {
            bar_request = static_cast<int32_t>(i) + 1;
            return true;
        }
    }
    return false;
}

int32_t menu_bar_request() {
    return bar_request;
}

KeyOrClick wait_key_or_leave(KeyList keys) {
    if (bar_request == 0) {
        const KeyOrClick in = wait_key_or_click(keys);
        if (in.key != 0 || !menu_bar_clicked(in.mouse))
            return in;
    }
    last_key = KEY_ESC;
    return KeyOrClick{KEY_ESC, MouseEvent{}};
}

void menu_forget_bar() {
    bar_behind.shown = false;
    bar_request = 0;
}

int32_t menu_choose(unsigned char top, unsigned char left, unsigned char bottom,
                    unsigned char right, MenuItemList items, int32_t initial) {
    auto menu = menu_build(MENU_VERTICAL, top, left, bottom, right, menu_item_count(items), items);
    if (menu == nullptr)
        return 0;
    const int32_t choice = menu_run_vertical(*menu, initial, MENU_PROMPT);
    menu_free(menu);
    return choice;
}

int32_t menu_choose_showing(unsigned char top, unsigned char left, unsigned char bottom,
                            unsigned char right, MenuItemList items, int32_t initial,
                            const std::function<void(int32_t)>& showing) {
    auto menu = menu_build(MENU_VERTICAL, top, left, bottom, right, menu_item_count(items), items);
    if (menu == nullptr)
        return 0;
    Loop loop{VERTICAL_MOVE_KEYS, VERTICAL_KEY_HELP, menu_draw_vertical, draw_vertical_item};
    loop.showing = &showing;
    const int32_t choice = run(*menu, initial, MENU_PROMPT, loop);
    menu_free(menu);
    return choice;
}

int32_t menu_run_bar(const Menu& menu, int32_t initial, const char* prompt) {
    return run(menu, initial, prompt,
               Loop{BAR_MOVE_KEYS, BAR_KEY_HELP, menu_draw_bar, draw_bar_item});
}

int32_t menu_run_vertical(const Menu& menu, int32_t initial, const char* prompt) {
    return run(menu, initial, prompt,
               Loop{VERTICAL_MOVE_KEYS, VERTICAL_KEY_HELP, menu_draw_vertical, draw_vertical_item});
}

void menu_draw_bar(const Menu& menu, int32_t current) {
    clear_area(menu.normal_background, menu.top, menu.left, menu.top, menu.left + menu.width - 1);
    for (int32_t item = 1; item <= menu.count; ++item)
        draw_bar_item(menu, item, item == current);
}

void menu_draw_vertical(const Menu& menu, int32_t current) {
    clear_area(menu.normal_background, menu.top, menu.left, menu.top + menu.height - 1,
               menu.left + menu.width - 1);
    for (int32_t item = 1; item <= menu.count; ++item) {
        draw_vertical_item(menu, item, item == current);
    }
}

void menu_draw_item(const Menu& menu, int32_t item, int row, int column, const char* text,
                    bool highlighted) {
    set_background(highlighted ? menu.highlight_background : menu.normal_background);
    set_foreground(highlighted ? menu.highlight_foreground : menu.normal_foreground);
    move_to(column + 1, row + 1);
    write_text_max(text, menu.width);
    const int position = menu.hotkey_positions[item - 1];
    // A letter beyond the cut at the width is not shown either.
    if (position != 0 && position < menu.width) {
        menu_draw_hotkey(row, column + position, text[position],
                         highlighted ? menu.highlight_hotkey_colour : menu.hotkey_colour);
    }
}

void menu_draw_hotkey(int row, int column, char character, int colour) {
    set_foreground(colour);
    set_emphasis(true);
    move_to(column + 1, row + 1);
    write_char(character);
    set_emphasis(false);
}

MenuInput menu_wait_input(const Menu& menu, KeyList keys) {
    for (;;) {
        // The bar itself takes the clicks on its items as choices.
        const KeyOrClick in =
            menu.kind == MENU_BAR ? wait_key_or_click(keys) : wait_key_or_leave(keys);
        if (in.key == KEY_ENTER)
            return MenuInput{MENU_KEY_ACCEPT, in.key, 0};
        if (in.key == KEY_ESC)
            return MenuInput{MENU_KEY_CANCEL, in.key, 0};
        if (in.key != 0)
            return MenuInput{MENU_KEY_LISTED, in.key, 0};
        if (int32_t item = menu_item_at(menu, in.mouse.column, in.mouse.line); item != 0)
            return MenuInput{MENU_KEY_CLICKED, 0, item};
    }
}

int32_t menu_item_at(const Menu& menu, int column, int line) {
    for (int32_t item = 1; item <= menu.count; ++item) {
        const bool bar = menu.kind == MENU_BAR;
        const int row = bar ? menu.top : menu.top + item - 1;
        // Console positions count from 1, cells from 0.
        if (line != row + 1)
            continue;
        if (!bar) {
            // The whole row of the item inside its box.
            const auto [first, last] = row_span(menu, line);
            if (column >= first && column <= last)
                return item;
            continue;
        }
        const int first = menu.columns[item - 1];
        const int length = std::min<int>(static_cast<int>(menu.texts[item - 1].size()), menu.width);
        if (column > first && column <= first + length)
            return item;
    }
    return 0;
}
