# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its packages with: fortified string and
# memory calls, stack protection, position-independent programs and a
# read-only relocation table bound at start. It costs the engine about 1%
# of its instructions and no time that bench/ can tell from noise, so
# every build has it unless asked not to; the sanitizer builds do without,
# as ASan and fortification each catch the same faults their own way.
option(NUMERANTE_HARDEN "Build with Debian's hardening flags" ON)
if(NUMERANTE_HARDEN AND NOT NUMERANTE_SANITIZE AND NOT NUMERANTE_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Fortification needs the optimiser; without it glibc only warns.
  add_compile_options(-fstack-protector-strong
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
