// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileDialogRequest.h"

#include <optional>

class QWidget;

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

/// The options the common dialog is given (OPENFILENAMEW's Flags): the Explorer look without the
/// read-only box; the working folder left alone; a folder that exists; for a save, a question
/// before a file is replaced; and no file chosen added to the user's recent documents, which
/// Windows would otherwise show in Recent Items, Quick Access and the taskbar's jump list.
unsigned long windowsDialogFlags(bool save);
