// SPDX-License-Identifier: GPL-3.0-or-later
#include "problem_ui/entry_form.h"

#include <algorithm>
#include <string>

#include "problem_ui/display.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/text.h"

namespace {
constexpr Problem START_NORMAL{{500, 1, 3, 5, 8, 25, 100}};
constexpr Problem START_EXTENDED{{50000, 10, 30, 50, 70, 80, 100}};
}  // namespace

ProblemKind form_kind = PROBLEM_NORMAL;
Problem remembered_normal = START_NORMAL;
Problem remembered_extended = START_EXTENDED;

void entry_form_start_values() {
    form_kind = PROBLEM_NORMAL;
    remembered_normal = START_NORMAL;
    remembered_extended = START_EXTENDED;
}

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
    auto it = std::upper_bound(NORMAL_NUMBERS.begin(), NORMAL_NUMBERS.end(), value);
    return std::max(0, static_cast<int>(it - NORMAL_NUMBERS.begin()) - 1);
}

int place_above_or_at(int32_t value) {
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

namespace {

// What the form reads: its keys, the digits and RETROCESO.
const KeyCode FORM_INPUT_KEYS[] = {
    KEY_TAB,  KEY_SHIFT_TAB, KEY_ENTER,     KEY_ESC, KEY_HOME, KEY_END, KEY_UP, KEY_DOWN,
    KEY_LEFT, KEY_RIGHT,     KEY_BACKSPACE, '0',     '1',      '2',     '3',    '4',
    '5',      '6',           '7',           '8',     '9',      0};

// How a field's edit ended besides its key: the field clicked, or the
// field the wheel turned over with its step, which that field takes first.
struct FieldExit {
    int clicked = -1;
    KeyCode step = 0;
};

// A value being typed in the red field.
struct Typing {
    bool active = false;
    int digits = 0;
    int32_t before = 0;
};

int field_digits(int field) {
    int digits = 1;
    for (int32_t maximum = field_maximum(field); maximum >= 10; maximum /= 10)
        ++digits;
    return digits;
}

bool field_allows(int field, int32_t value) {
    if (steps_through_list(field))
        return is_normal_number(value);
    return value >= field_minimum(field) && value <= field_maximum(field);
}

// Whether some value the field allows begins with the digits typed so far
// (`typed`, `digits` of them), within the field's digits.
bool may_begin_a_value(int field, int32_t typed, int digits) {
    int64_t low = typed;
    int64_t width = 1;
    for (int more = digits; more <= field_digits(field); ++more) {
        const int64_t high = low + width - 1;
        if (steps_through_list(field)) {
            for (int32_t v : NORMAL_NUMBERS) {
                if (v >= low && v <= high)
                    return true;
            }
        } else if (high >= field_minimum(field) && low <= field_maximum(field)) {
            return true;
        }
        low *= 10;
        width *= 10;
    }
    return false;
}

// Ends the typing, if any: a value the field allows is kept; any other is
// refused with the error tone and the value before the typing comes back.
// False on a refusal.
bool finish_typing(Typing& typing, int field, int32_t& value) {
    if (!typing.active)
        return true;
    typing.active = false;
    if (field_allows(field, value))
        return true;
    error_tone();
    value = typing.before;
    return false;
}

// A digit or RETROCESO while the field is edited.
void type_key(Typing& typing, int field, int32_t& value, KeyCode key) {
    if (key == KEY_BACKSPACE) {
        if (!typing.active) {
            error_tone();
        } else if (typing.digits == 1) {
            // Nothing typed is left: the value before the typing.
            typing.active = false;
            value = typing.before;
        } else {
            --typing.digits;
            value /= 10;
        }
        return;
    }
    // A digit after which no value of the field can follow is refused at
    // once, so the field never shows a value it cannot take.
    const int digit = key - '0';
    if (!typing.active) {
        if (!may_begin_a_value(field, digit, 1)) {
            error_tone();
            return;
        }
        typing = Typing{true, 1, value};
        value = digit;
    } else if (typing.digits < field_digits(field) &&
               may_begin_a_value(field, value * 10 + digit, typing.digits + 1)) {
        ++typing.digits;
        value = value * 10 + digit;
    } else {
        error_tone();
    }
}

// The value after a key that moves it, or the error tone when it would not
// change.
int32_t step_key(int field, int32_t value, KeyCode key) {
    int32_t candidate = value;
    switch (key) {
        case KEY_HOME:
            candidate = field_minimum(field);
            break;
        case KEY_END:
            candidate = field_maximum(field);
            break;
        case KEY_UP:
            candidate = step_up(value, field, false);
            break;
        case KEY_RIGHT:
            candidate = step_up(value, field, true);
            break;
        case KEY_DOWN:
            candidate = step_down(value, field, false);
            break;
        case KEY_LEFT:
            candidate = step_down(value, field, true);
            break;
        default:
            break;
    }
    if (candidate == value)
        error_tone();
    return candidate;
}

int32_t edit_one_field(int field, int32_t value, KeyCode first_step, FieldExit* exit) {
    Typing typing;
    KeyCode step = first_step;
    for (;;) {
        if (step != 0) {
            value = step_key(field, value, step);
            step = 0;
        }
        show_field(field, value, COLOUR_RED);
        const KeyOrClick in = wait_key_or_leave(FORM_INPUT_KEYS);
        const KeyCode key = in.key;
        const bool wheel = key != 0 && (in.mouse.action == MouseAction::WheelUp ||
                                        in.mouse.action == MouseAction::WheelDown);
        if (key == 0 || wheel) {
            const int target = field_at(in.mouse.column, in.mouse.line);
            const bool elsewhere = exit != nullptr && target >= 0 && target != field;
            if (key == 0 && !elsewhere) {
                // A click ends the typing, on this field or beside the fields.
                finish_typing(typing, field, value);
                continue;
            }
            if (!finish_typing(typing, field, value))
                continue;
            if (!elsewhere) {
                step = key;  // the wheel over this field or beside them steps this one
                continue;
            }
            exit->clicked = target;
            exit->step = key;
            break;
        }
        if (key == KEY_ESC) {
            if (typing.active)
                value = typing.before;
            break;
        }
        if (key == KEY_BACKSPACE || (key >= '0' && key <= '9')) {
            type_key(typing, field, value, key);
            continue;
        }
        // Any other key ends the typing; after a refusal it does nothing else.
        if (!finish_typing(typing, field, value))
            continue;
        if (key == KEY_TAB || key == KEY_SHIFT_TAB || key == KEY_ENTER)
            break;
        step = key;
    }
    show_field(field, value, COLOUR_BLACK);
    return value;
}

}  // namespace

int32_t edit_field(int field, int32_t value, int* clicked) {
    FieldExit exit;
    value = edit_one_field(field, value, 0, clicked != nullptr ? &exit : nullptr);
    if (clicked != nullptr)
        *clicked = exit.clicked;
    return value;
}

bool enter_problem(ProblemKind kind, Problem& problem) {
    const std::string first_help = text_join({"ARRIBA: aumenta. ABAJO: disminuye. "_cp,
                                              "DERECHA, IZQUIERDA: rápido. ENTER: analiza."_cp});
    const std::string second_help = text_join(
        {"INICIO: mínimo. FIN: máximo. TAB: siguiente. "_cp, "MAY-TAB: anterior. ESC: anula."_cp});
    form_kind = kind;
    Problem& remembered = kind == PROBLEM_EXTENDED ? remembered_extended : remembered_normal;
    problem = remembered;
    show_problem(problem);
    show_help(first_help.c_str(), second_help.c_str());

    // The form opens on the first number; the target comes after the sixth.
    int field = 1;
    KeyCode step = 0;
    for (;;) {
        FieldExit exit;
        problem.values[field] = edit_one_field(field, problem.values[field], step, &exit);
        step = exit.step;
        if (exit.clicked >= 0) {
            field = exit.clicked;
            continue;
        }
        if (last_key == KEY_ENTER)
            break;
        if (last_key == KEY_ESC)
            return false;
        if (last_key == KEY_TAB) {
            field = field == PROBLEM_VALUE_COUNT - 1 ? PROBLEM_TARGET : field + 1;
        } else {
            field = field == PROBLEM_TARGET ? PROBLEM_VALUE_COUNT - 1 : field - 1;
        }
    }
    remembered = problem;
    return true;
}
