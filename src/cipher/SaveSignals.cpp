// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveSignals.h"

#ifdef _WIN32

namespace vestrano {

// Unlinks a save's hidden file when SIGINT, SIGTERM or SIGHUP ends the process; on Windows all of
// this is empty. A RemovalOnSignal installs the handler for its lifetime, and armHiddenName passes
// it the path through one static buffer and an atomic flag, so one save at a time can use them.
// Creating, moving or deleting the file belongs in the same SignalsHeld as arming or disarming, or
// a signal could land between the two.
SignalsHeld::SignalsHeld() {}
SignalsHeld::~SignalsHeld() {}
RemovalOnSignal::RemovalOnSignal() {}
RemovalOnSignal::~RemovalOnSignal() {}
void armHiddenName(const std::filesystem::path&) {}
void disarmHiddenName() {}

} // namespace vestrano

#else

#include <atomic>
#include <climits>
#include <cstring>
#include <iterator>
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace vestrano {

namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

char armedName[PATH_MAX];
std::atomic<bool> nameArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
struct sigaction actionsBeforeSave[std::size(EndingSignals)];

void removeArmedName(int signal) {
    // The exchange claims the name, so a second signal finds false and skips the unlink.
    if (nameArmed.exchange(false))
        ::unlink(armedName);
    // The earlier action must be back before the raise, or the signal would only enter this
    // handler again.
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        if (EndingSignals[i] == signal)
            ::sigaction(signal, &actionsBeforeSave[i], nullptr);
    ::raise(signal); // taken as before once this handler returns
}

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

SignalsHeld::SignalsHeld() {
    const sigset_t ending = endingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &ending, &m_previous);
}

// Restores the whole former mask, so a nested hold leaves the signals blocked until the outer one
// ends.
SignalsHeld::~SignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

RemovalOnSignal::RemovalOnSignal() {
    const SignalsHeld held;
    struct sigaction removing {};
    removing.sa_handler = removeArmedName;
    sigemptyset(&removing.sa_mask);
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
        ::sigaction(EndingSignals[i], nullptr, &actionsBeforeSave[i]);
        // An ignored signal stays ignored, as SIGHUP is under nohup.
        if (actionsBeforeSave[i].sa_handler != SIG_IGN)
            ::sigaction(EndingSignals[i], &removing, nullptr);
    }
}

RemovalOnSignal::~RemovalOnSignal() {
    const SignalsHeld held;
    nameArmed = false;
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i)
        ::sigaction(EndingSignals[i], &actionsBeforeSave[i], nullptr);
}

void armHiddenName(const std::filesystem::path& name) {
    const std::string& text = name.native();
    if (text.size() >= sizeof armedName)
        return; // longer than any path the system takes
    // Copied with its terminating null before the flag is set: a handler that sees true finds a
    // complete path.
    std::memcpy(armedName, text.c_str(), text.size() + 1);
    nameArmed = true;
}

void disarmHiddenName() {
    nameArmed = false;
}

} // namespace vestrano

#endif
