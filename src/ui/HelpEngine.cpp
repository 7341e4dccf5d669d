// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpEngine.h"

#include "HelpWindow.h"

// Keeps at most one help window and reuses it while the owner stays the same; the QPointer becomes
// null when the owner deletes the window, so no delete here runs twice.
HelpEngine::~HelpEngine() {
    delete m_window;
}

HelpWindow* HelpEngine::window() const {
    return m_window;
}

void HelpEngine::command(Command command, QWidget* owner) {
    if (m_helpFile.isEmpty())
        return;
    switch (command) {
    case Command::Contents:
        if (!m_window || m_window->parentWidget() != owner) {
            delete m_window;
            m_window = new HelpWindow(owner);
        }
        m_window->showGuide(m_helpFile);
        // Only a hidden window is placed, so one the user has moved stays put.
        if (!m_window->isVisible())
            m_window->placeOver(owner);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        break;
    case Command::Quit:
        delete m_window;
        break;
    }
}
