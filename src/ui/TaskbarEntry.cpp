// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TaskbarEntry.h"

#include "ErrorBox.h"

#include <QWidget>

#include <commctrl.h>

namespace {

const wchar_t entryClassName[] = L"VestranoApplication";

// Work the entry posts to itself, to do it once the message that asked for it is over.
enum : UINT {
    activateProgramMessage = WM_APP + 1,
    minimiseForMainWindowMessage,
    restoreMainWindowMessage,
};

HICON programIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR | LR_SHARED));
}

void registerEntryClass(WNDPROC procedure) {
    WNDCLASSEXW entryClass{};
    if (GetClassInfoExW(GetModuleHandleW(nullptr), entryClassName, &entryClass))
        return;
    entryClass.cbSize = sizeof entryClass;
    entryClass.lpfnWndProc = procedure;
    entryClass.hInstance = GetModuleHandleW(nullptr);
    entryClass.hIcon = programIcon(SM_CXICON);
    entryClass.hIconSm = programIcon(SM_CXSMICON);
    entryClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    entryClass.lpszClassName = entryClassName;
    RegisterClassExW(&entryClass);
}

void makeOwner(HWND owner, HWND window) {
    SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// The entry, which owns every window of the program that would otherwise have a button.
HWND theEntry = nullptr;

bool wouldHaveButtonOfItsOwn(HWND window) {
    const auto style = GetWindowLongPtrW(window, GWL_STYLE);
    const auto extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return window != theEntry && !(style & WS_CHILD) && !GetWindow(window, GW_OWNER) &&
           !(extended & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW));
}

// Qt gives each window it shows the owner that Qt knows of: none for the main window and the
// error box. The entry takes them over as they are about to appear, whatever shows them: Windows
// does not send WM_SHOWWINDOW to a window shown maximised.
LRESULT CALLBACK takeOverShownWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_WINDOWPOSCHANGING &&
            (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW) &&
            wouldHaveButtonOfItsOwn(call->hwnd))
            makeOwner(theEntry, call->hwnd);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TaskbarEntry::TaskbarEntry(QWidget& mainWindow)
    : m_mainWindow(reinterpret_cast<HWND>(mainWindow.winId())) {
    registerEntryClass(&entryProcedure);
    const auto title = applicationTitle().toStdWString();
    // No size, and far off every screen: neither Windows nor a window manager under Wine has
    // anything of it to draw.
    m_entry = CreateWindowExW(0, entryClassName, title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, -32000, -32000,
                              0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!m_entry)
        return; // the main window keeps a button of its own
    SetWindowLongPtrW(m_entry, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The shell asks the window for its icon before it looks at the class's.
    SendMessageW(m_entry, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(programIcon(SM_CXICON)));
    SendMessageW(m_entry, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(programIcon(SM_CXSMICON)));
    theEntry = m_entry;
    makeOwner(m_entry, m_mainWindow);
    m_hook =
        SetWindowsHookExW(WH_CALLWNDPROC, &takeOverShownWindows, nullptr, GetCurrentThreadId());
    SetWindowSubclass(m_mainWindow, &mainWindowProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    // Shown without ShowWindow, which would take the show command the program was started
    // with: that one is the main window's.
    SetWindowPos(m_entry, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

TaskbarEntry::~TaskbarEntry() {
    if (!m_entry)
        return;
    UnhookWindowsHookEx(m_hook);
    RemoveWindowSubclass(m_mainWindow, &mainWindowProcedure, 0);
    // A window goes with its owner; Qt's windows must go only when Qt destroys them.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (GetWindow(window, GW_OWNER) == theEntry)
                makeOwner(nullptr, window);
            return TRUE;
        },
        0);
    DestroyWindow(m_entry);
    theEntry = nullptr;
}

LRESULT CALLBACK TaskbarEntry::entryProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // Until it is created, the window has no entry to hand its messages to.
    auto* entry = reinterpret_cast<TaskbarEntry*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return entry ? entry->handle(message, wParam, lParam)
                 : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TaskbarEntry::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_WINDOWPOSCHANGING:
        // Whatever moves it (the taskbar's "Cascade windows", another program) leaves it no size.
        if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam); !(position->flags & SWP_NOSIZE))
            position->cx = position->cy = 0;
        return 0;
    case WM_SIZE:
        // Minimising the entry hides the program's windows; restoring it shows them again.
        // Windows does so itself only for the windows the entry owns, not for the dialogs that
        // the main window owns in turn, and Wine only when the entry is minimised while active.
        if (wParam == SIZE_MINIMIZED) {
            hideProgramWindows();
        } else if (wParam == SIZE_RESTORED) {
            showProgramWindows();
            PostMessageW(m_entry, restoreMainWindowMessage, 0, 0);
        }
        return 0;
    case WM_ACTIVATE:
        // Activated through its button or Alt+Tab: the main window is what the user wants.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            PostMessageW(m_entry, activateProgramMessage, 0, 0);
        return DefWindowProcW(m_entry, message, wParam, lParam);
    case WM_CLOSE:
        // The button's Close closes the main window as its close box does. While a dialog keeps
        // the main window waiting, that box cannot be pressed: the dialog is brought forward.
        if (IsWindowEnabled(m_mainWindow))
            PostMessageW(m_mainWindow, WM_CLOSE, 0, 0);
        else
            activateProgram();
        return 0;
    case activateProgramMessage:
        if (GetActiveWindow() == m_entry && !IsIconic(m_entry))
            activateProgram();
        return 0;
    case minimiseForMainWindowMessage:
        if (IsIconic(m_mainWindow) && !IsIconic(m_entry))
            ShowWindow(m_entry, SW_SHOWMINNOACTIVE);
        return 0;
    case restoreMainWindowMessage:
        if (IsIconic(m_mainWindow))
            ShowWindow(m_mainWindow, SW_RESTORE);
        return 0;
    default:
        return DefWindowProcW(m_entry, message, wParam, lParam);
    }
}

std::vector<HWND> TaskbarEntry::programWindows() const {
    // The windows the entry owns, directly or through the main window, from the top down.
    std::vector<HWND> windows;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT))
        if (window != m_entry && GetAncestor(window, GA_ROOTOWNER) == m_entry &&
            IsWindowVisible(window))
            windows.push_back(window);
    return windows;
}

void TaskbarEntry::hideProgramWindows() {
    for (HWND window : programWindows()) {
        ShowWindow(window, SW_HIDE);
        m_hiddenWindows.push_back(window);
    }
}

void TaskbarEntry::showProgramWindows() {
    // From the bottom up, so that they come back in the order they had; each as it was,
    // maximised or not.
    for (auto window = m_hiddenWindows.rbegin(); window != m_hiddenWindows.rend(); ++window)
        if (IsWindow(*window))
            ShowWindow(*window, SW_SHOWNA);
    m_hiddenWindows.clear();
}

void TaskbarEntry::activateProgram() {
    if (IsIconic(m_mainWindow))
        ShowWindow(m_mainWindow, SW_RESTORE);
    // The program's front window is the topmost one that the entry owns, directly or through the
    // main window, and that takes input: a dialog open over the main window, or the main window.
    HWND front = m_mainWindow;
    for (HWND window : programWindows()) {
        if (IsWindowEnabled(window)) {
            front = window;
            break;
        }
    }
    SetActiveWindow(front);
}

LRESULT CALLBACK TaskbarEntry::mainWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* entry = reinterpret_cast<TaskbarEntry*>(data);
    switch (message) {
    case WM_SHOWWINDOW:
        // Shown again as the entry is restored: as it was. Windows' own way, SW_SHOWNOACTIVATE,
        // takes a maximised window back to its normal size.
        if (wParam && lParam == SW_PARENTOPENING) {
            ShowWindow(window, SW_SHOWNA);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Its minimise box minimises the program, as the button does; a minimised window that
        // another owns would be left lying on the desktop.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            ShowWindow(entry->m_entry, SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_SIZE:
        // Minimised some other way, as when the program is started minimised.
        if (wParam == SIZE_MINIMIZED)
            PostMessageW(entry->m_entry, minimiseForMainWindowMessage, 0, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
