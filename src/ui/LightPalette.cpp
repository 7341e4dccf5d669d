// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LightPalette.h"

#include <QColor>
#include <QStyle>

QPalette lightPalette(const QStyle& style) {
    const QPalette own = style.standardPalette();
    if (own.resolveMask() != 0)
        return own;
    // Button face 240, 240, 240: the other roles follow from it (black texts, a white base).
    return QPalette(QColor(240, 240, 240));
}
