// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QAction;

/// The key box. The key is a secret: what is typed is masked unless the user asks to see it
/// with the toggle inside the box, and only characters that Windows-1252 can hold (the code
/// page of the encoded files) can be typed.
class KeyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit KeyEdit(QWidget* parent = nullptr);

    /// The key as Windows-1252 bytes.
    std::string key() const;

    bool isKeyShown() const { return echoMode() == QLineEdit::Normal; }
    void setKeyShown(bool shown);

    /// The toggle that shows or masks the key.
    QAction* showKeyAction() const { return m_showKey; }

private:
    QAction* m_showKey;
};
