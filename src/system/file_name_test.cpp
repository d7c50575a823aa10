// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "scoped_locale.h"

TEST(FileName, CodePage850NamesInTheLocaleEncoding) {
    struct Case {
        const char* locale;
        std::string name;  // code page 850
        bool converts;
        std::string system_name;
    };
    const Case cases[] = {
        {"C.UTF-8", "año.dbf"_cp, true, "a\xC3\xB1o.dbf"},
        {"C.UTF-8", "ÑANDÚ/Él.dbf"_cp, true,
         "\xC3\x91"
         "AND\xC3\x9A/\xC3\x89l.dbf"},
        {"C.UTF-8", "Numera.dbf", true, "Numera.dbf"},
        // Plain ASCII has no place for an eñe.
        {"C", "año.dbf"_cp, false, ""},
        {"C", "Numera.dbf", true, "Numera.dbf"},
        // A NUL would cut the name short on its way to the system.
        {"C.UTF-8", std::string("a\0b.dbf", 7), false, ""},
    };
    for (const Case& c : cases) {
        ScopedCtype locale(c.locale);
        ASSERT_TRUE(locale.set) << c.locale;
        std::string out = "untouched";
        EXPECT_EQ(file_system_name(c.name, out), c.converts) << c.locale << " " << c.system_name;
        if (c.converts) {
            EXPECT_EQ(out, c.system_name);
        } else {
            EXPECT_EQ(errno, EILSEQ);
        }
    }
}
