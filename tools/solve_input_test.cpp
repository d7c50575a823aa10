#include "solve_input.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(SolveInput, Integers) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
        const char* reason;
    };
    const Case cases[] = {
        {"0", 0, ""},
        {"952", 952, ""},
        {"-5", -5, ""},
        {"+7", 7, ""},
        {"007", 7, ""},
        {"2147483647", 2147483647, ""},
        {"-2147483648", INT32_MIN, ""},
        {"2147483648", {}, "«2147483648» no cabe en 32 bits (de -2147483648 a 2147483647)"},
        {"-2147483649", {}, "«-2147483649» no cabe en 32 bits (de -2147483648 a 2147483647)"},
        {"123456789012345678901234567890",
         {},
         "«123456789012345678901234567890» no cabe en 32 bits (de -2147483648 a 2147483647)"},
        {"abc", {}, "«abc» no es un número entero"},
        {"", {}, "«» no es un número entero"},
        {"-", {}, "«-» no es un número entero"},
        {"--5", {}, "«--5» no es un número entero"},
        {"1.5", {}, "«1.5» no es un número entero"},
        {"12a", {}, "«12a» no es un número entero"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(parse_int32(c.text, reason), c.value) << c.text;
        if (!c.value) {
            EXPECT_EQ(reason, c.reason);
        }
    }
}

TEST(SolveInput, Arguments) {
    struct Case {
        std::vector<std::string_view> arguments;
        Problem problem;
        const char* error;
    };
    const Case cases[] = {
        {{"952", "25", "50", "75", "100", "3", "6"}, {{952, 25, 50, 75, 100, 3, 6}}, ""},
        // Missing numbers are 0, that is absent.
        {{"10", "7"}, {{10, 7, 0, 0, 0, 0, 0}}, ""},
        {{"-3", "-1", "2147483647"}, {{-3, -1, 2147483647, 0, 0, 0, 0}}, ""},
        {{"10"},
         {},
         "argumentos: hay 1 valor y se esperan de 2 a 7 (la meta y de uno a seis números)"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"},
         {},
         "argumentos: hay 8 valores y se esperan de 2 a 7 (la meta y de uno a seis números)"},
        {{"952", "25", "x"}, {}, "argumento 3: «x» no es un número entero"},
        {{"3000000000", "1"},
         {},
         "argumento 1: «3000000000» no cabe en 32 bits (de -2147483648 a 2147483647)"},
    };
    for (const Case& c : cases) {
        ProblemEntry e = problem_from_arguments(c.arguments);
        EXPECT_EQ(e.valid, *c.error == '\0') << c.error;
        EXPECT_EQ(e.error, c.error);
        if (e.valid) {
            EXPECT_EQ(e.problem.values, c.problem.values);
        }
    }
}

TEST(SolveInput, Lines) {
    struct Case {
        const char* line;
        bool skipped;
        Problem problem;
        const char* error;
    };
    const Case cases[] = {
        {"952 25 50 75 100 3 6", false, {{952, 25, 50, 75, 100, 3, 6}}, ""},
        {"952,25,50,75,100,3,6", false, {{952, 25, 50, 75, 100, 3, 6}}, ""},
        {"  952, 25,\t50 ,75 100,3,6\r", false, {{952, 25, 50, 75, 100, 3, 6}}, ""},
        {"335 -49 -27 38 43 -96 33", false, {{335, -49, -27, 38, 43, -96, 33}}, ""},
        {"", true, {}, ""},
        {"  \t\r", true, {}, ""},
        {"# target and numbers", true, {}, ""},
        {"   # indented comment", true, {}, ""},
        {"952 25 50 75 100 3",
         false,
         {},
         "línea 7: hay 6 valores y se esperan 7 (la meta y seis números)"},
        {"1 2 3 4 5 6 7 8",
         false,
         {},
         "línea 7: hay 8 valores y se esperan 7 (la meta y seis números)"},
        {"952 25 50 siete 100 3 6", false, {}, "línea 7: «siete» no es un número entero"},
        {"952 25 50 75 100 3 6#", false, {}, "línea 7: «6#» no es un número entero"},
    };
    for (const Case& c : cases) {
        std::optional<ProblemEntry> e = problem_from_line(c.line, 7);
        ASSERT_EQ(!e.has_value(), c.skipped) << c.line;
        if (!e)
            continue;
        EXPECT_EQ(e->error, c.error) << c.line;
        EXPECT_EQ(e->valid, *c.error == '\0') << c.line;
        if (e->valid) {
            EXPECT_EQ(e->problem.values, c.problem.values) << c.line;
        }
    }
}

TEST(SolveInput, StreamCountsEveryLine) {
    std::istringstream in("# header\n\n500 1 3 5 8 25 100\nbad\n101 100 1 1 1 1 1");
    std::vector<ProblemEntry> entries = problems_from_stream(in);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].valid);
    EXPECT_EQ(entries[0].problem.values[0], 500);
    EXPECT_FALSE(entries[1].valid);
    EXPECT_EQ(entries[1].error, "línea 4: hay 1 valor y se esperan 7 (la meta y seis números)");
    EXPECT_TRUE(entries[2].valid);
    EXPECT_EQ(entries[2].problem.values[0], 101);
}
