// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"
#include "ShowCommand.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication();
    const QString file = fileNamedAtStart(QCoreApplication::arguments());
    Program program;
    program.mainWindow().setWindowState(windowStateForShowCommand(startShowCommand()));
    program.mainWindow().show();
    if (!file.isEmpty())
        program.mainWindow().openNamedFile(file);
    return application.exec();
}
