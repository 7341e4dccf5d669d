// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlatButton.h"
#include "Picture.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <qdrawutil.h>

namespace {
// In unshifted widget coordinates the glyph covers rows 7 to 22 and the caption starts at row 27,
// 4 rows below the glyph.
constexpr int GlyphSize = 16;
constexpr int GlyphTop = 7;
constexpr int GlyphToCaption = 4;
} // namespace

FlatButton::FlatButton(QWidget* parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so paintEvent draws no focus mark.
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(GlyphSize, GlyphSize));
    // Qt repaints the button when the pointer enters or leaves, which keeps the edge drawn from
    // underMouse() current.
    setAttribute(Qt::WA_Hover);
}

void FlatButton::setGlyph(const QString& name) {
    m_glyph = name;
    setIcon(pngIcon(QStringLiteral(":/glyphs/%1.png").arg(name),
                    QStringLiteral(":/glyphs/%1-disabled.png").arg(name)));
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool enabled = isEnabled();
    const bool pressed = enabled && isDown();
    const bool hovered = enabled && underMouse();

    if (pressed || hovered)
        qDrawShadePanel(&painter, rect(), palette(), pressed, 1);

    const int shift = pressed ? 1 : 0;
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QPixmap glyph = icon().pixmap(iconSize(), devicePixelRatioF(), mode);
    const QRect glyphRect(QPoint((width() - GlyphSize) / 2 + shift, GlyphTop + shift),
                          QSize(GlyphSize, GlyphSize));
    painter.drawPixmap(glyphRect, glyph);

    // The top follows the glyph's bottom, which already includes the shift, so only x adds it
    // here. At rest in a button 50 high, the caption gets 50 - 22 - 1 - 4 = 23 rows.
    const QRect captionRect(shift, glyphRect.bottom() + 1 + GlyphToCaption, width(),
                            height() - glyphRect.bottom() - 1 - GlyphToCaption);
    // Hiding the mnemonic drops only the underline; the ampersand is still not drawn as text.
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
        flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&painter, captionRect, flags, palette(), enabled, text(),
                          QPalette::ButtonText);
}
