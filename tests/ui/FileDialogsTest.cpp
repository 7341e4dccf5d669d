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

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void enterInTheCompletionListLosesNoKeyAfterwards();
    void fifoIsRefusedWithoutWaiting();
    void typedFolderPathGoesToThatFolder_data();
    void typedFolderPathGoesToThatFolder();
    void saveDialogAfterAFailedSaveOffersThePathConfirmed();

private:
    void open(const QString& path);

    WindowFixture f;
};

void FileDialogsTest::open(const QString& path) {
    const Answered answered = chooseInNextFileDialog(path);
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QVERIFY(*answered);
}

void FileDialogsTest::enterInTheCompletionListLosesNoKeyAfterwards() {
    f.writeFile(QStringLiteral("lettera.txt"), "testo");
    const QString folder = f.path(QString());
    f.window().openDialog().setStartFolder(folder);
    const QString typed = f.path(QStringLiteral("lettera.txt"));
    auto popupShown = std::make_shared<bool>(false);
    const Answered answered =
        whenModal<QFileDialog>([folder, typed, popupShown](QFileDialog* dialog) {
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
            if (!*popupShown) {
                dialog->reject();
                return;
            }
            // On X11, Enter there accepts the dialog with the list still open: the state that
            // swallowed the next key typed in the window.
            // The folders passed on the way are selected in the file list, which is no part of it.
            for (auto* view : dialog->findChildren<QAbstractItemView*>())
                view->clearSelection();
            QMetaObject::invokeMethod(dialog, "accept");
        });
    QTest::mouseClick(f.ui().BtnApri, Qt::LeftButton);
    QVERIFY(*answered);
    QVERIFY(*popupShown);
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : lettera.txt"));

    f.window().activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), f.window().windowHandle());
    f.typeIntoWindow(QStringLiteral("abcd"));
    QCOMPARE(f.ui().EChiave->text(), QStringLiteral("abcd"));
}

void FileDialogsTest::fifoIsRefusedWithoutWaiting() {
#ifndef Q_OS_UNIX
    QSKIP("FIFOs in the file system are a Unix thing");
#else
    f.writeFile(QStringLiteral("a.txt"), "testo");
    open(f.path(QStringLiteral("a.txt")));
    const QString fifo = f.path(QStringLiteral("coda"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Before the fix the window waited here until something wrote to the FIFO.
    const auto error = closeNextMessageBox();
    open(fifo);
    QCOMPARE(error->text, QStringLiteral("Cannot open file %1.").arg(fifo));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : a.txt"));
#endif
}

void FileDialogsTest::typedFolderPathGoesToThatFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("the folder shown") << QString();
    QTest::newRow("a folder inside it") << QStringLiteral("dentro");
}

void FileDialogsTest::typedFolderPathGoesToThatFolder() {
    QFETCH(QString, folder);
    QVERIFY(QDir(f.path(QString())).mkpath(f.path(QStringLiteral("dentro"))));
    f.writeFile(QStringLiteral("lettera.txt"), "testo");
    f.writeFile(QStringLiteral("dentro/lettera.txt"), "testo");
    f.window().openDialog().setStartFolder(f.path(QString()));
    const QString typed = QDir::cleanPath(f.path(folder));

    auto enabled = std::make_shared<bool>(false);
    auto shownAfter = std::make_shared<QString>();
    auto nameAfter = std::make_shared<QString>(QStringLiteral("?"));
    const Answered answered =
        whenModal<QFileDialog>([typed, enabled, shownAfter, nameAfter](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->clear();
            QTest::keyClicks(name, typed);
            *enabled =
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->isEnabled();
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
    QCOMPARE(QFileInfo(*shownAfter), QFileInfo(typed));
    QCOMPARE(*nameAfter, QString());
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : lettera.txt"));
}

void FileDialogsTest::saveDialogAfterAFailedSaveOffersThePathConfirmed() {
#ifdef Q_OS_WIN
    QSKIP("Qt's save dialog on Windows refuses a name in a missing folder itself");
#endif
    // The source lies in one folder, the missing one beside it.
    QVERIFY(QDir(f.path(QString())).mkpath(f.path(QStringLiteral("fonte"))));
    f.writeFile(QStringLiteral("fonte/a.txt"), "testo");
    open(f.path(QStringLiteral("fonte/a.txt")));
    f.ui().EChiave->setText(QStringLiteral("k"));

    const QString unreachable = f.path(QStringLiteral("manca/a.cod"));
    const auto error = closeNextMessageBox();
    const Answered saved = chooseInNextFileDialog(unreachable);
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY(*saved);
    QTRY_COMPARE(
        error->text,
        QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(unreachable)));

    auto offered = std::make_shared<QString>();
    const Answered again = whenModal<QFileDialog>([offered](QFileDialog* dialog) {
        *offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    QVERIFY(*again);
    QCOMPARE(*offered, unreachable);
}

QTEST_MAIN(FileDialogsTest)
#include "FileDialogsTest.moc"
