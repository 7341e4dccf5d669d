// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileDialogRequest.h"

#include <QFileDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <utility>

/// A file dialog of a window. Made the first time it is needed (a file dialog is costly to
/// build) and kept until the window goes, it remembers the filter and the path of the choice
/// kept last: the caller keeps a choice once it went ahead with it (the file opened, the save
/// made). A cancelled dialog forgets whatever the user changed in it, and so does a choice
/// declined afterwards.
class FileDialog {
public:
    using Filter = std::pair<QString, QString>; ///< description, pattern

    FileDialog(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode,
               const QList<Filter>& filters);

    /// An extension appended to a name typed without one, unless a file of that very name exists
    /// (so an existing "README" is opened as it is).
    void setDefaultExtension(const QString& extension) { m_defaultExtension = extension; }

    /// The folder the dialog opens in until the user confirms a path; when none is set, the
    /// working folder, or on Windows the user's Documents.
    void setStartFolder(const QString& folder) { m_startFolder = folder; }

    /// Offers `path` the next time, as if the user had confirmed it in the dialog and it had been
    /// kept.
    void remember(const QString& path) {
        m_path = path;
        m_pending.reset();
    }

    /// Shows the dialog, modal, centred horizontally and one third of the way down the screen;
    /// the chosen path, or nothing when the user cancels. It offers the choice kept last, or one
    /// it returned since that is neither kept nor cancelled yet (the dialog shown again after a
    /// later question was declined); a cancel forgets that one.
    std::optional<QString> choose();

    /// Keeps the choice choose() returned last, to be offered from now on.
    void keepChoice();

    /// Qt's own dialog, never the platform theme's (GTK's or the portal's), which the window uses
    /// everywhere but on Windows, where it uses Windows' own unless the application has native
    /// dialogs turned off.
    QFileDialog& dialog();

private:
    QString offeredPath() const { return m_pending ? m_pending->first : m_path; }
    QString offeredFilter() const { return m_pending ? m_pending->second : m_filter; }
    FileDialogRequest request(const QString& folder) const;
    std::optional<FileDialogChoice> chooseInQtDialog(const QString& folder);

    QWidget* m_parent;
    QString m_title;
    QFileDialog::AcceptMode m_mode;
    QStringList m_descriptions;
    QStringList m_nameFilters;
    QString m_defaultExtension;
    QString m_startFolder;
    QString m_filter; ///< of the choice kept last
    QString m_path;   ///< of the choice kept last
    /// The choice returned last and not kept yet: path and filter.
    std::optional<std::pair<QString, QString>> m_pending;
    QPointer<QFileDialog> m_dialog;
};
