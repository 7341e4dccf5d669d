// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"
#include "FlatButton.h"
#include "PackageFonts.h"
#include "WindowFixture.h"

#include <QFile>

#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void keptWholeOnTheScreenAndClosedWithEsc_data();
    void keptWholeOnTheScreenAndClosedWithEsc();
    void helpShowsTheGuideOrSaysItIsMissing();
    void everyCharacterOfTheGuideIsDrawn();

private:
    WindowFixture f;
};

void HelpWindowTest::keptWholeOnTheScreenAndClosedWithEsc_data() {
    // Where the main window goes on the screen: 0 at the top or left, 1 at the bottom or right.
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("top left") << QPointF(0, 0);
    QTest::newRow("middle") << QPointF(0.5, 0.5);
    QTest::newRow("bottom right") << QPointF(1, 1);
}

void HelpWindowTest::keptWholeOnTheScreenAndClosedWithEsc() {
    QFETCH(QPointF, corner);
    f.writeFile(QStringLiteral("guida.html"), "<h1>Guida</h1>");
    const QRect screen = f.window().screen()->availableGeometry();
    // The space left over beside the main window, which corner scales: with 1520 by 740 pixels
    // free, the middle row moves the window to 760, 370 from the screen's top left.
    const QSize room = screen.size() - f.window().frameGeometry().size();
    f.window().move(screen.topLeft() +
                    QPoint(qRound(corner.x() * room.width()), qRound(corner.y() * room.height())));

    QTest::mouseClick(f.ui().BtnHelp, Qt::LeftButton);
    HelpWindow* help = f.help().window();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY2(screen.contains(help->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(help->frameGeometry().x())
                            .arg(help->frameGeometry().y())
                            .arg(help->frameGeometry().width())
                            .arg(help->frameGeometry().height())));
    // Centred over the main window wherever the screen has room for that.
    const QPoint offCentre = help->geometry().center() - f.window().geometry().center();
    // Checked for the middle row only, since at a corner staying on the screen comes before being
    // centred. Two pixels allow for rounding of odd sizes.
    if (corner == QPointF(0.5, 0.5))
        QVERIFY(offCentre.manhattanLength() <= 2);

    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());
}

// The first click must find no guida.html. The second comes while the window is open and must load
// the guide written in between.
void HelpWindowTest::helpShowsTheGuideOrSaysItIsMissing() {
    QTest::mouseClick(f.ui().BtnHelp, Qt::LeftButton);
    QVERIFY(f.help().window() && f.help().window()->isVisible());
    QVERIFY(f.help().window()->browser()->toPlainText().contains("non è stato trovato"));

    f.writeFile("guida.html", "<h1>Guida di prova</h1>");
    QTest::mouseClick(f.ui().BtnHelp, Qt::LeftButton);
    QVERIFY(f.help().window()->browser()->toPlainText().contains("Guida di prova"));
    QCOMPARE(f.help().window()->parentWidget(), &f.window());

    f.help().command(HelpEngine::Command::Quit);
    // Quit does away with the window, so a pointer to it must not be kept across the command.
    QVERIFY(!f.help().window());
}

// The guide's text, its examples included, in the fonts installed with the program: a character
// that none of them has is an empty box.
void HelpWindowTest::everyCharacterOfTheGuideIsDrawn() {
#ifdef Q_OS_WIN
    QSKIP("Windows draws with its own fonts");
#else
    QFile guide(QStringLiteral(VESTRANO_GUIDE));
    QVERIFY(guide.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(guide.readAll()));
    QCOMPARE(missingFromPackageFonts(document.toPlainText()), QString());
#endif
}

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
