// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_charset.h"

#include <wchar.h>

#include <climits>
#include <cwchar>
#include <string_view>

#include "platform/display_mapping.h"

namespace {

// The line drawing of terminals (the VT100's, which acsc maps): single
// lines for the double ones too, and the blocks and shades.
constexpr std::u32string_view LINE_DRAWING_FROM =
    U"┌╔┐╗└╚┘╝─═│║├╠┤╣"
    U"┬╦┴╩┼╬█▄▀■░▒▓°±·"
    U"£♦";
constexpr std::string_view LINE_DRAWING_TO =
    "llkkmmjjqqxxttuu"
    "wwvvnn0000aaafg~"
    "}`";
static_assert(LINE_DRAWING_FROM.size() == LINE_DRAWING_TO.size());

// The nearest plain character of every other one code page 850 draws.
constexpr std::u32string_view PLAIN_FROM =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜøØ×ƒá"
    U"íóúñÑªº¿®¬½¼¡«»Á"
    U"ÂÀ©¢¥ãÃ¤ðÐÊËÈıÍÎ"
    U"Ï¦ÌÓßÔÒõÕµþÞÚÛÙý"
    U"Ý¯´\u00AD‗¾¶§÷¸¨¹³²\u00A0☺"
    U"☻♥♣♠•◘○◙♂♀♪♫☼►◄↕"
    U"‼▬↨↑↓→←∟↔▲▼⌂";
constexpr std::string_view PLAIN_TO =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUoOxfa"
    "iounNao?R-?"
    "?!\"\"A"
    "AACcYaA*dDEEEiII"
    "I|IOsOOoOupPUUUy"
    "Y-\'-_?PS/,\"132 o"
    "o*****oo*****><|"
    "!-|^v><L-^v^";
static_assert(PLAIN_FROM.size() == PLAIN_TO.size());

// The replacement of the character in the table, 0 when it has none.
char substitute(std::u32string_view from, std::string_view to, char32_t character) {
    const std::size_t at = from.find(character);
    return at == std::u32string_view::npos ? 0 : to[at];
}

}  // namespace

CellForm cell_form(char32_t character, bool (*has)(char32_t)) {
    if (character < 0x80 || has(character))
        return CellForm{false, character};
    if (char code = substitute(LINE_DRAWING_FROM, LINE_DRAWING_TO, character); code != 0)
        return CellForm{true, static_cast<char32_t>(code)};
    const char plain = substitute(PLAIN_FROM, PLAIN_TO, character);
    return CellForm{false, plain != 0 ? static_cast<char32_t>(plain) : U'?'};
}

bool locale_has_character(char32_t character) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    return std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) !=
               static_cast<std::size_t>(-1) &&
           wcwidth(static_cast<wchar_t>(character)) == 1;
}

std::array<CellForm, 256> cell_forms_for_locale() {
    std::array<CellForm, 256> forms;
    for (int byte = 0; byte < 256; ++byte)
        forms[static_cast<std::size_t>(byte)] =
            cell_form(glyph_for_byte(static_cast<unsigned char>(byte)), locale_has_character);
    return forms;
}
