// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"
#include "ModalDialogs.h"

#include "Error.h"

#include <QTest>

#include <stdexcept>

// Checks how error messages are worded, how a guarded handler ends, and whether message boxes are
// wide enough for their captions. Boxes run their own modal loop, so a test that opens one first
// registers the callback that reads and closes it.
class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fitMessageBoxesToCaptions(); }
    void appendsFullStop_data();
    void appendsFullStop();
    void guardShowsErrorAndStopsHandler();
    void guardRunsHandlerWithoutError();
    void boxesAreWideEnoughForTheirCaption_data();
    void boxesAreWideEnoughForTheirCaption();
};

void ErrorBoxTest::appendsFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The last character decides in these rows. A full stop is added after a letter, a digit or a
    // slash, while a message ending in a full stop, quote, space, comma or hyphen stays as it is.
    QTest::newRow("ends in a letter") << "Stream write error"
                                      << "Stream write error.";
    QTest::newRow("ends in a digit") << "Cannot open file /home/anna/a1"
                                     << "Cannot open file /home/anna/a1.";
    QTest::newRow("ends in a full stop") << "Done."
                                         << "Done.";
    QTest::newRow("ends in a quote") << "'$G1' is not a valid integer value"
                                     << "'$G1' is not a valid integer value.";
    QTest::newRow("quote before the full stop") << "name 'x'"
                                                << "name 'x'";
    QTest::newRow("ends in a space") << "trailing "
                                     << "trailing ";
    QTest::newRow("ends in a slash") << "folder/"
                                     << "folder/.";
    QTest::newRow("ends in a comma") << "a,"
                                     << "a,";
    QTest::newRow("ends in a hyphen") << "a-"
                                      << "a-";
    // The last letter lies outside ASCII, so a test for a to z alone would fail this row.
    QTest::newRow("ends in an accented letter") << "città"
                                                << "città.";
    // There is no last character to look at here, and an empty message stays empty rather than
    // becoming a lone full stop.
    QTest::newRow("empty") << ""
                           << "";
}

void ErrorBoxTest::appendsFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void ErrorBoxTest::guardShowsErrorAndStopsHandler() {
    // This has to come before guarded(), which returns only once the error's box is closed. The
    // result is read through the pointer afterwards.
    const auto seen = closeNextMessageBox();
    bool changedBefore = false;
    bool ranAfter = false;
    guarded([&] {
        changedBefore = true;
        throw vestrano::Error::textExceedsCapacity();
        ranAfter = true;
    });

    // Work done before the throw is kept: guarded() stops the handler at the error but doesn't
    // undo what it changed.
    QVERIFY(changedBefore);
    QVERIFY(!ranAfter);
    QCOMPARE(seen->caption, QStringLiteral("VESTRANO 1.0"));
    QCOMPARE(seen->text, QStringLiteral("Text exceeds memo capacity."));
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->buttons, 1);
}

void ErrorBoxTest::guardRunsHandlerWithoutError() {
    bool ran = false;
    guarded([&] { ran = true; });
    QVERIFY(ran);
    QVERIFY(!QApplication::activeModalWidget());
}

void ErrorBoxTest::boxesAreWideEnoughForTheirCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("errorBox");

    QTest::newRow("the error box, a short message") << QStringLiteral("VESTRANO 1.0") << true;
    // As the save dialog asks before replacing "a.cod".
    QTest::newRow("one of Qt's own questions")
        << QStringLiteral("SALVA FILE CODIFICATO - DECODIFICATO") << false;
}

void ErrorBoxTest::boxesAreWideEnoughForTheirCaption() {
    QFETCH(QString, caption);
    QFETCH(bool, errorBox);

    // The callback shares ownership of both results, so they stay valid for it however long it is
    // kept. Until it runs, the size is invalid (width -1) and the needed width is 0.
    auto seen = std::make_shared<QSize>();
    auto needed = std::make_shared<int>();
    whenModal<QMessageBox>([seen, needed](QMessageBox* box) {
        *seen = box->size();
        *needed = captionWidth(*box);
        // Ends the box's modal loop, so that the call that opened it below returns. The size is
        // read before this, while the box is still open.
        box->done(0);
    });
    // showErrorBox takes only the message, so the caption column is passed on in the other branch
    // alone.
    if (errorBox) {
        showErrorBox(QStringLiteral("Stream write error"));
    } else {
        QMessageBox::warning(nullptr, caption, QStringLiteral("a.cod esiste già."),
                             QMessageBox::Yes | QMessageBox::No);
    }

    // Without this lower bound, a caption width measured as 0 would let the comparison below pass
    // for a box of any width. It also fails if the callback never ran, as the value is then still
    // 0.
    QVERIFY(*needed > 150);
    QVERIFY2(seen->width() >= *needed,
             qPrintable(QStringLiteral("%1 < %2").arg(seen->width()).arg(*needed)));
}

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
