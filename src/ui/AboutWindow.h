// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutWindow;
}

/// The About window: the product's pictures, name and version. Created once, hidden, and shown
/// modally any number of times; it is only hidden when closed.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

public slots:
    /// What the OK button does: closes the window, accepted.
    void closeWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::AboutWindow> m_ui;
};
