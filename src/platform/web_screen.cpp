// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_screen.h"

#include "platform/display_mapping.h"

namespace {

void append_character(std::string& out, unsigned char byte) {
    const char32_t glyph = glyph_for_byte(byte);
    switch (glyph) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        default:
            append_utf8(out, glyph);
    }
}

void open_span(std::string& out, unsigned char attribute, const char* cursor) {
    // The blink bit is left out, as the terminal leaves it.
    out += "<span class=\"f" + std::to_string(attribute & 0x0F) + " b" +
           std::to_string((attribute >> 4) & 0x07);
    out += cursor;
    out += "\">";
}

const Cell& console_cell_of(const Console& c, int column, int line) {
    return c.cells[static_cast<std::size_t>((line - 1) * SCREEN_COLUMNS + (column - 1))];
}

}  // namespace

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string console_html(const Console& c) {
    const char* cursor = c.cursor == CursorShape::Hidden    ? nullptr
                         : c.cursor == CursorShape::Visible ? " cursor block"
                                                            : " cursor";
    std::string out;
    out.reserve(SCREEN_COLUMNS * SCREEN_LINES * 4);
    for (int line = 1; line <= SCREEN_LINES; ++line) {
        int open = -1;  // the attribute of the open span, -1 for none
        for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
            const Cell& cell = console_cell_of(c, column, line);
            const bool at_cursor = cursor != nullptr && column == c.column && line == c.line;
            if (at_cursor || cell.attribute != open) {
                if (open >= 0)
                    out += "</span>";
                open_span(out, cell.attribute, at_cursor ? cursor : "");
                open = cell.attribute;
            }
            append_character(out, cell.character);
            if (at_cursor) {
                out += "</span>";
                open = -1;
            }
        }
        if (open >= 0)
            out += "</span>";
        if (line < SCREEN_LINES)
            out += '\n';
    }
    return out;
}
