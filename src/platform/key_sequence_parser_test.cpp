// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key_sequence_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_table.h"

namespace {

// The inputs decoded from the characters, written out one a word: a key as
// its number, a mouse event as action, button, position and modifiers
// ("press0@5,3", "wheelup@1,1+ctrl"). "|" in the input stands for the
// escape delay passing; the delay also passes at the end.
std::string describe(const DecodedInputs& inputs) {
    // Indexed by the numeric value of MouseAction, so the order here must match the order of the
    // enum.
    static const char* const ACTIONS[] = {"press",   "release",   "drag",
                                          "wheelup", "wheeldown", "other"};
    std::string text;
    for (int i = 0; i < inputs.count; ++i) {
        const DecodedInput& in = inputs.items[i];
        if (!text.empty())
            text += ' ';
        // Key 0 marks a mouse event, so a nonzero key settles the kind before the mouse fields are
        // looked at.
        if (in.key != 0) {
            text += std::to_string(in.key);
            continue;
        }
        const MouseEvent& m = in.mouse;
        text += ACTIONS[static_cast<int>(m.action)];
        // Only these three actions show a button; wheel and other events are written without one,
        // as in "wheelup@10,12".
        if (m.action == MouseAction::Press || m.action == MouseAction::Release ||
            m.action == MouseAction::Drag)
            text += std::to_string(m.button);
        text += '@';
        text += std::to_string(m.column);
        text += ',';
        text += std::to_string(m.line);
        if (m.shift)
            text += "+shift";
        if (m.alt)
            text += "+alt";
        if (m.ctrl)
            text += "+ctrl";
    }
    return text;
}

// Works on a copy of start, so a caller can preset the back tabs and reuse the same decoder for
// several inputs. With bar_is_delay false, "|" is fed to the decoder as an ordinary character.
std::string decode(const std::u32string& input, bool bar_is_delay = true,
                   const InputDecoder& start = InputDecoder{}) {
    InputDecoder decoder = start;
    std::string text;
    const auto add = [&text](const DecodedInputs& inputs) {
        std::string part = describe(inputs);
        // Most characters inside a sequence finish nothing; skipping their empty parts keeps stray
        // spaces out of the result.
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    };
    for (char32_t c : input)
        add(c == U'|' && bar_is_delay ? decode_timeout(decoder) : decode_character(decoder, c));
    // Ends whatever the input left open, so a lone ESC becomes 27. Between keys the timeout yields
    // nothing, and complete inputs are unaffected.
    add(decode_timeout(decoder));
    // Checked here so that every case also proves that a timeout brings the decoder back to its
    // ground state.
    EXPECT_FALSE(decoder_in_sequence(decoder));
    return text;
}

struct Case {
    std::u32string input;
    std::string expected;
};

// Each case starts from a fresh decoder, and a failed one does not stop the rest. The failure
// message spells ESC and non-ASCII characters out, since they would be unreadable in the raw
// input.
void check_all(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string shown;
        for (char32_t ch : c.input)
            shown += ch == 27   ? std::string("ESC")
                     : ch < 128 ? std::string(1, static_cast<char>(ch))
                                : "<U+" + std::to_string(static_cast<unsigned>(ch)) + ">";
        EXPECT_EQ(decode(c.input), c.expected) << shown;
    }
}

// The second ESC yields nothing yet, because ESC ESC may still introduce a sequence. The timeout
// turns the pair into 256, while a third ESC yields that 256 at once and stays pending itself,
// becoming 27 at the end.
TEST(KeySequenceParserTest, EscapeAloneAndTwice) {
    check_all({
        {U"\x1b", "27"},
        {U"\x1b|\x1b", "27 27"},
        {U"\x1b|a", "27 97"},
        // Within the delay: Alt with ESC, refused, then a fresh ESC.
        {U"\x1b\x1b", "256"},
        {U"\x1b\x1b\x1b", "256 27"},
        {U"\x1b\x1b|x", "256 120"},
        {U"a\x1b", "97 27"},
    });
}

TEST(KeySequenceParserTest, AltWithEveryPrintableCharacterIsOneKey) {
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        // The range includes "|", so the delay marker has to be off. "O" and "[" only open a
        // sequence here, and their key comes from the closing timeout in decode.
        std::string result = decode(std::u32string{U'\x1b', c}, false);
        // The expected key comes from the same table the decoder uses, so this checks the routing
        // of each character, not the key codes themselves. The next test pins some codes as
        // numbers.
        const int alt = alt_key_for_character(c);
        std::string expected = std::to_string(alt != 0 ? alt : UNMAPPED_KEY);
        EXPECT_EQ(result, expected) << "Alt with '" << static_cast<char>(c) << "'";
    }
}

// The Alt keys that do exist are 256 plus the scan code: 301 is 256 + 45 for X and 280 is 256 + 24
// for O. The others must give 256 alone, never 27 followed by the character.
TEST(KeySequenceParserTest, AltWithKeysThatAreNoLetterIsRefusedNotEscape) {
    check_all({
        {U"\x1b\x7f", "256"},  // Alt-RETROCESO
        {U"\x1b\b", "256"},    // Alt-RETROCESO as ^H
        {U"\x1b.", "256"},     // Alt-.
        {U"\x1b,", "256"},     // Alt-,
        {U"\x1b\t", "256"},    // Alt-TAB
        {U"\x1b ", "256"},     // Alt-ESPACIO
        {U"\x1bñ", "256"},     // Alt-ñ
        {U"\x1b\r", "256"},    // Alt-ENTER
        {U"\x1b\x18", "256"},  // Ctrl-Alt-X
        {U"\x1bx", "301"},     // Alt-X as before
        {U"\x1bO", "280"},     // Alt-O, the same letter as SS3
        {U"\x1b[", "256"},     // Alt-[, the same as CSI
        {U"\x1b-", "386"},
    });
}

// A back tab is matched as the whole sequence, parameters included, so an entry naming 1;2 does
// not catch 1;3. It is not tried after ESC ESC, which is why those cases give 256. With no entry
// at all, ESC [ Z is still found in the decoder's own table of usual sequences.
TEST(KeySequenceParserTest, TheEntrysBackTabsAreMayTabAheadOfAlt) {
    struct EntryCase {
        const char* entry;
        std::string kcbt, kcbt2;
        std::u32string input;
        std::string expected;
    };
    for (const EntryCase& c : {
             EntryCase{"linux", "\x1b\t", "\x1b[Z", U"\x1b\t", "271"},
             EntryCase{"linux", "\x1b\t", "\x1b[Z", U"\x1b[Z", "271"},
             EntryCase{"linux", "\x1b\t", "\x1b[Z", U"\x1b\tx", "271 120"},
             EntryCase{"linux", "\x1b\t", "\x1b[Z", U"\x1b|\t", "27 9"},
             EntryCase{"linux", "\x1b\t", "\x1b[Z", U"\x1b\x1b\t", "256"},  // Alt with it
             EntryCase{"xterm", "\x1b[Z", "", U"\x1b\t", "256"},            // Alt-TAB there
             EntryCase{"xterm", "\x1b[Z", "", U"\x1b[Z", "271"},
             EntryCase{"none", "", "", U"\x1b[Z", "271"},  // ESC [ Z under every TERM
             EntryCase{"none", "", "", U"\x1b\x1b[Z", "256"},
             EntryCase{"ss3", "\x1bOZ", "", U"\x1bOZ", "271"},
             EntryCase{"ss3", "\x1bOZ", "", U"\x1bOM", "13"},
             EntryCase{"params", "\x1b[1;2Z", "", U"\x1b[1;2Z", "271"},
             EntryCase{"params", "\x1b[1;2Z", "", U"\x1b[1;3Z", "256"},
         }) {
        InputDecoder decoder;
        decoder_set_back_tabs(decoder, c.kcbt, c.kcbt2);
        // decode copies the decoder, so the second run below also starts clean. Its input repeats
        // the sequence around an "a", which fails if finishing a sequence loses the back tabs.
        EXPECT_EQ(decode(c.input, true, decoder), c.expected) << c.entry << " " << c.expected;
        // The entry's sequences outlast every sequence read.
        EXPECT_EQ(decode(c.input + U"a" + c.input, true, decoder), c.expected + " 97 " + c.expected)
            << c.entry;
    }
}

// The letter's distance from "j" picks the character: "p" is 6 places on and gives "0", code 48.
// ENTER is handled apart from that range. The last case shows that each code ends its own sequence
// with no delay between them.
TEST(KeySequenceParserTest, KeypadCodesAreThePcKeypad) {
    check_all({
        {U"\x1bOM", "13"},
        {U"\x1bOj", "42"},  // *
        {U"\x1bOk", "43"},  // +
        {U"\x1bOl", "44"},  // ,
        {U"\x1bOm", "45"},  // -
        {U"\x1bOn", "46"},  // .
        {U"\x1bOo", "47"},  // /
        {U"\x1bOp", "48"},
        {U"\x1bOq", "49"},
        {U"\x1bOu", "53"},
        {U"\x1bOy", "57"},
        {U"\x1bOp\x1bOq\x1bOM", "48 49 13"},
    });
}

// No back tabs are set here, so each key comes from the decoder's tables of usual sequences.
// Several spellings share one key, such as the three that give 327. The last case checks that the
// character after the final byte is read as typed.
TEST(KeySequenceParserTest, UsualSequencesTheEntryLeavesUnnamedAreTheirKeys) {
    check_all({
        {U"\x1b[1~", "327"},   // INICIO of a VT220
        {U"\x1b[7~", "327"},   // INICIO of rxvt
        {U"\x1b[4~", "335"},   // FIN
        {U"\x1b[8~", "335"},   // FIN of rxvt
        {U"\x1b[H", "327"},    // INICIO of xterm in cursor mode
        {U"\x1bOF", "335"},    // FIN of xterm in application mode
        {U"\x1b[2~", "338"},   // Insert
        {U"\x1b[3~", "339"},   // SUPRIMIR
        {U"\x1b[5~", "329"},   // REPAG
        {U"\x1b[6~", "337"},   // AVPAG
        {U"\x1b[15~", "319"},  // F5 of xterm
        {U"\x1b[24~", "390"},  // F12
        {U"\x1b[Z", "271"},    // MAY-TAB
        {U"\x1bOS", "318"},    // F4 of xterm under TERM=linux
        {U"\x1bOA", "328"},
        {U"\x1b[A\x1b[B", "328 336"},
        {U"\x1b[1~x", "327 120"},
    });
}

// A sequence has to match on parameters and final byte together, so 1;5 before P is not F1. In the
// case with two tildes the first ends the sequence and the second is typed as 126. After ESC ESC
// even a known sequence gives 256, because the tables are not consulted.
TEST(KeySequenceParserTest, SequencesNoEntryNamesAreOneRefusedKey) {
    check_all({
        {U"\x1b[1;5P", "256"},  // Ctrl-F1
        {U"\x1b[99~", "256"},
        {U"\x1b[16~", "256"},    // the gap between F5 and F6
        {U"\x1b[?1;2c", "256"},  // a terminal's answer
        {U"\x1b[ q", "256"},     // an intermediate byte
        {U"\x1bO5P", "256"},     // SS3 with a modifier
        {U"\x1bOX", "256"},      // keypad = (no PC key)
        {U"\x1b[1~~", "327 126"},
        // After ESC ESC: Alt with the sequence, still one key.
        {U"\x1b\x1b[A", "256"},
        {U"\x1b\x1b[1~", "256"},
        {U"\x1b\x1bOp", "256"},
    });
}

TEST(KeySequenceParserTest, SequencesCutShortBrokenOrOverlongAreOneRefusedKey) {
    // 200 parameter bytes are far past the 32 the decoder keeps. The surplus is read but not
    // stored, so the "~" still ends the sequence and none of the digits appear as typed keys.
    const std::u32string overlong = U"\x1b[" + std::u32string(200, U'1') + U"~";
    // What breaks the sequence decides what follows. An ESC starts a new sequence, so 256 comes
    // first and the new one is decoded in full, whereas "\r" or "ñ" is swallowed into the one
    // refused key. ESC O without parameters is different: it counts as Alt-O (280), and the next
    // character keeps its own meaning.
    check_all({
        {U"\x1b[1;5", "256"},
        {U"\x1b[1;5|P", "256 80"},  // the rest after the delay is typed
        {U"\x1b[1\x1b[9~", "256 256"},
        {U"\x1b[1\x1b[2~", "256 338"},  // the broken one, then Insert
        {U"\x1b[1\r", "256"},
        {U"\x1b[1ñ", "256"},
        {U"\x1bO5", "256"},
        {U"\x1bO5\x1b", "256 27"},
        {U"\x1bO\x1b", "280 27"},
        {U"\x1bO ", "280 32"},
        {overlong, "256"},
        {overlong + U"a", "256 97"},
    });
}

// The first number is a sum of bits: 84 is 64 + 16 + 4, a wheel event with Ctrl and Shift, and its
// low bits 0 mean up. 35 is motion with no button held, so it is no drag. The final letter alone
// tells a press (M) from a release (m).
TEST(KeySequenceParserTest, SgrMouseReports) {
    check_all({
        {U"\x1b[<0;5;3M", "press0@5,3"},
        {U"\x1b[<0;5;3m", "release0@5,3"},
        {U"\x1b[<2;80;25M", "press2@80,25"},
        {U"\x1b[<1;1;1M", "press1@1,1"},
        {U"\x1b[<32;7;8M", "drag0@7,8"},
        {U"\x1b[<35;7;8M", "other@7,8"},
        {U"\x1b[<64;10;12M", "wheelup@10,12"},
        {U"\x1b[<65;10;12M", "wheeldown@10,12"},
        {U"\x1b[<66;10;12M", "other@10,12"},
        {U"\x1b[<128;10;12M", "other@10,12"},
        {U"\x1b[<4;2;2M", "press0@2,2+shift"},
        {U"\x1b[<8;2;2M", "press0@2,2+alt"},
        {U"\x1b[<16;2;2M", "press0@2,2+ctrl"},
        {U"\x1b[<84;2;2M", "wheelup@2,2+shift+ctrl"},
        {U"\x1b[<0;300;200M", "press0@300,200"},
        {U"\x1b[<0;5;3M\x1b[<0;5;3m", "press0@5,3 release0@5,3"},
        // ESC just before a report is ESC, never Alt with it.
        {U"\x1b\x1b[<0;5;3M", "27 press0@5,3"},
    });
}

// A report that ends in M or m but does not parse is dropped without a key: a missing or extra
// number, a position of 0, or more than five digits. If another letter ends it, or the delay cuts
// it short, it counts as an ordinary unknown sequence and gives 256.
TEST(KeySequenceParserTest, MalformedMouseReportsGiveNothingAndNoKeys) {
    const std::u32string overlong = U"\x1b[<0;5;" + std::u32string(100, U'3') + U"M";
    check_all({
        {U"\x1b[<0;5M", ""},
        {U"\x1b[<0;5;3;4M", ""},
        {U"\x1b[<0;0;3M", ""},
        {U"\x1b[<;5;3M", ""},
        {U"\x1b[<0;5;3x", "256"},
        {U"\x1b[<0;5;999999M", ""},
        {U"\x1b[<0;5;3", "256"},  // cut short: a refused key, never characters
        {U"\x1b[<0;5;3|M", "256 77"},
        {overlong, ""},
    });
}

// Each of the three bytes carries its value plus 32: a space is 0, "!" is 1, "(" is 8 and "`" is
// 64, the wheel. In the last case the line byte is a space, so the line is 0 and the event is
// dropped.
TEST(KeySequenceParserTest, X10MouseReports) {
    check_all({
        {U"\x1b[M !!", "press0@1,1"},
        {U"\x1b[M#%&", "release3@5,6"},
        {U"\x1b[M`((", "wheelup@8,8"},
        {U"\x1b[Ma((", "wheeldown@8,8"},
        {U"\x1b[M0((", "press0@8,8+ctrl"},
        {U"\x1b[M !", ""},   // cut short: dropped
        {U"\x1b[M ! ", ""},  // outside the window
    });
}

TEST(KeySequenceParserTest, KeysCursesDecodedWhole) {
    struct NamedCase {
        std::vector<int> before;  // characters fed first
        int key;
        std::string expected;
    };
    // After ESC or ESC ESC the named key merges into one refused Alt key. After ESC [ or ESC O the
    // begun sequence is refused by itself and the named key follows, so two inputs come from a
    // single call.
    for (const NamedCase& c : {NamedCase{{}, 328, "328"},
                               {{27}, 328, "256"},  // Alt-ARRIBA
                               {{27}, 8, "256"},    // Alt-RETROCESO through kbs
                               {{27, 27}, 328, "256"},
                               {{27, '['}, 328, "256 328"},
                               {{27, 'O'}, 13, "256 13"}}) {
        InputDecoder decoder;
        std::string text;
        // No timeout is fed between these characters and the named key, so the decoder is still
        // inside the sequence when the key arrives.
        for (int ch : c.before) {
            std::string part = describe(decode_character(decoder, static_cast<char32_t>(ch)));
            text += part.empty() ? "" : part + " ";
        }
        text += describe(decode_named_key(decoder, c.key));
        EXPECT_EQ(text, c.expected) << c.key;
        EXPECT_FALSE(decoder_in_sequence(decoder));
    }
}

// Only the state right after ESC reports that the delay has already been waited. From "[" on, the
// reader has to wait for more by itself, until the final byte closes the sequence.
TEST(KeySequenceParserTest, TheReaderKnowsWhenCursesAlreadyWaited) {
    InputDecoder decoder;
    EXPECT_FALSE(decoder_in_sequence(decoder));
    decode_character(decoder, 27);
    EXPECT_TRUE(decoder_in_sequence(decoder));
    EXPECT_TRUE(decoder_after_escape(decoder));
    decode_character(decoder, '[');
    EXPECT_TRUE(decoder_in_sequence(decoder));
    EXPECT_FALSE(decoder_after_escape(decoder));
    decode_character(decoder, '9');
    EXPECT_TRUE(decoder_in_sequence(decoder));
    EXPECT_EQ(describe(decode_character(decoder, '~')), "256");
    EXPECT_FALSE(decoder_in_sequence(decoder));
}

// "O" and "[" introduce a sequence only after an ESC. A character with a code page 850 place gives
// that byte, 164 for "ñ", while "€" has none and gives 256.
TEST(KeySequenceParserTest, PlainCharactersPassThrough) {
    check_all({
        {U"abc", "97 98 99"},
        {U"\r\n\x7f", "13 13 8"},
        {U"ñ€", "164 256"},
        {U"O[", "79 91"},
    });
}

}  // namespace
