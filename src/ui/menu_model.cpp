// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menu_model.h"

#include <new>

#include "ui/case_map.h"
#include "ui/text.h"

// Turns a null-ended list of marked item texts into a menu that can be drawn and matched against
// keys. Building strips the markers, records where each hot-key letter lands and, for a bar,
// spreads the texts over its width. The key list and the key matching both read the letter back
// through one helper, so they agree on which items have one.
int32_t menu_item_count(MenuItemList items) {
    int32_t count = 0;
    while (items[count] != nullptr)
        ++count;
    return count;
}

std::string menu_shown_text(const char* item) {
    std::string shown(1, ' ');
    for (const char* c = item; *c != '\0'; ++c) {
        if (*c != '>')
            shown += *c;
    }
    shown += ' ';
    return shown;
}

void menu_layout_bar(Menu& menu) {
    const int32_t n = menu.count;
    menu.columns.assign(static_cast<std::size_t>(n), 0);
    if (n == 0)
        return;
    int32_t total = 0;
    for (const std::string& text : menu.texts)
        total += static_cast<int32_t>(text.size());
    const int32_t spare = menu.width - total;
    // A single item has no gaps; it gets the whole spare split around it.
    const int32_t gap = n > 1 ? spare / (n - 1) : 0;
    // What the division leaves over is halved and rounded down: width 77 with 36 characters in
    // four texts gives spare 41, gap 13 and 2 left over, so the first text starts at left + 1.
    int32_t column = menu.left + (spare - gap * (n - 1)) / 2;
    for (int32_t i = 0; i < n; ++i) {
        menu.columns[i] = static_cast<unsigned char>(column);
        column = menu.columns[i] + static_cast<int32_t>(menu.texts[i].size()) + gap;
    }
}

std::unique_ptr<Menu> menu_build(MenuKind kind, unsigned char top, unsigned char left,
                                 unsigned char bottom, unsigned char right, int32_t count,
                                 MenuItemList items) {
    try {
        auto menu = std::make_unique<Menu>();
        menu->kind = kind;
        menu->top = top;
        menu->left = left;
        menu->width = static_cast<unsigned char>(right - left + 1);
        menu->height = static_cast<unsigned char>(bottom - top + 1);
        menu->count = count;
        menu->texts.reserve(static_cast<std::size_t>(count));
        menu->hotkey_positions.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            // The leading blank of the shown text takes up the shift left by the dropped marker:
            // in "P>rograma" the marker is at position 2, and index 2 of " Programa " is the r.
            menu->hotkey_positions.push_back(static_cast<unsigned char>(text_find(items[i], '>')));
            menu->texts.push_back(menu_shown_text(items[i]));
        }
        if (kind == MENU_BAR)
            menu_layout_bar(*menu);
        return menu;
    } catch (const std::bad_alloc&) {
        // Unwinding has already destroyed the partly filled menu.
        return nullptr;
    }
}

void menu_free(std::unique_ptr<Menu>& menu) {
    menu.reset();
}

unsigned char menu_hotkey_letter(const Menu& menu, int32_t item) {
    const std::string& text = menu.texts[item - 1];
    const std::size_t position = menu.hotkey_positions[item - 1];
    // Position 0 reads the leading blank and a marker at the very end reads the trailing one, so
    // both count as having no hot key.
    return position < text.size() ? static_cast<unsigned char>(text[position]) : ' ';
}

std::vector<KeyCode> menu_key_list(const Menu& menu, KeyList movement_keys) {
    std::vector<KeyCode> keys;
    for (KeyList key = movement_keys; *key != 0; ++key)
        keys.push_back(*key);
    for (int32_t item = 1; item <= menu.count; ++item) {
        const unsigned char letter = menu_hotkey_letter(menu, item);
        if (letter == ' ')
            continue;
        // Both forms are listed because the key loop accepts only listed keys.
        keys.push_back(fold_lower(letter));
        keys.push_back(fold_upper(letter));
    }
    keys.push_back(0);
    return keys;
}

int32_t menu_hotkey_match(const Menu& menu, KeyCode key) {
    const KeyCode target = key >= 256 ? key : fold_upper(key);
    for (int32_t item = 1; item <= menu.count; ++item) {
        const unsigned char letter = menu_hotkey_letter(menu, item);
        // An item without a hot key must not answer to ESPACIO.
        if (letter != ' ' && fold_upper(letter) == target)
            return item;
    }
    return 0;
}
