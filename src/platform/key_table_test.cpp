// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table's own helper sits in an unnamed namespace of its source file, so the tests carry a
// copy.
constexpr int extended(int scan_code) {
    return 256 + scan_code;
}

TEST(KeyTableTest, CharactersBecomeTheirCodePage850Bytes) {
    struct Case {
        char32_t typed;
        int key;
    };
    // Naming Case in the first entry lets the compiler deduce the type of the list; the bare
    // braces after it then convert. The no-break space checks the top byte, 255, which must still
    // be a key of one byte.
    for (Case c : {Case{U'a', 'a'},
                   {U'Z', 'Z'},
                   {U' ', 32},
                   {U'~', 126},
                   {U'á', 160},
                   {U'é', 130},
                   {U'í', 161},
                   {U'ó', 162},
                   {U'ú', 163},
                   {U'ñ', 164},
                   {U'Ñ', 165},
                   {U'ü', 129},
                   {U'¡', 173},
                   {U'¿', 168},
                   {U'«', 174},
                   {U'»', 175},
                   {U'\u00A0', 255},
                   {U'═', 205}}) {
        EXPECT_EQ(key_for_character(c.typed), c.key) << static_cast<unsigned>(c.typed);
    }
}

TEST(KeyTableTest, ControlCharactersAsThePcDeliveredThem) {
    struct Case {
        char32_t typed;
        int key;
    };
    // Two pairs share a key: 8 and 127 give 8, 10 and 13 give 13. NUL becomes 259, since a key is
    // never 0, and ESC passes through as 27 because sequences are not this function's concern.
    for (Case c : {Case{3, 3},
                   {8, 8},
                   {127, 8},
                   {9, 9},
                   {13, 13},
                   {10, 13},
                   {27, 27},
                   {0, extended(3)},
                   {26, 26}}) {
        EXPECT_EQ(key_for_character(c.typed), c.key) << static_cast<unsigned>(c.typed);
    }
}

TEST(KeyTableTest, CharactersWithoutAByteAreAKeyNoListHolds) {
    // U+0080 and U+009F are control characters, while the bytes 128 and 159 are printable in code
    // page 850, so passing small code points through by value would fail here.
    for (char32_t typed : {U'€', U'\u0080', U'\u009F', U'ŀ', U'😀', U'中'}) {
        EXPECT_EQ(key_for_character(typed), UNMAPPED_KEY);
    }
    EXPECT_NE(UNMAPPED_KEY, 0);
    // Were it 255 or less, key_chars would hand it out as a single typed byte.
    EXPECT_GT(UNMAPPED_KEY, 255);
}

TEST(KeyTableTest, AltLettersDigitsAndSignsTakeThePcScanCodes) {
    struct Case {
        char32_t typed;
        int key;
    };
    // Most letters are the ends of a keyboard row, which pins both its first scan code and its
    // order: "p" is the tenth key of the row starting at 16, so 16 + 9 = 25. "0" follows "9", as
    // on the keyboard.
    for (Case c : {Case{U'q', extended(16)},
                   {U'p', extended(25)},
                   {U'a', extended(30)},
                   {U'l', extended(38)},
                   {U'z', extended(44)},
                   {U'x', extended(45)},
                   {U'X', extended(45)},
                   {U'm', extended(50)},
                   {U'1', extended(120)},
                   {U'9', extended(128)},
                   {U'0', extended(129)},
                   {U'-', extended(130)},
                   {U'=', extended(131)}}) {
        EXPECT_EQ(alt_key_for_character(c.typed), c.key) << static_cast<char>(c.typed);
    }
    // A 0 means no Alt key; the sequence decoder turns it into UNMAPPED_KEY.
    for (char32_t typed : {U'ñ', U'[', U' ', U'\x1b', U'\r', U'@'}) {
        EXPECT_EQ(alt_key_for_character(typed), 0) << static_cast<unsigned>(typed);
    }
}

TEST(KeyTableTest, FunctionKeysByTheirCursesNames) {
    struct Case {
        const char* name;
        int key;
    };
    for (Case c : {Case{"KEY_UP", 328},
                   {"KEY_DOWN", 336},
                   {"KEY_LEFT", 331},
                   {"KEY_RIGHT", 333},
                   {"KEY_HOME", 327},
                   {"KEY_END", 335},
                   {"KEY_PPAGE", 329},
                   {"KEY_NPAGE", 337},
                   {"KEY_IC", 338},
                   {"KEY_DC", 339},
                   {"KEY_BTAB", 271},
                   {"kcbt2", 271},
                   {"KEY_ENTER", 13},
                   {"KEY_BACKSPACE", 8},
                   {"KEY_F(1)", 315},
                   {"KEY_F(4)", 318},
                   {"KEY_F(5)", 319},
                   {"KEY_F(10)", 324},
                   {"KEY_F(11)", 389},
                   {"KEY_F(12)", 390},
                   {"KEY_F(13)", extended(84)},
                   {"KEY_F(24)", extended(136)},
                   {"KEY_F(25)", extended(94)},
                   {"KEY_F(49)", extended(104)},
                   {"KEY_F(60)", extended(140)},
                   {"KEY_A1", 327},
                   {"KEY_C3", 337},
                   {"KEY_FIND", 327},
                   {"KEY_SELECT", 335},
                   {"KEY_SLEFT", 331},
                   {"KEY_SR", 328},
                   {"KEY_A3", 329},
                   {"KEY_B2", 332},
                   {"KEY_C1", 335},
                   {"KEY_SF", 336},
                   {"KEY_SRIGHT", 333},
                   {"KEY_SHOME", 327},
                   {"KEY_SEND", 335},
                   {"KEY_SPREVIOUS", 329},
                   {"KEY_SNEXT", 337},
                   {"KEY_SIC", 338},
                   {"KEY_SDC", 339}}) {
        EXPECT_EQ(key_for_key_name(c.name), c.key) << c.name;
    }
}

TEST(KeyTableTest, ModifiedCursorKeysTakeTheCtrlAndAltCodes) {
    struct Case {
        const char* name;
        int key;
    };
    // Shift gives way when combined: 6 (Ctrl-Shift) takes the Ctrl code and 4 (Shift-Alt) the Alt
    // code, while 2 alone gives the plain key.
    for (Case c : {Case{"kUP", 328},
                   {"kUP2", 328},
                   {"kUP3", extended(152)},
                   {"kUP5", extended(141)},
                   {"kLFT5", extended(115)},
                   {"kRIT5", extended(116)},
                   {"kHOM5", extended(119)},
                   {"kEND5", extended(117)},
                   {"kPRV5", extended(132)},
                   {"kNXT5", extended(118)},
                   {"kDC3", extended(163)},
                   {"kIC5", extended(146)},
                   {"kDN6", extended(145)},
                   {"kDN4", extended(160)}}) {
        EXPECT_EQ(key_for_key_name(c.name), c.key) << c.name;
    }
}

// Every key of the cursor block by every name curses gives it: the plain
// name, then the extended one alone and with each modifier digit.
TEST(KeyTableTest, EveryCursorKeyWithEveryModifier) {
    struct Row {
        const char* basic;
        std::string stem;
        int plain, ctrl, alt;
    };
    const Row rows[] = {
        {"KEY_UP", "kUP", 72, 141, 152},     {"KEY_DOWN", "kDN", 80, 145, 160},
        {"KEY_LEFT", "kLFT", 75, 115, 155},  {"KEY_RIGHT", "kRIT", 77, 116, 157},
        {"KEY_HOME", "kHOM", 71, 119, 151},  {"KEY_END", "kEND", 79, 117, 159},
        {"KEY_PPAGE", "kPRV", 73, 132, 153}, {"KEY_NPAGE", "kNXT", 81, 118, 161},
        {"KEY_IC", "kIC", 82, 146, 162},     {"KEY_DC", "kDC", 83, 147, 163},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.basic);
        EXPECT_EQ(key_for_key_name(r.basic), extended(r.plain));
        EXPECT_EQ(key_for_key_name(r.stem), extended(r.plain));
        EXPECT_EQ(key_for_key_name(r.stem + "2"), extended(r.plain));  // Shift
        EXPECT_EQ(key_for_key_name(r.stem + "3"), extended(r.alt));
        EXPECT_EQ(key_for_key_name(r.stem + "4"), extended(r.alt));  // Shift-Alt
        EXPECT_EQ(key_for_key_name(r.stem + "5"), extended(r.ctrl));
        EXPECT_EQ(key_for_key_name(r.stem + "6"), extended(r.ctrl));  // Ctrl-Shift
        EXPECT_EQ(key_for_key_name(r.stem + "7"), UNMAPPED_KEY);      // Ctrl-Alt
    }
}

TEST(KeyTableTest, UnknownNamesAreAKeyNoListHolds) {
    // The names fail at different points: 0 and 61 lie outside 1 to 60, 37 falls in the Ctrl-Shift
    // group without PC keys, and "KEY_F(1" lacks its bracket. "kUP7" is a known modifier with no
    // code, whereas "kUP8" and "kUP55" are not taken as modifiers at all.
    for (const char* name : {"KEY_F(0)", "KEY_F(37)", "KEY_F(61)", "KEY_F(x)", "KEY_F(1", "kUP7",
                             "kUP8", "kUP55", "KEY_MOUSE", "KEY_PRINT", ""}) {
        EXPECT_EQ(key_for_key_name(name), UNMAPPED_KEY) << name;
    }
}

TEST(KeyTableTest, KeysBecomeOneByteOrZeroAndTheScanCode) {
    // A byte above 127 must still come out as one character, without a leading 0.
    KeyChars letter = key_chars(164);
    EXPECT_EQ(letter.count, 1);
    EXPECT_EQ(letter.chars[0], 164);
    KeyChars f1 = key_chars(315);
    EXPECT_EQ(f1.count, 2);
    EXPECT_EQ(f1.chars[0], 0);
    EXPECT_EQ(f1.chars[1], 59);
    // 256 splits like any extended key, into 0 and 256 - 256 = 0.
    KeyChars unmapped = key_chars(UNMAPPED_KEY);
    EXPECT_EQ(unmapped.count, 2);
    EXPECT_EQ(unmapped.chars[0], 0);
    EXPECT_EQ(unmapped.chars[1], 0);
}

}  // namespace

TEST(KeyTableTest, TypedUtf8IsPutTogetherByteByByte) {
    struct Case {
        std::string bytes;  // "|" for the escape delay passing
        std::u32string expected;
    };
    // The first literal is split because "b" is a hex digit and would be read as part of the
    // escape before it. Its bytes C3 B1 give 3, then 3 * 64 + 49 = 241, which is "ñ". In the last
    // case the second C3 ends the first as U+FFFD and still starts a character of its own.
    for (const Case& c : {Case{"a\xc3\xb1"
                               "b",
                               U"añb"},
                          Case{"\xe2\x82\xac", U"€"}, Case{"\xf0\x9f\x98\x80", U"\U0001F600"},
                          Case{"\xc3x", U"\uFFFDx"},                    // broken
                          Case{"\xc3|x", U"\uFFFDx"},                   // cut short
                          Case{"\xb1\xff\xc0", U"\uFFFD\uFFFD\uFFFD"},  // no lead byte
                          Case{"\xc3\xc3\xb1", U"\uFFFDñ"}}) {
        Utf8Typing typing;
        std::u32string got;
        const auto add = [&got](const TypedCharacters& typed) {
            // Only the first count entries mean anything; a lead byte gives none, and "x" after a
            // lone C3 gives two.
            for (int i = 0; i < typed.count; ++i)
                got += typed.chars[static_cast<std::size_t>(i)];
        };
        for (char byte : c.bytes)
            add(byte == '|' ? utf8_typing_timeout(typing)
                            : utf8_typing_take(typing, static_cast<unsigned char>(byte)));
        // Brings out a character left unfinished at the end of the bytes; after a complete one it
        // adds nothing.
        add(utf8_typing_timeout(typing));
        EXPECT_TRUE(got == c.expected) << c.bytes;
        // Ties the replacement character to the key table: broken input ends as a refused key.
        EXPECT_EQ(key_for_character(U'\uFFFD'), UNMAPPED_KEY);
    }
}
