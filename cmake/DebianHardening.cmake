# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The optimised builds (Release, RelWithDebInfo, MinSizeRel) get the hardening flags Debian builds
# its own packages with, as dpkg-buildflags gives them with every hardening feature on: fortified
# libc calls, the stack protector, format checks, read-only relocations bound at start-up. So the
# package CPack makes and the one a Debian packager's build makes are hardened alike.
#
# Only the hardening flags are taken: what dpkg-buildflags gives with hardening=+all and not with
# hardening=-all. Optimisation and debug information stay the build type's. An unoptimised build
# cannot fortify libc calls, and the sanitizers bring their own checks: neither gets the flags.
#
# Sets VESTRANO_HARDENING_CONFIGS: the build types the flags apply to, empty when none.

option(VESTRANO_DEBIAN_HARDENING "Build the optimised programs with Debian's hardening flags" ON)
set(VESTRANO_HARDENING_CONFIGS)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VESTRANO_DEBIAN_HARDENING OR NOT DPKG_BUILDFLAGS OR CMAKE_CROSSCOMPILING
   OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  return()
endif()

# The flags of one kind (CPPFLAGS, CXXFLAGS, LDFLAGS) that hardening=+all adds.
function(vestrano_hardening_flags kind result)
  foreach(setting all_on all_off)
    if(setting STREQUAL all_on)
      set(options hardening=+all)
    else()
      set(options hardening=-all)
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${options}
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(${setting} UNIX_COMMAND "${flags}")
  endforeach()
  list(REMOVE_ITEM all_on ${all_off})
  set(${result} ${all_on} PARENT_SCOPE)
endfunction()

vestrano_hardening_flags(CPPFLAGS cpp_flags)
vestrano_hardening_flags(CXXFLAGS cxx_flags)
vestrano_hardening_flags(LDFLAGS ld_flags)
set(VESTRANO_HARDENING_CONFIGS Release RelWithDebInfo MinSizeRel)
list(JOIN VESTRANO_HARDENING_CONFIGS "," configs)
foreach(flag IN LISTS cpp_flags cxx_flags)
  add_compile_options($<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CONFIG:${configs}>>:${flag}>)
endforeach()
foreach(flag IN LISTS ld_flags)
  add_link_options($<$<CONFIG:${configs}>:${flag}>)
endforeach()
string(JOIN " " summary ${cpp_flags} ${cxx_flags} ${ld_flags})
message(STATUS "Debian's hardening flags for ${configs} builds: ${summary}")
