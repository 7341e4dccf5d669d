// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlatButton.h"
#include "KeyEdit.h"
#include "WindowFixture.h"

#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QScreen>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_WIN
#include "WindowsFileDialog.h"

#include <QStandardPaths>

#include <qt_windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <string>
#include <thread>
#endif

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    // Qt Test calls init and cleanup around each test, and around each row of a test with data,
    // while initTestCase runs once before them all.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void enterInTheCompletionListLosesNoKeyAfterwards();
    void fifoIsRefusedWithoutWaiting();
    void typedFolderPathGoesToThatFolder_data();
    void typedFolderPathGoesToThatFolder();
    void saveDialogAfterAFailedSaveOffersThePathConfirmed();
    void dialogsRememberConfirmedChoicesOnly();
    void firstSaveDialogOpensInTheSourceFolder();
    void standardDialogsSpeakItalian();
    void windowsSaveDialogForATextInAVeryLongFolder();
    void windowsDialogsKeepFilesOutOfRecentItems_data();
    void windowsDialogsKeepFilesOutOfRecentItems();
    void windowsOpenDialogStartsInDocumentsWithoutAFile_data();
    void windowsOpenDialogStartsInDocumentsWithoutAFile();

private:
    WindowFixture f;
};

// Confirms a full path while the completion list is still open, then types four characters into
// the main window. A key swallowed by the closed list would leave "bcd" in the key box instead of
// "abcd".
void FileDialogsTest::enterInTheCompletionListLosesNoKeyAfterwards() {
    f.writeFile(QStringLiteral("lettera.txt"), "testo");
    const QString folder = f.path(QString());
    f.window().openDialog().setStartFolder(folder);
    const QString typed = f.path(QStringLiteral("lettera.txt"));
    // Captured by value, the pointer keeps the flag alive for the lambda even if the test function
    // returns early.
    auto popupShown = std::make_shared<bool>(false);
    const Answered answered =
        whenModal<QFileDialog>([folder, typed, popupShown](QFileDialog* dialog) {
            // These are child widgets of Qt's own dialog, found by type and, for the name box, by
            // Qt's object name. A native dialog would have neither.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* files = dialog->findChild<QFileSystemModel*>();
            QVERIFY(name && files);
            // The list completes from the folder's listing, which comes in the background.
            QTRY_VERIFY(files->rowCount(files->index(folder)) > 0);
            name->clear();
            name->setFocus();
            // Typed key by key, so that the completion list comes up under the name box.
            QTest::keyClicks(name, typed);
            *popupShown =
                QTest::qWaitFor([name] { return name->completer()->popup()->isVisible(); });
            // Without the list the state under test is not reached. Rejecting the dialog lets the
            // click return, and the check of popupShown then fails instead of the test hanging.
            if (!*popupShown) {
                dialog->reject();
                return;
            }
            // On X11, Enter there accepts the dialog with the list still open: the state that
            // swallowed the next key typed in the window.
            // The folders passed on the way are selected in the file list, which is no part of it.
            for (auto* view : dialog->findChildren<QAbstractItemView*>())
                view->clearSelection();
            // QFileDialog::accept is protected, so it is called by name. In the same thread that
            // is a direct call, made before the list can close by itself.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QVERIFY(*answered);
    QVERIFY(*popupShown);
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : lettera.txt"));

    f.window().activateWindow();
    // Window activation is asynchronous, and keys sent before the focus arrives would be lost for
    // a reason this test is not about.
    QTRY_COMPARE(QGuiApplication::focusWindow(), f.window().windowHandle());
    f.typeIntoWindow(QStringLiteral("abcd"));
    QCOMPARE(f.ui().EChiave->text(), QStringLiteral("abcd"));
}

// A regular file is opened first, so that the last check can tell a refused FIFO from one that has
// replaced the file in use.
void FileDialogsTest::fifoIsRefusedWithoutWaiting() {
#ifndef Q_OS_UNIX
    QSKIP("FIFOs in the file system are a Unix thing");
#else
    f.writeFile(QStringLiteral("a.txt"), "testo");
    f.open(f.path(QStringLiteral("a.txt")));
    const QString fifo = f.path(QStringLiteral("coda"));
    // Mode 0600 lets the owner read and write the FIFO, so missing permission cannot be what makes
    // the opening fail.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Before the fix the window waited here until something wrote to the FIFO.
    const auto error = closeNextMessageBox();
    f.open(fifo);
    QCOMPARE(error->text, QStringLiteral("Cannot open file %1.").arg(fifo));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : a.txt"));
#endif
}

void FileDialogsTest::typedFolderPathGoesToThatFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("the folder shown") << QString();
    QTest::newRow("a folder inside it") << QStringLiteral("dentro");
}

// Enter on a folder's path has to move the dialog there and empty the name box, not close the
// dialog. A second Enter, on a file name, then opens that file. Both folders hold a lettera.txt,
// so the final label is the same for either row and only shownAfter tells which folder was
// reached.
void FileDialogsTest::typedFolderPathGoesToThatFolder() {
    QFETCH(QString, folder);
    QVERIFY(QDir(f.path(QString())).mkpath(f.path(QStringLiteral("dentro"))));
    f.writeFile(QStringLiteral("lettera.txt"), "testo");
    f.writeFile(QStringLiteral("dentro/lettera.txt"), "testo");
    f.window().openDialog().setStartFolder(f.path(QString()));
    // cleanPath drops a trailing slash, so what is typed ends in the folder's name and not in a
    // separator.
    const QString typed = QDir::cleanPath(f.path(folder));

    auto enabled = std::make_shared<bool>(false);
    auto shownAfter = std::make_shared<QString>();
    // Starts as "?" so that the empty name expected below can only come from the dialog.
    auto nameAfter = std::make_shared<QString>(QStringLiteral("?"));
    const Answered answered =
        whenModal<QFileDialog>([typed, enabled, shownAfter, nameAfter](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->clear();
            QTest::keyClicks(name, typed);
            *enabled =
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->isEnabled();
            // Sent to the window and not to the name box, the key takes the normal route through
            // the focus widget and the default button.
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            *shownAfter = dialog->directory().absolutePath();
            *nameAfter = name->text();
            // Then the file is named in the folder now shown.
            typeFileName(dialog, QStringLiteral("lettera.txt"));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            if (dialog->isVisible()) // Enter did nothing
                dialog->reject();
        });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QVERIFY(*answered);

    QVERIFY(*enabled);
    // QFileInfo compares locations by the file system's rule on case, where a comparison of
    // strings would also fail on a mere difference in spelling.
    QCOMPARE(QFileInfo(*shownAfter), QFileInfo(typed));
    QCOMPARE(*nameAfter, QString());
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : lettera.txt"));
}

// The path is remembered when the dialog is confirmed, not when the save succeeds. The missing
// folder "manca" differs from the source's "fonte", so a dialog that fell back to the source
// folder would offer another path and fail the last check.
void FileDialogsTest::saveDialogAfterAFailedSaveOffersThePathConfirmed() {
#ifdef Q_OS_WIN
    QSKIP("Qt's save dialog on Windows refuses a name in a missing folder itself");
#endif
    // The source lies in one folder, the missing one beside it.
    QVERIFY(QDir(f.path(QString())).mkpath(f.path(QStringLiteral("fonte"))));
    f.writeFile(QStringLiteral("fonte/a.txt"), "testo");
    f.open(f.path(QStringLiteral("fonte/a.txt")));
    f.ui().EChiave->setText(QStringLiteral("k"));

    const QString unreachable = f.path(QStringLiteral("manca/a.cod"));
    // Both answers are set up before the one click that leads to the save dialog and then to the
    // error message.
    const auto error = closeNextMessageBox();
    const Answered saved = chooseInNextFileDialog(unreachable);
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY(*saved);
    QTRY_COMPARE(
        error->text,
        QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(unreachable)));

    auto offered = std::make_shared<QString>();
    // value(0) yields a null string when nothing is selected, where at(0) would assert, so an
    // empty offer shows up as a failed comparison.
    const Answered again = whenModal<QFileDialog>([offered](QFileDialog* dialog) {
        *offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY(*again);
    QCOMPARE(*offered, unreachable);
}

// Opens the same dialog three times: the first confirms a filter and a file, the second changes
// both and cancels, and the third only reads what is offered. The third must show the choices of
// the first.
void FileDialogsTest::dialogsRememberConfirmedChoicesOnly() {
    QFileDialog* dialog = &f.window().openDialog().dialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("APRI FILE PER CODIFICA"));
    QCOMPARE(f.window().saveDialog().dialog().windowTitle(),
             QStringLiteral("SALVA FILE CODIFICATO - DECODIFICATO"));
    QCOMPARE(f.window().saveDialog().dialog().acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(!f.window().saveDialog().dialog().testOption(QFileDialog::DontConfirmOverwrite));

    f.writeFile("a.cod", "00");
    // Filters are taken by position, so this depends on their order in the dialog. The last check
    // confirms that entry 2 is the *.Cod one.
    const QString codFilter = dialog->nameFilters().at(2);
    const QString allFilter = dialog->nameFilters().at(4);

    auto firstOffer = std::make_shared<QString>();
    whenModal<QFileDialog>([firstOffer, codFilter, this](QFileDialog* d) {
        *firstOffer = d->selectedNameFilter();
        d->selectNameFilter(codFilter);
        typeFileName(d, f.path("a.cod"));
        QMetaObject::invokeMethod(d, "accept");
    });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QCOMPARE(*firstOffer, QStringLiteral("File di Testo (*.Txt)"));

    // A cancelled dialog forgets what the user changed in it.
    whenModal<QFileDialog>([allFilter, this](QFileDialog* d) {
        d->selectNameFilter(allFilter);
        typeFileName(d, f.path("other.txt"));
        d->reject();
    });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);

    // The values are collected while the dialog is up, because its position and screen are those
    // of the visible window.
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
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QCOMPARE(offered->files, QStringList{f.path("a.cod")});
    // Centred horizontally, a third of the way down the screen.
    QCOMPARE(offered->geometry.x(), (offered->screen.width() - offered->geometry.width()) / 2);
    // Integer division rounds down: on a screen 1080 high, a dialog 480 high belongs at (1080 -
    // 480) / 3 = 200.
    QCOMPARE(offered->geometry.y(), (offered->screen.height() - offered->geometry.height()) / 3);
    QCOMPARE(offered->filter, QStringLiteral("File Codificati (*.Cod)"));
}

void FileDialogsTest::firstSaveDialogOpensInTheSourceFolder() {
    QVERIFY(QDir(f.folder()).mkpath("lettere"));
    QVERIFY(QDir(f.folder()).mkpath("altrove"));
    f.writeFile("lettere/a.txt", "testo");
    f.writeFile("altrove/b.txt", "testo");
    f.typeKey(QStringLiteral("k"));

    // Opens the save dialog with the given button and returns the folder it started in. An empty
    // saveAs cancels, which must leave nothing remembered; otherwise the path is confirmed and the
    // file saved.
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

    f.open(f.path("lettere/a.txt"));
    QCOMPARE(offeredFolder(f.ui().BtnCodifica, QString()), f.path("lettere"));
    f.open(f.path("altrove/b.txt"));
    // b.cod goes into neither source folder but into the one above them, so the next check can
    // tell a remembered path from the folder of the file just opened.
    QCOMPARE(offeredFolder(f.ui().BtnCodifica, f.path("b.cod")), f.path("altrove"));
    // Once a path is confirmed, the dialog offers it again, wherever the next file lies.
    f.open(f.path("lettere/a.txt"));
    QCOMPARE(offeredFolder(f.ui().BtnCodifica, QString()), f.folder());
}

void FileDialogsTest::standardDialogsSpeakItalian() {
    auto texts = std::make_shared<QStringList>();
    whenModal<QFileDialog>([texts](QFileDialog* dialog) {
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // A GTK desktop's button texts carry a mnemonic ("&Annulla").
        *texts << buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'))
               << dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        dialog->reject();
    });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QCOMPARE(*texts, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Cerca in:")}));

    // The question before a file is replaced.
    f.writeFile("a.txt", "testo");
    f.open(f.path("a.txt"));
    f.typeKey(QStringLiteral("k"));
    auto question = std::make_shared<QString>();
    whenModal<QFileDialog>([this, question](QFileDialog* dialog) {
        // The question comes up inside the file dialog's accept, which does not return until it is
        // answered, so its answer has to be set up before accept is called.
        whenModal<QMessageBox>([question](QMessageBox* box) {
            *question = box->text();
            // Queued, so that this lambda has returned before the click closes the box.
            QMetaObject::invokeMethod(box->button(QMessageBox::No), "click", Qt::QueuedConnection);
        });
        typeFileName(dialog, f.path("a.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
        // After "No" the file dialog stays open and would block the test. The timer starts once
        // accept has returned, and with the dialog as its context it is dropped if the dialog goes
        // first.
        QTimer::singleShot(50, dialog, &QDialog::reject);
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QCOMPARE(*question, QStringLiteral("a.txt esiste già.\nVuoi sostituirlo?"));
}

void FileDialogsTest::windowsSaveDialogForATextInAVeryLongFolder() {
#ifndef Q_OS_WIN
    QSKIP("Windows' own save dialog");
#else
    // A text in a folder whose path has 333 characters, far more than the dialog can show.
    QString folder = f.folder();
    // Each round adds 27 characters, so the loop ends with a length from 293 to 319. The last
    // folder fills the rest: at 300, a slash and 333 - 1 - 300 = 32 times "c" make 333. Many short
    // names are needed because a single one may not exceed 255 characters.
    for (int i = 1; QDir::toNativeSeparators(folder).size() < 293; ++i)
        folder += QStringLiteral("/cartella-dal-nome-lungo-%1").arg(i, 2, 10, QLatin1Char('0'));
    folder += QLatin1Char('/') +
              QString(333 - 1 - QDir::toNativeSeparators(folder).size(), QLatin1Char('c'));
    QCOMPARE(QDir::toNativeSeparators(folder).size(), 333);
    QVERIFY(QDir().mkpath(folder));
    f.writeFile(folder + QStringLiteral("/lettera.txt"), "Riga tre \xe8 qui\r\n");
    // Named at start, as "vestrano.exe <path>" does.
    f.window().openNamedFile(folder + QStringLiteral("/lettera.txt"));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : lettera.txt"));
    f.typeKey(QStringLiteral("k"));

    // Windows' own dialog, answered from another thread as a user would: a name, then Salva.
    // The waits only bound a hang.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    // These three are written by the other thread without a lock, so they may be read only after
    // join.
    std::wstring shown;
    bool found = false;
    bool closed = false;
    std::thread user([&shown, &found, &closed] {
        HWND dialog = nullptr;
        // At most 1200 waits of 100 ms, two minutes, for the dialog to appear. "#32770" is the
        // window class of Windows dialogs, and the title picks out this one.
        for (int wait = 0; !dialog && wait < 1200; ++wait) {
            dialog = FindWindowW(L"#32770", L"SALVA FILE CODIFICATO - DECODIFICATO");
            if (!dialog)
                Sleep(100);
        }
        if (!dialog)
            return;
        found = true;
        std::wstring folder(32768, L'\0');
        const LRESULT length = SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                                            reinterpret_cast<LPARAM>(folder.data()));
        // A length of zero or less means no path was given, and shown stays empty. Assigning from
        // c_str() stops at the terminator, leaving out the rest of the 32768-character buffer.
        if (length > 0)
            shown = folder.c_str();
        // The file name box is a combo box (cmb13) in some dialog styles and a plain edit (edt1)
        // in others, so the dialog is asked which it has.
        SendMessageW(dialog, CDM_SETCONTROLTEXT, GetDlgItem(dialog, cmb13) ? cmb13 : edt1,
                     reinterpret_cast<LPARAM>(L"cifrata.cod"));
        // Posted, not sent: the thread must not wait for the dialog to handle OK, so that it can
        // watch for the window to go within its own time limit.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        for (int wait = 0; IsWindow(dialog) && wait < 600; ++wait)
            Sleep(100);
        // Noted before WM_CLOSE is posted, so a dialog that had to be forced shut counts as a
        // failure but still lets the main thread go on.
        closed = !IsWindow(dialog);
        if (!closed)
            PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    // The join comes before any check, because a failed check returns from the function and
    // destroying a thread not yet joined ends the program.
    user.join();
    // Restored before the checks too, or a failure here would leave native dialogs switched on for
    // whatever runs next.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(found);
    QVERIFY(closed);

    // The dialog showed the nearest folder it can show, and the text was saved there.
    const QString shownFolder = QDir::fromNativeSeparators(QString::fromStdWString(shown));
    // The folder shown must be the text's own or one above it, and shorter than MAX_PATH, 260
    // characters. Case is ignored, as Windows does in paths.
    QVERIFY2(!shownFolder.isEmpty() && shown.size() < MAX_PATH &&
                 folder.startsWith(shownFolder, Qt::CaseInsensitive),
             qPrintable(shownFolder));
    QFile saved(QDir(shownFolder).filePath(QStringLiteral("cifrata.cod")));
    // Opened without QIODevice::Text, which would turn "\r\n" into "\n" and leave nothing to
    // count.
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().count("\r\n"), 11);
#endif
}

void FileDialogsTest::windowsDialogsKeepFilesOutOfRecentItems_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void FileDialogsTest::windowsDialogsKeepFilesOutOfRecentItems() {
#ifndef Q_OS_WIN
    QSKIP("Windows' own dialogs");
#else
    QFETCH(bool, save);
    const unsigned long flags = windowsDialogFlags(save);
    QVERIFY(flags & OFN_DONTADDTORECENT);
    // The working folder stays where it was, and only a save asks before replacing a file.
    QVERIFY(flags & OFN_NOCHANGEDIR);
    QCOMPARE(bool(flags & OFN_OVERWRITEPROMPT), save);
    QCOMPARE(bool(flags & OFN_FILEMUSTEXIST), false);
#endif
}

void FileDialogsTest::windowsOpenDialogStartsInDocumentsWithoutAFile_data() {
    QTest::addColumn<bool>("fileInUse");
    QTest::newRow("no file in use") << false;
    QTest::newRow("a file named at start") << true;
}

void FileDialogsTest::windowsOpenDialogStartsInDocumentsWithoutAFile() {
#ifndef Q_OS_WIN
    QSKIP("Windows' own dialogs");
#else
    QFETCH(bool, fileInUse);
    // Started from a shortcut whose working folder is the program's own.
    const QString workingFolder = QDir::currentPath();
    QDir().mkpath(f.path(QStringLiteral("programma")));
    QVERIFY(QDir::setCurrent(f.path(QStringLiteral("programma"))));
    QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (fileInUse) {
        f.writeFile(QStringLiteral("lettera.txt"), "testo\r\n");
        f.window().openNamedFile(f.path(QStringLiteral("lettera.txt")));
        expected = f.folder();
    }

    // Windows' own dialog, read and cancelled from another thread; the waits only bound a hang.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    std::wstring shown;
    bool closed = false;
    std::thread user([&shown, &closed] {
        HWND dialog = nullptr;
        for (int wait = 0; !dialog && wait < 1200; ++wait) {
            dialog = FindWindowW(L"#32770", L"APRI FILE PER CODIFICA");
            if (!dialog)
                Sleep(100);
        }
        if (!dialog)
            return;
        std::wstring folder(32768, L'\0');
        // The folder is known once the dialog has listed it.
        for (int wait = 0; wait < 100 && folder[0] == L'\0'; ++wait) {
            SendMessageW(dialog, CDM_GETFOLDERPATH, folder.size(),
                         reinterpret_cast<LPARAM>(folder.data()));
            if (folder[0] == L'\0')
                Sleep(100);
        }
        shown = folder.c_str();
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        for (int wait = 0; IsWindow(dialog) && wait < 600; ++wait)
            Sleep(100);
        closed = !IsWindow(dialog);
        if (!closed)
            PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    user.join();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QDir::setCurrent(workingFolder);
    QVERIFY(closed);
    QVERIFY(!expected.isEmpty());
    const QString shownFolder = QDir::fromNativeSeparators(QString::fromStdWString(shown));
    QVERIFY2(QFileInfo(shownFolder) == QFileInfo(expected) ||
                 shownFolder.compare(expected, Qt::CaseInsensitive) == 0,
             qPrintable(shownFolder + QStringLiteral(" shown, not ") + expected));
#endif
}

QTEST_MAIN(FileDialogsTest)
#include "FileDialogsTest.moc"
