// Tones, clocks and the calendar of the real machine.
#include <curses.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/driver.h"
#include "platform/terminal_session.h"

namespace {

// The PC timer's input clock; the console's tone ioctl takes its divisor.
constexpr long TIMER_HZ = 1'193'180;

// Sleeps the whole time even when signals (a resize) cut into it.
void sleep_ms(int milliseconds) {
    if (milliseconds <= 0)
        return;
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1'000'000;
    if (until.tv_nsec >= 1'000'000'000) {
        until.tv_sec += 1;
        until.tv_nsec -= 1'000'000'000;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

int64_t ticks_of(const timespec& t) {
    // 18.2 ticks a second, in integers: 182 tenths of a tick a second.
    return (static_cast<int64_t>(t.tv_sec) * 182 +
            static_cast<int64_t>(t.tv_nsec) * 182 / 1'000'000'000) /
           10;
}

}  // namespace

// Nothing is read meanwhile, so keys typed during the tone wait in the
// terminal until the program asks for them.
void driver_tone(int frequency, int milliseconds) {
    TerminalSession& session = terminal_session();
    bool speaker = session.active && session.speaker && frequency > 0;
    if (session.active)
        driver_present();
    if (speaker) {
        long divisor = TIMER_HZ / std::clamp(frequency, 19, 32767);
        ioctl(STDIN_FILENO, KIOCSOUND, divisor);
    } else if (session.active) {
        beep();
    }
    sleep_ms(milliseconds);
    if (speaker)
        ioctl(STDIN_FILENO, KIOCSOUND, 0);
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

CalendarDate driver_today() {
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
