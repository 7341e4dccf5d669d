// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a file dialog is asked and what it answers, whichever dialog (Qt's or the platform's own)
// shows it.

#include <QString>
#include <QStringList>

/// What a file dialog is asked to show.
struct FileDialogRequest {
    QString title;
    bool save = false;
    QStringList descriptions; ///< one per filter entry
    QStringList patterns;     ///< the entries' patterns, such as "*.txt"
    int filter = 0;           ///< the entry selected at first
    QString folder;           ///< the folder shown at first
    QString path;             ///< the file named at first, or empty
};

/// What the user confirmed in a file dialog.
struct FileDialogChoice {
    QString path;
    int filter = 0;
};
