// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs, pictures and icon the windows show are the renderings made for the screen's
// density: run once as it comes and once with QT_SCALE_FACTOR=2, where every one of them must be
// its @2x rendering, not the single-size one blown up.
#include "AboutWindow.h"
#include "FlatButton.h"
#include "HelpEngine.h"
#include "KeyEdit.h"
#include "MainWindow.h"
#include "Picture.h"
#include "Program.h"
#include "RenderingMatch.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

// "@2x" where the screen has two device pixels to a pixel, "" where it has one.
QString densitySuffix() {
    return qApp->devicePixelRatio() == 2 ? QStringLiteral("@2x") : QString();
}

QImage rendering(const QString& name) {
    return QImage(name + densitySuffix() + QStringLiteral(".png"))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage drawn(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(side, side), qApp->devicePixelRatio(), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The same picture, but for the rounding another processor may draw with.
#define COMPARE_RENDERING(seen, expected)                                                          \
    do {                                                                                           \
        const QString difference = renderingDifference(seen, expected);                            \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphs_of_the_main_window_data();
    void glyphs_of_the_main_window();
    void key_box_glyph();
    void about_window();
    void window_icon();
};

void PicturesTest::initTestCase() {
    const qreal ratio = qApp->devicePixelRatio();
    QVERIFY2(ratio == 1 || ratio == 2, qPrintable(QString::number(ratio)));
    QVERIFY(!rendering(QStringLiteral(":/glyphs/open")).isNull());
}

void PicturesTest::glyphs_of_the_main_window_data() {
    // The row's name is the button's.
    QTest::addColumn<QString>("glyph");
    QTest::newRow("BtnApri") << QStringLiteral("open");
    QTest::newRow("BtnCodifica") << QStringLiteral("encode");
    QTest::newRow("BtnDecodifica") << QStringLiteral("decode");
    QTest::newRow("BtnInfo") << QStringLiteral("info");
    QTest::newRow("BtnHelp") << QStringLiteral("help");
    QTest::newRow("BtnEsci") << QStringLiteral("exit");
}

void PicturesTest::glyphs_of_the_main_window() {
    QFETCH(QString, glyph);
    HelpEngine help(QStringLiteral("guida.html"));
    MainWindow window(help);
    auto* flat = window.findChild<FlatButton*>(QTest::currentDataTag());
    QVERIFY(flat);
    const QString base = QStringLiteral(":/glyphs/") + glyph;
    COMPARE_RENDERING(drawn(flat->icon(), 16), rendering(base));
    COMPARE_RENDERING(drawn(flat->icon(), 16, QIcon::Disabled),
                      rendering(base + QStringLiteral("-disabled")));
}

void PicturesTest::key_box_glyph() {
    KeyEdit key;
    QCOMPARE(key.actions().size(), 1);
    QAction* eye = key.actions().first();
    COMPARE_RENDERING(drawn(eye->icon(), 16), rendering(QStringLiteral(":/glyphs/show-key")));
    eye->trigger();
    COMPARE_RENDERING(drawn(eye->icon(), 16), rendering(QStringLiteral(":/glyphs/hide-key")));
}

void PicturesTest::about_window() {
    AboutWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"Image1", "Image2"}) {
        auto* picture = window.findChild<Picture*>(name);
        QVERIFY2(picture, name);
        // The drawing is 100 x 100 with a transparent last row and column, where the window's
        // background shows through.
        const QImage expected = rendering(QStringLiteral(":/about/") + QString(name).toLower());
        const QImage seen = picture->grab().toImage().convertToFormat(expected.format());
        QCOMPARE(seen.size(), expected.size());
        const int drawing = 100 * int(qApp->devicePixelRatio());
        COMPARE_RENDERING(seen.copy(0, 0, drawing, drawing), expected.copy(0, 0, drawing, drawing));
    }
    auto* ok = window.findChild<QToolButton*>("BTNOK");
    QVERIFY(ok);
    COMPARE_RENDERING(drawn(ok->icon(), 32), rendering(QStringLiteral(":/about/door-open")));
    COMPARE_RENDERING(drawn(ok->icon(), 32, QIcon::Disabled),
                      rendering(QStringLiteral(":/about/door-open-disabled")));
}

void PicturesTest::window_icon() {
    setUpApplication();
    for (int side : {16, 32}) {
        COMPARE_RENDERING(drawn(QApplication::windowIcon(), side),
                          rendering(QStringLiteral(":/icons/vestrano-%1").arg(side)));
    }
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
