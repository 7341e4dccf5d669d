// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEdit.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>

class KeyBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void pasteTheKeyCannotTakeWholeIsRefusedWhole_data();
    void pasteTheKeyCannotTakeWholeIsRefusedWhole();
    void contextMenuPastesWholeAndShowsTheKey();
    void eyeIsReachedFromTheKeyboard();
    void shownKeyIsNotLeftInThePrimarySelection();
    void keyBoxTakesFourWindows1252Characters();
    void refusedKeyCharacterIsNamedInAHint_data();
    void refusedKeyCharacterIsNamedInAHint();
    void keyIsMaskedUntilShown();
    void keySetOverAccessibilityIsRefusedByTheRunsAsTheBoxWould_data();
    void keySetOverAccessibilityIsRefusedByTheRunsAsTheBoxWould();

private:
    KeyEdit* keyBox() const { return f.ui().EChiave; }
    /// The key box holds `key`, with no hint showing.
    void startWith(const QString& key);
    QMenu* openContextMenu();

    WindowFixture f;
};

void KeyBoxTest::startWith(const QString& key) {
    keyBox()->setText(key);
    QToolTip::hideText();
    // QToolTip hides after a short delay, so a hint from before could otherwise be taken for the
    // next one.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// The event is handled before sendEvent returns, so the menu is already the active popup. The
// result is null if no menu came up, and the caller closes the menu.
QMenu* KeyBoxTest::openContextMenu() {
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            keyBox()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(keyBox(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void KeyBoxTest::pasteTheKeyCannotTakeWholeIsRefusedWhole_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hint");

    const QString control =
        QStringLiteral("Un a capo o un carattere di controllo non può far parte della chiave.");
    // The box starts with "ab" and holds four characters: "cd" makes four and is taken. "cde"
    // would make five, and is refused outright instead of being cut to "abcd".
    QTest::newRow("fits") << QStringLiteral("cd") << QStringLiteral("abcd") << QString();
    QTest::newRow("line end") << QStringLiteral("x\n") << QStringLiteral("ab") << control;
    QTest::newRow("Windows line end") << QStringLiteral("x\r\n") << QStringLiteral("ab") << control;
    QTest::newRow("tab") << QStringLiteral("\tx") << QStringLiteral("ab") << control;
    const QString tooLong = QStringLiteral("La chiave ha al massimo 4 caratteri.");
    QTest::newRow("one too many") << QStringLiteral("cde") << QStringLiteral("ab") << tooLong;
    QTest::newRow("ten digits") << QStringLiteral("0123456789") << QStringLiteral("ab") << tooLong;
}

void KeyBoxTest::pasteTheKeyCannotTakeWholeIsRefusedWhole() {
    QFETCH(QString, pasted);
    QFETCH(QString, key);
    QFETCH(QString, hint);

    startWith(QStringLiteral("ab"));
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(keyBox(), QKeySequence::Paste);

    QCOMPARE(keyBox()->text(), key);
    WindowFixture::verifyHint(hint);
}

void KeyBoxTest::contextMenuPastesWholeAndShowsTheKey() {
    startWith(QStringLiteral("ab"));
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    QMenu* menu = openContextMenu();
    QVERIFY(menu);
    // Qt's own Paste entry, found by its shortcut.
    const QString pasteShortcut =
        QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Qt writes the shortcut after a tab in the entry's text, which finds Paste whatever
        // language the menu is in.
        if (action->text().endsWith(QLatin1Char('\t') + pasteShortcut))
            paste = action;
    }
    QVERIFY(paste);
    QVERIFY(menu->actions().contains(keyBox()->showKeyAction()));
    paste->trigger();
    // Triggering the action does not close the menu as a mouse click would.
    menu->close();
    // A paste cut to fit would have left "ab01".
    QCOMPARE(keyBox()->text(), QStringLiteral("ab"));

    QVERIFY(!keyBox()->isKeyShown());
    menu = openContextMenu();
    QVERIFY(menu);
    keyBox()->showKeyAction()->trigger();
    menu->close();
    QVERIFY(keyBox()->isKeyShown());
}

void KeyBoxTest::eyeIsReachedFromTheKeyboard() {
    startWith(QStringLiteral("ab"));
    QWindow* window = f.window().windowHandle();
    // Sent to the window and not to the key box, so the shortcut has to work as one of the window.
    // The second press hides the key again, and the text must survive both.
    QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
    QVERIFY(keyBox()->isKeyShown());
    QTest::keyClick(window, Qt::Key_M, Qt::AltModifier);
    QVERIFY(!keyBox()->isKeyShown());
    QCOMPARE(keyBox()->text(), QStringLiteral("ab"));

    // The hint names the shortcut, and so does the key box to a screen reader.
    const QString shortcut = QKeySequence(Qt::ALT | Qt::Key_M).toString(QKeySequence::NativeText);
    auto* eye = keyBox()->findChild<QToolButton*>();
    QVERIFY(eye);
    QCOMPARE(eye->toolTip(), QStringLiteral("Mostra la chiave (%1)").arg(shortcut));
    QAccessibleInterface* key = QAccessible::queryAccessibleInterface(keyBox());
    QVERIFY(key);
    QCOMPARE(key->text(QAccessible::Description),
             QStringLiteral("%1 mostra o nasconde la chiave").arg(shortcut));
}

void KeyBoxTest::shownKeyIsNotLeftInThePrimarySelection() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("the platform has no primary selection");
    // A known text goes in first, so that nothing left by another program can look like the key.
    clipboard->setText(QStringLiteral("prima"), QClipboard::Selection);
    startWith(QStringLiteral("abcd"));
    keyBox()->setKeyShown(true);

    // Selected with the mouse and with the keyboard, as a user would.
    QTest::mousePress(keyBox(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 10));
    QTest::mouseMove(keyBox(), QPoint(keyBox()->width() - 40, 10));
    QTest::mouseRelease(keyBox(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(keyBox()->width() - 40, 10));
    QVERIFY(keyBox()->hasSelectedText());
    QVERIFY(!clipboard->text(QClipboard::Selection).contains(QStringLiteral("ab")));
    QTest::keySequence(keyBox(), QKeySequence::SelectAll);
    QVERIFY(!clipboard->text(QClipboard::Selection).contains(QStringLiteral("ab")));

    keyBox()->setKeyShown(false);
    // Hiding the key while it is selected must not put it there either.
    QVERIFY(!clipboard->text(QClipboard::Selection).contains(QStringLiteral("ab")));
}

void KeyBoxTest::keyBoxTakesFourWindows1252Characters() {
    f.typeKey(QStringLiteral("abcde"));
    QCOMPARE(keyBox()->text(), QStringLiteral("abcd"));

    f.typeKey(QStringLiteral("€ŒĀ中é")); // "Ā" and "中" have no Windows-1252 byte
    // Five characters are typed and two refused. The refused ones take up none of the four places,
    // so "é" still fits after them.
    QCOMPARE(keyBox()->text(), QStringLiteral("€Œé"));
    // key() gives one Windows-1252 byte for each character: 0x80 for "€", 0x8C for "Œ" and 0xE9
    // for "é".
    QCOMPARE(keyBox()->key(), std::string("\x80\x8c\xe9"));
}

void KeyBoxTest::refusedKeyCharacterIsNamedInAHint_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hint");

    const QString omega = QStringLiteral("Il carattere \"Ω\" (U+03A9) non è ammesso nella chiave.");
    QTest::newRow("typed") << QStringLiteral("aΩ") << false << QStringLiteral("a") << omega;
    // Pasting "bΩ" leaves the box empty, since the allowed "b" is refused along with the rest,
    // whereas typing "aΩ" keeps the "a".
    QTest::newRow("pasted") << QStringLiteral("bΩ") << true << QString() << omega;
    QTest::newRow("beyond Latin-1")
        << QStringLiteral("中") << false << QString()
        << QStringLiteral("Il carattere \"中\" (U+4E2D) non è ammesso nella chiave.");
    // A fifth character typed is dropped without a hint, unlike a paste that is too long.
    QTest::newRow("a fifth character")
        << QStringLiteral("abcde") << false << QStringLiteral("abcd") << QString();
}

void KeyBoxTest::refusedKeyCharacterIsNamedInAHint() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, key);
    QFETCH(QString, hint);

    // A refusal earlier in the test must not be named again for a fifth character.
    f.typeKey(QStringLiteral("Ω"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    if (pasted) {
        // Emptied first, so that the paste cannot be refused for its length.
        keyBox()->clear();
        QApplication::clipboard()->setText(typed);
        QTest::keySequence(keyBox(), QKeySequence::Paste);
    } else {
        f.typeKey(typed);
    }

    QCOMPARE(keyBox()->text(), key);
    // A refusal must not stop the user with a message box; the hint is all that appears.
    QVERIFY(!QApplication::activeModalWidget());
    WindowFixture::verifyHint(hint);
}

void KeyBoxTest::keyIsMaskedUntilShown() {
    KeyEdit* key = keyBox();
    QCOMPARE(key->echoMode(), QLineEdit::Password);
    // The same action shows and hides the key, so a second trigger must bring the mask back.
    key->showKeyAction()->trigger();
    QCOMPARE(key->echoMode(), QLineEdit::Normal);
    key->showKeyAction()->trigger();
    QCOMPARE(key->echoMode(), QLineEdit::Password);
}

void KeyBoxTest::keySetOverAccessibilityIsRefusedByTheRunsAsTheBoxWould_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");
    const QString control =
        QStringLiteral("Un a capo o un carattere di controllo non può far parte della chiave.");
    QTest::newRow("five characters")
        << QStringLiteral("abcde") << QStringLiteral("La chiave ha al massimo 4 caratteri.");
    QTest::newRow("tab") << QStringLiteral("ab\tc") << control;
    QTest::newRow("U+0081, left undefined by Windows-1252")
        << QStringLiteral("ab") + QChar(0x81) << control;
    QTest::newRow("U+009D, left undefined by Windows-1252") << QString(QChar(0x9D)) << control;
}

void KeyBoxTest::keySetOverAccessibilityIsRefusedByTheRunsAsTheBoxWould() {
    QFETCH(QString, key);
    QFETCH(QString, message);
    f.writeFile(QStringLiteral("lettera.txt"), "Cara Giulia,\n");
    f.open(f.path(QStringLiteral("lettera.txt")));
    // As a program on the accessibility bus sets the box's text (EditableText.SetTextContents),
    // past the box's own checks.
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(keyBox())->editableTextInterface();
    QVERIFY(editable);
    editable->replaceText(0, static_cast<int>(keyBox()->text().size()), key);
    QCOMPARE(keyBox()->text(), key);

    for (FlatButton* run : {f.ui().BtnCodifica, f.ui().BtnDecodifica}) {
        const Answered saveOffered = cancelNextFileDialog();
        const auto error = closeNextMessageBox();
        QTest::mouseClick(run, Qt::LeftButton);
        QCOMPARE(error->text, message);
        QCOMPARE(error->icon, QMessageBox::Critical);
        QVERIFY(!*saveOffered);
        forgetPendingAnswers();
    }
    QVERIFY(f.ui().BtnCodifica->isEnabled());
    QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList{QStringLiteral("lettera.txt")});
}

QTEST_MAIN(KeyBoxTest)
#include "KeyBoxTest.moc"
