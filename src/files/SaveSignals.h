// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The new content under its hidden name may be decoded text, which must not be left behind when a
// signal ends the process half-way through a save (Ctrl-C, a terminal closed, a shutdown, a timer,
// a limit, a signal another program sends). While a save runs, every signal whose default would
// end the process and that comes from outside it is caught (all but those a fault of the program
// itself raises); the handler removes the hidden name, if the new file has one, and lets the
// signal take its course as before. The name is given and taken away with the signals held back,
// so the handler never sees a name that is not the new file's. Windows has no such signals;
// Ctrl-C there ends the process as before.

#include <csignal>
#include <filesystem>

namespace vestrano {

/// Holds the ending signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the others) back for its
/// lifetime, in this thread.
class SignalsHeld {
public:
    SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld();

private:
#ifndef _WIN32
    sigset_t m_previous;
#endif
};

/// Catches the ending signals that the process does not ignore for its lifetime, removing the
/// armed hidden name before the signal takes its course.
class RemovalOnSignal {
public:
    RemovalOnSignal();
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
    ~RemovalOnSignal();
};

/// The name a signal removes, and no longer; both called with the signals held back.
void armHiddenName(const std::filesystem::path& name);
void disarmHiddenName();

} // namespace vestrano
