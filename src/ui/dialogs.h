// SPDX-License-Identifier: GPL-3.0-or-later
// The message dialogs, all on the help lines (23 and 24): a yes/no
// question, a waiting message, an error that ESPACIO acknowledges, a notice
// that any key acknowledges, and a two-line key help. Texts are code page
// 850 and stay the caller's.
#pragma once

// True for ENTER, "s", "S" or a click on "ENTER, s: Sí."; false for ESC,
// "n", "N" or a click on "ESC, n: No". Other keys sound the error tone.
// Keys and clicks typed ahead of the question are dropped unread. The help
// lines are left black and empty.
bool ask_yes_no(const char* question);
// The message followed by "... " on line 23 and "Espera un momento, por
// favor." on line 24; returns at once and the texts stay.
void show_wait(const char* message);
// Light grey on red with the 100 Hz tone; waits for ESPACIO or a click on
// the help lines.
void show_error(const char* message);
// Whether a notice reads what was typed before it showed.
enum class TypeAhead : bool { Keep, Discard };
// Waits for any key or a click on the help lines. After long work, where
// keys were typed before the result could be seen, the caller drops them.
void show_notice(const char* message, TypeAhead type_ahead = TypeAhead::Keep);
// A notice at the end of a page of a screen opened from the menu bar: a
// click on one of the bar's items ends it too, asking for that item
// (menu.h), so that the screen under it ends as with ESC.
void show_page_notice(const char* message);
