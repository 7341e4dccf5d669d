// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <vector>
#else
#include <QFile>
#endif

/// The full paths of the shared libraries loaded in this process, the program's own included.
inline QStringList loadedLibraries() {
    QStringList paths;
#ifdef Q_OS_WIN
    const HANDLE process = GetCurrentProcess();
    std::vector<HMODULE> modules(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(process, modules.data(), DWORD(modules.size() * sizeof(HMODULE)),
                            &needed))
        return paths;
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
        wchar_t path[MAX_PATH];
        const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
        if (length > 0)
            paths << QString::fromWCharArray(path, int(length));
    }
#else
    // Each line of the map: address range, permissions, offset, device, inode, path.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return paths;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int path = line.indexOf('/');
        if (path >= 0 && !paths.contains(QString::fromUtf8(line.mid(path))))
            paths << QString::fromUtf8(line.mid(path));
    }
#endif
    return paths;
}
