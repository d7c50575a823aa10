// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen.h"

#include <charconv>
#include <string>

#include "platform/driver.h"
#include "system/decimal_text.h"

namespace {

// The mode found at start, put back at the end.
int saved_video_mode = VIDEO_MODE_COLOUR_TEXT;

// Right-aligns the digits in at least width characters, as "%*" does.
void write_padded(const char* digits, std::size_t length, int width) {
    for (int pad = width - static_cast<int>(length); pad > 0; --pad)
        write_char(' ');
    for (std::size_t i = 0; i < length; ++i)
        write_char(digits[i]);
}

template <typename Integer>
void write_integer(Integer value, int width) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    write_padded(digits, static_cast<std::size_t>(result.ptr - digits), width);
}

}  // namespace

bool screen_start() {
    if (!driver_start())
        return false;
    saved_video_mode = console_video_mode();
    console_select_video_mode(VIDEO_MODE_COLOUR_TEXT);
    set_cursor_visible(true);
    return true;
}

void screen_stop() {
    console_select_video_mode(saved_video_mode);
    // Each mode has its own underline cursor; the console's Normal shape
    // stands for whichever the mode gives.
    set_cursor_shape(CursorShape::Normal);
    driver_stop();
}

void clear_area(int colour, int top, int left, int bottom, int right) {
    set_background(colour);
    set_output_window(left + 1, top + 1, right + 1, bottom + 1);
    clear_window();
    set_output_window(1, 1, SCREEN_COLUMNS, SCREEN_LINES);
}

void set_emphasis(bool on) {
    Console& c = console();
    c.attribute = static_cast<unsigned char>(on ? (c.attribute | 0x08) : (c.attribute & ~0x08));
}

void set_cursor_visible(bool on) {
    set_cursor_shape(on ? CursorShape::Visible : CursorShape::Hidden);
}

void write_text_max(const char* text, int n) {
    for (int i = 0; i < n && text[i] != '\0'; ++i)
        write_char(text[i]);
}

void write_unsigned(uint32_t value, int width) {
    write_integer(value, width);
}

void write_signed(int32_t value, int width) {
    write_integer(value, width);
}

void write_wide(int64_t value, int width) {
    write_integer(value, width);
}

void write_real(float value, int width, int decimals) {
    const std::string digits = fixed_decimal_text(value, decimals);
    write_padded(digits.data(), digits.size(), width);
}
