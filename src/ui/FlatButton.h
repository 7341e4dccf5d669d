// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

/// A flat tool button: no edge at rest, a raised one-pixel edge while the pointer is over it, a
/// sunken edge with the content shifted one pixel while it is pressed; the 16 x 16 glyph above
/// the caption. A disabled button shows the glyph's disabled image and a greyed caption.
class FlatButton : public QToolButton {
    Q_OBJECT
    /// The glyph's name in the resources: :/glyphs/NAME.png, and :/glyphs/NAME-disabled.png for
    /// the disabled state.
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit FlatButton(QWidget* parent = nullptr);

    QString glyph() const { return m_glyph; }
    void setGlyph(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_glyph;
};
