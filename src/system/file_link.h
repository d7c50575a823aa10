// SPDX-License-Identifier: GPL-3.0-or-later
// Giving a new file its name, never replacing what is there and never
// linking a name that someone could swap meanwhile: the file that gets the
// name is the open descriptor's own. A table is made in a temporary file,
// written and synced, and only then named this way, so that its name never
// leads to a file in part.
//
// Two forms, one seam. Where the file system has hard links, the name is a
// link to the descriptor's file, made through /proc/self/fd; the temporary
// keeps its name, which the caller removes. Where it has none (some file
// systems refuse links, and the browser build has neither links nor
// renameat2), the temporary is renamed to the name, with RENAME_NOREPLACE
// where there is one, and otherwise after looking that nothing is there,
// which is safe where one program alone uses the folder (the browser's).
// Either way the result is checked: the name must lead to the descriptor's
// file.
#pragma once

#include <string>

// A new file without any name in the folder, open for reading and writing,
// for file_link_new to name (temporary then empty): its descriptor, or -1
// where the file system makes no such files (O_TMPFILE) or none can be
// named afterwards. No swapped name can then ever be linked.
int file_make_unnamed(const std::string& folder);

// Names the file open as descriptor, made as temporary in the same folder
// as name (or without a name, by file_make_unnamed): 0 once name leads to that very file; otherwise
// the errno, EEXIST when something had the name or took it at once (open that instead).
int file_link_new(int descriptor, const std::string& temporary, const std::string& name);

// True when name, looked at without following a symbolic link (follow
// false) or through one (follow true), is the file open as descriptor.
bool file_name_leads_to(const std::string& name, int descriptor, bool follow);

// Set to take the form without hard links wherever this runs, for tests;
// the browser build has no other.
inline bool file_link_without_hard_links = false;
