// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialog.h"
#include "FlatButton.h"
#include "Gauge.h"
#include "HelpEngine.h"
#include "HelpWindow.h"
#include "KeyEdit.h"
#include "ModalDialogs.h"
#include "UAbout.h"
#include "URovUre.h"
#include "ui_URovUre.h"

#include "LineCipher.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <QUrl>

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
    void keyIsMaskedUntilShown();
    void acceleratorsClickEnabledButtonsOnly();
    void droppedFileOpensLikeOpen();
    void helpShowsTheGuideOrSaysItIsMissing();
    void hintsShowOverDisabledButtons();
    void esciClosesTheWindow();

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

void MainWindowTest::keyIsMaskedUntilShown() {
    KeyEdit* key = ui().EChiave;
    QCOMPARE(key->echoMode(), QLineEdit::Password);
    key->showKeyAction()->trigger();
    QCOMPARE(key->echoMode(), QLineEdit::Normal);
    key->showKeyAction()->trigger();
    QCOMPARE(key->echoMode(), QLineEdit::Password);
}

void MainWindowTest::acceleratorsClickEnabledButtonsOnly() {
    const Answered saveDialog = cancelNextFileDialog();
    QTest::keyClick(m_window.get(), Qt::Key_C, Qt::AltModifier);
    QTest::qWait(300); // past the click animation
    QVERIFY(!*saveDialog);
    forgetPendingAnswers();

    const Answered openDialog = cancelNextFileDialog();
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(*openDialog);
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
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Codifica"));
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 5000);

    QTest::mouseMove(ui().Panel2);
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), QStringLiteral("File attualmente in uso"), 2000);
}

void MainWindowTest::esciClosesTheWindow() {
    QTest::mouseClick(ui().BtnEsci, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
