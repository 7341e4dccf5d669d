// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyEdit.h"
#include "WindowFixture.h"

#include <QMimeData>
#include <QUrl>

// Sends drag and drop events to the window and to its key box, then checks what each holds
// afterwards. A local file must open as the source, while a web URL or plain text must be refused
// and leave the key as it was. QTest calls init and cleanup around each test, so the one fixture
// is set up afresh each time.
class DragAndDropTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void droppedFileOpensLikeOpen();
    void droppedTextIsRefusedAndADroppedFileOpens();

private:
    KeyEdit* keyBox() const { return f.ui().EChiave; }

    WindowFixture f;
};

void DragAndDropTest::droppedFileOpensLikeOpen() {
    f.writeFile("dropped.txt", "testo");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.path("dropped.txt"))});
    QVERIFY(f.dropOnWindow(data));

    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : dropped.txt"));
    QVERIFY(f.ui().BtnCodifica->isEnabled());
    QCOMPARE(f.window().sourceBuffer().text(), "testo");

    // This is a well-formed URL but names no local file, so having a URL in the data isn't enough
    // to be accepted.
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.txt")});
    QDragEnterEvent refused(QPoint(100, 100), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    // Starting out ignored, the event can only end up accepted if a handler takes it.
    refused.ignore();
    QApplication::sendEvent(&f.window(), &refused);
    QVERIFY(!refused.isAccepted());
}

void DragAndDropTest::droppedTextIsRefusedAndADroppedFileOpens() {
    f.writeFile(QStringLiteral("dropped.txt"), "testo");
    // With a known key in the box, dropped text that got in would show: "ab" would no longer be
    // the whole content.
    keyBox()->setText(QStringLiteral("ab"));
    const QPoint where(10, 10); // on the key box

    // Sent to the key box, the events go on to the window when the box takes no drops.
    QMimeData text;
    text.setText(QStringLiteral("fi"));
    QDragEnterEvent refused(where, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keyBox(), &refused);
    QVERIFY(!refused.isAccepted());
    // The drop is sent although the enter was refused, to check that the key stays unchanged even
    // then.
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
    // Qt passes a drop to the widget that accepted the enter before it, so the enter event has to
    // be sent first.
    QDropEvent drop(where, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(keyBox(), &drop);

    // The data carried the URL as text too, so this checks that the file was opened without its
    // URL landing in the key.
    QCOMPARE(keyBox()->text(), QStringLiteral("ab"));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : dropped.txt"));
    QCOMPARE(f.window().sourceBuffer().text(), "testo");
}

QTEST_MAIN(DragAndDropTest)
#include "DragAndDropTest.moc"
