// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// File names as users have them: with control characters, and (on Linux) in bytes that are not
// UTF-8, such as a Latin-1 name from an old archive or a USB stick.
#include "LocalFileNames.h"
#include "PackageFonts.h"
#include "WindowFixture.h"

#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>

#include <filesystem>
#include <set>
#include <string>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

class FileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { WindowFixture::prepareApplication(); }
    void init() { f.setUp(); }
    void cleanup() {
        // QTemporaryDir cannot remove names that Qt cannot decode.
        std::error_code ignored;
        std::filesystem::remove_all(toFileSystemPath(f.folder()), ignored);
        f.tearDown();
    }

    void control_characters_show_visibly_on_one_line();
    void names_go_back_to_their_bytes_data();
    void names_go_back_to_their_bytes();
    void a_name_that_is_not_utf8_opens_at_start_and_saves_beside_it();
    void a_relative_name_keeps_its_bytes_data();
    void a_relative_name_keeps_its_bytes();
    void a_dropped_name_that_is_not_utf8_opens();

private:
    // The folder's bytes followed by `name`'s, and a file of that name holding `contents`.
    QByteArray writeByBytes(const QByteArray& name, const QByteArray& contents) const;

    WindowFixture f;
};

QByteArray FileNamesTest::writeByBytes(const QByteArray& name, const QByteArray& contents) const {
    const QByteArray path = QFile::encodeName(f.folder()) + '/' + name;
#ifndef Q_OS_WIN
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (file >= 0) {
        [[maybe_unused]] const auto written = ::write(file, contents.constData(), contents.size());
        ::close(file);
    }
#else
    Q_UNUSED(contents);
#endif
    return path;
}

void FileNamesTest::control_characters_show_visibly_on_one_line() {
#ifdef Q_OS_WIN
    QSKIP("Windows allows no control characters in file names");
#else
    const QString name = QStringLiteral("due\nrighe\t\x7f.txt");
    f.writeFile(name, "testo");
    f.open(f.path(name));
    const QString shown = QStringLiteral("due\u00B6righe\u2192\u2421.txt");
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : ") + shown);
    QCOMPARE(f.ui().lfile->accessibleName(), QStringLiteral("File : ") + shown);
    QCOMPARE(f.ui().Panel2->toolTip(),
             QStringLiteral("File attualmente in uso\n") + f.folder() + QLatin1Char('/') + shown);
    // One line inside the panel, not two with the second touching its frame.
    QVERIFY(f.ui().lfile->height() < 2 * f.ui().lfile->fontMetrics().height());
    QCOMPARE(f.window().sourceBuffer().text(), "testo");

    // The signs of a line end and a tab are drawn, not as empty boxes.
    QCOMPARE(missingFromPackageFonts(visibleFileName(QStringLiteral("\n\r\t"))), QString());
#endif
}

void FileNamesTest::names_go_back_to_their_bytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("citt\xc3\xa0 \xf0\x9f\x98\x80.txt")
                           << QStringLiteral("città \U0001F600.txt");
    QTest::newRow("Latin-1") << QByteArray("inv\xe8lido.txt")
                             << QStringLiteral("inv\uFFFDlido.txt");
    QTest::newRow("a sequence cut short") << QByteArray("a\xc3") << QStringLiteral("a\uFFFD");
    QTest::newRow("an encoded surrogate")
        << QByteArray("\xed\xa0\x80z") << QStringLiteral("\uFFFD\uFFFD\uFFFDz");
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("\uFFFD\uFFFD");
    QTest::newRow("bytes 0x80 and 0xFF")
        << QByteArray("\x80\xff") << QStringLiteral("\uFFFD\uFFFD");
}

void FileNamesTest::names_go_back_to_their_bytes() {
#ifdef Q_OS_WIN
    QSKIP("Windows file names are UTF-16");
#else
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = fileNameFromBytes(bytes);
    QCOMPARE(fileNameToBytes(name), bytes);
    QCOMPARE(visibleFileName(name), shown);
#endif
}

void FileNamesTest::a_name_that_is_not_utf8_opens_at_start_and_saves_beside_it() {
#ifdef Q_OS_WIN
    QSKIP("Windows file names are UTF-16");
#else
    QByteArray path = writeByBytes("inv\xe8lido.txt", "testo\n");
    char* argv[] = {const_cast<char*>("vestrano"), path.data()};
    const QString file = fileNamedAtStart(programArguments(2, argv));
    f.window().openNamedFile(file);
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : inv\uFFFDlido.txt"));
    QCOMPARE(f.window().sourceBuffer().text(), "testo\n");
    QVERIFY(f.ui().BtnCodifica->isEnabled());

    // Saved beside it, under a name the dialog is given in the same way.
    const QByteArray saved = QFile::encodeName(f.folder()) + "/inv\xe8lido.cod";
    f.typeKey(QStringLiteral("ab"));
    f.runAndSave(f.ui().BtnCodifica, fileNameFromBytes(saved));
    QCOMPARE(::access(saved.constData(), F_OK), 0);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(toFileSystemPath(f.folder())))
        names.insert(entry.path().filename().string());
    QCOMPARE(names, (std::set<std::string>{"inv\xe8lido.cod", "inv\xe8lido.txt"}));
#endif
}

void FileNamesTest::a_relative_name_keeps_its_bytes_data() {
    QTest::addColumn<QByteArray>("folder"); // the current folder, in the test's own
    QTest::addColumn<QByteArray>("name");   // the name given at start
    QTest::addColumn<QByteArray>("file");   // the file it names, in the current folder
    QTest::newRow("a name that is not UTF-8")
        << QByteArray("cartella") << QByteArray("inv\xe8lido.txt") << QByteArray("inv\xe8lido.txt");
    QTest::newRow("in a folder whose name is not UTF-8")
        << QByteArray("vecchi\xe8") << QByteArray("inv\xe8lido.txt")
        << QByteArray("inv\xe8lido.txt");
    QTest::newRow("through . and ..")
        << QByteArray("vecchi\xe8") << QByteArray("./../vecchi\xe8/lettera.txt")
        << QByteArray("lettera.txt");
}

// As after "cd FOLDER; vestrano NAME": the name is made absolute without losing a byte.
void FileNamesTest::a_relative_name_keeps_its_bytes() {
#ifdef Q_OS_WIN
    QSKIP("Windows file names are UTF-16");
#else
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, file);
    const QByteArray current = QFile::encodeName(f.folder()) + '/' + folder;
    QCOMPARE(::mkdir(current.constData(), 0700), 0);
    writeByBytes(folder + '/' + file, "testo");
    const std::filesystem::path before = std::filesystem::current_path();
    QCOMPARE(::chdir(current.constData()), 0);
    const auto back = qScopeGuard([&before] { std::filesystem::current_path(before); });

    // A name that lost a byte names no file: the error box says so, and the test fails with it.
    whenModal<QMessageBox>([](QMessageBox* box) { QFAIL(qPrintable(box->text())); });
    char* argv[] = {const_cast<char*>("vestrano"), name.data()};
    f.window().openNamedFile(fileNamedAtStart(programArguments(2, argv)));
    QCOMPARE(f.window().sourceBuffer().text(), "testo");
    const QString shown = visibleFileName(fileNameFromBytes(file));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : ") + shown);
    // The hint names the full path, as for a file chosen in the dialog.
    const QString hint = f.ui().Panel2->toolTip();
    QVERIFY2(hint.endsWith(visibleFileName(fileNameFromBytes('/' + folder + '/' + file))),
             qPrintable(hint));
#endif
}

void FileNamesTest::a_dropped_name_that_is_not_utf8_opens() {
#ifdef Q_OS_WIN
    QSKIP("Windows file names are UTF-16");
#else
    const QByteArray path = writeByBytes("inv\xe8lido.txt", "testo");
    // As a file manager offers it: the path's bytes percent-encoded in a file URL.
    QMimeData data;
    data.setUrls({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
    QVERIFY(f.dropOnWindow(data));
    QCOMPARE(f.ui().lfile->text(), QStringLiteral("File : inv\uFFFDlido.txt"));
    QCOMPARE(f.window().sourceBuffer().text(), "testo");
#endif
}

QTEST_MAIN(FileNamesTest)
#include "FileNamesTest.moc"
