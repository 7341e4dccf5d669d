// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"
#include "ShowCommand.h"
#ifdef Q_OS_WIN
#include "TaskbarEntry.h"
#endif

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication();
    const QString file = fileNamedAtStart(QCoreApplication::arguments());
    Program program;
#ifdef Q_OS_WIN
    const TaskbarEntry taskbarEntry(program.mainWindow());
#endif
    program.mainWindow().setWindowState(windowStateForShowCommand(startShowCommand()));
    program.mainWindow().show();
    if (!file.isEmpty())
        program.mainWindow().openNamedFile(file);
    return application.exec();
}
