// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/allocator_arenas.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

void fit_arenas_to_address_space() {
#ifdef M_ARENA_MAX
    rlimit room{};
    if (getrlimit(RLIMIT_AS, &room) != 0 || room.rlim_cur == RLIM_INFINITY)
        return;
    constexpr rlim_t ARENA_RESERVE = rlim_t{64} << 20;
    const rlim_t arenas = std::clamp<rlim_t>(room.rlim_cur / 4 / ARENA_RESERVE, 1, 64);
    mallopt(M_ARENA_MAX, static_cast<int>(arenas));
#endif
}
