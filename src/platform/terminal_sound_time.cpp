// SPDX-License-Identifier: GPL-3.0-or-later
// Tones, clocks and the calendar of the real machine.
#include <curses.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "platform/driver.h"
#include "platform/terminal_session.h"
#include "platform/tone_gate.h"
#include "system/clock_ticks.h"

namespace {

// The PC timer's input clock; the console's tone ioctl takes its divisor.
constexpr long TIMER_HZ = 1'193'180;

ToneGate tones;

int64_t ticks_of(const timespec& t) {
    return (static_cast<int64_t>(t.tv_sec) * TICKS_IN_TEN_SECONDS +
            static_cast<int64_t>(t.tv_nsec) * TICKS_IN_TEN_SECONDS / 1'000'000'000) /
           10;
}

}  // namespace

// The tone starts and the call returns: keys are read while it sounds, and
// one asked for meanwhile is dropped (tone_gate.h). The console's speaker
// stops by itself (KDMKTONE carries the length); elsewhere the bell rings
// once.
void driver_tone(int frequency, int milliseconds) {
    TerminalSession& session = terminal_session();
    if (!session.active || !tone_gate_admit(tones, terminal_now_ms(), milliseconds))
        return;
    driver_present();
    if (session.speaker && frequency > 0) {
        const unsigned long period =
            static_cast<unsigned long>(TIMER_HZ / std::clamp(frequency, 19, 32767));
        const unsigned long length =
            static_cast<unsigned long>(std::clamp(milliseconds, 0, 0xFFFF));
        ioctl(STDIN_FILENO, KDMKTONE, (length << 16) | period);
    } else {
        beep();
    }
}

uint32_t driver_clock_ticks() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    timespec since_midnight{
        static_cast<time_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec), now.tv_nsec};
    return static_cast<uint32_t>(ticks_of(since_midnight));
}

int64_t driver_monotonic_ticks() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ticks_of(now);
}

int64_t driver_monotonic_ms() {
    return terminal_now_ms();
}

int64_t driver_unplayable_ms() {
    return terminal_stopped_ms() + terminal_unfit_ms();
}

CalendarDate driver_today() {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
