// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocalFileNames.h"
#include "ProcessStart.h"
#include "Program.h"
#include "ShowCommand.h"
#ifdef Q_OS_WIN
#include "TaskbarEntry.h"
#endif

#include <QApplication>

int main(int argc, char* argv[]) {
    vestrano::holdClosedStandardStreams();
    vestrano::turnCoreDumpsOff();
#ifndef Q_OS_WIN
    // The help and the version are printed, and the program ends, before any window: they need
    // no display, so they are answered on a platform that needs none (a terminal may have none).
    if (asksForHelpOrVersion(programArguments(argc, argv)))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication application(argc, argv);
    setUpApplication();
    // The arguments as bytes, so that a name that is not UTF-8 still names its file.
    const QString file = fileNamedAtStart(programArguments(argc, argv));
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
