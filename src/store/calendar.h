// SPDX-License-Identifier: GPL-3.0-or-later
// Today's date as the header of a table records it, from the platform's
// calendar (so that tests set it through the headless driver).
#pragma once

int today_year();   // in full, for example 2024
int today_month();  // 1-12
int today_day();    // 1-31
