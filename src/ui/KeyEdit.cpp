// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEdit.h"

#include "Runs.h"
#include "Windows1252.h"

#include <QAction>
#include <QValidator>

namespace {

/// Accepts a text only when every character of it has a Windows-1252 byte.
class Windows1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        for (const char32_t codePoint : input.toUcs4()) {
            if (!vestrano::windows1252Byte(codePoint))
                return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

KeyEdit::KeyEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_showKey(new QAction(this)) {
    setMaxLength(static_cast<int>(vestrano::MaxKeyLength));
    setValidator(new Windows1252Validator(this));
    setEchoMode(QLineEdit::Password);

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
    m_showKey->setIcon(QIcon(shown ? QStringLiteral(":/glyphs/hide-key.png")
                                   : QStringLiteral(":/glyphs/show-key.png")));
    m_showKey->setToolTip(shown ? tr("Nascondi la chiave") : tr("Mostra la chiave"));
}
