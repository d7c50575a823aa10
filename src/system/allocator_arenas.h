// SPDX-License-Identifier: GPL-3.0-or-later
// The C library allocator's arenas for threads, fitted to a limit on the
// address space. Each reserves 64 MB; under a limit that cannot give them,
// every allocation falls back to a mapping of its own, tens of times
// slower. As many arenas as a quarter of the room holds (at least one)
// keep it fast. Where the allocator has no such arenas (the WebAssembly
// build), nothing is done.
#pragma once

void fit_arenas_to_address_space();
