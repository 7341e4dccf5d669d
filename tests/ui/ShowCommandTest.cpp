// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowCommand.h"

#include <QTest>

// Holds windowStateForShowCommand() to a table of Win32 show commands and the Qt window state
// expected for each. Qt Test runs windowState() once for each row that windowState_data() adds,
// and the macro at the end makes no application object, since no window is opened.
class ShowCommandTest : public QObject {
    Q_OBJECT

private slots:
    void windowState_data();
    void windowState();
};

void ShowCommandTest::windowState_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<Qt::WindowStates>("state");

    QTest::newRow("SW_HIDE") << 0 << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("SW_SHOWNORMAL") << 1 << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("SW_SHOWMINIMIZED") << 2 << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("SW_SHOWMAXIMIZED") << 3 << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("SW_SHOWNOACTIVATE") << 4 << Qt::WindowStates(Qt::WindowNoState);
    // 6 and 7 differ from 2 in which window becomes active, which a window state cannot express,
    // so all three expect WindowMinimized.
    QTest::newRow("SW_MINIMIZE") << 6 << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("SW_SHOWMINNOACTIVE") << 7 << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("SW_SHOWDEFAULT") << 10 << Qt::WindowStates(Qt::WindowNoState);
}

void ShowCommandTest::windowState() {
    QFETCH(int, command);
    QFETCH(Qt::WindowStates, state);
    QCOMPARE(windowStateForShowCommand(command), state);
}

QTEST_APPLESS_MAIN(ShowCommandTest)
#include "ShowCommandTest.moc"
