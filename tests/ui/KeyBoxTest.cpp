// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEdit.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

class KeyBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void pasteTheKeyCannotTakeWholeIsRefusedWhole_data();
    void pasteTheKeyCannotTakeWholeIsRefusedWhole();
    void contextMenuPastesWholeAndShowsTheKey();
    void droppedTextIsRefusedAndADroppedFileOpens();
    void eyeIsReachedFromTheKeyboard();
    void shownKeyIsNotLeftInThePrimarySelection();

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
    QTRY_VERIFY(!QToolTip::isVisible());
}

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
    if (hint.isEmpty()) {
        QTest::qWait(100);
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
    }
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
        if (action->text().endsWith(QLatin1Char('\t') + pasteShortcut))
            paste = action;
    }
    QVERIFY(paste);
    QVERIFY(menu->actions().contains(keyBox()->showKeyAction()));
    paste->trigger();
    menu->close();
    QCOMPARE(keyBox()->text(), QStringLiteral("ab"));

    QVERIFY(!keyBox()->isKeyShown());
    menu = openContextMenu();
    QVERIFY(menu);
    keyBox()->showKeyAction()->trigger();
    menu->close();
    QVERIFY(keyBox()->isKeyShown());
}

void KeyBoxTest::droppedTextIsRefusedAndADroppedFileOpens() {
    f.writeFile(QStringLiteral("dropped.txt"), "testo");
    startWith(QStringLiteral("ab"));
    const QPoint where(10, 10); // on the key box

    // Sent to the key box, the events go on to the window when the box takes no drops.
    QMimeData text;
    text.setText(QStringLiteral("fi"));
    QDragEnterEvent refused(where, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keyBox(), &refused);
    QVERIFY(!refused.isAccepted());
    QDropEvent textDrop(where, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keyBox(), &textDrop);
    QCOMPARE(keyBox()->text(), QStringLiteral("ab"));

    // A file manager offers the file's URL as text too.
    const QUrl url = QUrl::fromLocalFile(f.path(QStringLiteral("dropped.txt")));
    QMimeData file;
    file.setUrls({url});
    file.setText(url.toString());
    QDragEnterEvent enter(where, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keyBox(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keyBox(), &drop);

    QCOMPARE(keyBox()->text(), QStringLiteral("ab"));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : dropped.txt"));
    QCOMPARE(f.window().sourceBuffer().text(), "testo");
}

void KeyBoxTest::eyeIsReachedFromTheKeyboard() {
    startWith(QStringLiteral("ab"));
    QWindow* window = f.window().windowHandle();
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
    QVERIFY(!clipboard->text(QClipboard::Selection).contains(QStringLiteral("ab")));
}

QTEST_MAIN(KeyBoxTest)
#include "KeyBoxTest.moc"
