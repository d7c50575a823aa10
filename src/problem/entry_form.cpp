/*
 * Works out the limits of each form field and the value one key step away. The answers depend on
 * the global form_kind, so it must be set before any of these functions is called. Numbers of a
 * normal problem move by place through NORMAL_NUMBERS; targets and extended numbers move by
 * addition. Both ways stop at the ends instead of wrapping.
 */
#include "problem/entry_form.h"

#include <algorithm>

ProblemKind form_kind = PROBLEM_NORMAL;
Problem remembered_normal{{500, 1, 3, 5, 8, 25, 100}};
Problem remembered_extended{{50000, 10, 30, 50, 70, 80, 100}};

const KeyCode FORM_KEYS[] = {KEY_TAB, KEY_SHIFT_TAB, KEY_ENTER, KEY_ESC,   KEY_HOME, KEY_END,
                             KEY_UP,  KEY_DOWN,      KEY_LEFT,  KEY_RIGHT, 0};

namespace {

bool is_target(int field) {
    return field == PROBLEM_TARGET;
}

bool steps_through_list(int field) {
    return !is_target(field) && form_kind == PROBLEM_NORMAL;
}

int32_t step_size(int field, bool fast) {
    if (!fast)
        return 1;
    return is_target(field) && form_kind == PROBLEM_EXTENDED ? 100 : 10;
}

int places(bool fast) {
    return fast ? 2 : 1;
}

// Index in NORMAL_NUMBERS from which a move up or down starts. A value of
// the list starts at its own place; any other (which the form never holds)
// starts between its neighbours, so the first move reaches one of them.
int place_below_or_at(int32_t value) {
    // For 30, upper_bound finds 50 at index 11, so the result is 10 (25) and one step up gives 50.
    auto it = std::upper_bound(NORMAL_NUMBERS.begin(), NORMAL_NUMBERS.end(), value);
    return std::max(0, static_cast<int>(it - NORMAL_NUMBERS.begin()) - 1);
}

int place_above_or_at(int32_t value) {
    // For 30 this gives index 11 (50), so one step down gives 25. A value above the list is held
    // at the last index.
    auto it = std::lower_bound(NORMAL_NUMBERS.begin(), NORMAL_NUMBERS.end(), value);
    return std::min(static_cast<int>(NORMAL_NUMBERS.size()) - 1,
                    static_cast<int>(it - NORMAL_NUMBERS.begin()));
}

}  // namespace

int32_t field_minimum(int field) {
    if (!is_target(field))
        return NUMBER_MIN;
    return form_kind == PROBLEM_NORMAL ? NORMAL_TARGET_MIN : EXTENDED_TARGET_MIN;
}

int32_t field_maximum(int field) {
    if (!is_target(field))
        return NUMBER_MAX;
    return form_kind == PROBLEM_NORMAL ? NORMAL_TARGET_MAX : EXTENDED_TARGET_MAX;
}

int32_t step_up(int32_t value, int field, bool fast) {
    if (steps_through_list(field)) {
        const int last = static_cast<int>(NORMAL_NUMBERS.size()) - 1;
        // A fast step from 75 would pass index 13, so it is cut to 100.
        return NORMAL_NUMBERS[std::min(last, place_below_or_at(value) + places(fast))];
    }
    return std::min(field_maximum(field), value + step_size(field, fast));
}

int32_t step_down(int32_t value, int field, bool fast) {
    if (steps_through_list(field)) {
        return NORMAL_NUMBERS[std::max(0, place_above_or_at(value) - places(fast))];
    }
    return std::max(field_minimum(field), value - step_size(field, fast));
}
