// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows only. The program's one taskbar button shows the application's title, "VESTRANO 1.0",
// not the main window's caption. Windows gives a button to each visible window that no other
// window owns, so the button belongs to an application window of the program's own, captioned
// with the title and carrying the icon, that owns the main window, and the error box, which no
// window of the program owns. The application window is visible, for the button, but has no
// size, so nothing of it is ever seen. It hands everything the button does on to the main window:
// activating it activates the main window (or the dialog in front of it), minimising or restoring
// it minimises or restores the program, and its Close closes the main window as the window's own
// close box does.

#include <qt_windows.h>

#include <vector>

class QWidget;

class TaskbarEntry {
public:
    /// Creates the application window and makes it the owner of `mainWindow`.
    explicit TaskbarEntry(QWidget& mainWindow);
    /// Gives the main window back its independence, then destroys the application window.
    ~TaskbarEntry();

    TaskbarEntry(const TaskbarEntry&) = delete;
    TaskbarEntry& operator=(const TaskbarEntry&) = delete;

private:
    static LRESULT CALLBACK entryProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR id, DWORD_PTR entry);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    /// The visible windows the entry owns, directly or through the main window, topmost first.
    std::vector<HWND> programWindows() const;
    void hideProgramWindows();
    void showProgramWindows();
    /// Activates the program's front window: the dialog the main window waits on, or the main
    /// window itself.
    void activateProgram();

    HWND m_entry = nullptr;
    HWND m_mainWindow = nullptr;
    HHOOK m_hook = nullptr;
    std::vector<HWND> m_hiddenWindows; ///< hidden with the program minimised, topmost first
};
