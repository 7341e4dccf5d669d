// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineCipher.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#include <filesystem>

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one, so comparing
// with expected text also catches a missing file. The file is read without text translation, which
// keeps each CR LF visible to the checks.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A question's icon, buttons and default button, as one text.
QString looksOf(QMessageBox* box) {
    QStringList texts{QString::number(box->icon())};
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    texts << QStringLiteral("default:") + box->defaultButton()->text();
    return texts.join(QLatin1Char(' '));
}

/// What a save to the file in use showed when the user declined at the second question.
struct DeclinedReplacing {
    QStringList looks;        ///< of the dialog's question whether to replace, then of the second
    QString question;         ///< the second question's text
    QStringList offeredAgain; ///< what the save dialog, shown again, offered
    bool cancelled = false;   ///< whether it was shown again, and cancelled
};

// Answers the next save dialog with `typed`, Yes to its question whether to replace the file and
// No to the second question, about what the result leaves out; the dialog shown again is
// cancelled.
std::shared_ptr<DeclinedReplacing> declineAtTheSecondQuestion(const QString& typed) {
    auto seen = std::make_shared<DeclinedReplacing>();
    whenModal<QFileDialog>([seen, typed](QFileDialog* dialog) {
        whenModal<QMessageBox>([seen](QMessageBox* replace) {
            seen->looks << looksOf(replace);
            whenModal<QMessageBox>([seen](QMessageBox* box) {
                seen->looks << looksOf(box);
                seen->question = box->text();
                whenModal<QFileDialog>([seen](QFileDialog* again) {
                    seen->offeredAgain = again->selectedFiles();
                    seen->cancelled = true;
                    again->reject();
                });
                QMetaObject::invokeMethod(box->escapeButton(), "click", Qt::QueuedConnection);
            });
            QMetaObject::invokeMethod(replace->button(QMessageBox::Yes), "click",
                                      Qt::QueuedConnection);
        });
        typeFileName(dialog, typed);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    return seen;
}

} // namespace

class RunsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void encodeThenDecodeGivesBackTheText();
    void missingKeyWarnsAndChangesNothing();
    void decodeErrorStopsTheRunWhereItFailed();
    void failedSaveKeepsReady();
    void saveThroughAPathTheSystemRefusesReplacesNoFile();
    void cancelledSaveEndsIdle();
    void saveAsksBeforeReplacingAFile();
    void savingOverTheFileInUseWarnsOfTheLinesLost();
    void aSaveDeclinedAfterTheDialogIsNotOfferedAgain();
    void whatTheResultLeavesOutIsAskedAboutBeforeSaving();
    void aUtf8LetterIsEncodedAsItsWindows1252Text();
    void acceleratorsClickEnabledButtonsAndNeverTypeIntoTheKey();

private:
    WindowFixture f;
};

void RunsTest::encodeThenDecodeGivesBackTheText() {
    QByteArray source;
    for (int i = 0; i < 13; ++i)
        source += "Riga " + QByteArray::number(i) + " \xe8 citt\xe0\r\n"; // Windows-1252 accents
    f.writeFile("source.txt", source);
    f.open(f.path("source.txt"));
    f.typeKey(QStringLiteral("k€ y")); // "€" is byte 0x80 in Windows-1252

    // Before the save dialog: the lines after the eleventh are left out.
    const auto leftOut = closeNextMessageBox();
    f.runAndSave(f.ui().BtnCodifica, f.path("source.cod"));
    QCOMPARE(leftOut->text, QStringLiteral("Il risultato lascia fuori parte del testo aperto: le "
                                           "righe dopo l'undicesima.\nSalvarlo comunque?"));
    QCOMPARE(leftOut->icon, QMessageBox::Warning);

    QVERIFY(!f.ui().BtnCodifica->isEnabled());
    QVERIFY(!f.ui().BtnDecodifica->isEnabled());
    QCOMPARE(f.ui().Barra->progress(), 0);
    const QList<QByteArray> encoded = readAll(f.path("source.cod")).split('\n');
    QCOMPARE(encoded.size(), 12); // eleven lines, each ended by CR LF
    for (int i = 0; i < 11; ++i) {
        QVERIFY(encoded[i].endsWith('\r'));
        QVERIFY(QByteArray(encoded[i]).chopped(1).toUpper() == encoded[i].chopped(1));
    }

    // The key reaches the cipher as Windows-1252 bytes: decoding the first line by hand agrees.
    vestrano::KeyCursor cursor;
    QCOMPARE(QByteArray::fromStdString(
                 vestrano::DecodeLine(encoded[0].chopped(1).toStdString(), "k\x80 y", cursor)),
             QByteArray("Riga 0 \xe8 citt\xe0"));

    // The companion reads what the window wrote, and writes the text as the system's editors read
    // it: UTF-8 on Linux, Windows-1252 on Windows...
    const QByteArray elevenLines = source.left(source.indexOf("Riga 11"));
#ifdef Q_OS_WIN
    const QByteArray decoded = elevenLines;
#else
    const QByteArray decoded = QString::fromLatin1(elevenLines).toUtf8();
#endif
    f.writeFile("key", "k\xe2\x82\xac y\n");
    QProcess cli;
    cli.start(QStringLiteral(VESTRANO_CLI),
              {QStringLiteral("decode"), QStringLiteral("--key-file"), f.path("key"),
               f.path("source.cod"), QStringLiteral("-")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput(), decoded);

    // ...and so does the window.
    f.open(f.path("source.cod"));
    f.runAndSave(f.ui().BtnDecodifica, f.path("source.dec"));

    QCOMPARE(readAll(f.path("source.dec")), decoded);
    QVERIFY(!f.ui().BtnDecodifica->isEnabled());
}

void RunsTest::missingKeyWarnsAndChangesNothing() {
    f.writeFile("a.txt", "testo");
    f.open(f.path("a.txt"));
    // Two spaces, not an empty box: a blank key counts as missing too.
    f.typeKey(QStringLiteral("  "));

    const auto warning = closeNextMessageBox(Qt::Key_Escape);
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);

    QCOMPARE(warning->caption, QStringLiteral("Warning"));
    QCOMPARE(warning->text, QStringLiteral("Attenzione ! inserire la chiave"));
    QCOMPARE(warning->icon, QMessageBox::Warning);
    QCOMPARE(warning->buttons, 1);
    QVERIFY(f.ui().BtnCodifica->isEnabled());
    QVERIFY(f.ui().BtnDecodifica->isEnabled());
    // A run sets the maximum to 10, so 100 shows that none was started.
    QCOMPARE(f.ui().Barra->maximum(), 100);
    QVERIFY(f.window().outputBuffer().lines().empty());
    QCOMPARE(f.ui().EChiave->text(), QStringLiteral("  "));

    // The file is not opened again: after the warning, typing a key is enough to run.
    f.typeKey(QStringLiteral("ab"));
    f.runAndSave(f.ui().BtnCodifica, f.path("a.cod"));
    QVERIFY(QFile::exists(f.path("a.cod")));
    QVERIFY(!f.ui().BtnCodifica->isEnabled());
}

void RunsTest::decodeErrorStopsTheRunWhereItFailed() {
    // The first line decodes, the second fails at its second pair, "G1", and the third is valid
    // but must not be reached.
    f.writeFile("bad.cod", "0041\r\n00G1\r\n0042\r\n");
    f.open(f.path("bad.cod"));
    f.typeKey(QStringLiteral("k"));

    const auto error = closeNextMessageBox();
    // No save dialog is expected. Should one come, this answer closes it, and the test fails at
    // the check below instead of hanging in the dialog.
    const Answered saveDialog = cancelNextFileDialog();
    QTest::mouseClick(f.ui().BtnDecodifica, Qt::LeftButton);

    QCOMPARE(error->text, QStringLiteral("'$G1' is not a valid integer value."));
    QCOMPARE(error->caption, QStringLiteral("VESTRANO 1.0"));
    // The answer looks for its dialog every 10 ms, so this leaves time to notice one that comes
    // late.
    QTest::qWait(100);
    QVERIFY(!*saveDialog);
    QVERIFY(f.ui().BtnCodifica->isEnabled());
    QVERIFY(f.ui().BtnDecodifica->isEnabled());
    QCOMPARE(f.ui().Barra->maximum(), 10);
    // One step of ten is 10%: the bar stays where the run failed, and the output keeps the one
    // line decoded before it.
    QCOMPARE(f.ui().Barra->progress(), 1);
    QCOMPARE(f.ui().Barra->text(), QStringLiteral("10%"));
    QCOMPARE(f.window().outputBuffer().lines().size(), 1u);
}

void RunsTest::failedSaveKeepsReady() {
#ifdef Q_OS_WIN
    // Qt's save dialog on Windows refuses a name in a missing folder itself;
    // tests/windows/compare-companions checks the Windows message for it with the companion.
    QSKIP("the dialog does not let the name through on Windows");
#endif
    f.writeFile("a.txt", "testo");
    f.open(f.path("a.txt"));
    f.typeKey(QStringLiteral("k"));

    // The missing folder makes creating the file fail after the encoding itself has succeeded.
    const QString unreachable = f.path("no such folder/a.cod");
    const auto error = closeNextMessageBox();
    f.runAndSave(f.ui().BtnCodifica, unreachable);

    QCOMPARE(error->text, QStringLiteral("Cannot create file ") +
                              QDir::toNativeSeparators(unreachable) + QLatin1Char('.'));
    QVERIFY(f.ui().BtnCodifica->isEnabled());
    // The bar is at its maximum of 10, as the run was complete. Unlike a cancelled save, a failed
    // one neither resets it nor disables the buttons.
    QCOMPARE(f.ui().Barra->progress(), 10);
}

// A link the system finds dangling, as its folder "missing" does not exist, leads nowhere: not to
// the file in use, which the text of its target names once ".." is taken off.
void RunsTest::saveThroughAPathTheSystemRefusesReplacesNoFile() {
#ifdef Q_OS_WIN
    QSKIP("symbolic links need rights a Windows user seldom has");
#else
    QByteArray fourteenLines;
    for (int line = 0; line < 14; ++line)
        fourteenLines += "riga " + QByteArray::number(line) + "\n";
    f.writeFile("a.txt", fourteenLines);
    std::filesystem::create_symlink("missing/../a.txt", f.path("out.cod").toStdString());
    f.open(f.path("a.txt"));
    f.typeKey(QStringLiteral("k"));

    // The question about the lines after the eleventh comes first, then the error.
    auto error = std::make_shared<std::shared_ptr<MessageSeen>>();
    whenModal<QMessageBox>([error](QMessageBox* leftOut) {
        *error = closeNextMessageBox();
        QTest::keyClick(leftOut, Qt::Key_Return);
    });
    f.runAndSave(f.ui().BtnCodifica, f.path("out.cod"));

    QVERIFY(*error);
    QCOMPARE((*error)->text, QStringLiteral("Cannot create file %1.").arg(f.path("out.cod")));
    QCOMPARE(readAll(f.path("a.txt")), fourteenLines);
#endif
}

void RunsTest::cancelledSaveEndsIdle() {
    f.writeFile("a.txt", "testo");
    f.open(f.path("a.txt"));
    f.typeKey(QStringLiteral("k"));

    const Answered cancelled = cancelNextFileDialog();
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);

    QVERIFY(*cancelled);
    QVERIFY(!f.ui().BtnCodifica->isEnabled());
    QVERIFY(!f.ui().BtnDecodifica->isEnabled());
    QCOMPARE(f.ui().Barra->progress(), 0);
    // Only the source is in the folder, so cancelling left no output behind, not even a partial
    // file.
    QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList{"a.txt"});
}

void RunsTest::saveAsksBeforeReplacingAFile() {
    const QString source = f.path("a.txt");
    f.writeFile("a.txt", "una riga\n");
    f.open(source);
    f.typeKey(QStringLiteral("k"));

    // Saving over the source file: the user says no, and the file keeps its text.
    const auto question = std::make_shared<QString>();
    // Capturing by reference works because the click below does not return until the dialog has
    // closed, while these locals are still alive.
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        whenModal<QMessageBox>([question](QMessageBox* box) {
            *question = box->text();
            // The click is queued, so this answer returns before the box closes.
            QMetaObject::invokeMethod(box->button(QMessageBox::No), "click", Qt::QueuedConnection);
        });
        typeFileName(dialog, source);
        // The replace question runs inside accept(), so its answer must already be waiting. The
        // call returns once the user has refused, and only then does the timer that leaves the
        // dialog start.
        QMetaObject::invokeMethod(dialog, "accept");
        // Still open after the refusal: leave it.
        QTimer::singleShot(50, dialog, &QDialog::reject);
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);

    QVERIFY2(question->contains("a.txt"), qPrintable(*question));
    QCOMPARE(readAll(source), QByteArray("una riga\n"));
}

void RunsTest::savingOverTheFileInUseWarnsOfTheLinesLost() {
    const QString source = f.path("a.txt");
    QByteArray fourteenLines;
    for (int line = 0; line < 14; ++line)
        fourteenLines += "riga " + QByteArray::number(line) + "\n";
    f.writeFile("a.txt", fourteenLines);
    f.open(source);
    f.typeKey(QStringLiteral("k"));

    // Yes to the question before the save dialog and to the dialog's whether to replace it, no to
    // the one about the lines; back in the dialog, the user cancels. The last question looks like
    // the dialog's own: the same icon and buttons, No the default.
    closeNextMessageBox();
    auto declined = declineAtTheSecondQuestion(source);
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);

    QCOMPARE(declined->question,
             QStringLiteral("a.txt è il file in uso e il risultato ne lascia fuori una "
                            "parte (le righe dopo l'undicesima): sostituendolo, quella "
                            "parte andrà persa.\nSostituirlo?"));
    QCOMPARE(declined->looks.size(), 2);
    QCOMPARE(declined->looks.at(1), declined->looks.at(0));
    QVERIFY2(declined->looks.at(0).contains(QLatin1Char('&')), qPrintable(declined->looks.at(0)));
    QVERIFY(declined->cancelled);
    QCOMPARE(readAll(source), fourteenLines);

    // A file of three lines, one of them too long: the second question counts it too.
    const QByteArray threeLines = "uno\n" + QByteArray(5000, 'x') + "\ntre\n";
    f.writeFile("a.txt", threeLines);
    f.open(source);
    closeNextMessageBox();
    declined = declineAtTheSecondQuestion(source);
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY2(declined->question.contains("(i caratteri oltre i primi 4096 della riga 2)"),
             qPrintable(declined->question));
    QCOMPARE(readAll(source), threeLines);
}

void RunsTest::whatTheResultLeavesOutIsAskedAboutBeforeSaving() {
    QByteArray elevenLines;
    for (int line = 0; line < 11; ++line)
        elevenLines += "riga\r\n";
    const QString question =
        QStringLiteral("Il risultato lascia fuori parte del testo aperto: %1.\nSalvarlo comunque?");
    const struct {
        const char* name;
        QByteArray text;
        QString leftOut;
    } cases[] = {
        {"a twelfth line", elevenLines + "dodici", QStringLiteral("le righe dopo l'undicesima")},
        {"a line of 5000", QByteArray(5000, 'x'),
         QStringLiteral("i caratteri oltre i primi 4096 della riga 1")},
        {"a byte 0", QByteArray("prima\0dopo", 10), QStringLiteral("quanto segue il primo byte 0")},
    };
    for (const auto& c : cases) {
        f.writeFile("a.txt", c.text);
        f.open(f.path("a.txt"));
        f.typeKey(QStringLiteral("k"));
        // No leads nowhere: no save dialog, and the commands end idle as after a cancelled save.
        const auto seen = closeNextMessageBox(Qt::Key_Escape);
        const Answered saveDialog = cancelNextFileDialog();
        QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
        QCOMPARE(seen->text, question.arg(c.leftOut));
        QVERIFY2(!*saveDialog, c.name);
        QVERIFY(!f.ui().BtnCodifica->isEnabled());
        forgetPendingAnswers();
    }

    // Eleven short lines: straight to the save dialog.
    f.writeFile("a.txt", elevenLines);
    f.open(f.path("a.txt"));
    const auto none = closeNextMessageBox();
    f.runAndSave(f.ui().BtnCodifica, f.path("a.cod"));
    QVERIFY(none->text.isEmpty());
    QCOMPARE(readAll(f.path("a.cod")).count('\n'), 11);
    forgetPendingAnswers();
}

void RunsTest::aUtf8LetterIsEncodedAsItsWindows1252Text() {
    // As a Linux editor saves it, with the letters Windows-1252 holds beyond ASCII.
    f.writeFile("lettera.txt", "Caff\xc3\xa8, gi\xc3\xa0 \xc3\x89 \xe2\x80\x9cvero\xe2\x80\x9d "
                               "l\xe2\x80\x99ho pagato 2 \xe2\x82\xac.\n");
    f.open(f.path("lettera.txt"));
    f.typeKey(QStringLiteral("k3y!"));
    f.runAndSave(f.ui().BtnCodifica, f.path("lettera.cod"));

    f.writeFile("key", "k3y!\n");
    QProcess cli;
    cli.start(QStringLiteral(VESTRANO_CLI),
              {QStringLiteral("decode"), QStringLiteral("--bytes"), QStringLiteral("--key-file"),
               f.path("key"), f.path("lettera.cod"), QStringLiteral("-")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.readAllStandardOutput().split('\r').first(),
             QByteArray("Caff\xe8, gi\xe0 \xc9 \x93vero\x94 l\x92ho pagato 2 \x80."));

    // A character Windows-1252 lacks is refused when the file is opened, naming it and its line.
    f.writeFile("polacco.txt", "Caro\nPawe\xc5\x82\n");
    const auto error = closeNextMessageBox();
    f.window().openNamedFile(f.path("polacco.txt"));
    QCOMPARE(error->text, QStringLiteral("Il carattere \"ł\" (U+0142) della riga 2 del testo "
                                         "UTF-8 non esiste in Windows-1252."));
}

void RunsTest::aSaveDeclinedAfterTheDialogIsNotOfferedAgain() {
    QByteArray fourteenLines;
    for (int line = 0; line < 14; ++line)
        fourteenLines += "riga " + QByteArray::number(line) + "\n";
    const QString longLetter = f.path("lunga.txt");
    f.writeFile("lunga.txt", fourteenLines);
    f.writeFile("lettera.txt", "Cara Giulia,\n");
    f.open(longLetter);
    f.typeKey(QStringLiteral("k"));

    // Yes to saving a result that leaves lines out; lunga.txt typed in the save dialog, Yes to
    // replacing it, No to losing its lines: back in the dialog, which offers the name just
    // declined, the user cancels.
    closeNextMessageBox();
    const auto declined = declineAtTheSecondQuestion(QStringLiteral("lunga.txt"));
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY(declined->cancelled);
    QCOMPARE(declined->offeredAgain, QStringList{longLetter});

    // Another letter, Codifica: the dialog must not offer lunga.txt, which Save and Yes would
    // replace without the question about its lines, lunga.txt no longer being the file in use.
    f.open(f.path("lettera.txt"));
    const auto offered = std::make_shared<QStringList>();
    const Answered shown = whenModal<QFileDialog>([offered](QFileDialog* dialog) {
        *offered = dialog->selectedFiles();
        dialog->reject();
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY(*shown);
    QVERIFY2(!offered->contains(longLetter), qPrintable(offered->join(QLatin1Char(' '))));
    QCOMPARE(readAll(longLetter), fourteenLines);
}

void RunsTest::acceleratorsClickEnabledButtonsAndNeverTypeIntoTheKey() {
    f.writeFile("a.txt", "testo segreto\r\n");
    f.typeKey(QStringLiteral("ab"));
    // Pressed on the window as the keyboard delivers them: the shortcuts first, then the key box.
    QWindow* window = f.window().windowHandle();

    // Idle: Codifica and Decodifica are off, and no button takes X, Z or O.
    const Answered saveDialog = cancelNextFileDialog();
    for (const Qt::Key letter : {Qt::Key_C, Qt::Key_D, Qt::Key_X, Qt::Key_Z, Qt::Key_O})
        QTest::keyClick(window, letter, Qt::AltModifier);
    QTest::qWait(300); // past the click animation
    QVERIFY(!*saveDialog);
    // The cancelling answer is still waiting. Left in place, it could dismiss the open dialog that
    // Alt+A brings up next.
    forgetPendingAnswers();
    QCOMPARE(f.ui().EChiave->text(), QStringLiteral("ab"));

    const Answered openDialog = chooseInNextFileDialog(f.path("a.txt"));
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(*openDialog);
    // The flag is set before the answer types the name, so the file may not be loaded yet when it
    // turns true; the button is polled separately.
    QTRY_VERIFY(f.ui().BtnCodifica->isEnabled());
    // The offscreen platform leaves the closed dialog's window in focus; a desktop does not.
    f.window().activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window);

    const Answered saved = chooseInNextFileDialog(f.path("a.cod"));
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);

    QTRY_VERIFY(*saved);
    // Saving ends the run and disables the button, which may happen only after the dialog was
    // answered.
    QTRY_VERIFY(!f.ui().BtnCodifica->isEnabled());
    QCOMPARE(f.ui().EChiave->text(), QStringLiteral("ab"));

    // The file decodes with the key that was typed.
    f.writeFile("key", "ab\n");
    QProcess cli;
    cli.start(QStringLiteral(VESTRANO_CLI), {QStringLiteral("decode"), QStringLiteral("--key-file"),
                                             f.path("key"), f.path("a.cod"), QStringLiteral("-")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    // A run writes eleven lines even for a shorter text: the single source line comes back
    // followed by ten empty ones.
    QCOMPARE(cli.readAllStandardOutput(),
             QByteArray("testo segreto\r\n") + QByteArray("\r\n").repeated(10));
}

QTEST_MAIN(RunsTest)
#include "RunsTest.moc"
