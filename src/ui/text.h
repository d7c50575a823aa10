// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers: composing messages, file names, and the two in-place edits
// of the line editor. Texts are code page 850 byte strings; a text these
// helpers make is a std::string, owned by whoever holds it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Room for n characters, holding the empty text.
std::string text_alloc(int n);
std::string text_copy(std::string_view text);
// All the texts one after the other.
std::string text_join(std::initializer_list<std::string_view> texts);
// base + "." + extension; a copy of base when the extension is empty.
std::string file_name_join(std::string_view base, std::string_view extension);
// The two in-place edits work on a NUL-terminated buffer, as the line
// editor keeps its text in one with room for its maximum length.
//
// Removes the character at the 0-based position; a position at or past the
// terminator changes nothing.
void text_delete_at(char* text, int position);
// Opens a one-character gap at the position: the characters from there on
// move one place right (the one at the position now occurs twice, and the
// caller overwrites it) and the terminator goes to length + 1 or max,
// whichever is smaller. At the terminator it moves nothing and only writes
// a second terminator one place further on. The buffer holds max + 1 bytes.
void text_open_at(char* text, int position, int max);
// 1-based position of the first occurrence of the character, 0 when none
// (searching for '\0' gives 0).
int text_find(std::string_view text, char character);
