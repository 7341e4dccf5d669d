// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program sets up before its event loop and tears down after it, in this order: the
// title, the help file, the main window, then the About window, hidden. When it ends, it tells
// the help engine that it is done with the help file.

#include "HelpEngine.h"
#include "UAbout.h"
#include "URovUre.h"

#include <QString>

/// Where the program's guide lies, beside the executable's folder.
QString defaultHelpFile();

/// Installs Qt's own Italian texts (the standard dialogs' buttons and questions); false when
/// they cannot be found.
bool installQtTranslations();

/// Prepares the application object: its name, Qt's Italian texts and the fonts that stand in for
/// the Windows ones.
void setUpApplication();

class Program {
public:
    Program();
    ~Program();

    TFrmRovUre& mainWindow() { return FrmRovUre; }

private:
    HelpEngine m_help;
    TFrmRovUre FrmRovUre;
    TfrmInfo frmInfo;
};
