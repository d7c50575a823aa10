// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen_test_support.h"
#include "text/cp850.h"

namespace {

using Keyboard = ScreenTest;

const KeyCode SPACE_ONLY[] = {KEY_SPACE, 0};
const KeyCode ARROWS[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, 0};

const RecordedTone ERROR_TONE{50, 100};

}  // namespace

TEST_F(Keyboard, ReadKeyGivesCharactersAndExtendedCodes) {
    const unsigned char enye = static_cast<unsigned char>("ñ"_cp[0]);
    struct Case {
        std::vector<int> chars;  // as the driver delivers them
        KeyCode expected;
    };
    const Case cases[] = {
        {{0, 59}, 315},  // F1
        {{0, 45}, 301},  // Alt-X
        {{0, 15}, KEY_SHIFT_TAB},
        {{0, 83}, KEY_DEL},
        {{3}, 3},  // Ctrl-C is not special
        {{enye}, 164},
        {{13}, KEY_ENTER},
        {{255}, 255},
    };
    for (const Case& c : cases) {
        for (int ch : c.chars)
            headless_push_text(std::string(1, static_cast<char>(ch)));
        EXPECT_EQ(read_key(), c.expected);
        EXPECT_EQ(last_key, c.expected);
        EXPECT_EQ(headless_chars_left(), 0u);
    }
}

TEST_F(Keyboard, LastKeyIsZeroBeforeTheFirstRead) {
    EXPECT_EQ(last_key, 0);
}

TEST_F(Keyboard, KeyInList) {
    EXPECT_EQ(key_in_list(KEY_LEFT, ARROWS), KEY_LEFT);
    EXPECT_EQ(key_in_list(KEY_DOWN, ARROWS), KEY_DOWN);
    EXPECT_EQ(key_in_list(KEY_HOME, ARROWS), 0);
    EXPECT_EQ(key_in_list(0, ARROWS), 0);
    EXPECT_EQ(key_in_list(KEY_UP - 256, ARROWS), 0);  // the scan code alone is another key
    const KeyCode empty[] = {0};
    EXPECT_EQ(key_in_list('a', empty), 0);
}

TEST_F(Keyboard, WaitKeyFromRefusesOtherKeysWithTheErrorTone) {
    sound_enabled = 1;
    headless_push_keys({KEY_ENTER, 'a', KEY_SPACE, 'z'});
    EXPECT_EQ(wait_key_from(SPACE_ONLY), KEY_SPACE);
    EXPECT_EQ(last_key, KEY_SPACE);
    EXPECT_EQ(headless_tones(), (std::vector<RecordedTone>{ERROR_TONE, ERROR_TONE}));
    EXPECT_EQ(headless_chars_left(), 1u);  // the key after it stays
}

TEST_F(Keyboard, WaitKeyFromIsSilentWithSoundOff) {
    headless_push_keys({KEY_F1, KEY_RIGHT});
    EXPECT_EQ(wait_key_from(ARROWS), KEY_RIGHT);
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(Keyboard, PollKeyFrom) {
    sound_enabled = 1;
    EXPECT_EQ(poll_key_from(ARROWS), 0);  // nothing waiting: reads nothing
    EXPECT_EQ(last_key, 0);
    EXPECT_TRUE(headless_tones().empty());

    headless_push_keys({KEY_F5, KEY_UP});
    EXPECT_EQ(poll_key_from(ARROWS), 0);  // a refused key is consumed
    EXPECT_EQ(last_key, KEY_F5);
    EXPECT_EQ(headless_tones(), std::vector<RecordedTone>{ERROR_TONE});
    EXPECT_EQ(poll_key_from(ARROWS), KEY_UP);
    EXPECT_EQ(last_key, KEY_UP);
    EXPECT_EQ(headless_tones().size(), 1u);
}

TEST_F(Keyboard, WaitForKeyAndCapsLock) {
    EXPECT_FALSE(caps_lock_on());
    headless_set_caps_lock(true);
    EXPECT_TRUE(caps_lock_on());
    headless_push_key('x');
    EXPECT_TRUE(wait_for_key(50));
    EXPECT_EQ(headless_chars_left(), 1u);  // waiting reads nothing
}

TEST_F(Keyboard, ToneDurationsGoThroughSinglePrecisionAndAreCut) {
    sound_enabled = 1;
    struct Case {
        int frequency;
        double seconds;
        int milliseconds;
    };
    const Case cases[] = {
        {50, 0.1, 100},   {100, 1.0, 1000}, {880, 0.1, 100},
        {440, 0.0015, 1}, {440, 0.0009, 0}, {440, 0.0999, 99},
    };
    for (const Case& c : cases) {
        headless_clear_tones();
        EXPECT_EQ(tone(c.frequency, c.seconds), 1);
        EXPECT_EQ(headless_tones(), (std::vector<RecordedTone>{{c.frequency, c.milliseconds}}))
            << c.seconds << " s";
    }
}

// A paste of refused keys: every key is read at once, one tone sounds,
// and a tone asked for while it sounds is dropped, so the burst costs the
// one tone's 0.1 s however long it is, not 0.1 s a key.
TEST_F(Keyboard, ABurstOfRefusedKeysSoundsOnceAndWaitsForNoTone) {
    sound_enabled = 1;
    headless_advance_clock_ms(5000);
    for (int i = 0; i < 200; ++i)
        headless_push_key('x');
    headless_push_key(KEY_SPACE);
    EXPECT_EQ(wait_key_from(SPACE_ONLY), KEY_SPACE);
    EXPECT_EQ(headless_tones().size(), 200u);  // each refusal asks for its tone
    EXPECT_EQ(headless_sounded_tones(), (std::vector<SoundedTone>{{ERROR_TONE, 5000}}));
    EXPECT_EQ(headless_clock_ms(), 5000);  // no key waited for a tone

    // Held at a limit, a key repeating every 33 ms: a tone sounds whenever
    // the last one has ended, never later than the key that asked.
    headless_clear_tones();
    for (int repeat = 1; repeat <= 18; ++repeat) {  // 5033 to 5594
        headless_advance_clock_ms(33);
        headless_push_key(KEY_F1);
        EXPECT_EQ(poll_key_from(SPACE_ONLY), 0);
        EXPECT_EQ(headless_chars_left(), 0u);
    }
    std::vector<int64_t> sounded;
    for (const SoundedTone& t : headless_sounded_tones())
        sounded.push_back(t.at_ms);
    EXPECT_EQ(sounded, (std::vector<int64_t>{5132, 5264, 5396, 5528}));
    EXPECT_EQ(headless_tones().size(), 18u);
}

TEST_F(Keyboard, SilentTonesAreNotSounded) {
    EXPECT_EQ(tone(880, 0.1), 0);
    error_tone();
    EXPECT_TRUE(headless_tones().empty());
    sound_enabled = 1;
    error_tone();
    EXPECT_EQ(headless_tones(), std::vector<RecordedTone>{ERROR_TONE});
}

TEST_F(Keyboard, KeyReadersPassOverTheMouseWithoutATone) {
    sound_enabled = 1;
    headless_push_click(10, 5);
    headless_push_wheel(true, 10, 5);
    headless_push_key(KEY_F4);
    EXPECT_EQ(read_key(), KEY_F4);
    headless_push_click(10, 5);
    headless_push_key(KEY_SPACE);
    EXPECT_EQ(wait_key_from(SPACE_ONLY), KEY_SPACE);
    // A poll that finds only mouse events finds nothing, and drops them.
    headless_push_wheel(false, 1, 1);
    EXPECT_EQ(poll_key_from(SPACE_ONLY), 0);
    EXPECT_EQ(headless_chars_left(), 0u);
    EXPECT_TRUE(headless_tones().empty());
    EXPECT_EQ(last_key, KEY_SPACE);
}

TEST_F(Keyboard, WheelIsAnArrowWhereTheListHoldsIt) {
    sound_enabled = 1;
    const KeyCode up_only[] = {KEY_UP, KEY_ENTER, 0};
    headless_push_wheel(true, 40, 12);
    EXPECT_EQ(wait_key_or_wheel(ARROWS), KEY_UP);
    headless_push_wheel(false, 0, 0);  // outside the screen still steps
    EXPECT_EQ(wait_key_or_wheel(ARROWS), KEY_DOWN);
    // Down is not in the list: the step is passed over, without a tone.
    headless_push_wheel(false, 40, 12);
    headless_push_click(40, 12);
    headless_push_key(KEY_ENTER);
    EXPECT_EQ(wait_key_or_wheel(up_only), KEY_ENTER);
    EXPECT_TRUE(headless_tones().empty());
    // The wheel is no key read: last_key keeps the last key.
    headless_push_wheel(true, 40, 12);
    EXPECT_EQ(wait_key_or_wheel(up_only), KEY_UP);
    EXPECT_EQ(last_key, KEY_ENTER);
}

TEST_F(Keyboard, LeftPressesComeWithTheirPlace) {
    sound_enabled = 1;
    struct Ignored {
        MouseAction action;
        int button;
    };
    for (Ignored e : {Ignored{MouseAction::Release, MOUSE_LEFT},
                      {MouseAction::Press, MOUSE_RIGHT},
                      {MouseAction::Press, MOUSE_MIDDLE},
                      {MouseAction::Drag, MOUSE_LEFT},
                      {MouseAction::Other, MOUSE_NO_BUTTON}})
        headless_push_mouse(MouseEvent{e.action, e.button, 3, 4});
    headless_push_key('x');  // refused with the tone
    headless_push_click(7, 9);
    KeyOrClick in = wait_key_or_click(SPACE_ONLY);
    EXPECT_EQ(in.key, 0);
    EXPECT_EQ(in.mouse.column, 7);
    EXPECT_EQ(in.mouse.line, 9);
    EXPECT_EQ(headless_tones(), std::vector<RecordedTone>{ERROR_TONE});
    // The release of that click is passed over too.
    headless_push_key(KEY_SPACE);
    in = wait_key_or_click(SPACE_ONLY);
    EXPECT_EQ(in.key, KEY_SPACE);
    EXPECT_EQ(headless_chars_left(), 0u);
}

TEST_F(Keyboard, EachKeyKnowsTheLastPressOfItselfAndOfAnyKey) {
    // Ticks of 1/18.2 s: 182 ticks are 10000 ms.
    struct Press {
        uint32_t ticks;
        KeyCode key;
        int64_t same_before;  // -1: none
        int64_t any_before;
    };
    const Press presses[] = {
        {182, KEY_BACKSPACE, -1, -1},       {364, 'a', -1, 10000},
        {364, KEY_BACKSPACE, 10000, 20000}, {546, KEY_F1, -1, 20000},
        {728, KEY_BACKSPACE, 20000, 30000},
    };
    keyboard_start_values();
    for (const Press& p : presses) {
        headless_set_clock_ticks(p.ticks);
        headless_push_key(p.key);
        ASSERT_EQ(read_key(), p.key);
        const KeyTimes t = last_key_times();
        EXPECT_EQ(t.at_ms, p.ticks * 10000 / 182) << p.key;
        if (p.same_before < 0)
            EXPECT_GT(t.at_ms - t.same_key_before_ms, int64_t{1} << 60) << p.key;
        else
            EXPECT_EQ(t.same_key_before_ms, p.same_before) << p.key;
        if (p.any_before < 0)
            EXPECT_GT(t.at_ms - t.any_key_before_ms, int64_t{1} << 60) << p.key;
        else
            EXPECT_EQ(t.any_key_before_ms, p.any_before) << p.key;
    }
    keyboard_start_values();
    EXPECT_LT(last_key_times().at_ms, 0) << "a run starts with no press";
}
