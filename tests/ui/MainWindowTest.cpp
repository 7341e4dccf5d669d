// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DarkPalette.h"
#include "ErrorBox.h"
#include "FileDialog.h"
#include "FlatButton.h"
#include "Gauge.h"
#include "HelpEngine.h"
#include "HelpWindow.h"
#include "Hints.h"
#include "KeyEdit.h"
#include "ModalDialogs.h"
#include "Program.h"
#include "UAbout.h"
#include "URovUre.h"
#include "ui_URovUre.h"

#include "LineCipher.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <memory>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsIdleWithNoFile();
    void onlyTheKeyBoxTakesFocus();
    void openNamesTheFileAndEntersReady();
    void cancelledOrFailedOpenKeepsPreviousFile();
    void openAppendsTxtOnlyToNewNames();
    void encodeThenDecodeGivesBackTheText();
    void missingKeyWarnsAndChangesNothing();
    void decodeErrorStopsTheRunWhereItFailed();
    void failedSaveKeepsReady();
    void cancelledSaveEndsIdle();
    void saveAsksBeforeReplacingAFile();
    void dialogsRememberConfirmedChoicesOnly();
    void aboutWindowAndBackKeepsReady();
    void keyBoxTakesFourWindows1252Characters();
    void refusedKeyCharacterIsNamedInAHint_data();
    void refusedKeyCharacterIsNamedInAHint();
    void keyIsMaskedUntilShown();
    void acceleratorsClickEnabledButtonsAndNeverTypeIntoTheKey();
    void droppedFileOpensLikeOpen();
    void helpShowsTheGuideOrSaysItIsMissing();
    void hintsShowOverDisabledButtons();
    void esciClosesTheWindow();
    void hoverFollowsThePointerAfterADialog();
    void longFileNameIsShortenedWithThePathInTheHint();
    void firstSaveDialogOpensInTheSourceFolder();
    void standardDialogsSpeakItalian();
    void screenReaderNamesEveryControl();
    void gaugeValueFollowsTheRunForAScreenReader();
    void readsTheSameUnderADarkPalette();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void open(const QString& file);
    void typeKey(const QString& key);
    /// Clicks the button; the save dialog that follows is answered with `saveAs`.
    void runAndSave(FlatButton* button, const QString& saveAs);
    const Ui::TFrmRovUre& ui() const { return m_window->form(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HelpEngine> m_help;
    std::unique_ptr<TFrmRovUre> m_window;
};

void MainWindowTest::initTestCase() {
    QVERIFY(installQtTranslations());
    fitMessageBoxesToCaptions();
}

void MainWindowTest::init() {
    // The tests answer Qt's own file dialog. Where the platform has one of its own (Windows),
    // scripts/test-windows-installer drives that one in the installed program.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_help = std::make_unique<HelpEngine>(path("guida.html"));
    m_window = std::make_unique<TFrmRovUre>(*m_help);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Windows activates a window as it shows it and exposes it later, when it first paints it:
    // until then the gauge's immediate repaints paint nothing.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void MainWindowTest::cleanup() {
    forgetPendingAnswers();
    m_window.reset();
    m_help.reset();
    m_dir.reset();
}

void MainWindowTest::open(const QString& file) {
    const Answered answered = chooseInNextFileDialog(file);
    QTest::mouseClick(ui().BtnApri, Qt::LeftButton);
    QVERIFY(*answered);
}

void MainWindowTest::typeKey(const QString& key) {
    ui().EChiave->clear();
    // One key press per character, with its text: keyClicks knows only the keys of Latin-1.
    for (const QChar character : key)
        QTest::sendKeyEvent(QTest::Click, ui().EChiave, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
}

void MainWindowTest::runAndSave(FlatButton* button, const QString& saveAs) {
    const Answered answered = chooseInNextFileDialog(saveAs);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(*answered);
}

void MainWindowTest::startsIdleWithNoFile() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Corvala 1.0.0"));
    QCOMPARE(m_window->size(), QSize(363, 212));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->pos(), QPoint(215, 105));
    QCOMPARE(ui().lfile->text(), QStringLiteral("No file"));
    QVERIFY(!ui().BtnCodifica->isEnabled());
    QVERIFY(!ui().BtnDecodifica->isEnabled());
    for (FlatButton* always : {ui().BtnApri, ui().BtnInfo, ui().BtnHelp, ui().BtnEsci})
        QVERIFY(always->isEnabled());
    QCOMPARE(ui().Barra->minimum(), 0);
    QCOMPARE(ui().Barra->maximum(), 100);
    QCOMPARE(ui().Barra->text(), QStringLiteral("0%"));
}

void MainWindowTest::onlyTheKeyBoxTakesFocus() {
    QCOMPARE(QApplication::focusWidget(), ui().EChiave);
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
        if (widget->window() == m_window.get() && widget != ui().EChiave)
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    }
}

void MainWindowTest::openNamesTheFileAndEntersReady() {
    QVERIFY(QDir(m_dir->path()).mkpath("Lettere & note"));
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("R&D (i) 1.txt"); // no < or > in a Windows file name
#else
    const QString name = QStringLiteral("R&D <i>1.txt");
#endif
    const QString file = path("Lettere & note/" + name);
    writeFile(file, "prima riga\r\nseconda");

    open(file);

    QCOMPARE(ui().lfile->text(), QStringLiteral("File : ") + name);
    // Shown exactly as it is: no mnemonic underline, no markup.
    QCOMPARE(ui().lfile->textFormat(), Qt::PlainText);
    QVERIFY(!ui().lfile->buddy());
    QVERIFY(ui().BtnCodifica->isEnabled());
    QVERIFY(ui().BtnDecodifica->isEnabled());
    QCOMPARE(m_window->sourceBuffer().line(1), "seconda");
}

void MainWindowTest::cancelledOrFailedOpenKeepsPreviousFile() {
    const QString first = path("first.txt");
    writeFile(first, "uno\ndue\n");
    open(first);

    const Answered cancelled = cancelNextFileDialog();
    QTest::mouseClick(ui().BtnApri, Qt::LeftButton);
    QVERIFY(*cancelled);

    const QString missing = path("missing.txt");
    const auto error = closeNextMessageBox();
    open(missing);
    QCOMPARE(error->caption, QStringLiteral("VESTRANO 1.0"));
    QCOMPARE(error->text, QStringLiteral("Cannot open file ") + QDir::toNativeSeparators(missing) +
                              QLatin1Char('.'));
    QCOMPARE(error->icon, QMessageBox::Critical);

    QCOMPARE(ui().lfile->text(), QStringLiteral("File : first.txt"));
    QVERIFY(ui().BtnCodifica->isEnabled());
    QCOMPARE(m_window->sourceBuffer().text(), "uno\ndue\n");
}

void MainWindowTest::openAppendsTxtOnlyToNewNames() {
    writeFile(path("README"), "senza estensione");
    open(path("README"));
    QCOMPARE(ui().lfile->text(), QStringLiteral("File : README"));

    writeFile(path("notes.txt"), "con estensione");
    open(path("notes"));
    QCOMPARE(ui().lfile->text(), QStringLiteral("File : notes.txt"));
    QCOMPARE(m_window->sourceBuffer().text(), "con estensione");
}

void MainWindowTest::encodeThenDecodeGivesBackTheText() {
    QByteArray source;
    for (int i = 0; i < 13; ++i)
        source += "Riga " + QByteArray::number(i) + " \xe8 citt\xe0\r\n"; // Windows-1252 accents
    writeFile(path("source.txt"), source);
    open(path("source.txt"));
    typeKey(QStringLiteral("k€ y")); // "€" is byte 0x80 in Windows-1252

    runAndSave(ui().BtnCodifica, path("source.cod"));

    QVERIFY(!ui().BtnCodifica->isEnabled());
    QVERIFY(!ui().BtnDecodifica->isEnabled());
    QCOMPARE(ui().Barra->progress(), 0);
    const QList<QByteArray> encoded = readAll(path("source.cod")).split('\n');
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

    // The companion reads what the window wrote...
    writeFile(path("key"), "k\xe2\x82\xac y\n");
    QProcess cli;
    cli.start(QStringLiteral(VESTRANO_CLI), {QStringLiteral("decode"), QStringLiteral("--key-file"),
                                             path("key"), path("source.cod"), QStringLiteral("-")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput(), source.left(source.indexOf("Riga 11")));

    // ...and so does the window.
    open(path("source.cod"));
    runAndSave(ui().BtnDecodifica, path("source.dec"));

    QCOMPARE(readAll(path("source.dec")), source.left(source.indexOf("Riga 11")));
    QVERIFY(!ui().BtnDecodifica->isEnabled());
}

void MainWindowTest::missingKeyWarnsAndChangesNothing() {
    writeFile(path("a.txt"), "testo");
    open(path("a.txt"));
    typeKey(QStringLiteral("  "));

    const auto warning = closeNextMessageBox(Qt::Key_Escape);
    QTest::mouseClick(ui().BtnCodifica, Qt::LeftButton);

    QCOMPARE(warning->caption, QStringLiteral("Warning"));
    QCOMPARE(warning->text, QStringLiteral("Attenzione ! inserire la chiave"));
    QCOMPARE(warning->icon, QMessageBox::Warning);
    QCOMPARE(warning->buttons, 1);
    QVERIFY(ui().BtnCodifica->isEnabled());
    QVERIFY(ui().BtnDecodifica->isEnabled());
    QCOMPARE(ui().Barra->maximum(), 100);
    QVERIFY(m_window->outputBuffer().lines().empty());
    QCOMPARE(ui().EChiave->text(), QStringLiteral("  "));

    typeKey(QStringLiteral("ab"));
    runAndSave(ui().BtnCodifica, path("a.cod"));
    QVERIFY(QFile::exists(path("a.cod")));
    QVERIFY(!ui().BtnCodifica->isEnabled());
}

void MainWindowTest::decodeErrorStopsTheRunWhereItFailed() {
    writeFile(path("bad.cod"), "0041\r\n00G1\r\n0042\r\n");
    open(path("bad.cod"));
    typeKey(QStringLiteral("k"));

    const auto error = closeNextMessageBox();
    const Answered saveDialog = cancelNextFileDialog();
    QTest::mouseClick(ui().BtnDecodifica, Qt::LeftButton);

    QCOMPARE(error->text, QStringLiteral("'$G1' is not a valid integer value."));
    QCOMPARE(error->caption, QStringLiteral("VESTRANO 1.0"));
    QTest::qWait(100);
    QVERIFY(!*saveDialog);
    QVERIFY(ui().BtnCodifica->isEnabled());
    QVERIFY(ui().BtnDecodifica->isEnabled());
    QCOMPARE(ui().Barra->maximum(), 10);
    QCOMPARE(ui().Barra->progress(), 1);
    QCOMPARE(ui().Barra->text(), QStringLiteral("10%"));
    QCOMPARE(m_window->outputBuffer().lines().size(), 1u);
}

void MainWindowTest::failedSaveKeepsReady() {
#ifdef Q_OS_WIN
    // Qt's save dialog on Windows refuses a name in a missing folder itself; scripts/test-windows
    // checks the Windows message for it with the companion.
    QSKIP("the dialog does not let the name through on Windows");
#endif
    writeFile(path("a.txt"), "testo");
    open(path("a.txt"));
    typeKey(QStringLiteral("k"));

    const QString unreachable = path("no such folder/a.cod");
    const auto error = closeNextMessageBox();
    runAndSave(ui().BtnCodifica, unreachable);

    QCOMPARE(error->text, QStringLiteral("Cannot create file ") +
                              QDir::toNativeSeparators(unreachable) + QLatin1Char('.'));
    QVERIFY(ui().BtnCodifica->isEnabled());
    QCOMPARE(ui().Barra->progress(), 10);
}

void MainWindowTest::cancelledSaveEndsIdle() {
    writeFile(path("a.txt"), "testo");
    open(path("a.txt"));
    typeKey(QStringLiteral("k"));

    const Answered cancelled = cancelNextFileDialog();
    QTest::mouseClick(ui().BtnCodifica, Qt::LeftButton);

    QVERIFY(*cancelled);
    QVERIFY(!ui().BtnCodifica->isEnabled());
    QVERIFY(!ui().BtnDecodifica->isEnabled());
    QCOMPARE(ui().Barra->progress(), 0);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"a.txt"});
}

void MainWindowTest::saveAsksBeforeReplacingAFile() {
    const QString source = path("a.txt");
    writeFile(source, "una riga\n");
    open(source);
    typeKey(QStringLiteral("k"));

    // Saving over the source file: the user says no, and the file keeps its text.
    const auto question = std::make_shared<QString>();
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        whenModal<QMessageBox>([question](QMessageBox* box) {
            *question = box->text();
            QMetaObject::invokeMethod(box->button(QMessageBox::No), "click", Qt::QueuedConnection);
        });
        typeFileName(dialog, source);
        QMetaObject::invokeMethod(dialog, "accept");
        // Still open after the refusal: leave it.
        QTimer::singleShot(50, dialog, &QDialog::reject);
    });
    QTest::mouseClick(ui().BtnCodifica, Qt::LeftButton);

    QVERIFY2(question->contains("a.txt"), qPrintable(*question));
    QCOMPARE(readAll(source), QByteArray("una riga\n"));
}

void MainWindowTest::dialogsRememberConfirmedChoicesOnly() {
    QFileDialog* dialog = &m_window->openDialog().dialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("APRI FILE PER CODIFICA"));
    QCOMPARE(m_window->saveDialog().dialog().windowTitle(),
             QStringLiteral("SALVA FILE CODIFICATO - DECODIFICATO"));
    QCOMPARE(m_window->saveDialog().dialog().acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!m_window->saveDialog().dialog().testOption(QFileDialog::DontConfirmOverwrite));

    writeFile(path("a.cod"), "00");
    const QString codFilter = dialog->nameFilters().at(2);
    const QString allFilter = dialog->nameFilters().at(4);

    auto firstOffer = std::make_shared<QString>();
    whenModal<QFileDialog>([firstOffer, codFilter, this](QFileDialog* d) {
        *firstOffer = d->selectedNameFilter();
        d->selectNameFilter(codFilter);
        typeFileName(d, path("a.cod"));
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(ui().BtnApri, Qt::LeftButton);
    QCOMPARE(*firstOffer, QStringLiteral("File di Testo (*.Txt)"));

    // A cancelled dialog forgets what the user changed in it.
    whenModal<QFileDialog>([allFilter, this](QFileDialog* d) {
        d->selectNameFilter(allFilter);
        typeFileName(d, path("other.txt"));
        d->reject();
    });
    QTest::mouseClick(ui().BtnApri, Qt::LeftButton);

    struct Offer {
        QString filter;
        QStringList files;
        QRect geometry;
        QRect screen;
    };
    auto offered = std::make_shared<Offer>();
    whenModal<QFileDialog>([offered](QFileDialog* d) {
        *offered = {d->selectedNameFilter(), d->selectedFiles(), d->frameGeometry(),
                    d->screen()->geometry()};
        d->reject();
    });
    QTest::mouseClick(ui().BtnApri, Qt::LeftButton);
    QCOMPARE(offered->files, QStringList{path("a.cod")});
    // Centred horizontally, a third of the way down the screen.
    QCOMPARE(offered->geometry.x(), (offered->screen.width() - offered->geometry.width()) / 2);
    QCOMPARE(offered->geometry.y(), (offered->screen.height() - offered->geometry.height()) / 3);
    QCOMPARE(offered->filter, QStringLiteral("File Codificati (*.Cod)"));
}

void MainWindowTest::aboutWindowAndBackKeepsReady() {
    TfrmInfo about(m_window.get());
    m_window->setInfoWindow(&about);
    writeFile(path("a.txt"), "testo");
    open(path("a.txt"));

    for (int visit = 1; visit <= 2; ++visit) {
        const Answered shown = whenModal<TfrmInfo>([](TfrmInfo* info) {
            QTest::mouseClick(info->findChild<QAbstractButton*>(QStringLiteral("BTNOK")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(ui().BtnInfo, Qt::LeftButton);
        QVERIFY2(*shown, qPrintable(QStringLiteral("visit %1").arg(visit)));
        QVERIFY(about.isHidden());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

        QVERIFY(ui().BtnCodifica->isEnabled());
        QVERIFY(ui().BtnDecodifica->isEnabled());
        QCOMPARE(ui().lfile->text(), QStringLiteral("File : a.txt"));
        QCOMPARE(m_window->sourceBuffer().text(), "testo");
    }
}

void MainWindowTest::keyBoxTakesFourWindows1252Characters() {
    typeKey(QStringLiteral("abcde"));
    QCOMPARE(ui().EChiave->text(), QStringLiteral("abcd"));

    typeKey(QStringLiteral("€ŒĀ中é")); // "Ā" and "中" have no Windows-1252 byte
    QCOMPARE(ui().EChiave->text(), QStringLiteral("€Œé"));
    QCOMPARE(ui().EChiave->key(), std::string("\x80\x8c\xe9"));
}

void MainWindowTest::refusedKeyCharacterIsNamedInAHint_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("hint");

    const QString omega = QStringLiteral("Il carattere \"Ω\" (U+03A9) non è ammesso nella chiave.");
    QTest::newRow("typed") << QStringLiteral("aΩ") << false << QStringLiteral("a") << omega;
    QTest::newRow("pasted") << QStringLiteral("bΩ") << true << QString() << omega;
    QTest::newRow("beyond Latin-1")
        << QStringLiteral("中") << false << QString()
        << QStringLiteral("Il carattere \"中\" (U+4E2D) non è ammesso nella chiave.");
    QTest::newRow("a fifth character")
        << QStringLiteral("abcde") << false << QStringLiteral("abcd") << QString();
}

void MainWindowTest::refusedKeyCharacterIsNamedInAHint() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, key);
    QFETCH(QString, hint);

    // A refusal earlier in the test must not be named again for a fifth character.
    typeKey(QStringLiteral("Ω"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    if (pasted) {
        ui().EChiave->clear();
        QApplication::clipboard()->setText(typed);
        QTest::keySequence(ui().EChiave, QKeySequence::Paste);
    } else {
        typeKey(typed);
    }

    QCOMPARE(ui().EChiave->text(), key);
    QVERIFY(!QApplication::activeModalWidget());
    if (hint.isEmpty()) {
        QTest::qWait(100);
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), hint);
    }
}

void MainWindowTest::keyIsMaskedUntilShown() {
    KeyEdit* key = ui().EChiave;
    QCOMPARE(key->echoMode(), QLineEdit::Password);
    key->showKeyAction()->trigger();
    QCOMPARE(key->echoMode(), QLineEdit::Normal);
    key->showKeyAction()->trigger();
    QCOMPARE(key->echoMode(), QLineEdit::Password);
}

void MainWindowTest::acceleratorsClickEnabledButtonsAndNeverTypeIntoTheKey() {
    writeFile(path("a.txt"), "testo segreto\r\n");
    typeKey(QStringLiteral("ab"));
    // Pressed on the window as the keyboard delivers them: the shortcuts first, then the key box.
    QWindow* window = m_window->windowHandle();

    // Idle: Codifica and Decodifica are off, and no button takes X, Z or O.
    const Answered saveDialog = cancelNextFileDialog();
    for (const Qt::Key letter : {Qt::Key_C, Qt::Key_D, Qt::Key_X, Qt::Key_Z, Qt::Key_O})
        QTest::keyClick(window, letter, Qt::AltModifier);
    QTest::qWait(300); // past the click animation
    QVERIFY(!*saveDialog);
    forgetPendingAnswers();
    QCOMPARE(ui().EChiave->text(), QStringLiteral("ab"));

    const Answered openDialog = chooseInNextFileDialog(path("a.txt"));
    QTest::keyClick(window, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(*openDialog);
    QTRY_VERIFY(ui().BtnCodifica->isEnabled());
    // The offscreen platform leaves the closed dialog's window in focus; a desktop does not.
    m_window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window);

    const Answered saved = chooseInNextFileDialog(path("a.cod"));
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);

    QTRY_VERIFY(*saved);
    QTRY_VERIFY(!ui().BtnCodifica->isEnabled());
    QCOMPARE(ui().EChiave->text(), QStringLiteral("ab"));

    // The file decodes with the key that was typed.
    writeFile(path("key"), "ab\n");
    QProcess cli;
    cli.start(QStringLiteral(VESTRANO_CLI), {QStringLiteral("decode"), QStringLiteral("--key-file"),
                                             path("key"), path("a.cod"), QStringLiteral("-")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput(),
             QByteArray("testo segreto\r\n") + QByteArray("\r\n").repeated(10));
}

void MainWindowTest::droppedFileOpensLikeOpen() {
    writeFile(path("dropped.txt"), "testo");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.txt"))});
    const QPoint where(100, 100);

    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);

    QCOMPARE(ui().lfile->text(), QStringLiteral("File : dropped.txt"));
    QVERIFY(ui().BtnCodifica->isEnabled());
    QCOMPARE(m_window->sourceBuffer().text(), "testo");

    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.txt")});
    QDragEnterEvent refused(where, Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    refused.ignore();
    QApplication::sendEvent(m_window.get(), &refused);
    QVERIFY(!refused.isAccepted());
}

void MainWindowTest::helpShowsTheGuideOrSaysItIsMissing() {
    QTest::mouseClick(ui().BtnHelp, Qt::LeftButton);
    QVERIFY(m_help->window() && m_help->window()->isVisible());
    QVERIFY(m_help->window()->browser()->toPlainText().contains("non è stato trovato"));

    writeFile(path("guida.html"), "<h1>Guida di prova</h1>");
    QTest::mouseClick(ui().BtnHelp, Qt::LeftButton);
    QVERIFY(m_help->window()->browser()->toPlainText().contains("Guida di prova"));
    QCOMPARE(m_help->window()->parentWidget(), m_window.get());

    m_help->command(HelpEngine::Command::Quit);
    QVERIFY(!m_help->window());
}

void MainWindowTest::hintsShowOverDisabledButtons() {
    QVERIFY(!ui().BtnCodifica->isEnabled());
    QTest::mouseMove(ui().BtnCodifica);
    // Generous bounds: a busy machine may be slow to run the hint's timers.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 20000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Codifica"));
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 20000);

    QTest::mouseMove(ui().Panel2);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("File attualmente in uso"), 20000);
}

void MainWindowTest::esciClosesTheWindow() {
    QTest::mouseClick(ui().BtnEsci, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
}

void MainWindowTest::hoverFollowsThePointerAfterADialog() {
    FlatButton* apri = ui().BtnApri;
    QTest::mouseMove(apri);
    QTRY_VERIFY(apri->underMouse());

    // The dialog closes with the pointer elsewhere over the window, and Apri is left believing
    // the pointer is still over it: the state a double click in the dialog leaves behind on a
    // desktop, where the window heard nothing of the pointer while the dialog was in front.
    const QPoint elsewhere = ui().Label2->mapToGlobal(ui().Label2->rect().center());
    const Answered closed = whenModal<QFileDialog>([elsewhere, apri](QFileDialog* dialog) {
        QCursor::setPos(elsewhere);
        dialog->reject();
        apri->setAttribute(Qt::WA_UnderMouse, true);
    });
    QTest::mouseClick(apri, Qt::LeftButton);
    QVERIFY(*closed);

    QTRY_VERIFY(!apri->underMouse());
    QTest::qWait(Hints::InitialPause + 200);
    QVERIFY(!QToolTip::isVisible());
}

void MainWindowTest::longFileNameIsShortenedWithThePathInTheHint() {
    const QString name = QStringLiteral("una lettera dal nome davvero molto lungo, "
                                        "che il pannello non potrebbe mai mostrare intero.txt");
    writeFile(path(name), "testo");
    open(path(name));

    QLabel* label = ui().lfile;
    QVERIFY(label->text().startsWith(QStringLiteral("File : una lettera")));
    QVERIFY(label->text().endsWith(QStringLiteral("intero.txt")));
    QVERIFY(label->text().contains(QChar(0x2026)));
    // Inside the panel, as far from its right edge as from its left.
    QVERIFY(label->geometry().right() < ui().Panel2->width() - label->x());
    QCOMPARE(ui().Panel2->toolTip(),
             QStringLiteral("File attualmente in uso\n") + QDir::toNativeSeparators(path(name)));

    writeFile(path("breve.txt"), "testo");
    open(path("breve.txt"));
    QCOMPARE(label->text(), QStringLiteral("File : breve.txt"));
}

void MainWindowTest::firstSaveDialogOpensInTheSourceFolder() {
    QVERIFY(QDir(m_dir->path()).mkpath("lettere"));
    QVERIFY(QDir(m_dir->path()).mkpath("altrove"));
    writeFile(path("lettere/a.txt"), "testo");
    writeFile(path("altrove/b.txt"), "testo");
    typeKey(QStringLiteral("k"));

    const auto offeredFolder = [this](FlatButton* button, const QString& saveAs) {
        auto folder = std::make_shared<QString>();
        whenModal<QFileDialog>([folder, saveAs](QFileDialog* dialog) {
            *folder = dialog->directory().absolutePath();
            if (saveAs.isEmpty()) {
                dialog->reject();
            } else {
                typeFileName(dialog, saveAs);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return *folder;
    };

    open(path("lettere/a.txt"));
    QCOMPARE(offeredFolder(ui().BtnCodifica, QString()), path("lettere"));
    open(path("altrove/b.txt"));
    QCOMPARE(offeredFolder(ui().BtnCodifica, path("b.cod")), path("altrove"));
    // Once a path is confirmed, the dialog offers it again, wherever the next file lies.
    open(path("lettere/a.txt"));
    QCOMPARE(offeredFolder(ui().BtnCodifica, QString()), m_dir->path());
}

void MainWindowTest::standardDialogsSpeakItalian() {
    auto texts = std::make_shared<QStringList>();
    whenModal<QFileDialog>([texts](QFileDialog* dialog) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        *texts << buttons->button(QDialogButtonBox::Cancel)->text()
               << dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        dialog->reject();
    });
    QTest::mouseClick(ui().BtnApri, Qt::LeftButton);
    QCOMPARE(*texts, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Cerca in:")}));

    // The question before a file is replaced.
    writeFile(path("a.txt"), "testo");
    open(path("a.txt"));
    typeKey(QStringLiteral("k"));
    auto question = std::make_shared<QString>();
    whenModal<QFileDialog>([this, question](QFileDialog* dialog) {
        whenModal<QMessageBox>([question](QMessageBox* box) {
            *question = box->text();
            QMetaObject::invokeMethod(box->button(QMessageBox::No), "click", Qt::QueuedConnection);
        });
        typeFileName(dialog, path("a.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
        QTimer::singleShot(50, dialog, &QDialog::reject);
    });
    QTest::mouseClick(ui().BtnCodifica, Qt::LeftButton);
    QCOMPARE(*question, QStringLiteral("a.txt esiste già.\nVuoi sostituirlo?"));
}

void MainWindowTest::screenReaderNamesEveryControl() {
    const auto accessible = [](QObject* object) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
        if (!interface)
            qFatal("no accessible interface for %s", qPrintable(object->objectName()));
        return interface;
    };

    QAccessibleInterface* window = accessible(m_window.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Corvala 1.0.0"));

    QAccessibleInterface* key = accessible(ui().EChiave);
    QCOMPARE(key->role(), QAccessible::EditableText);
    QCOMPARE(key->text(QAccessible::Name), QStringLiteral("Chiave"));
    QVERIFY(key->state().passwordEdit);
    QVERIFY(key->state().focused);

    auto* toggle = ui().EChiave->findChild<QToolButton*>();
    QVERIFY(toggle);
    QAccessibleInterface* eye = accessible(toggle);
    QCOMPARE(eye->role(), QAccessible::CheckBox);
    QCOMPARE(eye->text(QAccessible::Name), QStringLiteral("Mostra la chiave"));
    QVERIFY(!eye->state().checked);
    ui().EChiave->showKeyAction()->trigger();
    QCOMPARE(eye->text(QAccessible::Name), QStringLiteral("Mostra la chiave"));
    QVERIFY(eye->state().checked);
    QVERIFY(!key->state().passwordEdit);

    struct Button {
        FlatButton* button;
        const char* name;
        const char* description;
    };
    for (const Button& expected : {Button{ui().BtnApri, "Apri", "Apri un file"},
                                   Button{ui().BtnCodifica, "Codifica", "Codifica"},
                                   Button{ui().BtnEsci, "Esci", "Esce dal programma"}}) {
        QAccessibleInterface* button = accessible(expected.button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString::fromUtf8(expected.name));
        QCOMPARE(button->text(QAccessible::Description), QString::fromUtf8(expected.description));
        QCOMPARE(button->state().disabled, !expected.button->isEnabled());
    }

    QAccessibleInterface* gauge = accessible(ui().Barra);
    QCOMPARE(gauge->role(), QAccessible::ProgressBar);
    QCOMPARE(gauge->text(QAccessible::Name), QStringLiteral("Avanzamento"));
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("0%"));
    QVERIFY(gauge->valueInterface());

    const QString name = QStringLiteral("una lettera dal nome troppo lungo per il pannello, "
                                        "che perde il suo mezzo.txt");
    writeFile(path(name), "testo");
    open(path(name));
    QAccessibleInterface* file = accessible(ui().lfile);
    QCOMPARE(file->role(), QAccessible::StaticText);
    QCOMPARE(file->text(QAccessible::Name), QStringLiteral("File : ") + name);
    QCOMPARE(file->text(QAccessible::Description), ui().Panel2->toolTip());
}

namespace {

/// What a screen reader would read as the gauge's value each time the gauge is painted.
class ValueAtEachPaint : public QObject {
public:
    QList<int> values;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const int value = QAccessible::queryAccessibleInterface(watched)
                                  ->valueInterface()
                                  ->currentValue()
                                  .toInt();
            if (values.isEmpty() || values.constLast() != value)
                values << value;
        }
        return false;
    }
};

} // namespace

void MainWindowTest::gaugeValueFollowsTheRunForAScreenReader() {
    writeFile(path("a.txt"), "testo");
    open(path("a.txt"));
    typeKey(QStringLiteral("k"));

    // Where the window is repainted late (Windows, once the open dialog has gone), a paint of
    // the gauge before the run reads the value it held then, as here.
    ValueAtEachPaint read;
    read.values << QAccessible::queryAccessibleInterface(ui().Barra)
                       ->valueInterface()
                       ->currentValue()
                       .toInt();
    ui().Barra->installEventFilter(&read);
    // While the save dialog is open, the gauge stands full.
    auto whileSaving = std::make_shared<QList<int>>();
    whenModal<QFileDialog>([this, whileSaving](QFileDialog* dialog) {
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(ui().Barra)->valueInterface();
        *whileSaving << value->minimumValue().toInt() << value->currentValue().toInt()
                     << value->maximumValue().toInt();
        dialog->reject();
    });
    QTest::mouseClick(ui().BtnCodifica, Qt::LeftButton);
    ui().Barra->removeEventFilter(&read);

    QCOMPARE(*whileSaving, (QList<int>{0, 10, 10}));
    QCOMPARE(read.values, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
}

void MainWindowTest::readsTheSameUnderADarkPalette() {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    // Made under the dark palette, as the program is under a dark desktop theme.
    m_window = std::make_unique<TFrmRovUre>(*m_help);
    m_window->show();
    typeKey(QStringLiteral("rosa"));
    ui().EChiave->setKeyShown(true);
    const QImage shot = m_window->grab().toImage();
    QApplication::setPalette(before);
    keepRendering(shot, QStringLiteral("main-dark.png"));

    const auto backgroundBehind = [&](QWidget* widget) {
        // The top-left corner of a text box is never covered by its text.
        const QPoint corner = widget->mapTo(m_window.get(), QPoint(1, 1));
        return shot.pixelColor(corner * shot.devicePixelRatio());
    };
    for (QWidget* text : QList<QWidget*>{ui().Label1, ui().Label2, ui().lfile}) {
        const QColor background = backgroundBehind(text);
        QVERIFY2(contrastRatio(QColor(0, 0, 128), background) >= 4.5,
                 qPrintable(text->objectName() + QStringLiteral(" on ") + background.name()));
    }
    // Inside the key box's frame, above its text.
    const QColor keyBackground = shot.pixelColor(ui().EChiave->mapTo(m_window.get(), QPoint(3, 3)) *
                                                 shot.devicePixelRatio());
    QVERIFY2(contrastRatio(QColor(128, 0, 0), keyBackground) >= 4.5,
             qPrintable(keyBackground.name()));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
