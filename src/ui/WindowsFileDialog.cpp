// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowsFileDialog.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <qt_windows.h>

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The dialog is placed as it is activated for the first time, once it has its size: a hook on
// this thread's window events sees that moment for the dialog of either look Windows gives.
HHOOK placingHook = nullptr;
HWND placingOwner = nullptr;

LRESULT CALLBACK placeDialog(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && GetWindow(window, GW_OWNER) == placingOwner) {
        RECT frame;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetWindowRect(window, &frame) &&
            GetMonitorInfoW(MonitorFromWindow(placingOwner, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& screen = monitor.rcMonitor;
            const LONG width = frame.right - frame.left;
            const LONG height = frame.bottom - frame.top;
            SetWindowPos(window, nullptr, screen.left + (screen.right - screen.left - width) / 2,
                         screen.top + (screen.bottom - screen.top - height) / 3, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        UnhookWindowsHookEx(placingHook);
        placingHook = nullptr;
        return 0;
    }
    return CallNextHookEx(placingHook, code, wParam, lParam);
}

std::wstring native(const QString& text) {
    return QDir::toNativeSeparators(text).toStdWString();
}

// The common dialog keeps the folder it shows, and the path it starts from, in buffers of
// MAX_PATH characters: given a longer one it opens broken (no folder shown, no list, buttons
// that do nothing, a crash on closing). A folder Windows lets a program create has room for a
// short name after it (MAX_PATH - 12).
constexpr qsizetype LongestFolder = MAX_PATH - 12;

bool fitsTheDialog(const QString& folder, const QString& name) {
    const qsizetype length = QDir::toNativeSeparators(folder).size();
    return length <= LongestFolder && (name.isEmpty() || length + 1 + name.size() < MAX_PATH);
}

// The folder and file the dialog starts from: those asked for where they fit, else the nearest
// of the folder's parents that fits with the file's name, else that folder alone, and the
// user's documents when not even a drive's root would do (a long server path).
std::pair<QString, QString> startWithinTheLimit(const QString& folder, const QString& path) {
    if (fitsTheDialog(folder, QString()) && QDir::toNativeSeparators(path).size() < MAX_PATH)
        return {folder, path};
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    for (const QString& wanted : {name, QString()}) {
        for (QFileInfo info(folder);; info.setFile(info.absolutePath())) {
            const QString candidate = info.absoluteFilePath();
            if (fitsTheDialog(candidate, wanted))
                return {candidate, wanted.isEmpty() ? QString() : QDir(candidate).filePath(wanted)};
            if (info.isRoot() || info.absolutePath() == info.absoluteFilePath())
                break;
        }
    }
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QString()};
}

/// Shows the dialog once; FALSE with an extended error when it could not be shown.
bool show(OPENFILENAMEW& dialog, bool save, HWND owner) {
    placingOwner = owner;
    placingHook = SetWindowsHookExW(WH_CBT, placeDialog, nullptr, GetCurrentThreadId());
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (placingHook) {
        UnhookWindowsHookEx(placingHook);
        placingHook = nullptr;
    }
    return chosen;
}

} // namespace

unsigned long windowsDialogFlags(bool save) {
    // An open dialog also takes the name of a file that does not exist: opening it then says so.
    return OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
           OFN_DONTADDTORECENT | (save ? OFN_OVERWRITEPROMPT : 0);
}

std::optional<FileDialogChoice> chooseInWindowsDialog(QWidget* owner,
                                                      const FileDialogRequest& request) {
    // "Description\0pattern\0" for each entry, and one more NUL at the end.
    std::wstring filters;
    for (qsizetype i = 0; i < request.descriptions.size(); ++i) {
        filters += request.descriptions.at(i).toStdWString() + L'\0';
        filters += request.patterns.value(i).toStdWString() + L'\0';
    }
    filters += L'\0';
    const std::wstring title = request.title.toStdWString();
    const auto [startFolder, startPath] = startWithinTheLimit(request.folder, request.path);
    const std::wstring folder = native(startFolder);
    std::wstring file(32768, L'\0');
    const std::wstring path = native(startPath);
    path.copy(file.data(), std::min(path.size(), file.size() - 1));

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = reinterpret_cast<HWND>(owner->window()->winId());
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.filter + 1);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = nullptr; // see the header: no extension is ever added
    dialog.Flags = windowsDialogFlags(request.save);

    // Modal over every window of the application, as Qt's own dialogs are; Windows itself only
    // disables the owner.
    QDialog blocker(owner->window());
    blocker.setAttribute(Qt::WA_DontShowOnScreen);
    blocker.setWindowModality(Qt::ApplicationModal);
    bool chosen = false;
    QTimer::singleShot(0, &blocker, [&] {
        chosen = show(dialog, request.save, dialog.hwndOwner);
        // A file named at first that Windows finds malformed keeps the dialog from opening.
        if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
            std::fill(file.begin(), file.end(), L'\0');
            chosen = show(dialog, request.save, dialog.hwndOwner);
        }
        blocker.done(0);
    });
    blocker.exec();
    if (!chosen)
        return std::nullopt;
    return FileDialogChoice{QDir::fromNativeSeparators(QString::fromWCharArray(file.c_str())),
                            static_cast<int>(dialog.nFilterIndex) - 1};
}
