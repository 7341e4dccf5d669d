// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program sets up before its event loop and tears down after it, in this order: the
// title, the help file, then the main window. The About window is built when the Info button
// first asks for it, so that start-up pays only for what the main window
// draws; it then lives, hidden between showings, until the program ends. When it ends, the
// program tells the help engine that it is done with the help file.

#include "AboutWindow.h"
#include "HelpEngine.h"
#include "MainWindow.h"

#include <QString>
#include <QStringList>

#include <memory>

/// Where the program's guide lies, beside the executable's folder.
QString defaultHelpFile();

/// Installs Qt's own Italian texts (the standard dialogs' buttons and questions); false when
/// they cannot be found.
bool installQtTranslations();

/// Points Qt's user settings, where Qt's own file dialog keeps the folders it visited, where no
/// file can be (inside /dev/null), so nothing of them is read or written anywhere: the dialogs
/// keep what they remember for the run alone. Before any file dialog is made. Linux only.
void keepQtSettingsForThisRunOnly();

/// Gives the whole application the main window's fixed light colours, whatever the desktop's
/// theme (Linux only: on Windows the dialogs follow the system's colours); under Windows' high
/// contrast (`highContrast`), Qt's plain Windows style, which draws everything in the system's
/// colours, and no fixed colours at all.
void useLightLook(bool highContrast);

/// Prepares the application object: its name, Qt's settings for this run only, the light look,
/// Qt's Italian texts and the fonts that stand in for the Windows ones.
void setUpApplication();

/// The file named on the command line, or an empty string. Qt's own options are gone from
/// `arguments` by then; "--help", "--version" and an unknown option are answered, and end the
/// program, as with any command-line program.
QString fileNamedAtStart(const QStringList& arguments);

/// Whether `arguments` (the program's own, read before the application object exists) ask for
/// the help or the version, which are answered on the terminal before any window is made.
bool asksForHelpOrVersion(const QStringList& arguments);

/// The message for the first option in `arguments` (before any "--") that the command line does
/// not know, naming it as typed and saying how to open a file whose name begins with a dash; empty
/// when there is none.
QString unknownOptionMessage(const QStringList& arguments);

class Program {
public:
    Program();
    ~Program();

    MainWindow& mainWindow() { return m_mainWindow; }
    /// The About window, built on the first call.
    AboutWindow& aboutWindow();

private:
    HelpEngine m_help;
    MainWindow m_mainWindow;
    std::unique_ptr<AboutWindow> m_aboutWindow;
};
