// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the program was asked to show its main window: on Windows, the show command its starter
// (a shortcut set to "Maximised" or "Minimised", `start /max`, another program) gave it.

#include <Qt>

/// The show command the process was started with (a Windows SW_ value), or 10, SW_SHOWDEFAULT,
/// when it was given none, as always on other systems.
int startShowCommand();

/// The state the main window starts in for a show command: maximised for SW_SHOWMAXIMIZED (3),
/// minimised for SW_SHOWMINIMIZED (2), SW_MINIMIZE (6) and SW_SHOWMINNOACTIVE (7), its
/// designed place and size for any other.
Qt::WindowStates windowStateForShowCommand(int command);
