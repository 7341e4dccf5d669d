// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEdit.h"

#include "Error.h"
#include "Picture.h"
#include "Runs.h"
#include "Windows1252.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolTip>
#include <QValidator>

#include <utility>

/// Accepts a text only when every character of it has a Windows-1252 byte, and keeps the message
/// that names the first character it refused last.
class Windows1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        try {
            vestrano::toWindows1252(input.toStdString());
            m_refusal.clear();
            return Acceptable;
        } catch (const vestrano::Error& error) {
            m_refusal = QString::fromUtf8(error.what());
            return Invalid;
        }
    }

    /// Why the text validated last was refused, once; empty when it was not.
    QString takeRefusal() { return std::exchange(m_refusal, QString()); }

private:
    mutable QString m_refusal;
};

KeyEdit::KeyEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_showKey(new QAction(this))
    , m_validator(new Windows1252Validator(this)) {
    setMaxLength(static_cast<int>(vestrano::MaxKeyLength));
    setValidator(m_validator);
    setEchoMode(QLineEdit::Password);
    // Typing, pasting and dropping all end here when the validator refuses the new text.
    connect(this, &QLineEdit::inputRejected, this, &KeyEdit::showRefusal);

    // A check box for a screen reader: "Mostra la chiave", checked while the key is shown.
    m_showKey->setText(tr("Mostra la chiave"));
    m_showKey->setCheckable(true);
    addAction(m_showKey, QLineEdit::TrailingPosition);
    connect(m_showKey, &QAction::toggled, this, &KeyEdit::setKeyShown);
    setKeyShown(false);
}

std::string KeyEdit::key() const {
    return vestrano::toWindows1252(text().toStdString());
}

void KeyEdit::setKeyShown(bool shown) {
    setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_showKey->setChecked(shown);
    m_showKey->setIcon(pngIcon(shown ? QStringLiteral(":/glyphs/hide-key.png")
                                     : QStringLiteral(":/glyphs/show-key.png")));
    m_showKey->setToolTip(shown ? tr("Nascondi la chiave") : tr("Mostra la chiave"));
}

void KeyEdit::keyPressEvent(QKeyEvent* event) {
    // Alt with a letter is an accelerator: one that no enabled button takes must not type the
    // letter into the key. AltGr, which Windows reports as Ctrl+Alt, still types its character.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
        !event->text().isEmpty()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KeyEdit::showRefusal() {
    const QString refusal = m_validator->takeRefusal();
    if (refusal.isEmpty()) // a fifth character: the box simply takes no more
        return;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), refusal + QLatin1Char('.'), this, QRect(),
                       RefusalHintTime);
}
