// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop run (run-on-desktop) meets the window as users of a GTK desktop do only if Qt took
// the GTK platform theme that it names: without it, a test there would prove nothing new.

#include <QTest>

#ifndef Q_OS_WIN
#include "LoadedLibraries.h"
#endif

inline void verifyNamedPlatformThemeIsLoaded() {
#ifndef Q_OS_WIN
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == QLatin1String("gtk3"))
        QVERIFY2(!loadedLibraries().filter(QStringLiteral("libqgtk3")).isEmpty(),
                 "Qt did not take its GTK platform theme");
#endif
}
