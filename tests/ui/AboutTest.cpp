// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutWindow.h"
#include "DarkPalette.h"
#include "HelpEngine.h"
#include "MainWindow.h"
#include "Picture.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace {

// Runs `whileOpen` once the window is up in its modal loop, then shows the window modally as the
// Info command does. Whatever `whileOpen` leaves open is cancelled, also when a check fails and
// returns early, so a failure is reported rather than left waiting in the modal loop.
int showModally(AboutWindow& window, const std::function<void()>& whileOpen) {
    QTimer::singleShot(0, &window, [&] {
        const auto cancelWhatIsLeftOpen = qScopeGuard([&] {
            if (window.isVisible())
                window.done(-1);
        });
        // The window itself must be the active one, so that its mnemonics answer. Waiting for
        // the window to be "active" is not enough: Qt counts a window whose parent is active as
        // active too, and Windows activates a window shown again only after a round through its
        // event queue, while the window behind still has the focus.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        whileOpen();
    });
    return window.exec();
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void pictures_and_glyph_come_from_the_resources();
    void ok_button_is_drawn_in_the_main_windows_font();
    void closes_and_opens_again_data();
    void closes_and_opens_again();
    void escape_does_not_close();
    void focus_is_in_the_memo_when_it_opens();
    void the_window_behind_does_not_react_while_open();
    void a_screen_reader_reads_it();
    void reads_the_same_under_a_dark_palette();
};

void AboutTest::pictures_and_glyph_come_from_the_resources() {
    AboutWindow window;
    for (const char* name : {"Image1", "Image2"}) {
        auto* picture = window.findChild<Picture*>(name);
        QVERIFY2(picture && !picture->picture().isNull(), name);
    }
    auto* ok = window.findChild<QToolButton*>("BTNOK");
    QVERIFY(ok);
    const QIcon glyph = ok->icon();
    const QImage normal = glyph.pixmap(32, QIcon::Normal).toImage();
    const QImage disabled = glyph.pixmap(32, QIcon::Disabled).toImage();
    QVERIFY(!normal.isNull());
    QVERIFY(!disabled.isNull());
    QVERIFY2(normal != disabled, "the disabled state has an image of its own");
    QCOMPARE(QImage(QStringLiteral(":/icons/vestrano-16.png")).size(), QSize(16, 16));
    QCOMPARE(QImage(QStringLiteral(":/icons/vestrano-32.png")).size(), QSize(32, 32));
}

void AboutTest::ok_button_is_drawn_in_the_main_windows_font() {
    HelpEngine help;
    MainWindow mainWindow(help);
    AboutWindow window(&mainWindow);
    const QFont ok = window.findChild<QToolButton*>("BTNOK")->font();
    QCOMPARE(ok, mainWindow.font());
    QCOMPARE(QFontInfo(ok).pixelSize(), QFontInfo(mainWindow.font()).pixelSize());
}

void AboutTest::closes_and_opens_again_data() {
    QTest::addColumn<std::function<void(AboutWindow&)>>("closeIt");
    QTest::newRow("OK button") << std::function<void(AboutWindow&)>([](AboutWindow& w) {
        QTest::mouseClick(w.findChild<QToolButton*>("BTNOK"), Qt::LeftButton);
    });
    QTest::newRow("Alt+O") << std::function<void(AboutWindow&)>([](AboutWindow& w) {
        QTest::keyClick(w.findChild<QPlainTextEdit*>("Memo1"), Qt::Key_O, Qt::AltModifier);
    });
    QTest::newRow("close box") << std::function<void(AboutWindow&)>(
        [](AboutWindow& w) { w.close(); });
    // Enter, as in any dialog, whichever of its controls has the focus.
    QTest::newRow("Enter in the memo") << std::function<void(AboutWindow&)>([](AboutWindow& w) {
        QTest::keyClick(w.findChild<QPlainTextEdit*>("Memo1"), Qt::Key_Return);
    });
    QTest::newRow("Enter of the keypad") << std::function<void(AboutWindow&)>([](AboutWindow& w) {
        QTest::keyClick(w.findChild<QPlainTextEdit*>("Memo1"), Qt::Key_Enter, Qt::KeypadModifier);
    });
    QTest::newRow("Enter on the window") << std::function<void(AboutWindow&)>(
        [](AboutWindow& w) { QTest::keyClick(&w, Qt::Key_Return); });
}

void AboutTest::closes_and_opens_again() {
    QFETCH(std::function<void(AboutWindow&)>, closeIt);
    QWidget mainWindow;
    mainWindow.show();
    auto* window = new AboutWindow(&mainWindow);
    QSignalSpy destroyed(window, &QObject::destroyed);
    for (int time = 1; time <= 3; ++time) {
        bool closedByIt = false;
        const int result = showModally(*window, [&] {
            closeIt(*window);
            // A mnemonic clicks its button after a short animation (a generous bound: a busy
            // machine may be slow to run its timer).
            closedByIt = QTest::qWaitFor([&] { return !window->isVisible(); }, 20000);
        });
        QVERIFY2(closedByIt, qPrintable(QStringLiteral("showing number %1").arg(time)));
        QVERIFY(result != -1);
        QVERIFY(window->isHidden());
    }
    QCOMPARE(destroyed.count(), 0);
}

void AboutTest::escape_does_not_close() {
    AboutWindow window;
    bool openAfterEscape = false;
    showModally(window, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_Escape);
        openAfterEscape = window.isVisible();
    });
    QVERIFY(openAfterEscape);
}

void AboutTest::focus_is_in_the_memo_when_it_opens() {
    AboutWindow window;
    for (int time = 1; time <= 2; ++time) {
        QString focused;
        showModally(window, [&] {
            if (QWidget* w = QApplication::focusWidget())
                focused = w->objectName();
        });
        QCOMPARE(focused, QStringLiteral("Memo1"));
    }
}

void AboutTest::the_window_behind_does_not_react_while_open() {
    QWidget mainWindow;
    auto* button = new QPushButton(QStringLiteral("&Apri"), &mainWindow);
    mainWindow.show();
    // With no window manager, as on a bare X server, nothing else activates it.
    mainWindow.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    AboutWindow window(&mainWindow);
    QSignalSpy clicked(button, &QPushButton::clicked);
    showModally(window, [&] {
        // Through the window system, as a user's click and key press would come.
        QWindow* behind = mainWindow.windowHandle();
        QTest::mouseClick(behind, Qt::LeftButton, {}, button->geometry().center());
        QTest::keyClick(behind, Qt::Key_A, Qt::AltModifier);
        QTest::qWait(300);
    });
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void AboutTest::a_screen_reader_reads_it() {
    AboutWindow window;
    window.show();
    const auto accessible = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(name));
    };

    QAccessibleInterface* memo = accessible("Memo1");
    QCOMPARE(memo->role(), QAccessible::EditableText);
    QCOMPARE(memo->text(QAccessible::Name), QStringLiteral("Informazioni"));
    QVERIFY(memo->state().readOnly);
    QAccessibleTextInterface* text = memo->textInterface();
    QVERIFY(text);
    QVERIFY(text->text(0, text->characterCount()).startsWith(QStringLiteral("Vestrano 1.0\n")));

    QCOMPARE(accessible("StaticText1")->text(QAccessible::Name), QStringLiteral("VERSIONE 1.0"));
    QCOMPARE(accessible("BTNOK")->text(QAccessible::Name), QStringLiteral("OK"));
    for (const char* picture : {"Image1", "Image2"})
        QVERIFY2(!accessible(picture)->text(QAccessible::Name).isEmpty(), picture);
}

void AboutTest::reads_the_same_under_a_dark_palette() {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    AboutWindow window;
    window.show();
    const QImage shot = window.grab().toImage();
    QApplication::setPalette(before);
    keepRendering(shot, QStringLiteral("about-dark.png"));

    // The version caption, navy; its box's corner shows what lies behind it.
    const QWidget* caption = window.findChild<QWidget*>("StaticText1");
    const QColor background = shot.pixelColor(caption->geometry().topLeft() + QPoint(1, 1));
    QVERIFY2(contrastRatio(QColor(0, 0, 128), background) >= 4.5, qPrintable(background.name()));
}

QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
