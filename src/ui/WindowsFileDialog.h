// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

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

/// Windows' own open or save dialog, modal over the whole application and placed centred
/// horizontally and one third of the way down `owner`'s screen; nothing when the user cancels.
///
/// Windows' common dialog functions are called directly, with no default extension, so that a
/// typed name is used exactly as typed: through Qt, the dialog is given the extension of the
/// first filter entry and adds the selected entry's extension to any name whose own extension
/// Windows does not know ("lettera.dec" was saved as "lettera.dec.cod"). A save asks before
/// replacing an existing file.
std::optional<FileDialogChoice> chooseInWindowsDialog(QWidget* owner,
                                                      const FileDialogRequest& request);
