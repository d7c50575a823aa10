// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text.h"

#include <cstring>

// Makes owned strings out of views and edits NUL-terminated buffers where they lie. file_name_join
// goes through text_copy or text_join, while the two edits measure the buffer with strlen and
// leave it alone when the position is out of range. Nothing is kept between calls.
std::string text_alloc(int n) {
    std::string text;
    if (n > 0)
        text.reserve(static_cast<std::size_t>(n));
    return text;
}

std::string text_copy(std::string_view text) {
    return std::string(text);
}

std::string text_join(std::initializer_list<std::string_view> texts) {
    std::size_t length = 0;
    for (std::string_view text : texts)
        length += text.size();
    std::string joined;
    // Reserved from the summed lengths, so the appends need no reallocation.
    joined.reserve(length);
    for (std::string_view text : texts)
        joined += text;
    return joined;
}

std::string file_name_join(std::string_view base, std::string_view extension) {
    if (extension.empty())
        return text_copy(base);
    return text_join({base, ".", extension});
}

void text_delete_at(char* text, int position) {
    if (position < 0)
        return;
    auto length = static_cast<int>(std::strlen(text));
    if (position >= length)
        return;
    // The terminator moves too.
    std::memmove(text + position, text + position + 1, static_cast<std::size_t>(length - position));
}

void text_open_at(char* text, int position, int max) {
    auto length = static_cast<int>(std::strlen(text));
    if (position < 0 || position > length)
        return;
    // The character at the position stays, so it now occurs twice; at max
    // the last character moves onto the terminator's place and falls off.
    std::memmove(text + position + 1, text + position, static_cast<std::size_t>(length - position));
    // "abc" opened at 1 becomes "abbc" at max 10, with the terminator at 4, but "abb" at max 3.
    text[length + 1 < max ? length + 1 : max] = '\0';
}

int text_find(std::string_view text, char character) {
    // A view can hold a NUL of its own, for which find would give a position.
    if (character == '\0')
        return 0;
    std::size_t at = text.find(character);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
