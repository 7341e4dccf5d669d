// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dark desktop theme, Windows' high contrast, and the measure of whether a text stays readable under it.

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cmath>

/// A dark palette, as a dark platform theme hands it to the application.
inline QPalette darkPalette() {
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

/// Windows' "High Contrast Black" scheme, as Windows hands its colours to the application.
inline QPalette highContrastPalette() {
    QPalette contrast(Qt::white, Qt::black);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        contrast.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        contrast.setColor(role, Qt::white);
    contrast.setColor(QPalette::Highlight, QColor(26, 235, 255));
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    return contrast;
}

/// WCAG's contrast ratio of two colours: 1 for equal colours, 21 for black on white. Body text
/// needs 4.5.
inline double contrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Saves a rendering for a person to look at, when VESTRANO_RENDER_DIR names a folder.
inline void keepRendering(const QImage& image, const QString& name) {
    if (const QByteArray folder = qgetenv("VESTRANO_RENDER_DIR"); !folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name);
}
