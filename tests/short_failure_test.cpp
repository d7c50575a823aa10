// SPDX-License-Identifier: GPL-3.0-or-later
#include "short_failure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two texts of `size` characters that differ only at `at`.
std::string text_of(std::size_t size, std::size_t at, char there) {
    // The position must be below size. Callers mark it with '#' or '%', which the letter pattern
    // never contains, so the two sides differ there and nowhere else.
    std::string text;
    for (std::size_t k = 0; k < size; ++k)
        text += static_cast<char>('a' + k % 26);
    text[at] = there;
    return text;
}

// Each side stands on a line of its own after a label of 14 bytes, and its opening quote counts as
// the first byte of the text.
std::string comparison(const std::string& a, const std::string& b) {
    return "Expected equality of these values:\n  f.out\n    Which is: \"" + a +
           "\"\n  expected\n    Which is: \"" + b + "\"";
}

// Every character whole: a lead byte and all its continuation bytes.
bool whole_utf8(const std::string& text) {
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        // The high bits of the lead byte give the length, 3 for the 0xE2 that starts a €. A
        // continuation byte in lead position gives 0 and fails, which is how a character cut in
        // half shows up.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || k + length > text.size())
            return false;
        for (std::size_t j = 1; j < length; ++j)
            if ((static_cast<unsigned char>(text[k + j]) & 0xC0) != 0x80)
                return false;
        k += length;
    }
    return true;
}

}  // namespace

TEST(ShortFailure, ShortMessagesStayAsTheyAre) {
    // The longest line here has 14 + 1 + 200 + 1 = 216 bytes, under the limit of 240.
    for (const std::string& message :
         {std::string(""), std::string("Value of: x\n  Actual: 1\nExpected: 2"),
          comparison(std::string(200, 'x'), std::string(200, 'y'))}) {
        EXPECT_EQ(shorten_failure_message(message), message);
    }
}

TEST(ShortFailure, TheTwoSidesAreCutAroundTheirFirstDifference) {
    const std::string a = text_of(3000, 1500, '#');
    const std::string b = text_of(3000, 1500, '%');
    const std::string out = shorten_failure_message(comparison(a, b));
    // The difference and what stands either side of it, on both sides.
    EXPECT_NE(out.find("    Which is: [... 1441 bytes cut ...]" + a.substr(1440, 180) +
                       "[... 1381 bytes cut ...]\n"),
              std::string::npos)
        << out;
    EXPECT_TRUE(out.ends_with("    Which is: [... 1441 bytes cut ...]" + b.substr(1440, 180) +
                              "[... 1381 bytes cut ...]"))
        << out;
    EXPECT_LT(out.size(), 600u);
}

TEST(ShortFailure, ADifferenceNearTheStartOrAtTheEndIsKept) {
    struct Case {
        std::size_t size_a, size_b, at;
    };
    // The second case has sides of unequal length: the difference is the last letter of b, while a
    // runs on for 100 more.
    for (const Case c : {Case{3000, 3000, 10}, Case{3000, 2900, 2899}, Case{2000, 2000, 1999}}) {
        const std::string a = text_of(c.size_a, c.at, '#');
        const std::string b = text_of(c.size_b, std::min(c.at, c.size_b - 1), '%');
        const std::string out = shorten_failure_message(comparison(a, b));
        // Up to 60 characters before the difference, and the difference itself.
        EXPECT_NE(out.find(a.substr(c.at > 60 ? c.at - 60 : 0, 61)), std::string::npos) << out;
        EXPECT_LT(out.size(), 600u) << c.at;
    }
}

TEST(ShortFailure, DiffLinesArePairedRemovedWithAdded) {
    const std::string a = text_of(1000, 700, '#');
    const std::string b = text_of(1000, 700, '%');
    const std::string message = "With diff:\n@@ -1,2 +1,2 @@\n-" + a + "\n+" + b + "\n line2";
    const std::string out = shorten_failure_message(message);
    // No quotes here, and the label is the sign alone: 700 - 60 = 640 bytes go before the window
    // and 1000 - 820 = 180 after it.
    EXPECT_EQ(out, "With diff:\n@@ -1,2 +1,2 @@\n-[... 640 bytes cut ...]" + a.substr(640, 180) +
                       "[... 180 bytes cut ...]\n+[... 640 bytes cut ...]" + b.substr(640, 180) +
                       "[... 180 bytes cut ...]\n line2");
}

TEST(ShortFailure, ALoneLongLineKeepsItsStartAndEnd) {
    // An 'a' at 0 leaves the pattern as it is.
    const std::string a = text_of(1000, 0, 'a');
    const std::string out = shorten_failure_message("  Actual: " + a + "\nExpected: 2");
    // The label does not count towards the 120 bytes of the start; the end keeps 60, so 1000 - 120
    // - 60 = 820 are cut.
    EXPECT_EQ(out, "  Actual: " + a.substr(0, 120) + "[... 820 bytes cut ...]" + a.substr(940) +
                       "\nExpected: 2");
}

TEST(ShortFailure, ACutNeverSplitsACharacter) {
    std::string a;
    for (int k = 0; k < 600; ++k)
        a += "€€a";  // seven bytes, so no cut falls between characters by chance
    // Multiples of seven, so "!!!" replaces one whole € and b stays valid UTF-8 before the cut.
    for (std::size_t at : {0u, 2100u, 4193u}) {
        std::string b = a;
        b.replace(at, 3, "!!!");
        const std::string out = shorten_failure_message(comparison(a, b));
        EXPECT_LT(out.size(), 700u);
        EXPECT_TRUE(whole_utf8(out)) << at << ": " << out;
    }
    // The start would end at byte 120 of the text, which is 17 * 7 + 1 and so inside a €; the cut
    // moves back to 119.
    const std::string alone = shorten_failure_message("  Actual: " + a);
    EXPECT_LT(alone.size(), 300u);
    EXPECT_TRUE(whole_utf8(alone)) << alone;
}

TEST(ShortFailure, TooManyLinesAreCutToTheFirst) {
    std::string message;
    for (int k = 0; k < 100; ++k)
        message += "line " + std::to_string(k) + "\n";
    const std::string out = shorten_failure_message(message);
    EXPECT_TRUE(out.starts_with("line 0\nline 1\n")) << out;
    // The final newline leaves an empty last line, so there are 101 lines, of which 60 stay and 41
    // go.
    EXPECT_TRUE(out.ends_with("line 59\n[... 41 more lines cut ...]")) << out;
}
