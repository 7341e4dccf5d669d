// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hints.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QCursor>
#include <QFileDialog>
#include <QToolTip>

// Checks what the main window looks like when idle, where the keyboard focus may go, and how its
// hints, hover state and about window behave. init() and cleanup() set up and tear down the one
// shared fixture around each test function, so a test that needs a file in use writes and opens it
// itself. Hints and hover follow events and timers, so those checks poll or wait.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void startsIdleWithNoFile();
    void onlyTheKeyBoxTakesFocus();
    void aboutWindowAndBackKeepsReady();
    void hintsShowOverDisabledButtons();
    void esciClosesTheWindow();
    void hoverFollowsThePointerAfterADialog();

private:
    WindowFixture f;
};

void MainWindowTest::startsIdleWithNoFile() {
    QCOMPARE(f.window().windowTitle(), QStringLiteral("Corvala 1.0.0"));
    QCOMPARE(f.window().size(), QSize(363, 212));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(f.window().minimumSize(), f.window().maximumSize());
    QCOMPARE(f.window().pos(), QPoint(215, 105));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("No file"));
    QVERIFY(!f.ui().BtnCodifica->isEnabled());
    QVERIFY(!f.ui().BtnDecodifica->isEnabled());
    for (FlatButton* always : {f.ui().BtnApri, f.ui().BtnInfo, f.ui().BtnHelp, f.ui().BtnEsci})
        QVERIFY(always->isEnabled());
    QCOMPARE(f.ui().Barra->minimum(), 0);
    QCOMPARE(f.ui().Barra->maximum(), 100);
    QCOMPARE(f.ui().Barra->text(), QStringLiteral("0%"));
}

void MainWindowTest::onlyTheKeyBoxTakesFocus() {
    QCOMPARE(QApplication::focusWidget(), f.ui().EChiave);
    for (QWidget* widget : f.window().findChildren<QWidget*>()) {
        // findChildren() also returns widgets inside dialogs parented to the window; comparing
        // window() leaves those out.
        if (widget->window() == &f.window() && widget != f.ui().EChiave)
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    }
}

void MainWindowTest::aboutWindowAndBackKeepsReady() {
    // The lambda below refers to this local, so the window must not ask for it once the function
    // has returned.
    AboutWindow about(&f.window());
    f.window().setAboutWindow([&about] { return &about; });
    f.writeFile("a.txt", "testo");
    f.open(f.path("a.txt"));

    // Both visits show the same object, so the second proves that closing it leaves it usable.
    for (int visit = 1; visit <= 2; ++visit) {
        const Answered shown = whenModal<AboutWindow>([](AboutWindow* info) {
            QTest::mouseClick(info->findChild<QAbstractButton*>(QStringLiteral("BTNOK")),
                              Qt::LeftButton);
        });
        // The click returns only after the modal window closes, which is why its answer is
        // registered first.
        QTest::mouseClick(f.ui().BtnInfo, Qt::LeftButton);
        QVERIFY2(*shown, qPrintable(QStringLiteral("visit %1").arg(visit)));
        QVERIFY(about.isHidden());
        f.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));

        QVERIFY(f.ui().BtnCodifica->isEnabled());
        QVERIFY(f.ui().BtnDecodifica->isEnabled());
        QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : a.txt"));
        QCOMPARE(f.window().sourceBuffer().text(), "testo");
    }
}

void MainWindowTest::hintsShowOverDisabledButtons() {
    QVERIFY(!f.ui().BtnCodifica->isEnabled());
    QTest::mouseMove(f.ui().BtnCodifica);
    // Generous bounds: a busy machine may be slow to run the hint's timers.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 20000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Codifica"));
    // The pointer has not moved, so the hint has to go away by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 20000);

    QTest::mouseMove(f.ui().Panel2);
    // QToolTip::text() is empty while no tip is visible, so matching the text also proves that the
    // hint is shown.
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("File attualmente in uso"), 20000);
}

void MainWindowTest::esciClosesTheWindow() {
    QTest::mouseClick(f.ui().BtnEsci, Qt::LeftButton);
    QVERIFY(!f.window().isVisible());
}

void MainWindowTest::hoverFollowsThePointerAfterADialog() {
    FlatButton* apri = f.ui().BtnApri;
    QTest::mouseMove(apri);
    QTRY_VERIFY(apri->underMouse());

    // The dialog closes with the pointer elsewhere over the window, and Apri is left believing
    // the pointer is still over it: the state a double click in the dialog leaves behind on a
    // desktop, where the window heard nothing of the pointer while the dialog was in front.
    const QPoint elsewhere = f.ui().Label2->mapToGlobal(f.ui().Label2->rect().center());
    // The attribute is set after reject() has hidden the dialog, so that closing it cannot clear
    // the stale state again.
    const Answered closed = whenModal<QFileDialog>([elsewhere, apri](QFileDialog* dialog) {
        QCursor::setPos(elsewhere);
        dialog->reject();
        apri->setAttribute(Qt::WA_UnderMouse, true);
    });
    QTest::mouseClick(apri, Qt::LeftButton);
    QVERIFY(*closed);

    QTRY_VERIFY(!apri->underMouse());
    // The wait runs 200 ms past the pause before a hint, long enough for one started by the stale
    // hover to appear.
    QTest::qWait(Hints::InitialPause + 200);
    QVERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
