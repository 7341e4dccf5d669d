// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

class QStyle;

/// The light colours a window keeps whatever the desktop's theme, for forms whose texts have
/// fixed colours (navy, maroon): Fusion's light colours where the style has a palette of its own
/// (Fusion does, also under a dark theme, when it turns dark), else the light grey of Windows'
/// buttons. Windows' styles have none: they draw with the system's colours and hand back the
/// application's palette, which a dark or high-contrast theme sets.
QPalette lightPalette(const QStyle& style);
