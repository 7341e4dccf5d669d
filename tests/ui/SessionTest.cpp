// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session of the window, started and ended as main() does: open a letter, encode it,
// save, open the encoded file, decode it, save. The window keeps no state between starts, so the
// user's home folder holds nothing afterwards that it did not hold before, but the two files
// saved. The listing is taken before the application object is made and after it is gone, so it
// also catches what Qt and the desktop theme's libraries write. Run with the home folder of a
// user who has not used the program (CTest gives it one), but who used another Qt program's file
// dialog: what that one left in Qt's shared settings stays out of the window's dialogs.
#include "DarkPalette.h"
#include "DesktopRun.h"
#include "ModalDialogs.h"
#include "Program.h"
#include "ui_MainWindow.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <memory>
#include <utility>

namespace {

/// Every entry under `folder` but those under `left`: a file with its size and time of change.
QMap<QString, QString> listing(const QString& folder, const QString& left) {
    QMap<QString, QString> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == left || path.startsWith(left + QLatin1Char('/')))
            continue;
        const QFileInfo info = it.fileInfo();
        entries.insert(QDir(folder).relativeFilePath(path),
                       info.isDir() ? QStringLiteral("folder")
                                    : QString::number(info.size()) + QLatin1Char(' ') +
                                          info.lastModified().toString(Qt::ISODateWithMs));
    }
    return entries;
}

/// Whether a desktop library may keep `path` in the home folder: dconf's store and cache of the
/// desktop's settings, which name no file or folder of the user.
bool allowedToChange(const QString& path) {
    for (const char* folder : {".cache", ".config"}) {
        if (path == QLatin1String(folder) ||
            path.startsWith(QLatin1String(folder) + QStringLiteral("/dconf")))
            return true;
    }
    return false;
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

public:
    explicit SessionTest(QString letters)
        : m_letters(std::move(letters)) {}

private slots:
    void openEncodeSaveDecodeSave();

private:
    QString letter(const QString& name) const { return m_letters + QLatin1Char('/') + name; }

    QString m_letters;
};

void SessionTest::openEncodeSaveDecodeSave() {
    verifyNamedPlatformThemeIsLoaded();
    setUpApplication();
    Program program;
    MainWindow& window = program.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const Ui::MainWindow& ui = window.form();

    // The open dialog is the program's own, light whatever the desktop's theme, and knows
    // nothing of the folders another program visited.
    auto background = std::make_shared<QColor>();
    auto text = std::make_shared<QColor>();
    auto known = std::make_shared<QStringList>();
    const Answered opened =
        whenModal<QFileDialog>([this, background, text, known](QFileDialog* dialog) {
            *known = dialog->history();
            for (const QUrl& url : dialog->sidebarUrls())
                *known << url.toLocalFile();
            const QImage shot = dialog->grab().toImage();
            *background = shot.pixelColor(QPoint(2, 2) * shot.devicePixelRatio());
            *text = dialog->palette().color(QPalette::WindowText);
            typeFileName(dialog, letter(QStringLiteral("lettera.txt")));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    QTest::mouseClick(ui.BtnApri, Qt::LeftButton);
    QVERIFY(*opened);
    QVERIFY2(known->filter(QStringLiteral("altrove")).isEmpty(),
             qPrintable(known->join(QStringLiteral(", "))));
    QVERIFY2(background->lightness() > 200, qPrintable(background->name()));
    QVERIFY2(contrastRatio(*text, *background) >= 4.5, qPrintable(text->name()));

    for (const QChar character : QStringLiteral("rosa"))
        QTest::sendKeyEvent(QTest::Click, ui.EChiave, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    const Answered encoded = chooseInNextFileDialog(letter(QStringLiteral("lettera.cod")));
    QTest::mouseClick(ui.BtnCodifica, Qt::LeftButton);
    QVERIFY(*encoded);
    QTRY_VERIFY(QFileInfo(letter(QStringLiteral("lettera.cod"))).size() > 0);

    const Answered reopened = chooseInNextFileDialog(letter(QStringLiteral("lettera.cod")));
    QTest::mouseClick(ui.BtnApri, Qt::LeftButton);
    QVERIFY(*reopened);
    const Answered decoded = chooseInNextFileDialog(letter(QStringLiteral("lettera.dec")));
    QTest::mouseClick(ui.BtnDecodifica, Qt::LeftButton);
    QVERIFY(*decoded);
    QTRY_VERIFY(QFileInfo(letter(QStringLiteral("lettera.dec"))).size() > 0);
    QFile result(letter(QStringLiteral("lettera.dec")));
    QVERIFY(result.open(QIODevice::ReadOnly));
    QVERIFY(result.readAll().startsWith("Cara Giulia,"));
}

int main(int argc, char* argv[]) {
    // Where a user's settings, caches and data lie when the desktop names no other place.
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);
    const QString home = QDir::homePath();
    QDir().mkpath(home);
    // The user's letters, in a folder of their own that the listing leaves out and that goes at
    // the end: the session may save there and nowhere else.
    QTemporaryDir letters(home + QStringLiteral("/lettere-XXXXXX"));
    if (!letters.isValid()) {
        std::fprintf(stderr, "cannot make a folder in the home folder %s\n", qPrintable(home));
        return 1;
    }
    QFile letter(letters.filePath(QStringLiteral("lettera.txt")));
    if (!letter.open(QIODevice::WriteOnly) ||
        letter.write("Cara Giulia,\r\nci vediamo domani alle nove.\r\n") < 0)
        return 1;
    letter.close();
    // What Qt's file dialog in another program left in the settings all Qt programs share.
    const QString elsewhere =
        QUrl::fromLocalFile(letters.filePath(QStringLiteral("altrove"))).toString();
    QDir().mkpath(letters.filePath(QStringLiteral("altrove")));
    QDir().mkpath(home + QStringLiteral("/.config"));
    QFile shared(home + QStringLiteral("/.config/QtProject.conf"));
    if (!shared.exists() &&
        (!shared.open(QIODevice::WriteOnly) ||
         shared.write(QStringLiteral("[FileDialog]\nhistory=%1\nlastVisited=%1\nshortcuts=%1\n"
                                     "sidebarWidth=90\n")
                          .arg(elsewhere)
                          .toUtf8()) < 0))
        return 1;
    shared.close();
    const QMap<QString, QString> before = listing(home, letters.path());

    int status = 0;
    {
        QApplication application(argc, argv);
        SessionTest test(letters.path());
        status = QTest::qExec(&test, argc, argv);
    }

    const QMap<QString, QString> after = listing(home, letters.path());
    QStringList changed;
    for (auto entry = after.cbegin(); entry != after.cend(); ++entry) {
        if (before.value(entry.key()) != entry.value() && !allowedToChange(entry.key()))
            changed << entry.key();
    }
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        if (!after.contains(entry.key()) && !allowedToChange(entry.key()))
            changed << entry.key();
    }
    if (!changed.isEmpty()) {
        std::fprintf(stderr, "FAIL: the session changed these in the home folder %s:\n",
                     qPrintable(home));
        for (const QString& path : changed)
            std::fprintf(stderr, "  %s\n", qPrintable(path));
        return 1;
    }
    const QStringList saved =
        QDir(letters.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    const QStringList expected{QStringLiteral("lettera.cod"), QStringLiteral("lettera.dec"),
                               QStringLiteral("lettera.txt")};
    if (saved != expected) {
        std::fprintf(stderr, "FAIL: the letters' folder holds %s\n",
                     qPrintable(saved.join(QStringLiteral(", "))));
        return 1;
    }
    std::printf("PASS: nothing under the home folder changed but the files saved\n");
    return status;
}

#include "SessionTest.moc"
