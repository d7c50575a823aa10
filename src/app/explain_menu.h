// SPDX-License-Identifier: GPL-3.0-or-later
// The explanation screen behind ">Explica": an introduction and a menu of
// four pages (the problem, the program, the credits, the contact details).
#pragma once

// Runs until the user leaves the menu with ESC; the work area is left clear.
void explain_menu();
// Writes one page (a list of lines ended by a null pointer) from line 6 at
// column 11 and waits for any key.
void show_explanation_page(const char* const* lines);
