// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main window shown and active over a temporary folder, for the tests of one feature each.

#include "DesktopRun.h"
#include "ErrorBox.h"
#include "FlatButton.h"
#include "HelpEngine.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "Program.h"
#include "ui_MainWindow.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QOperatingSystemVersion>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

class WindowFixture {
public:
    /// Run from the test's initTestCase(): Qt's Italian texts, message boxes fitted to their
    /// captions, Qt's settings for this run only and the light look, as the program has them.
    static void prepareApplication() {
        QVERIFY(installQtTranslations());
        fitMessageBoxesToCaptions();
        keepQtSettingsForThisRunOnly();
        useLightLook(false);
        verifyNamedPlatformThemeIsLoaded();
    }

    /// Run from the test's init(): a fresh window, shown and active.
    void setUp() {
        // The tests answer Qt's own file dialog, also on Windows. Elsewhere the window shows
        // Qt's own whatever the desktop, and the tests see it do so.
        if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
            QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_help = std::make_unique<HelpEngine>(path(QStringLiteral("guida.html")));
        m_window = std::make_unique<MainWindow>(*m_help);
        m_window->show();
        // With no window manager, as on a bare X server, nothing else activates it.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    /// Run from the test's cleanup().
    void tearDown() {
        forgetPendingAnswers();
        m_window.reset();
        m_help.reset();
        m_dir.reset();
    }

    /// A window made again in place of the first, under whatever palette the test has set.
    void replaceWindow() {
        m_window = std::make_unique<MainWindow>(*m_help);
        m_window->show();
    }

    /// The temporary folder, and a file in it (an absolute path is taken as it is).
    QString folder() const { return m_dir->path(); }
    QString path(const QString& name) const {
        return QDir::isAbsolutePath(name) ? name : m_dir->filePath(name);
    }

    /// Drags `data` over the window and drops it there, as a file manager does; whether the
    /// window took the drag.
    bool dropOnWindow(const QMimeData& data) const {
        const QPoint where(100, 100);
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_window.get(), &drop);
        return true;
    }

    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// Types `text` into the window as the keyboard delivers it: to whatever takes the keys.
    void typeIntoWindow(const QString& text) const {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, m_window->windowHandle(), Qt::Key_unknown,
                                QString(character), Qt::NoModifier);
    }

    /// Opens `file` with Apri, answering the open dialog with its path.
    void open(const QString& file) const {
        const Answered answered = chooseInNextFileDialog(file);
        QTest::mouseClick(ui().BtnApri, Qt::LeftButton);
        QVERIFY(*answered);
    }

    /// Types `key` into the emptied key box.
    void typeKey(const QString& key) const {
        ui().EChiave->clear();
        // One key press per character, with its text: keyClicks knows only the keys of Latin-1.
        for (const QChar character : key)
            QTest::sendKeyEvent(QTest::Click, ui().EChiave, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }

    /// Clicks the button; the save dialog that follows is answered with `saveAs`.
    void runAndSave(FlatButton* button, const QString& saveAs) const {
        const Answered answered = chooseInNextFileDialog(saveAs);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(*answered);
    }

    /// The hint that shows is `hint`; for an empty `hint`, none shows.
    static void verifyHint(const QString& hint) {
        if (hint.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(!QToolTip::isVisible());
        } else {
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), hint);
        }
    }

    MainWindow& window() const { return *m_window; }
    const Ui::MainWindow& ui() const { return m_window->form(); }
    HelpEngine& help() const { return *m_help; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HelpEngine> m_help;
    std::unique_ptr<MainWindow> m_window;
};
