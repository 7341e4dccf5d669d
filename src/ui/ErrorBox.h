// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where an error becomes a message for the user. Every handler runs through
// `guarded`: an exception never unwinds through Qt's own frames, and the rest of the handler
// simply does not run, leaving whatever it changed before the error as it is.

#include <QString>

class QWidget;

#include <exception>
#include <functional>

/// The application's title: the caption of every error box.
QString applicationTitle();

/// The message as the error box shows it: a full stop is appended when the last character's
/// code is greater than that of ".".
QString errorBoxText(const QString& message);

/// Shows the error box: the message, the title as caption, the stop icon and one OK button,
/// modal over the whole application.
void showErrorBox(const QString& message);

/// Widens every message box of the application, Qt's own questions included, so that its
/// caption fits in the title bar and is not cut short by the window manager.
void fitMessageBoxesToCaptions();

/// The width a window needs for its caption: the caption in a bold face, as title bars show it,
/// and room for the window's icon and buttons.
int captionWidth(const QWidget& window);

/// Runs `handler`; an error that escapes it is shown in the error box.
void guarded(const std::function<void()>& handler);
