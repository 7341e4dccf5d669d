// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether two renderings are the same picture, as far as another processor can tell.
//
// Qt draws and converts pixels with code chosen for the processor (SSE2, SSE4.1, AVX2...), and
// the paths round differently. Rendered again under other CPU models (qemu-x86_64 -cpu qemu64,
// Nehalem, Haswell), every master gives the same premultiplied pixels, but up to 22 of the 43
// files differ in 1 to 36 pixels (at most 3.5% of a picture) by one level of 255 in a channel:
// the un-premultiplied values a PNG stores are rounded differently. So the renderings are compared
// premultiplied, where that rounding falls away, and each channel may still differ by one level
// for a rasteriser that rounds an edge the other way. Any real change is far larger: a colour
// changed, a stroke moved by a pixel (a whole edge's coverage), another size.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

/// How many levels of 255 a premultiplied channel may differ by between two processors.
inline constexpr int renderingTolerance = 1;

/// Empty when `seen` is `expected` within the tolerance; otherwise what differs first.
inline QString renderingDifference(const QImage& seen, const QImage& expected) {
    if (seen.size() != expected.size()) {
        return QStringLiteral("%1x%2, not %3x%4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    const QImage a = seen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            const int difference =
                std::max({std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            if (difference > renderingTolerance) {
                return QStringLiteral("pixel (%1, %2) is #%3, not #%4 (premultiplied ARGB)")
                    .arg(x)
                    .arg(y)
                    .arg(p, 8, 16, QLatin1Char('0'))
                    .arg(q, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}
