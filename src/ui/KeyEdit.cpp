// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEdit.h"

#include "Error.h"
#include "KeyRules.h"
#include "Picture.h"
#include "Windows1252.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolTip>
#include <QValidator>

#include <string>
#include <utility>

/// Accepts a text only when it is a key: at most four characters, each with a Windows-1252 byte
/// and none a control character (a line end, a tab...). It judges the whole text after an
/// insertion, so a paste the key cannot take whole is refused whole rather than cut to fit. It
/// keeps the message that says why it refused a text last.
class Windows1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    /// Whether a text refused for its length alone is refused without a message, as a fifth
    /// character typed is: the box simply takes no more.
    void setQuietWhenTooLong(bool quiet) { m_quietWhenTooLong = quiet; }

    State validate(QString& input, int&) const override {
        // The rules the runs check again: the key's characters are judged before their bytes.
        const QList<uint> characters = input.toUcs4();
        const std::u32string key(characters.cbegin(), characters.cend());
        if (const auto fault = vestrano::findKeyFault(key)) {
            const bool quiet =
                m_quietWhenTooLong && fault->kind == vestrano::KeyFault::Kind::TooLong;
            m_refusal =
                quiet ? QString() : QString::fromStdString(vestrano::keyFaultMessage(*fault));
            return Invalid;
        }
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
    bool m_quietWhenTooLong = false;
};

namespace {

QAccessible::UpdateHandler handlerBelow = nullptr;

/// Hands an accessibility event on, as Qt would have with no handler of this file.
void handOn(QAccessibleEvent* event) {
    if (handlerBelow) {
        handlerBelow(event);
        return;
    }
    // Qt gives an event to the platform's bridge only when no handler is installed: out of the
    // way for this one event, whatever handler is installed is put back after it.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

/// Qt's line edit puts the characters typed and deleted in its accessibility events even while
/// it masks them, and on Linux these go to every program on the accessibility bus. A masked key
/// box's text changes go out with the mask in place of the key, a mask character for each
/// character, as the box shows them: a screen reader still hears what was typed or deleted.
void maskKeyInTextChanges(QAccessibleEvent* event) {
    auto* box = qobject_cast<KeyEdit*>(event->object());
    if (!box || box->isKeyShown()) {
        handOn(event);
        return;
    }
    const QChar maskCharacter(
        box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box));
    const auto mask = [maskCharacter](const QString& text) {
        return QString(text.size(), maskCharacter);
    };
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* change = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent masked(box, change->changePosition(),
                                          mask(change->textInserted()));
        masked.setCursorPosition(change->cursorPosition());
        handOn(&masked);
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* change = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent masked(box, change->changePosition(),
                                          mask(change->textRemoved()));
        masked.setCursorPosition(change->cursorPosition());
        handOn(&masked);
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* change = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent masked(box, change->changePosition(),
                                          mask(change->textRemoved()),
                                          mask(change->textInserted()));
        masked.setCursorPosition(change->cursorPosition());
        handOn(&masked);
        break;
    }
    default: // the others carry no text: positions, states, names
        handOn(event);
        break;
    }
}

} // namespace

KeyEdit::KeyEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_showKey(new QAction(this))
    , m_validator(new Windows1252Validator(this)) {
    // No maximum length of the line edit's own: it would cut a paste to fit before the validator
    // saw it. The validator holds the key to its four characters.
    setValidator(m_validator);
    setEchoMode(QLineEdit::Password);
    [[maybe_unused]] static const bool masksTextChanges = [] {
        handlerBelow = QAccessible::installUpdateHandler(&maskKeyInTextChanges);
        return true;
    }();
    // A dropped text would become part of the key; a dropped file goes on to the window.
    setAcceptDrops(false);
    // Typing and pasting end here when the validator refuses the new text.
    connect(this, &QLineEdit::inputRejected, this, &KeyEdit::showRefusal);
    connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this,
            &KeyEdit::forgetKeyInPrimarySelection);

    // A check box for a screen reader: "Mostra la chiave", checked while the key is shown. Its
    // shortcut reaches it from the keyboard, and so does the box's context menu.
    m_showKey->setText(tr("Mostra la chiave"));
    m_showKey->setCheckable(true);
    m_showKey->setShortcut(showKeyShortcut());
    addAction(m_showKey, QLineEdit::TrailingPosition);
    connect(m_showKey, &QAction::toggled, this, &KeyEdit::setKeyShown);
    setAccessibleDescription(tr("%1 mostra o nasconde la chiave")
                                 .arg(showKeyShortcut().toString(QKeySequence::NativeText)));
    setKeyShown(false);
}

QKeySequence KeyEdit::showKeyShortcut() {
    return QKeySequence(Qt::ALT | Qt::Key_M);
}

std::string KeyEdit::key() const {
    return vestrano::toWindows1252(text().toStdString());
}

void KeyEdit::setKeyShown(bool shown) {
    setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_showKey->setChecked(shown);
    m_showKey->setIcon(pngIcon(shown ? QStringLiteral(":/glyphs/hide-key.png")
                                     : QStringLiteral(":/glyphs/show-key.png")));
    m_showKey->setToolTip(
        QStringLiteral("%1 (%2)").arg(shown ? tr("Nascondi la chiave") : tr("Mostra la chiave"),
                                      showKeyShortcut().toString(QKeySequence::NativeText)));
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
    m_validator->setQuietWhenTooLong(!event->matches(QKeySequence::Paste));
    QLineEdit::keyPressEvent(event);
    m_validator->setQuietWhenTooLong(false);
}

void KeyEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(m_showKey);
    menu->popup(event->globalPos());
}

void KeyEdit::showRefusal() {
    const QString refusal = m_validator->takeRefusal();
    if (refusal.isEmpty()) // a fifth character typed: the box simply takes no more
        return;
    QToolTip::showText(mapToGlobal(QPoint(0, height())), refusal + QLatin1Char('.'), this, QRect(),
                       RefusalHintTime);
}

void KeyEdit::forgetKeyInPrimarySelection() {
    // Selecting the shown key puts it in the primary selection, where a middle click anywhere
    // would paste it; it is taken back at once.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsSelection() && hasSelectedText() &&
        clipboard->text(QClipboard::Selection) == selectedText())
        clipboard->clear(QClipboard::Selection);
}
