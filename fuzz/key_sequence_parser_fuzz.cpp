// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the sequence decoder: any bytes, read as typed
// characters, with 0xFF standing for the escape delay passing and 0xFE for a
// key curses decoded whole. Whatever comes, every key is one the keyboard
// can hand out, a mouse event lies in the window, at most two inputs come
// of one step, and the delay always ends what was begun.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/key_sequence_parser.h"

namespace {

void check(const DecodedInputs& inputs) {
    if (inputs.count < 0 || inputs.count > 2)
        std::abort();
    for (int i = 0; i < inputs.count; ++i) {
        const DecodedInput& in = inputs.items[i];
        if (in.key == 0 && (in.mouse.column < 1 || in.mouse.line < 1))
            std::abort();
        if (in.key < 0 || in.key > 511)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputDecoder decoder;
    // The first byte, when odd, gives the decoder the linux entry's MAY-TAB
    // sequences (ESC TAB, ESC [ Z), so that path is fuzzed too.
    if (size > 0 && (data[0] & 1) != 0)
        decoder_set_back_tabs(decoder, "\x1b\t", "\x1b[Z");
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            check(decode_timeout(decoder));
        } else if (data[i] == 0xFE) {
            check(decode_named_key(decoder, 256 + 72));
        } else {
            check(decode_character(decoder, data[i]));
        }
    }
    check(decode_timeout(decoder));
    if (decoder_in_sequence(decoder))
        std::abort();
    return 0;
}
