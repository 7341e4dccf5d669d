// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gauge.h"

#include <QImage>
#include <QTest>

// Checks the progress bar's percentage text, the limits on its progress, its immediate repainting
// and the pixels it draws. The arithmetic is tested through text() and progress() without showing
// the widget. Painting is tested by counting paint events and by reading a grabbed image.
class GaugeTest : public QObject {
    Q_OBJECT

private slots:
    void showsPercentageDone_data();
    void showsPercentageDone();
    void keepsProgressWithinRange();
    void repaintsAtOnceWhenPercentageChanges();
    void drawsTextInvertedOverTheFill();
};

void GaugeTest::showsPercentageDone_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("text");

    QTest::newRow("start of a run") << 0 << 10 << 0 << "0%";
    QTest::newRow("one line of eleven") << 0 << 10 << 1 << "10%";
    QTest::newRow("last line") << 0 << 10 << 10 << "100%";
    QTest::newRow("default range") << 0 << 100 << 37 << "37%";
    // The percentage is the distance from the minimum over the width of the range, cut to a whole
    // number: 2 of 3 is 66.6, shown as 66%. In the next row (75 - 50) / (150 - 50) gives 25%.
    QTest::newRow("rounded down") << 0 << 3 << 2 << "66%";
    QTest::newRow("offset range") << 50 << 150 << 75 << "25%";
    QTest::newRow("negative range") << -10 << 10 << -5 << "25%";
    // The width is zero here, so dividing by it has to be avoided.
    QTest::newRow("empty range") << 5 << 5 << 5 << "0%";
    // 1999999999 times 100 does not fit in an int, and rounding up would show 100% before the end.
    QTest::newRow("wide range without overflow") << 0 << 2000000000 << 1999999999 << "99%";
}

void GaugeTest::showsPercentageDone() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, progress);
    QFETCH(QString, text);

    Gauge gauge;
    gauge.setRange(minimum, maximum);
    gauge.setProgress(progress);
    QCOMPARE(gauge.text(), text);
}

void GaugeTest::keepsProgressWithinRange() {
    Gauge gauge;
    gauge.setProgress(70);
    // The default range accepts 70, so it is the narrower range that must pull the progress down
    // to 10.
    gauge.setRange(0, 10);
    QCOMPARE(gauge.progress(), 10);
    gauge.setProgress(-3);
    QCOMPARE(gauge.progress(), 0);
}

// A run keeps the event loop busy, so the bar must not wait for it to repaint.
void GaugeTest::repaintsAtOnceWhenPercentageChanges() {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            // False lets the event go on to the gauge, which still paints.
            return false;
        }
    } counter;

    Gauge gauge;
    gauge.resize(351, 26);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    gauge.setRange(0, 10);
    QCoreApplication::processEvents();
    // Installed only once the first paints are over, so they are not counted.
    gauge.installEventFilter(&counter);

    gauge.setProgress(3);
    // No events are processed in between, so the paint must have happened inside setProgress.
    QCOMPARE(counter.paints, 1);
    gauge.setRange(0, 10); // same percentage: nothing to repaint
    QCOMPARE(counter.paints, 1);
}

void GaugeTest::drawsTextInvertedOverTheFill() {
    Gauge gauge;
    gauge.resize(351, 26);
    gauge.setRange(0, 10);
    gauge.setProgress(5);
    const QImage image = gauge.grab().toImage();

    // The fill is the pink of version 1.0's gauge.
    QCOMPARE(image.pixelColor(2, 2), QColor(255, 128, 128));
    QCOMPARE(image.pixelColor(348, 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black)); // the border

    // "50%" straddles the edge of the fill: dark grey to black over the white part, and over
    // the fill its inverse 255 - c, a dark cyan.
    const int fillEnd = 1 + 349 / 2;
    bool blackText = false;
    bool invertedText = false;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (x >= fillEnd)
                blackText |= c.red() == c.green() && c.green() == c.blue() && c.red() < 128;
            else
                invertedText |= c.red() < c.green() && c.green() == c.blue();
        }
    }
    QVERIFY(blackText);
    QVERIFY(invertedText);
}

QTEST_MAIN(GaugeTest)
#include "GaugeTest.moc"
