// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_input.h"

#include <gtest/gtest.h>

// Tables pair an input text with the exact outcome expected of the input parsers: single integers
// first, then whole argument lists, then lines of standard input, and last the shortening of very
// long tokens. Messages are compared in full, so a change of wording in the parser has to be
// repeated here. The tests share no state, and a failed row prints its input or its expected
// message.
TEST(SolveInput, Integers) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
        const char* reason;
    };
    // The rows sit on both sides of the 32-bit limits: 2147483647 is accepted and 2147483648
    // refused. The thirty-digit number must also get the "no cabe" message, so overflow has to be
    // told apart from text that is no number.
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
        // The reason is compared only for a refused text; what a successful parse leaves in it is
        // not fixed by this test.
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
    // Two values are the minimum and seven the maximum, so the rows with one and eight lie just
    // outside; one also needs the singular "valor". The target counts as argument 1, which makes
    // "x" in the third place argument 3.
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
        // Validity follows from the row's message: an empty one means the entry must be valid.
        EXPECT_EQ(e.valid, *c.error == '\0') << c.error;
        EXPECT_EQ(e.error, c.error);
        if (e.valid) {
            EXPECT_EQ(e.problem.values, c.problem.values);
        }
    }
}

TEST(SolveInput, Lines) {
    // A skipped line returns no entry at all, which differs from an entry with an error.
    struct Case {
        const char* line;
        bool skipped;
        Problem problem;
        const char* error;
    };
    // A comma with blanks around it is one separator, not an empty value, and a trailing '\r'
    // counts as blank. A '#' opens a comment only as the first character that is not blank; in
    // "6#" it belongs to a bad token.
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
        // The line number passed in, 7, must come back in the message as "línea 7".
        std::optional<ProblemEntry> e = problem_from_line(c.line, 7);
        // A mismatch ends the test here, before an empty optional could be read below.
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

TEST(SolveInput, BadTokensAreQuotedShort) {
    const std::string forty(40, '7');
    std::string enye;  // forty characters of two bytes each
    // In UTF-8 this makes 80 bytes but 40 characters, so a limit counted in bytes would cut it
    // halfway.
    for (int k = 0; k < 40; ++k)
        enye += "ñ";
    struct Case {
        std::string text;
        std::string quoted;
    };
    // Exactly forty characters stay whole; the forty-first is replaced by "…", which comes on top
    // of the forty.
    const Case cases[] = {
        {"", "«»"},
        {forty, "«" + forty + "»"},
        {forty + "x", "«" + forty + "…»"},
        {enye, "«" + enye + "»"},
        {enye + "ñ", "«" + enye + "…»"},
        {std::string(10 * 1000 * 1000, 'x'), "«" + std::string(40, 'x') + "…»"},
    };
    for (const Case& c : cases) {
        // Only the first 50 bytes go into a failure message, as one row is ten million characters
        // long.
        EXPECT_EQ(quoted_token(c.text), c.quoted) << c.text.substr(0, 50);
    }

    std::string reason;
    EXPECT_FALSE(parse_int32(std::string(10 * 1000 * 1000, '9'), reason));
    EXPECT_EQ(reason,
              "«" + std::string(40, '9') + "…» no cabe en 32 bits (de -2147483648 a 2147483647)");
    // The long token is the seventh value, so the count is right and the token itself must be the
    // error reported.
    std::optional<ProblemEntry> line =
        problem_from_line("1 2 3 4 5 6 " + std::string(1000 * 1000, 'z'), 2);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->error, "línea 2: «" + std::string(40, 'z') + "…» no es un número entero");
}
