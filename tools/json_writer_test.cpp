// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_writer.h"

#include <gtest/gtest.h>

TEST(JsonWriter, StringsEscapeQuotesBackslashesAndControls) {
    struct Case {
        std::string_view text;
        const char* json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"a\"b", R"("a\"b")"},
        {"C:\\x", R"("C:\\x")"},
        {"línea\n\ttab\x01\x1f", R"("línea\u000a\u0009tab\u0001\u001f")"},
        {"«paso 2»: ÷ \x7f", "\"«paso 2»: ÷ \x7f\""},
        {std::string_view("a\0b", 3), R"("a\u0000b")"},
    };
    for (const Case& c : cases) {
        std::string out;
        append_json_string(out, c.text);
        EXPECT_EQ(out, c.json);
    }
}

TEST(JsonWriter, CommasOnlyBetweenMembersAndValues) {
    std::string out = "x";
    JsonWriter json(out);
    json_begin_object(json);
    json_key(json, "empty");
    json_begin_array(json);
    json_end_array(json);
    json_key(json, "nested");
    json_begin_array(json);
    json_begin_array(json);
    json_number(json, -9223372036854775807 - 1);
    json_number(json, 0);
    json_end_array(json);
    json_begin_array(json);
    json_end_array(json);
    json_begin_array(json);
    json_string(json, "q\"");
    json_end_array(json);
    json_end_array(json);
    json_key(json, "flags");
    json_begin_array(json);
    json_bool(json, true);
    json_bool(json, false);
    json_null(json);
    json_end_array(json);
    json_key(json, "t");
    json_fixed(json, 12.25);
    json_key(json, "k\"");
    json_null(json);
    json_end_object(json);
    EXPECT_EQ(out,
              "x{\"empty\":[],\"nested\":[[-9223372036854775808,0],[],[\"q\\\"\"]],"
              "\"flags\":[true,false,null],\"t\":12.250000,\"k\\\"\":null}");
}
