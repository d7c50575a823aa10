// SPDX-License-Identifier: GPL-3.0-or-later
// The step checker on arbitrary text: the first 28 bytes, when there are
// that many, make a problem (so that zeros, negatives and 32-bit extremes
// come up), the rest are the steps. Whatever the text, the check ends with
// a verdict and never a crash; six numbers allow at most five steps, and
// the player's number is one of theirs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "solver/step_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Problem problem{{952, 25, 50, 75, 100, 3, 6}};
    constexpr size_t PROBLEM_BYTES = sizeof(int32_t) * PROBLEM_VALUE_COUNT;
    if (size >= PROBLEM_BYTES && data[0] == '#') {
        std::memcpy(problem.values.data(), data, PROBLEM_BYTES);
        data += PROBLEM_BYTES;
        size -= PROBLEM_BYTES;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StepsCheck check = check_steps(problem, text);
    if (check.practice.steps.size() > 5)
        std::abort();
    if (check.valid) {
        bool theirs = false;
        for (int k = 1; k < PROBLEM_VALUE_COUNT; ++k)
            theirs = theirs || problem.values[k] == check.number.value;
        for (const PracticeStep& s : check.practice.steps)
            theirs = theirs || s.operation.result == check.number.value;
        if (!theirs)
            std::abort();
    } else if (check.reason.empty()) {
        std::abort();
    }
    return 0;
}
