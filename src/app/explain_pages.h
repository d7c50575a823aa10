// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed texts of the explanation screen: lists of lines ended by a null
// pointer, an empty text standing for an empty line.
#pragma once

extern const char* const EXPLAIN_INTRO_LINES[];
extern const char* const PROBLEM_PAGE_LINES[];
extern const char* const PROGRAM_PAGE_LINES[];
extern const char* const AUTHORS_PAGE_LINES[];
extern const char* const CONTACT_PAGE_LINES[];
