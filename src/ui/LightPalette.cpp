// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LightPalette.h"

#include <QColor>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

/// Fusion's light colours. Fusion's own palette is no fixed one: it turns dark when the desktop
/// theme says it is dark (a dark GTK theme does), and the windows' navy and maroon texts would
/// then stand on dark grey.
QPalette fusionLightPalette() {
    const QColor window(239, 239, 239);
    const QColor light = window.lighter(150);
    const QColor mid = window.darker(130);
    const QColor dark = window.darker(150);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    const QColor disabledText(190, 190, 190);

    QPalette palette(Qt::black, window, light, dark, mid, Qt::black, Qt::white);
    palette.setColor(QPalette::Midlight, mid.lighter(110));
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Shadow, shadow);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    palette.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    return palette;
}

} // namespace

QPalette lightPalette(const QStyle& style) {
    if (style.standardPalette().resolveMask() != 0)
        return fusionLightPalette();
    // Button face 240, 240, 240: the other roles follow from it (black texts, a white base).
    return QPalette(QColor(240, 240, 240));
}

bool systemHighContrast() {
#ifdef Q_OS_WIN
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
#else
    return false;
#endif
}

QString withoutColours(const QString& styleSheet) {
    static const QRegularExpression colour(
        QStringLiteral(R"((?<![\w-])(?:background-color|color)\s*:[^;}]*;?\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(styleSheet).remove(colour);
}

void useFixedColours(QWidget& window, bool highContrast) {
    if (!highContrast) {
        window.setPalette(lightPalette(*window.style()));
        return;
    }
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        // An empty palette resolves nothing of its own: every colour comes from the parent.
        widget->setPalette(QPalette());
        if (!widget->styleSheet().isEmpty())
            widget->setStyleSheet(withoutColours(widget->styleSheet()));
    }
}
