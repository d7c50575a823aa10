// SPDX-License-Identifier: GPL-3.0-or-later
// The problem entry form: the seven fields of the problem display become
// spinners that the arrow keys move within the value rules of the kind,
// TAB and MAY-TAB move between them, ENTER accepts and ESC abandons. The
// form remembers the last problem accepted of each kind and opens on it.
// A digit starts a new value in the red field, more digits extend it up to
// the field's number of digits and RETROCESO takes the last one back; any
// other key, a click or the wheel ends the typing, and a value the field
// does not allow is refused with the error tone and the one before comes
// back. A click on a field's cell moves to that field; the wheel over a
// field moves there and steps it (beside the fields it steps the red one).
#pragma once

#include <cstdint>

#include "problem/problem.h"
#include "ui/keyboard.h"

// The kind of the form that is open; the stepping rules read it.
extern ProblemKind form_kind;
// The problems the next form of each kind opens with: the last accepted,
// at first 500 with 1, 3, 5, 8, 25, 100 and 50000 with 10, 30, 50, 70, 80,
// 100.
extern Problem remembered_normal;
extern Problem remembered_extended;
// Puts the three back to the values a run starts with.
void entry_form_start_values();

// TAB, MAY-TAB, ENTER, ESC, INICIO, FIN and the four arrows, ended by 0.
extern const KeyCode FORM_KEYS[];

// Lets the user edit a problem of the kind in the caller's record, which
// always holds what the screen shows. True after ENTER (the problem is
// remembered for the next form of the kind); false after ESC, when the
// record is of no use and the remembered problem stays as it was.
bool enter_problem(ProblemKind kind, Problem& problem);
// Edits one field (0 the target, 1-6 the numbers) until TAB, MAY-TAB,
// ENTER or ESC, which is then in last_key; returns the field's new value.
// The wheel steps the value as ARRIBA and ABAJO. Given clicked, a left
// click on the cell of another field also ends the edit, with that field
// in *clicked (else -1); other clicks are passed over silently. A click on
// the menu bar behind the form ends it as ESC (in last_key).
int32_t edit_field(int field, int32_t value, int* clicked = nullptr);

// The stepping rules of form_kind. A step that would pass a limit stops at
// it; a normal number moves through NORMAL_NUMBERS one place (small) or two
// (fast).
int32_t step_up(int32_t value, int field, bool fast);
int32_t step_down(int32_t value, int field, bool fast);
int32_t field_minimum(int field);
int32_t field_maximum(int field);
