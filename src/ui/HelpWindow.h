// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;

/// The window that shows the program's guide, or says why it cannot. Esc closes it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner = nullptr);

    /// Shows the guide at `path` from its start; a missing guide is said in the window.
    void showGuide(const QString& path);

    /// Centres the window over `owner`, or on the screen without one, keeping it whole on the
    /// screen, title bar included, and smaller when the screen is.
    void placeOver(const QWidget* owner);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
