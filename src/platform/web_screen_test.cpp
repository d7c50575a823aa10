// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_screen.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "text/cp850.h"

namespace {

void put(Console& c, int column, int line, unsigned char character, unsigned char attribute) {
    c.cells[static_cast<std::size_t>((line - 1) * SCREEN_COLUMNS + column - 1)] =
        Cell{character, attribute};
}

// What the page shows: the text of the <pre>, tags out, entities read.
std::vector<std::u32string> shown_lines(const std::string& html) {
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    text = std::regex_replace(text, std::regex("&lt;"), "<");
    text = std::regex_replace(text, std::regex("&gt;"), ">");
    text = std::regex_replace(text, std::regex("&amp;"), "&");
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = cp850_detail::decode_utf8(text.data(), text.size(), i);
        if (code == U'\n')
            lines.emplace_back();
        else
            lines.back() += code;
    }
    return lines;
}

Console hidden_cursor_console() {
    Console c;
    c.cursor = CursorShape::Hidden;
    return c;
}

TEST(WebScreenTest, TwentyFiveLinesOfEightyCharactersAsTheTerminalShowsThem) {
    Console c = hidden_cursor_console();
    put(c, 1, 1, 'A', 0x07);
    put(c, 2, 1, '<', 0x07);
    put(c, 3, 1, '&', 0x07);
    put(c, 4, 1, '>', 0x07);
    put(c, 5, 1, 0xA4, 0x07);  // ñ
    put(c, 6, 1, 0x10, 0x07);  // the PC's right-pointing triangle
    put(c, 7, 1, 0, 0x07);     // a blank
    put(c, 80, 25, 0xCD, 0x07);
    const std::vector<std::u32string> lines = shown_lines(console_html(c));
    ASSERT_EQ(lines.size(), 25u);
    for (const std::u32string& line : lines)
        EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(lines[0].substr(0, 7), U"A<&>ñ► ");
    EXPECT_EQ(lines[24][79], U'═');
}

TEST(WebScreenTest, EachRunOfOneAttributeIsOneSpanOfItsColours) {
    Console c = hidden_cursor_console();
    for (int column = 5; column <= 7; ++column)
        put(c, column, 2, 'x', 0x1E);
    put(c, 8, 2, 'y', 0x9E);  // blinking: shown as the same colours
    const std::string html = console_html(c);
    EXPECT_NE(html.find("<span class=\"f14 b1\">xxx</span>"), std::string::npos) << html;
    EXPECT_NE(html.find("<span class=\"f14 b1\">y</span>"), std::string::npos) << html;
    // Light grey on black, 80 blanks: one span a line where nothing differs.
    EXPECT_NE(html.find("<span class=\"f7 b0\">" + std::string(80, ' ') + "</span>\n"),
              std::string::npos);
}

TEST(WebScreenTest, TheCursorCellCarriesItsShape) {
    struct Case {
        CursorShape shape;
        const char* classes;  // null: no cursor shown
    };
    for (const Case& k :
         {Case{CursorShape::Normal, "f7 b0 cursor"},
          Case{CursorShape::Visible, "f7 b0 cursor block"}, Case{CursorShape::Hidden, nullptr}}) {
        Console c;
        c.cursor = k.shape;
        c.column = 10;
        c.line = 3;
        put(c, 10, 3, 'Q', 0x07);
        const std::string html = console_html(c);
        if (k.classes == nullptr) {
            EXPECT_EQ(html.find("cursor"), std::string::npos);
        } else {
            EXPECT_NE(html.find("<span class=\"" + std::string(k.classes) + "\">Q</span>"),
                      std::string::npos)
                << html.substr(0, 400);
        }
        EXPECT_EQ(shown_lines(html)[2].substr(9, 1), U"Q");
    }
}

}  // namespace
