// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include <utility>

class HelpWindow;
class QWidget;

/// The help engine the program talks to: given the help file at start-up, it takes the two
/// commands the program sends and shows the guide in a help window of its own.
class HelpEngine {
public:
    enum class Command : unsigned {
        Quit = 2,     ///< the program is done with the help file
        Contents = 3, ///< show the help file at its contents page
    };

    explicit HelpEngine(QString helpFile = {})
        : m_helpFile(std::move(helpFile)) {}
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;
    ~HelpEngine();

    /// Carries out `command` for the help file; does nothing when no help file is set. The help
    /// window belongs to `owner` and stays above it.
    void command(Command command, QWidget* owner = nullptr);

    /// The help window while it is open.
    HelpWindow* window() const;

private:
    QString m_helpFile;
    QPointer<HelpWindow> m_window;
};
