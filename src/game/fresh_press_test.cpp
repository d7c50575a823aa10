// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/fresh_press.h"

#include <gtest/gtest.h>

TEST(FreshPress, OnlyLongAfterTheSameKeyAndAnyKey) {
    struct Case {
        int64_t after_same;
        int64_t after_any;
        bool fresh;
    };
    const Case cases[] = {
        {100000, 100000, true},  // the first press of a round
        {700, 700, true},       {700, 300, true},   {699, 699, false},  // a held key's repeat
        {40, 40, false},        {1000, 299, false},                     // straight after typing
        {250, 250, false},      {660, 660, false},                      // a first repeat
        {5000, 0, false},                                               // a paste
    };
    for (const Case& c : cases)
        EXPECT_EQ(press_is_fresh(c.after_same, c.after_any), c.fresh)
            << c.after_same << " " << c.after_any;
}
