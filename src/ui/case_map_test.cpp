// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/case_map.h"

#include <gtest/gtest.h>

#include <map>

#include "text/cp850.h"

namespace {

// Checks fold_upper and fold_lower on all 256 codes against maps built here. Each map holds the
// codes that should change: plain letters moved by a fixed shift, accented ones taken from the
// pair lists. A code missing from the map is expected to come back as itself, so the loops also
// catch a fold that changes too much. The last two tests name characters that stay and pass codes
// outside 0-255.
struct Fold {
    const char* from;  // one character, code page 850
    const char* to;
};

// Goes through unsigned char because a signed char would make "ñ", 0xA4, the key -92 instead of
// 164, and no lookup would find it.
unsigned char byte_of(const char* text) {
    return static_cast<unsigned char>(text[0]);
}

// The pairs as characters, so the test does not share the codes of the
// implementation.
const Fold UPPER_PAIRS[] = {
    {"ü"_cp, "Ü"_cp}, {"é"_cp, "É"_cp}, {"â"_cp, "A"_cp}, {"ä"_cp, "Ä"_cp}, {"à"_cp, "A"_cp},
    {"å"_cp, "Å"_cp}, {"ç"_cp, "Ç"_cp}, {"ê"_cp, "E"_cp}, {"ë"_cp, "E"_cp}, {"è"_cp, "E"_cp},
    {"ï"_cp, "I"_cp}, {"î"_cp, "I"_cp}, {"ì"_cp, "I"_cp}, {"æ"_cp, "Æ"_cp}, {"ô"_cp, "O"_cp},
    {"ö"_cp, "Ö"_cp}, {"ò"_cp, "O"_cp}, {"û"_cp, "U"_cp}, {"ù"_cp, "U"_cp}, {"á"_cp, "A"_cp},
    {"í"_cp, "I"_cp}, {"ó"_cp, "O"_cp}, {"ú"_cp, "U"_cp}, {"ñ"_cp, "Ñ"_cp},
};

// Shorter than the upper list and not its reverse: "à" and "á" both fold up to "A", so "A" cannot
// lead back to either.
const Fold LOWER_PAIRS[] = {
    {"Ç"_cp, "ç"_cp}, {"Ä"_cp, "ä"_cp}, {"Å"_cp, "å"_cp}, {"É"_cp, "é"_cp},
    {"Æ"_cp, "æ"_cp}, {"Ö"_cp, "ö"_cp}, {"Ü"_cp, "ü"_cp}, {"Ñ"_cp, "ñ"_cp},
};

template <std::size_t N>
std::map<int, int> expected_map(char first, char last, int shift, const Fold (&pairs)[N]) {
    std::map<int, int> expected;
    for (int c = first; c <= last; ++c)
        expected[c] = c + shift;
    for (const Fold& pair : pairs)
        expected[byte_of(pair.from)] = byte_of(pair.to);
    return expected;
}

}  // namespace

TEST(CaseMap, UpperOnEveryCode) {
    const auto expected = expected_map('a', 'z', 'A' - 'a', UPPER_PAIRS);
    // A pair repeated by mistake, or one that starts from a plain letter, would overwrite an entry
    // and leave fewer than 50.
    ASSERT_EQ(expected.size(), 26u + 24u);
    for (int c = 0; c < 256; ++c) {
        auto it = expected.find(c);
        EXPECT_EQ(fold_upper(c), it == expected.end() ? c : it->second) << "code " << c;
    }
}

TEST(CaseMap, LowerOnEveryCode) {
    const auto expected = expected_map('A', 'Z', 'a' - 'A', LOWER_PAIRS);
    ASSERT_EQ(expected.size(), 26u + 8u);
    for (int c = 0; c < 256; ++c) {
        auto it = expected.find(c);
        EXPECT_EQ(fold_lower(c), it == expected.end() ? c : it->second) << "code " << c;
    }
}

TEST(CaseMap, NamedCharactersThatStay) {
    for (const char* c : {"ÿ"_cp, "ø"_cp, "Á"_cp, "Í"_cp, "Ó"_cp, "Ú"_cp, "ª"_cp, " "_cp}) {
        EXPECT_EQ(fold_upper(byte_of(c)), byte_of(c)) << cp850_to_utf8(c);
    }
    for (const char* c : {"Ø"_cp, "Á"_cp, "Ú"_cp, "á"_cp, "ñ"_cp, "1"_cp}) {
        EXPECT_EQ(fold_lower(byte_of(c)), byte_of(c)) << cp850_to_utf8(c);
    }
}

TEST(CaseMap, OnlyTheLowEightBitsCount) {
    EXPECT_EQ(fold_upper(256 + 'a'), 'A');
    EXPECT_EQ(fold_lower(512 + 'Z'), 'z');
    // -1 has its low eight bits set, so it must fold like 0xFF.
    EXPECT_EQ(fold_upper(-1), fold_upper(0xFF));
}
