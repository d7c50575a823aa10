// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/calendar.h"

#include "platform/driver.h"

// Each function asks the platform driver for the date anew, keeping none.
int today_year() {
    return driver_today().year;
}
int today_month() {
    return driver_today().month;
}
int today_day() {
    return driver_today().day;
}
