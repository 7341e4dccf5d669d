// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QTextBrowser;

/// The window that shows the program's guide, or says why it cannot.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner = nullptr);

    /// Shows the guide at `path` from its start; a missing guide is said in the window.
    void showGuide(const QString& path);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
