// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QLineEdit>

class QAction;

/// The key box. The key is a secret: what is typed is masked unless the user asks to see it
/// with the toggle inside the box, and only characters that Windows-1252 can hold (the code
/// page of the encoded files) can be typed; a refused character is named in a brief hint under
/// the box. A letter typed with Alt is an accelerator, never part of the key. A paste the key
/// cannot take whole (too long, or holding a line end or another control character) is refused
/// whole with a hint; the box takes no drops, so a file dropped on it goes to the window. The
/// key shown and selected is never left in the X11 primary selection.
class KeyEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int RefusalHintTime = 4000;
    /// Shows or masks the key; also in the box's context menu.
    static QKeySequence showKeyShortcut();

    explicit KeyEdit(QWidget* parent = nullptr);

    /// The key as Windows-1252 bytes.
    std::string key() const;

    bool isKeyShown() const { return echoMode() == QLineEdit::Normal; }
    void setKeyShown(bool shown);

    /// The toggle that shows or masks the key.
    QAction* showKeyAction() const { return m_showKey; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showRefusal();
    void forgetKeyInPrimarySelection();

    QAction* m_showKey;
    class Windows1252Validator* m_validator;
};
