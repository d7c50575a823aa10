# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit ARM (arm64) on a Debian machine, with Debian's
# cross compiler (g++-aarch64-linux-gnu) and the arm64 libraries of its
# multiarch folders (libgtest-dev:arm64, libncurses-dev:arm64):
#
#   cmake -S . -B build-arm64 -G Ninja --toolchain cmake/aarch64-linux-gnu.cmake
#
# scripts/install-deps arm64 installs them; scripts/check.d/arm64.sh builds
# with this file and runs the result under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Programs (code generators and the like) come from the build machine;
# libraries, headers and packages only from the arm64 ones.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The tests' own programs (the emulator runs them).
find_program(NUMERANTE_QEMU_AARCH64 qemu-aarch64)
if(NUMERANTE_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMERANTE_QEMU_AARCH64})
endif()
