// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A main window shown and active over a temporary folder, for the tests of one feature each.

#include "ErrorBox.h"
#include "HelpEngine.h"
#include "ModalDialogs.h"
#include "Program.h"
#include "URovUre.h"
#include "ui_URovUre.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class WindowFixture {
public:
    /// Run from the test's init(): a fresh window, shown and active.
    void setUp() {
        // The tests answer Qt's own file dialog, also on Windows.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_help = std::make_unique<HelpEngine>(path(QStringLiteral("guida.html")));
        m_window = std::make_unique<TFrmRovUre>(*m_help);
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

    QString path(const QString& name) const { return m_dir->filePath(name); }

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

    TFrmRovUre& window() const { return *m_window; }
    const Ui::TFrmRovUre& ui() const { return m_window->form(); }
    HelpEngine& help() const { return *m_help; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HelpEngine> m_help;
    std::unique_ptr<TFrmRovUre> m_window;
};
