// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveSignals.h"

#ifdef _WIN32

namespace vestrano {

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
#include <pthread.h>
#include <string>
#include <unistd.h>

namespace vestrano {

namespace {

// Every signal whose default ends the process and that may come from outside it: from the
// terminal, another process, a timer or a limit. Left alone are those that a fault of the program
// itself raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS), which a debugger or a
// sanitizer reports from where the fault was. The real-time signals come on top (endingSignals()).
constexpr int FixedEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGABRT, SIGUSR1,   SIGUSR2, SIGPIPE,
    SIGALRM,   SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

char armedName[PATH_MAX];
std::atomic<bool> nameArmed{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
struct sigaction actionsBeforeSave[NSIG];

/// Calls `take` with every ending signal.
template <typename Take> void forEachEndingSignal(Take take) {
    for (const int signal : FixedEndingSignals)
        take(signal);
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        take(signal);
#endif
}

void removeArmedName(int signal) {
    if (nameArmed.exchange(false))
        ::unlink(armedName);
    if (signal > 0 && signal < NSIG)
        ::sigaction(signal, &actionsBeforeSave[signal], nullptr);
    ::raise(signal); // taken as before once this handler returns
}

sigset_t endingSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    forEachEndingSignal([&set](int signal) { sigaddset(&set, signal); });
    return set;
}

} // namespace

SignalsHeld::SignalsHeld() {
    const sigset_t ending = endingSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &ending, &m_previous);
}

SignalsHeld::~SignalsHeld() {
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

RemovalOnSignal::RemovalOnSignal() {
    const SignalsHeld held;
    struct sigaction removing {};
    removing.sa_handler = removeArmedName;
    sigemptyset(&removing.sa_mask);
    forEachEndingSignal([&removing](int signal) {
        ::sigaction(signal, nullptr, &actionsBeforeSave[signal]);
        if (actionsBeforeSave[signal].sa_handler != SIG_IGN)
            ::sigaction(signal, &removing, nullptr);
    });
}

RemovalOnSignal::~RemovalOnSignal() {
    const SignalsHeld held;
    nameArmed = false;
    forEachEndingSignal(
        [](int signal) { ::sigaction(signal, &actionsBeforeSave[signal], nullptr); });
}

void armHiddenName(const std::filesystem::path& name) {
    const std::string& text = name.native();
    if (text.size() >= sizeof armedName)
        return; // longer than any path the system takes
    std::memcpy(armedName, text.c_str(), text.size() + 1);
    nameArmed = true;
}

void disarmHiddenName() {
    nameArmed = false;
}

} // namespace vestrano

#endif
