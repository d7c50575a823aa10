// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's driver, for the program compiled to WebAssembly: the
// console shown in the page's <pre id="pantalla"> (web_screen.h), keys and
// clicks from the page's events (web_keys.h), tones through Web Audio, the
// clocks of the page. The page's script (web/page.js) keeps the events in
// a queue; a read that finds it empty waits for the next one through
// Asyncify, which lets the browser run meanwhile, so the program's loops
// stay as they are.
#include <emscripten.h>

#include <deque>
#include <string>

#include "platform/console.h"
#include "platform/driver.h"
#include "platform/key_table.h"
#include "platform/tone_gate.h"
#include "platform/web_keys.h"
#include "platform/web_screen.h"

namespace {

// The kinds of the page's events (page.js keeps the same numbers).
constexpr int EVENT_NONE = 0;
constexpr int EVENT_KEY = 1;    // a keydown: its key, Shift, Ctrl, Alt
constexpr int EVENT_MOUSE = 2;  // action, button, column, line, Shift, Alt, Ctrl
constexpr int EVENT_CODE = 3;   // a key of the page's own row, as a key code

constexpr int EVENT_NUMBERS = 8;
constexpr int KEY_TEXT_ROOM = 64;

// clang-format off
EM_JS(int, web_take_event, (int* numbers, char* text, int room), {
    var e = numerante.events.shift();
    if (!e)
        return 0;
    for (var i = 0; i < 8; ++i)
        HEAP32[(numbers >> 2) + i] = e.n[i] | 0;
    stringToUTF8(e.key || "", text, room);
    return e.kind;
});
EM_ASYNC_JS(void, web_wait_for_event, (int milliseconds), {
    await numerante.waitForEvent(milliseconds);
});
EM_JS(void, web_show, (const char* html), { numerante.show(UTF8ToString(html)); });
EM_JS(void, web_sound, (int frequency, int milliseconds), {
    numerante.tone(frequency, milliseconds);
});
EM_JS(int, web_caps_lock, (), { return numerante.capsLock ? 1 : 0; });
EM_JS(double, web_now_ms, (), { return numerante.nowMs(); });
EM_JS(double, web_hidden_ms, (), { return numerante.hiddenMsSoFar(); });
EM_JS(double, web_ms_since_midnight, (), {
    var d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
           d.getMilliseconds();
});
EM_JS(void, web_date, (int* ymd), {
    var d = new Date();
    HEAP32[ymd >> 2] = d.getFullYear();
    HEAP32[(ymd >> 2) + 1] = d.getMonth() + 1;
    HEAP32[(ymd >> 2) + 2] = d.getDate();
});
EM_JS(void, web_store, (), { numerante.store(); });
EM_JS(void, web_ended, (), { numerante.ended(); });
// clang-format on

struct WebDriver {
    bool active = false;
    std::deque<DriverInput> pending;
    std::string shown;  // the HTML last given to the page
    ToneGate tones;
};

WebDriver state;

void queue_key(int key) {
    if (key == 0)
        return;
    const KeyChars chars = key_chars(key);
    for (int i = 0; i < chars.count; ++i)
        state.pending.push_back(DriverInput{false, chars.chars[static_cast<std::size_t>(i)], {}});
}

void queue_mouse(const int* n) {
    MouseEvent mouse;
    mouse.action = static_cast<MouseAction>(n[0]);
    mouse.button = n[1];
    mouse.column = n[2];
    mouse.line = n[3];
    mouse.shift = n[4] != 0;
    mouse.alt = n[5] != 0;
    mouse.ctrl = n[6] != 0;
    state.pending.push_back(DriverInput{true, 0, mouse});
}

// Everything the page has queued, into the driver's own queue.
void take_events() {
    int numbers[EVENT_NUMBERS] = {};
    char text[KEY_TEXT_ROOM] = {};
    for (;;) {
        const int kind = web_take_event(numbers, text, KEY_TEXT_ROOM);
        if (kind == EVENT_NONE)
            return;
        if (kind == EVENT_KEY)
            queue_key(
                web_key(text, WebModifiers{numbers[0] != 0, numbers[1] != 0, numbers[2] != 0}));
        else if (kind == EVENT_MOUSE)
            queue_mouse(numbers);
        else if (kind == EVENT_CODE)
            queue_key(numbers[0]);
    }
}

void drop_mouse_events() {
    while (!state.pending.empty() && state.pending.front().is_mouse)
        state.pending.pop_front();
}

int64_t ticks_of_ms(double milliseconds) {
    // 18.2 ticks a second.
    return static_cast<int64_t>(milliseconds * 182.0 / 10000.0);
}

}  // namespace

bool driver_start() {
    state.active = true;
    state.shown.clear();
    return true;
}

void driver_stop() {
    if (!state.active)
        return;
    driver_present();
    state.active = false;
    web_ended();
}

void driver_present() {
    if (!state.active)
        return;
    std::string html = console_html(console());
    if (html != state.shown) {
        web_show(html.c_str());
        state.shown = std::move(html);
    }
}

// The page is drawn again only once the program gives the browser its
// turn, and every wait for an event draws the screen first: a screen drawn
// in between is never seen. A long search, which asks here at every
// position, so spends nothing on a clock that is a call into the page.
void driver_present_if_due() {}

// Without the page (before the start, after the stop) a read gives ESC,
// with which every screen of the program ends.
DriverInput driver_read_input() {
    if (!state.active)
        return DriverInput{false, 27, {}};
    take_events();
    if (state.pending.empty()) {
        driver_present();
        // What was saved before this wait goes to the browser's storage.
        web_store();
    }
    while (state.pending.empty()) {
        web_wait_for_event(-1);
        take_events();
    }
    DriverInput in = state.pending.front();
    state.pending.pop_front();
    return in;
}

bool driver_char_waiting() {
    if (!state.active)
        return false;
    take_events();
    drop_mouse_events();
    driver_present_if_due();
    return !state.pending.empty();
}

bool driver_wait_for_char(int milliseconds) {
    if (!state.active)
        return false;
    take_events();
    drop_mouse_events();
    if (!state.pending.empty())
        return true;
    driver_present();
    const double deadline = web_now_ms() + (milliseconds > 0 ? milliseconds : 0);
    do {
        const double left = deadline - web_now_ms();
        web_wait_for_event(left > 0 ? static_cast<int>(left) : 0);
        take_events();
        drop_mouse_events();
    } while (state.pending.empty() && web_now_ms() < deadline);
    return !state.pending.empty();
}

void driver_discard_input() {
    if (!state.active)
        return;
    driver_present();
    take_events();
    state.pending.clear();
}

bool driver_caps_lock() {
    return state.active && web_caps_lock() != 0;
}

void driver_tone(int frequency, int milliseconds) {
    if (!state.active ||
        !tone_gate_admit(state.tones, static_cast<int64_t>(web_now_ms()), milliseconds))
        return;
    driver_present();
    web_sound(frequency, milliseconds);
}

uint32_t driver_clock_ticks() {
    return static_cast<uint32_t>(ticks_of_ms(web_ms_since_midnight()));
}

int64_t driver_monotonic_ticks() {
    return ticks_of_ms(web_now_ms());
}

int64_t driver_monotonic_ms() {
    return static_cast<int64_t>(web_now_ms());
}

// While the page is hidden nobody sees the round's clock.
int64_t driver_unplayable_ms() {
    return static_cast<int64_t>(web_hidden_ms());
}

CalendarDate driver_today() {
    int ymd[3] = {2026, 12, 22};
    web_date(ymd);
    return CalendarDate{ymd[0], ymd[1], ymd[2]};
}
