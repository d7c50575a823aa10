// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program compiled for the browser (web_page.cpp):
// what its address asks for, and what its buttons ask of the program.
#pragma once

#include <string>

// The fragment of the page's address, without its "#".
std::string page_address_fragment();
