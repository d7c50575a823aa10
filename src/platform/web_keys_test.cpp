// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/key_table.h"

namespace {

constexpr int extended(int scan_code) {
    return 256 + scan_code;
}

constexpr WebModifiers NONE{};
constexpr WebModifiers SHIFT{true, false, false};
constexpr WebModifiers CTRL{false, true, false};
constexpr WebModifiers ALT{false, false, true};
constexpr WebModifiers ALT_GR{false, true, true};

struct Case {
    std::string key;
    WebModifiers modifiers;
    int expected;
};

void expect_keys(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(web_key(c.key, c.modifiers), c.expected)
            << c.key << " shift " << c.modifiers.shift << " ctrl " << c.modifiers.ctrl << " alt "
            << c.modifiers.alt;
    }
}

TEST(WebKeysTest, TypedCharactersAreTheirCodePage850Bytes) {
    expect_keys({{"a", NONE, 'a'},
                 {"A", SHIFT, 'A'},
                 {" ", NONE, ' '},
                 {"7", NONE, '7'},
                 {"+", SHIFT, '+'},
                 {"ñ", NONE, 164},
                 {"Ñ", SHIFT, 165},
                 {"á", NONE, 160},
                 {"ü", NONE, 129},
                 {"¿", SHIFT, 168},
                 {"@", ALT_GR, '@'},
                 {"€", ALT_GR, UNMAPPED_KEY},
                 {"😀", NONE, UNMAPPED_KEY}});
}

TEST(WebKeysTest, KeysOfTheirOwnAsTheTerminalGivesThem) {
    expect_keys({{"Enter", NONE, 13},
                 {"Escape", NONE, 27},
                 {"Backspace", NONE, 8},
                 {"Tab", NONE, 9},
                 {"Tab", SHIFT, extended(15)},
                 {"ArrowUp", NONE, extended(72)},
                 {"ArrowDown", SHIFT, extended(80)},
                 {"ArrowLeft", CTRL, extended(115)},
                 {"ArrowRight", ALT, extended(157)},
                 {"Home", NONE, extended(71)},
                 {"End", NONE, extended(79)},
                 {"PageUp", NONE, extended(73)},
                 {"PageDown", CTRL, extended(118)},
                 {"Insert", NONE, extended(82)},
                 {"Delete", NONE, extended(83)},
                 {"F1", NONE, extended(59)},
                 {"F10", NONE, extended(68)},
                 {"F11", NONE, extended(133)},
                 {"F12", NONE, extended(134)},
                 {"F1", SHIFT, extended(84)},
                 {"F2", CTRL, extended(95)},
                 {"F12", ALT, extended(140)},
                 {"F13", NONE, UNMAPPED_KEY},
                 {"AudioVolumeUp", NONE, UNMAPPED_KEY}});
}

TEST(WebKeysTest, AltAndCtrlWithCharacters) {
    expect_keys({{"x", ALT, extended(45)},
                 {"Q", ALT, extended(16)},
                 {"1", ALT, extended(120)},
                 {"0", ALT, extended(129)},
                 {"ñ", ALT, 164},
                 {"a", CTRL, 1},
                 {"Z", CTRL, 26},
                 {" ", CTRL, extended(3)}});
}

TEST(WebKeysTest, ModifiersAloneAndDeadKeysAreNoKeys) {
    for (const char* key : {"Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "Dead", ""})
        EXPECT_EQ(web_key(key, NONE), 0) << key;
}

}  // namespace
