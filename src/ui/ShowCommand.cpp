// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowCommand.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

int startShowCommand() {
#ifdef Q_OS_WIN
    // Qt shows a window with SW_SHOWNORMAL, which Windows does not always replace with the
    // starter's command; so the command is read here and turned into a window state.
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW)
        return info.wShowWindow;
#endif
    return 10;
}

Qt::WindowStates windowStateForShowCommand(int command) {
    switch (command) {
    case 3:
        return Qt::WindowMaximized;
    case 2:
    case 6:
    case 7:
        return Qt::WindowMinimized;
    default:
        return Qt::WindowNoState;
    }
}
