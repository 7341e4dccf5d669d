// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fonts the window's text is drawn with on Linux: Liberation Sans, which stands in for Arial
// and which the package recommends, and DejaVu Sans, the desktop's usual sans-serif font. A
// character neither has is drawn as an empty box.

#include <QFont>
#include <QList>
#include <QRawFont>
#include <QString>

#include <algorithm>

/// The characters of `text` (but spaces and line ends) that neither font has, once each; "missing
/// FONT" when a font is not installed.
inline QString missingFromPackageFonts(const QString& text) {
    QList<QRawFont> fonts;
    for (const QString& family :
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}) {
        const QRawFont font = QRawFont::fromFont(QFont(family));
        if (font.familyName() != family)
            return QStringLiteral("missing ") + family;
        fonts.append(font);
    }
    QString missing;
    for (const char32_t character : text.toUcs4()) {
        const QString shown = QString::fromUcs4(&character, 1);
        if (character == U' ' || character == U'\n' || missing.contains(shown))
            continue;
        if (std::none_of(fonts.begin(), fonts.end(), [character](const QRawFont& font) {
                return font.supportsCharacter(character);
            }))
            missing += shown;
    }
    return missing;
}
