// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

class QStyle;
class QWidget;

/// The light colours a window keeps whatever the desktop's theme, for forms whose texts have
/// fixed colours (navy, maroon): Fusion's light colours where the style has a palette of its own
/// (Fusion does, also under a dark theme, when it turns dark), else the light grey of Windows'
/// buttons. Windows' styles have none: they draw with the system's colours and hand back the
/// application's palette, which a dark or high-contrast theme sets.
QPalette lightPalette(const QStyle& style);

/// Whether Windows' high-contrast setting is on (SPI_GETHIGHCONTRAST). Always false elsewhere.
bool systemHighContrast();

/// Gives a window whose form has fixed colours its look: the light palette above, or, when
/// `highContrast`, the system's colours throughout: the colours its form sets on it and on its
/// children, in palettes and in style sheets, are dropped (fonts and sizes stay), so that all of
/// it is drawn with the application's palette, which the system's scheme sets.
void useFixedColours(QWidget& window, bool highContrast);

/// `styleSheet` without its colour declarations (`color`, `background-color`), the rest as it is.
QString withoutColours(const QString& styleSheet);
