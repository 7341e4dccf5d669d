# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by the install (cmake/ManPages.cmake), once for each language: writes the manual page
# vestrano(1) from its scdoc source for the prefix of this install, so that it names the guide
# where this install puts it, gzips it and installs it.
# Takes: source (the .scd.in), work_dir, destination (below the prefix), datadir
# (CMAKE_INSTALL_DATADIR as configured), PROJECT_VERSION, SCDOC and GZIP.
set(CMAKE_INSTALL_FULL_DATADIR "${datadir}")
if(NOT IS_ABSOLUTE "${datadir}")
  set(CMAKE_INSTALL_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}/${datadir}")
endif()
file(READ "${source}" page)
string(CONFIGURE "${page}" page @ONLY)
file(WRITE "${work_dir}/vestrano.1.scd" "${page}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${work_dir}/vestrano.1.scd"
                OUTPUT_FILE "${work_dir}/vestrano.1" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${GZIP}" -9 -n -f "${work_dir}/vestrano.1" COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL "${work_dir}/vestrano.1.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${destination}")
