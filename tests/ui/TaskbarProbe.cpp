// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts vestrano.exe and looks at it from outside, as the Windows shell does: the process's
// top-level windows, which of them would have a taskbar button, what that button says, and what
// the commands of its menu do.
//
//   TaskbarProbe [VESTRANO_EXE]      (default: vestrano.exe beside the probe)
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The taskbar entry carries this caption, and probeErrorBox() looks for the error box by the same
// one; the main window is told apart by its own caption, below.
const std::wstring title = L"VESTRANO 1.0";
const std::wstring mainCaption = L"Corvala 1.0.0";
// Far above what starting the program under Wine on a busy machine takes.
constexpr ULONGLONG timeLimitMs = 90'000;

int passed = 0;
int failed = 0;

// A failed check is counted and the run goes on; a caller whose next steps need what failed must
// return by itself. `detail` is printed only on failure.
void check(const char* name, bool ok, const std::string& detail = {}) {
    if (ok) {
        ++passed;
        std::printf("ok - %s\n", name);
    } else {
        ++failed;
        std::printf("FAILED - %s%s%s\n", name, detail.empty() ? "" : ": ", detail.c_str());
    }
    // Written out at once, so that the results so far can be read while a later check waits, or if
    // the probe is stopped.
    std::fflush(stdout);
}

// Tests the condition first and sleeps afterwards, so one that already holds costs no time;
// otherwise it is tried about every 50 ms until the limit has passed. The conditions given here
// also store the windows they find in the caller's variables, which keep the last try's result
// when the wait fails.
bool waitUntil(const std::function<bool()>& condition) {
    const ULONGLONG deadline = GetTickCount64() + timeLimitMs;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(50);
    }
    return true;
}

std::wstring textOf(HWND window) {
    wchar_t text[256] = {};
    // For a window of another process this reads the caption the system keeps, without asking the
    // window's own thread, so a busy program cannot hold up the probe. A caption is cut at 255
    // characters, the last place being for the closing zero.
    GetWindowTextW(window, text, 256);
    return text;
}

std::string narrow(const std::wstring& text) {
    // A length of -1 makes the count include the closing zero, so the string is made one shorter:
    // "Corvala 1.0.0" gives size 14 and a result of 13 bytes. The second call writes its zero over
    // the string's own terminator.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    return result;
}

// Hidden windows and owned ones are in the result too; the callers sort them out. EnumWindows
// takes a plain function pointer, so the lambda captures nothing and reaches `search` through its
// LPARAM.
std::vector<HWND> topLevelWindowsOf(DWORD process) {
    struct Search {
        DWORD process;
        std::vector<HWND> windows;
    } search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->process)
                search->windows.push_back(window);
            // Goes on to the next window; FALSE would end the enumeration here.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

/// The shell's rule: a visible window gets a button when no window owns it or it asks for one,
/// and it is not a tool window.
bool hasTaskbarButton(HWND window) {
    const auto extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return IsWindowVisible(window) && !(extended & WS_EX_TOOLWINDOW) &&
           (!GetWindow(window, GW_OWNER) || (extended & WS_EX_APPWINDOW));
}

std::vector<HWND> windowsWithButtons(DWORD process) {
    std::vector<HWND> result;
    for (HWND window : topLevelWindowsOf(process))
        if (hasTaskbarButton(window))
            result.push_back(window);
    return result;
}

std::string describe(const std::vector<HWND>& windows) {
    std::string result;
    for (HWND window : windows)
        result += (result.empty() ? "\"" : ", \"") + narrow(textOf(window)) + "\"";
    return result.empty() ? "none" : result;
}

// The caption must match exactly, and a hidden window matches too: that is how probe() finds the
// main window of a program started minimised. Null when there is none yet.
HWND windowTitled(DWORD process, const std::wstring& text) {
    for (HWND window : topLevelWindowsOf(process))
        if (textOf(window) == text)
            return window;
    return nullptr;
}

// A minimised window still counts as visible to IsWindowVisible, hence the second test.
bool isShown(HWND window) {
    return IsWindowVisible(window) && !IsIconic(window);
}

// Owns the started process and its two handles. A null hProcess means that it could not be
// started. It cannot be copied, since two copies would close the same handles, and its destructor
// ends a program still running, so a probe that returns early leaves none behind for the next one.
struct StartedProgram {
    PROCESS_INFORMATION process{};
    // Keeps the first try's code even when the second one succeeds, so only hProcess tells whether
    // the program was started.
    DWORD error = 0; // CreateProcess's, when it failed

    StartedProgram(const std::wstring& exe, int showCommand, const std::wstring& file = {}) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Below zero the flag stays unset and wShowWindow is ignored, as when a program is started
        // with no show command at all.
        if (showCommand >= 0) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = static_cast<WORD>(showCommand);
        }
        // The quotes keep a path with spaces in one argument. The string is not const, because
        // CreateProcessW may write into the buffer it is given.
        std::wstring commandLine = L"\"" + exe + L"\"";
        if (!file.empty())
            commandLine += L" \"" + file + L"\"";
        // Wine, on a busy machine, now and then fails to create a process at all, with an
        // internal error: that says nothing of the program, and a second try is made.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process))
                return;
            process = {};
            error = GetLastError();
            if (error != ERROR_INTERNAL_ERROR || attempt == 2)
                return;
            std::printf("# CreateProcess failed with an internal error; trying once more\n");
        }
    }
    ~StartedProgram() {
        if (!process.hProcess)
            return;
        // A wait of zero only asks whether the process has ended.
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
};

// `minimisedThrough` is the window that gets the minimise command, either the entry or the main
// window; the outcome must be the same. It returns with the main window in the foreground, if all
// went well, which the next round builds on.
void minimiseAndRestore(HWND entry, HWND mainWindow, HWND minimisedThrough, const char* minimised,
                        const char* restored) {
    // Posted, not sent: the call returns at once even if the program is busy, and the effect is
    // then waited for.
    PostMessageW(minimisedThrough, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    check(minimised, waitUntil([&] {
              // The main window must be hidden and not itself minimised; the entry alone is the
              // minimised window.
              return IsIconic(entry) && !IsWindowVisible(mainWindow) && !IsIconic(mainWindow);
          }));
    PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    check(restored, waitUntil([&] {
              return !IsIconic(entry) && isShown(mainWindow) && GetForegroundWindow() == mainWindow;
          }));
}

// Four events in order: Alt down, key down, key up, Alt up. `key` is a virtual-key code, which for
// a letter is its capital. The keys go to whichever window has the foreground, so the caller must
// have the main window active.
void pressAltWith(WORD key) {
    INPUT keys[4] = {};
    for (INPUT& input : keys)
        input.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = key;
    keys[2].ki.wVk = key;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, keys, sizeof(INPUT));
}

/// With the About window open over the main window, minimising the program hides both, and
/// restoring it shows both, the About window in front.
void minimiseAndRestoreWithAbout(DWORD id, HWND entry, HWND mainWindow) {
    HWND about = nullptr;
    pressAltWith('I');
    const bool opened = waitUntil([&] {
        // Looked up anew at each try, since the window may not exist until the key has been
        // handled; the handle then serves the checks below.
        about = windowTitled(id, L"INFORMAZIONI...");
        return about && IsWindowVisible(about) && GetForegroundWindow() == about;
    });
    check("Alt+I opens the About window", opened);
    if (!opened)
        return;
    PostMessageW(entry, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    check("minimising the entry hides the About window too", waitUntil([&] {
              return IsIconic(entry) && !IsWindowVisible(mainWindow) && !IsWindowVisible(about);
          }));
    PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    check("restoring the entry shows both, the About window active", waitUntil([&] {
              return isShown(mainWindow) && IsWindowVisible(about) &&
                     GetForegroundWindow() == about;
          }));
    PostMessageW(about, WM_CLOSE, 0, 0);
    check("the About window closes, the main window active", waitUntil([&] {
              return !IsWindowVisible(about) && GetForegroundWindow() == mainWindow;
          }));
}

/// Starts the program with a show command (-1: none given), checks its taskbar entry, then
/// closes it through the entry.
void probe(const std::wstring& exe, int showCommand) {
    std::printf("# started with show command %d\n", showCommand);
    StartedProgram program(exe, showCommand);
    if (!program.process.hProcess) {
        check("vestrano.exe starts", false,
              "CreateProcess failed, error " + std::to_string(program.error));
        return;
    }
    const DWORD id = program.process.dwProcessId;
    HWND mainWindow = nullptr;
    // The other show commands used here leave the main window on the screen, so only this one
    // needs a wait for the hidden state and a restore before the entry is measured.
    const bool startedMinimised = showCommand == SW_SHOWMINNOACTIVE;
    // Started minimised, the main window is hidden with the program minimised.
    const bool started = waitUntil([&] {
        mainWindow = windowTitled(id, mainCaption);
        const auto buttons = windowsWithButtons(id);
        // The count is tested before buttons[0] is read, as the list is empty until the first
        // window shows.
        return mainWindow && buttons.size() == 1 &&
               (startedMinimised ? IsIconic(buttons[0]) && !IsWindowVisible(mainWindow)
                                 : isShown(mainWindow));
    });
    // Taken again, because the list inside the wait is gone; a failed wait can thus still report
    // which buttons there were.
    const auto buttons = windowsWithButtons(id);
    check("one taskbar button", started && buttons.size() == 1,
          "buttons for " + describe(buttons) + (mainWindow ? "" : "; no main window"));
    if (buttons.size() != 1 || !mainWindow)
        return;
    const HWND entry = buttons[0];
    check("the button reads \"VESTRANO 1.0\"", textOf(entry) == title, narrow(textOf(entry)));
    check("the main window is owned by the entry", GetWindow(mainWindow, GW_OWNER) == entry);

    if (startedMinimised) {
        PostMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
        check("restoring the entry shows the main window, no longer minimised",
              waitUntil([&] { return !IsIconic(entry) && isShown(mainWindow); }));
    }
    // Measured only here, after a program started minimised has been restored, because a minimised
    // window's rectangle is that of its minimised form.
    RECT area{};
    GetWindowRect(entry, &area);
    check("the entry, not minimised, has no size",
          area.right == area.left && area.bottom == area.top,
          std::to_string(area.right - area.left) + " x " + std::to_string(area.bottom - area.top));
    if (!startedMinimised) {
        minimiseAndRestore(entry, mainWindow, entry, "minimising the entry hides the main window",
                           "restoring the entry brings the main window back, active");
        minimiseAndRestore(entry, mainWindow, mainWindow,
                           "the main window's minimise box minimises the entry",
                           "and restoring the entry brings it back, active");
        minimiseAndRestoreWithAbout(id, entry, mainWindow);
        if (showCommand == SW_SHOWMAXIMIZED)
            check("the main window, started maximised, is maximised again", IsZoomed(mainWindow));
    }

    PostMessageW(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    const bool ended = WaitForSingleObject(program.process.hProcess, timeLimitMs) == WAIT_OBJECT_0;
    // Starts as a failure in case the query below gives nothing. A process still running would
    // report STILL_ACTIVE, 259, so the status is trusted only together with `ended`.
    DWORD status = 1;
    GetExitCodeProcess(program.process.hProcess, &status);
    check("the entry's Close ends the program, status 0", ended && status == 0,
          ended ? "status " + std::to_string(status) : "still running");
}

/// Starts the program on a file that does not exist: the error box it shows must not have a
/// button of its own.
void probeErrorBox(const std::wstring& exe, const std::wstring& missingFile) {
    std::printf("# started on a missing file\n");
    StartedProgram program(exe, -1, missingFile);
    const DWORD id = program.process.dwProcessId;
    HWND mainWindow = nullptr;
    HWND errorBox = nullptr;
    // The handle is tested first: if the program did not start, the check fails at once and does
    // not wait out the time limit.
    const bool shown =
        program.process.hProcess && waitUntil([&] {
            mainWindow = windowTitled(id, mainCaption);
            for (HWND window : topLevelWindowsOf(id))
                if (textOf(window) == title && IsWindowVisible(window) && window != mainWindow &&
                    GetWindow(mainWindow, GW_OWNER) != window)
                    errorBox = window;
            return mainWindow && errorBox;
        });
    check("the error box shows", shown);
    if (!shown)
        return;
    const auto buttons = windowsWithButtons(id);
    check("still one taskbar button", buttons.size() == 1 && buttons[0] != errorBox,
          "buttons for " + std::to_string(buttons.size()) + " windows");
    // The entry is reached as the main window's owner, the relation that probe() checks.
    const HWND entry = GetWindow(mainWindow, GW_OWNER);
    PostMessageW(errorBox, WM_CLOSE, 0, 0);
    check("the error box closes", waitUntil([&] { return !IsWindowVisible(errorBox); }));
    PostMessageW(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    const bool ended = WaitForSingleObject(program.process.hProcess, timeLimitMs) == WAIT_OBJECT_0;
    check("then the entry's Close ends the program", ended);
}

} // namespace

int main() {
    int argc = 0;
    // Taken from the wide command line, because the char arguments of main() may not hold every
    // character of a path. The array is one block, freed by a single LocalFree once `exe` has its
    // copy.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::wstring exe;
    if (argv && argc > 1) {
        exe = argv[1];
    } else {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        exe = self;
        // Keeps everything up to and including the last separator: C:\t\TaskbarProbe.exe becomes
        // C:\t\vestrano.exe. With no separator, npos + 1 wraps round to 0 and the bare name is
        // left.
        exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"vestrano.exe";
    }
    LocalFree(argv);
    // The runs follow one another, and each program has ended before the next starts, so the
    // foreground window and the keys sent are not shared between two of them.
    probe(exe, -1);
    probe(exe, SW_SHOWMINNOACTIVE);
    probe(exe, SW_SHOWMAXIMIZED);
    // The folder in this path is not there, so the file cannot be opened and the program has an
    // error to show.
    probeErrorBox(exe, exe.substr(0, exe.find_last_of(L"\\/") + 1) +
                           L"TaskbarProbe-no-such-folder\\lettera.txt");
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
