// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

// Checks the text helpers on literal inputs, with tables of cases for the two in-place edits. Each
// of those cases gets a fresh Buffer, whose filler bytes reveal a write beyond the permitted room.
// Two further tests overwrite the opened place as well, as a caller inserting a character does.
TEST(Text, AllocHoldsTheEmptyTextWithRoom) {
    EXPECT_EQ(text_alloc(0), "");
    std::string room = text_alloc(40);
    EXPECT_EQ(room, "");
    EXPECT_GE(room.capacity(), 40u);
}

TEST(Text, CopyAndJoin) {
    EXPECT_EQ(text_copy("Numera"), "Numera");
    EXPECT_EQ(text_copy(""), "");
    EXPECT_EQ(text_join({"solo"}), "solo");
    EXPECT_EQ(text_join({"El fichero \"", "A.DBF", "\" no existe"}),
              "El fichero \"A.DBF\" no existe");
    EXPECT_EQ(text_join({"", "a", "", "b", ""}), "ab");
}

TEST(Text, FileNameJoin) {
    EXPECT_EQ(file_name_join("Numera", "dbf"), "Numera.dbf");
    EXPECT_EQ(file_name_join("Numera", ""), "Numera");
    EXPECT_EQ(file_name_join("", "dbf"), ".dbf");
}

namespace {

// A line-editor style buffer: room for max characters plus the terminator,
// the rest filled with a marker so stray writes show.
struct Buffer {
    std::array<char, 16> bytes{};
    explicit Buffer(const char* text) {
        // Filled first, so that strcpy lays the text and its terminator over the markers. With 16
        // bytes, the text can have at most 15 characters.
        bytes.fill('#');
        std::strcpy(bytes.data(), text);
    }
    std::string text() const { return bytes.data(); }
};

}  // namespace

TEST(Text, DeleteAt) {
    struct Case {
        const char* text;
        int position;
        const char* expected;
    };
    // Position 3 is the terminator of "abc" and 7 lies beyond it; both leave the text alone, as
    // does 0 in an empty text.
    const Case cases[] = {
        {"abc", 1, "ac"},  {"abc", 0, "bc"},  {"abc", 2, "ab"},
        {"abc", 3, "abc"}, {"abc", 7, "abc"}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        Buffer buffer(c.text);
        text_delete_at(buffer.bytes.data(), c.position);
        EXPECT_EQ(buffer.text(), c.expected) << c.text << " at " << c.position;
    }
}

TEST(Text, OpenAt) {
    struct Case {
        const char* text;
        int position;
        int max;
        const char* expected;
    };
    // At max 3 "abc" is full: opening at 1 drops the c, and opening at 2 doubles the c and loses
    // the copy, so the text looks unchanged.
    const Case cases[] = {
        {"abc", 1, 10, "abbc"}, {"abc", 1, 3, "abb"}, {"abc", 0, 10, "aabc"}, {"abc", 2, 3, "abc"},
        {"abc", 3, 10, "abc"},  {"abc", 3, 3, "abc"}, {"", 0, 5, ""},
    };
    for (const Case& c : cases) {
        Buffer buffer(c.text);
        text_open_at(buffer.bytes.data(), c.position, c.max);
        EXPECT_EQ(buffer.text(), c.expected) << c.text << " at " << c.position << " max " << c.max;
        // Nothing is written past the room of max characters.
        for (std::size_t i = static_cast<std::size_t>(c.max) + 1; i < buffer.bytes.size(); ++i)
            EXPECT_EQ(buffer.bytes[i], '#') << "byte " << i;
    }
}

TEST(Text, OpenAtTheEndThenWritingThereLengthensTheText) {
    Buffer buffer("abc");
    text_open_at(buffer.bytes.data(), 3, 10);
    // Byte 3 held the only terminator; without this second one the markers would follow the new d.
    EXPECT_EQ(buffer.bytes[4], '\0');
    buffer.bytes[3] = 'd';
    EXPECT_EQ(buffer.text(), "abcd");
}

TEST(Text, OpenAtThenOverwriteInsertsOneCharacter) {
    Buffer buffer("1234");
    text_open_at(buffer.bytes.data(), 2, 5);
    buffer.bytes[2] = 'x';
    EXPECT_EQ(buffer.text(), "12x34");
    // Opening at 0 gives "112x3": the 4 would land on byte 5, where the terminator goes.
    text_open_at(buffer.bytes.data(), 0, 5);  // full: the last character falls off
    buffer.bytes[0] = 'y';
    EXPECT_EQ(buffer.text(), "y12x3");
}

TEST(Text, Find) {
    EXPECT_EQ(text_find("a>b>c", '>'), 2);
    EXPECT_EQ(text_find("abc", 'x'), 0);
    EXPECT_EQ(text_find(">Explica", '>'), 1);
    EXPECT_EQ(text_find("abc", 'c'), 3);
    EXPECT_EQ(text_find("abc", '\0'), 0);
    EXPECT_EQ(text_find("", '>'), 0);
}
