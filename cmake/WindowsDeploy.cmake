# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows packages carry beside vestrano.exe: the one list of the Qt libraries, the Qt
# plug-ins and the MinGW run-time libraries deployed. There is no windeployqt for a cross build;
# scripts/check-windows-dlls fails when a shipped program or library needs a DLL that is neither
# in this list nor part of Windows.

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)

# Qt's libraries, as the imported targets the program links.
set(VESTRANO_DEPLOY_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets)
# Qt's plug-ins, loaded at run time: the folder beside the program, then the targets.
set(VESTRANO_DEPLOY_QT_PLUGINS
  platforms Qt6::QWindowsIntegrationPlugin # the Windows platform
  styles Qt6::QWindowsVistaStylePlugin     # the native look of the controls and dialogs
)
# Qt's Italian texts, beside the program in translations\ (src/ui/CMakeLists.txt finds them).
set(VESTRANO_DEPLOY_QT_TRANSLATIONS ${VESTRANO_QT_ITALIAN})
# The C++ run-time libraries of MinGW-w64 (POSIX threads), which Qt and the program share.
set(VESTRANO_DEPLOY_RUNTIME libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)

set(bin ${CMAKE_INSTALL_BINDIR})
foreach(library IN LISTS VESTRANO_DEPLOY_QT_LIBRARIES)
  install(FILES $<TARGET_FILE:${library}> DESTINATION ${bin})
endforeach()
set(plugins ${VESTRANO_DEPLOY_QT_PLUGINS})
while(plugins)
  list(POP_FRONT plugins folder target)
  install(FILES $<TARGET_FILE:${target}> DESTINATION ${bin}/${folder})
endwhile()
install(FILES ${VESTRANO_DEPLOY_QT_TRANSLATIONS} DESTINATION ${bin}/translations)
foreach(library IN LISTS VESTRANO_DEPLOY_RUNTIME)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The compiler does not know where ${library} is")
  endif()
  file(REAL_PATH ${path} path)
  install(FILES ${path} DESTINATION ${bin})
  # Its license: the copyright file of the Debian package that holds it.
  execute_process(COMMAND dpkg-query -S ${path} OUTPUT_VARIABLE owner ERROR_QUIET)
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  if(owner AND EXISTS /usr/share/doc/${owner}/copyright)
    list(APPEND runtime_copyrights ${owner})
  else()
    message(FATAL_ERROR "No Debian package says where ${path} comes from")
  endif()
endforeach()

# The licenses of what is bundled, and where Qt's source is: the Debian source package it was
# built from (noted by scripts/build-windows-qt beside the libraries) and the project's patches.
get_target_property(qt_core_location Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT qt_core_location)
  get_target_property(qt_core_location Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(qt_prefix "${qt_core_location}/../.." ABSOLUTE)
set(licenses ${CMAKE_INSTALL_DATADIR}/licenses)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${licenses} RENAME vestrano-GPL-3.0.txt)
if(EXISTS ${qt_prefix}/share/vestrano-qt/SOURCE)
  install(FILES ${qt_prefix}/share/vestrano-qt/SOURCE DESTINATION ${licenses}/qt RENAME SOURCE.txt)
  install(FILES ${qt_prefix}/share/vestrano-qt/debian-copyright DESTINATION ${licenses}/qt
          RENAME debian-copyright.txt)
  install(DIRECTORY ${qt_prefix}/share/vestrano-qt/LICENSES/ DESTINATION ${licenses}/qt)
else()
  message(WARNING "${qt_prefix} was not built by scripts/build-windows-qt: no Qt license texts")
endif()
execute_process(COMMAND dpkg-query -S ${VESTRANO_QT_ITALIAN} OUTPUT_VARIABLE owner ERROR_QUIET)
string(REGEX REPLACE ":.*" "" owner "${owner}")
if(owner AND EXISTS /usr/share/doc/${owner}/copyright)
  install(FILES /usr/share/doc/${owner}/copyright DESTINATION ${licenses}/qt
          RENAME ${owner}-copyright.txt)
else()
  message(FATAL_ERROR "No Debian package says where ${VESTRANO_QT_ITALIAN} comes from")
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/patches/qt6-base)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/patches/qt6-base/ DESTINATION ${licenses}/qt/patches)
endif()
list(REMOVE_DUPLICATES runtime_copyrights)
foreach(owner IN LISTS runtime_copyrights)
  install(FILES /usr/share/doc/${owner}/copyright DESTINATION ${licenses}/mingw-w64
          RENAME ${owner}.txt)
endforeach()
