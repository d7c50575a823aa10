#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    // Numbers must come out with a full stop whatever the user's locale.
    std::setlocale(LC_CTYPE, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
