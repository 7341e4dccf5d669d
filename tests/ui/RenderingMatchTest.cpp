// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison the picture checks make: the rounding another processor draws with passes, a
// real change to a picture does not.
#include "RenderingMatch.h"

#include <QTest>

#include <algorithm>
#include <functional>

using Tamper = std::function<QImage(const QImage&)>;

namespace {

// Every pixel through `change`, in the given format.
QImage eachPixel(const QImage& image, QImage::Format format,
                 const std::function<QRgb(QRgb, int)>& change) {
    QImage out = image.convertToFormat(format);
    int n = 0;
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = change(row[x], n++);
    }
    return out;
}

int clamped(int level) {
    return std::clamp(level, 0, 255);
}

// One level up in even pixels, one down in odd ones.
int nudged(int level, int n) {
    return clamped(level + (n % 2 == 0 ? 1 : -1));
}

} // namespace

class RenderingMatchTest : public QObject {
    Q_OBJECT

private slots:
    void tolerates_rounding_only_data();
    void tolerates_rounding_only();
};

void RenderingMatchTest::tolerates_rounding_only_data() {
    QTest::addColumn<Tamper>("tamper");
    QTest::addColumn<bool>("matches");

    QTest::newRow("the same file") << Tamper([](const QImage& i) { return i; }) << true;
    // What another processor stores: the un-premultiplied colours rounded the other way.
    QTest::newRow("stored colours one level off") << Tamper([](const QImage& i) {
        return eachPixel(i, QImage::Format_ARGB32, [](QRgb p, int n) {
            if (qAlpha(p) == 0)
                return p;
            return qRgba(nudged(qRed(p), n), nudged(qGreen(p), n), nudged(qBlue(p), n), qAlpha(p));
        });
    }) << true;
    // What a rasteriser rounding an edge's coverage the other way draws.
    QTest::newRow("drawn coverage one level off") << Tamper([](const QImage& i) {
        return eachPixel(i, QImage::Format_ARGB32_Premultiplied, [](QRgb p, int) {
            const int a = qAlpha(p);
            return a > 0 && a < 255 ? qRgba(qRed(p), qGreen(p), qBlue(p), a + 1) : p;
        });
    }) << true;

    QTest::newRow("one pixel two levels off") << Tamper([](const QImage& i) {
        return eachPixel(i, QImage::Format_ARGB32_Premultiplied, [](QRgb p, int n) {
            return n == 30 * 64 + 20 ? qRgba(clamped(qRed(p) + 2), qGreen(p), qBlue(p),
                                             std::max(qAlpha(p), clamped(qRed(p) + 2)))
                                     : p;
        });
    }) << false;
    QTest::newRow("a colour changed") << Tamper([](const QImage& i) {
        return eachPixel(i, QImage::Format_ARGB32, [](QRgb p, int) {
            return qRgba(qRed(p), qGreen(p), clamped(qBlue(p) + 8), qAlpha(p));
        });
    }) << false;
    QTest::newRow("moved by a pixel") << Tamper([](const QImage& i) {
        QImage moved(i.size(), i.format());
        moved.fill(Qt::transparent);
        for (int y = 0; y < i.height(); ++y)
            for (int x = 1; x < i.width(); ++x)
                moved.setPixel(x, y, i.pixel(x - 1, y));
        return moved;
    }) << false;
    QTest::newRow("another size") << Tamper([](const QImage& i) {
        return i.copy(0, 0, i.width() - 1, i.height());
    }) << false;
    QTest::newRow("the single-size rendering blown up") << Tamper([](const QImage& i) {
        return QImage(QStringLiteral(":/about/door-open-disabled.png")).scaled(i.size());
    }) << false;
}

void RenderingMatchTest::tolerates_rounding_only() {
    QFETCH(Tamper, tamper);
    QFETCH(bool, matches);
    // 64 x 64, with edges of every transparency, where processors round differently.
    const QImage rendering(QStringLiteral(":/about/door-open-disabled@2x.png"));
    QCOMPARE(rendering.size(), QSize(64, 64));
    const QString difference = renderingDifference(tamper(rendering), rendering);
    QVERIFY2(difference.isEmpty() == matches, qPrintable(difference));
}

QTEST_GUILESS_MAIN(RenderingMatchTest)
#include "RenderingMatchTest.moc"
