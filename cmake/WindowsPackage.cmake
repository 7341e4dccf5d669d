# SPDX-FileCopyrightText: 2026 The Vestrano developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages: vestrano-<version>-win64.exe, an installer made with NSIS (per-machine,
# into Program Files, a Start-menu shortcut, an uninstaller listed in Add/Remove Programs, silent
# with /S; Vestrano offered in "Open with" for .cod and .txt files, and the program for .cod files
# where no other program is), and vestrano-<version>-win64.zip, the same tree to unpack anywhere;
# each with its SHA-256 sum beside it.
#   cd build-windows && cpack

if(TARGET vestrano)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsDeploy.cmake)
endif()

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Vestrano)
set(CPACK_PACKAGE_VENDOR "Vestrano")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Codifica di file di testo con una chiave breve")
set(CPACK_PACKAGE_FILE_NAME vestrano-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vestrano)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Vestrano)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The Start-menu shortcut: bin\vestrano.exe, which carries the icon.
set(CPACK_PACKAGE_EXECUTABLES vestrano Vestrano)

# A 64-bit installer: the default 32-bit one does not run where Windows has no 32-bit layer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Vestrano ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Vestrano)
if(TARGET vestrano)
  set(CPACK_NSIS_MUI_ICON ${VESTRANO_ICON_DIR}/vestrano.ico)
  set(CPACK_NSIS_MUI_UNIICON ${VESTRANO_ICON_DIR}/vestrano.ico)
endif()
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\vestrano.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The uninstaller keeps the name earlier installers gave it, which an installer looks for in the
# folder of the copy in use.
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# The installer and the uninstaller speak Italian, as the program does (cmake/nsis/NSIS.template.in).
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
# A SHA-256 sum beside each package (vestrano-<version>-win64.exe.sha256, .zip.sha256), for
# users to check a download by: the installer is not signed.
set(CPACK_PACKAGE_CHECKSUM SHA256)

include(CPack)
