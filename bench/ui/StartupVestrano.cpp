// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program as main() runs it, ending once the main window is painted.
#include "FirstPaint.h"
#include "Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication();
    Program program;
    QuitOnFirstPaint quit;
    program.mainWindow().installEventFilter(&quit);
    program.mainWindow().show();
    return application.exec();
}
