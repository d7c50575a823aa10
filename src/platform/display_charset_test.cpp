// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_charset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display_mapping.h"
#include "scoped_locale.h"
#include "text/cp850.h"

namespace {

// The cells a code page 850 text goes out as under the current LC_CTYPE,
// written out: a character as UTF-8, a line drawing code as "{l}".
std::string cells_of(const std::string& cp850) {
    // Built anew at each call, so it follows the LC_CTYPE in force; the caller sets the locale
    // first.
    const std::array<CellForm, 256> forms = cell_forms_for_locale();
    std::string text;
    for (char c : cp850) {
        const CellForm& form = forms[static_cast<unsigned char>(c)];
        if (form.line_drawing) {
            text += '{';
            text += static_cast<char>(form.character);
            text += '}';
        } else {
            // Goes back through the code page 850 byte to get UTF-8: á becomes 0xA0, then the
            // bytes C3 A1. This needs a character that has such a byte, as those of the texts
            // below and their plain replacements do.
            text +=
                cp850_to_utf8(std::string(1, static_cast<char>(unicode_to_cp850(form.character))));
        }
    }
    return text;
}

// A locale of the machine or one the checks compiled (NUMERANTE_TEST_LOCPATH).
bool set_ctype(ScopedCtype& ctype, const char* name) {
    if (ctype.set)
        return true;
    const char* own = std::getenv("NUMERANTE_TEST_LOCPATH");
    if (own == nullptr)
        return false;
    // setlocale looks in the LOCPATH directory for compiled locales. The variable is set just
    // around the call, so later lookups do not search there.
    setenv("LOCPATH", own, 1);
    ctype.set = std::setlocale(LC_CTYPE, name) != nullptr;
    unsetenv("LOCPATH");
    return ctype.set;
}

const std::string LETTERS = "Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç ª º"_cp;
const std::string FRAMES = "┌─┬─┐│├┼┤└┴┘╔═╦╗║╠╬╣╚╩╝█▒"_cp;
// The double frame repeats the codes of the single one: ┌ and ╔ both give l, ─ and ═ both give q.
// The closing 0 and a stand for █ and ▒.
const std::string LINE_CODES =
    "{l}{q}{w}{q}{k}{x}{t}{n}{u}{m}{v}{j}{l}{q}{w}{k}{x}{t}{n}{u}{m}{v}{j}{0}{a}";

}  // namespace

TEST(DisplayCharsetTest, UnicodeLocaleWritesEveryCharacterAsItIs) {
    ScopedCtype ctype("C.UTF-8");
    ASSERT_TRUE(ctype.set);
    EXPECT_EQ(cells_of(LETTERS), "Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç ª º");
    EXPECT_EQ(cells_of(FRAMES), "┌─┬─┐│├┼┤└┴┘╔═╦╗║╠╬╣╚╩╝█▒");
    for (int byte = 0; byte < 256; ++byte) {
        const CellForm form = cell_forms_for_locale()[static_cast<std::size_t>(byte)];
        // The comparison covers line_drawing as well as the character. The extra parentheses keep
        // the macro from splitting its argument at the comma inside the braces.
        EXPECT_EQ(form, (CellForm{false, glyph_for_byte(static_cast<unsigned char>(byte))}))
            << byte;
    }
}

TEST(DisplayCharsetTest, LatinOneLocaleKeepsItsLettersAndDrawsFramesWithLineDrawing) {
    // Latin-9 where the machine has it; scripts/check compiles Latin-1.
    for (const char* name : {"es_ES.ISO-8859-1", "es_ES.ISO-8859-15"}) {
        ScopedCtype ctype(name);
        if (!set_ctype(ctype, name)) {
            // "ISO-8859-15" does not end in "-1", so a missing Latin-9 just moves on, while a
            // missing Latin-1 skips the test. GTEST_SKIP returns from the function, so Latin-9 is
            // then not tried either.
            if (std::string(name).ends_with("-1"))
                GTEST_SKIP() << "no locale " << name << " (scripts/check compiles one)";
            continue;
        }
        EXPECT_EQ(cells_of(LETTERS), "Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç ª º") << name;
        EXPECT_EQ(cells_of(FRAMES), LINE_CODES) << name;
        // These three also have line drawing codes, but cell_form asks the locale first, and both
        // Latin sets hold them.
        EXPECT_EQ(cells_of("±°·"_cp), "±°·") << name;
    }
}

TEST(DisplayCharsetTest, AsciiLocaleTakesTheNearestPlainCharacterAndLineDrawing) {
    ScopedCtype ctype("C");
    ASSERT_TRUE(ctype.set);
    EXPECT_EQ(cells_of(LETTERS), "Numero !Si! ?Que? \"n\" aeiou AEIOU u N c a o");
    EXPECT_EQ(cells_of(FRAMES), LINE_CODES);
    // ASCII lacks all three, so the same text now reaches the line drawing table, which is
    // searched before the plain one.
    EXPECT_EQ(cells_of("±°·"_cp), "{g}{f}{~}");
    // Every byte takes one plain cell or one line drawing code.
    for (const CellForm& form : cell_forms_for_locale())
        EXPECT_TRUE(form.character >= 0x20 && form.character < 0x7F)
            << static_cast<unsigned>(form.character);
}
