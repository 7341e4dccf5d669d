// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DarkPalette.h"
#include "AboutWindow.h"
#include "ErrorBox.h"
#include "KeyEdit.h"
#include "LightPalette.h"
#include "Program.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

namespace {

/// The texts that the key box's change events take out of the program, recorded where Qt would
/// hand them to the platform's accessibility bridge: below every other update handler, as it is
/// installed before the first key box exists.
struct TextChanges {
    static inline QObject* box = nullptr;
    static inline QStringList inserted;
    static inline QStringList removed;

    static void record(QAccessibleEvent* event) {
        if (event->object() != box)
            return;
        switch (event->type()) {
        case QAccessible::TextInserted:
            inserted << static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextRemoved:
            removed << static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
            break;
        case QAccessible::TextUpdated: {
            auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            removed << update->textRemoved();
            inserted << update->textInserted();
            break;
        }
        default:
            break;
        }
    }
};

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

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        WindowFixture::prepareApplication();
        QAccessible::installUpdateHandler(&TextChanges::record);
    }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void screenReaderNamesEveryControl();
    void gaugeValueFollowsTheRunForAScreenReader();
    void readsTheSameUnderADarkPalette();
    void followsTheSystemColoursUnderHighContrast();
    void errorBoxReadsUnderHighContrast();
    void styleSheetsLoseTheirColoursOnly_data();
    void styleSheetsLoseTheirColoursOnly();
    void maskedKeyStaysOffTheAccessibilityBus_data();
    void maskedKeyStaysOffTheAccessibilityBus();

private:
    WindowFixture f;
};

void AccessibilityTest::screenReaderNamesEveryControl() {
    const auto accessible = [](QObject* object) {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
        if (!found)
            qFatal("no accessible interface for %s", qPrintable(object->objectName()));
        return found;
    };

    QAccessibleInterface* window = accessible(&f.window());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Corvala 1.0.0"));

    QAccessibleInterface* key = accessible(f.ui().EChiave);
    QCOMPARE(key->role(), QAccessible::EditableText);
    QCOMPARE(key->text(QAccessible::Name), QStringLiteral("Chiave"));
    QVERIFY(key->state().passwordEdit);
    QVERIFY(key->state().focused);

    auto* toggle = f.ui().EChiave->findChild<QToolButton*>();
    QVERIFY(toggle);
    QAccessibleInterface* eye = accessible(toggle);
    QCOMPARE(eye->role(), QAccessible::CheckBox);
    QCOMPARE(eye->text(QAccessible::Name), QStringLiteral("Mostra la chiave"));
    QVERIFY(!eye->state().checked);
    f.ui().EChiave->showKeyAction()->trigger();
    QCOMPARE(eye->text(QAccessible::Name), QStringLiteral("Mostra la chiave"));
    QVERIFY(eye->state().checked);
    QVERIFY(!key->state().passwordEdit);

    struct Button {
        FlatButton* button;
        const char* name;
        const char* description;
    };
    for (const Button& expected : {Button{f.ui().BtnApri, "Apri", "Apri un file"},
                                   Button{f.ui().BtnCodifica, "Codifica", "Codifica"},
                                   Button{f.ui().BtnEsci, "Esci", "Esce dal programma"}}) {
        QAccessibleInterface* button = accessible(expected.button);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QString::fromUtf8(expected.name));
        QCOMPARE(button->text(QAccessible::Description), QString::fromUtf8(expected.description));
        QCOMPARE(button->state().disabled, !expected.button->isEnabled());
    }

    QAccessibleInterface* gauge = accessible(f.ui().Barra);
    QCOMPARE(gauge->role(), QAccessible::ProgressBar);
    QCOMPARE(gauge->text(QAccessible::Name), QStringLiteral("Avanzamento"));
    QCOMPARE(gauge->text(QAccessible::Value), QStringLiteral("0%"));
    QVERIFY(gauge->valueInterface());

    const QString name = QStringLiteral("una lettera dal nome troppo lungo per il pannello, "
                                        "che perde il suo mezzo.txt");
    f.writeFile(name, "testo");
    f.open(f.path(name));
    QAccessibleInterface* file = accessible(f.ui().lfile);
    QCOMPARE(file->role(), QAccessible::StaticText);
    QCOMPARE(file->text(QAccessible::Name), QStringLiteral("File : ") + name);
    QCOMPARE(file->text(QAccessible::Description), f.ui().Panel2->toolTip());
}

void AccessibilityTest::gaugeValueFollowsTheRunForAScreenReader() {
    f.writeFile("a.txt", "testo");
    f.open(f.path("a.txt"));
    f.typeKey(QStringLiteral("k"));

    // Where the window is repainted late (Windows, once the open dialog has gone), a paint of
    // the gauge before the run reads the value it held then, as here.
    ValueAtEachPaint read;
    read.values << QAccessible::queryAccessibleInterface(f.ui().Barra)
                       ->valueInterface()
                       ->currentValue()
                       .toInt();
    f.ui().Barra->installEventFilter(&read);
    // While the save dialog is open, the gauge stands full.
    auto whileSaving = std::make_shared<QList<int>>();
    whenModal<QFileDialog>([this, whileSaving](QFileDialog* dialog) {
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(f.ui().Barra)->valueInterface();
        *whileSaving << value->minimumValue().toInt() << value->currentValue().toInt()
                     << value->maximumValue().toInt();
        dialog->reject();
    });
    QTest::mouseClick(f.ui().BtnCodifica, Qt::LeftButton);
    f.ui().Barra->removeEventFilter(&read);

    QCOMPARE(*whileSaving, (QList<int>{0, 10, 10}));
    QCOMPARE(read.values, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
}

void AccessibilityTest::readsTheSameUnderADarkPalette() {
    const QPalette before = QApplication::palette();
    QApplication::setPalette(darkPalette());
    // Made under the dark palette, as the program is under a dark desktop theme.
    f.replaceWindow();
    f.typeKey(QStringLiteral("rosa"));
    f.ui().EChiave->setKeyShown(true);
    const QImage shot = f.window().grab().toImage();
    QApplication::setPalette(before);
    keepRendering(shot, QStringLiteral("main-dark.png"));

    const auto backgroundBehind = [&](QWidget* widget) {
        // The top-left corner of a text box is never covered by its text.
        const QPoint corner = widget->mapTo(&f.window(), QPoint(1, 1));
        return shot.pixelColor(corner * shot.devicePixelRatio());
    };
    for (QWidget* text : QList<QWidget*>{f.ui().Label1, f.ui().Label2, f.ui().lfile}) {
        const QColor background = backgroundBehind(text);
        QVERIFY2(contrastRatio(QColor(0, 0, 128), background) >= 4.5,
                 qPrintable(text->objectName() + QStringLiteral(" on ") + background.name()));
    }
    // Inside the key box's frame, above its text.
    const QColor keyBackground =
        shot.pixelColor(f.ui().EChiave->mapTo(&f.window(), QPoint(3, 3)) * shot.devicePixelRatio());
    QVERIFY2(contrastRatio(QColor(128, 0, 0), keyBackground) >= 4.5,
             qPrintable(keyBackground.name()));
}

void AccessibilityTest::followsTheSystemColoursUnderHighContrast() {
    // Without high contrast the form's fixed colours hold: the key's label is navy.
    QCOMPARE(f.ui().Label1->palette().color(f.ui().Label1->foregroundRole()), QColor(0, 0, 128));

    const QPalette before = QApplication::palette();
    QApplication::setPalette(highContrastPalette());
    f.replaceWindow();
    useFixedColours(f.window(), true);
    AboutWindow about(&f.window());
    useFixedColours(about, true);
    about.show();
    const QImage mainShot = f.window().grab().toImage();
    const QImage aboutShot = about.grab().toImage();
    QApplication::setPalette(before);

    // Every widget draws with the scheme's colours, and the texts stand on its black.
    QList<QWidget*> widgets = f.window().findChildren<QWidget*>() + about.findChildren<QWidget*>();
    widgets << &f.window() << &about;
    for (const QWidget* widget : widgets) {
        QVERIFY2(!widget->styleSheet().contains(QStringLiteral("color"), Qt::CaseInsensitive),
                 qPrintable(widget->objectName()));
        QCOMPARE(widget->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(widget->palette().color(QPalette::Text), QColor(Qt::white));
    }
    const auto backgroundBehind = [](const QImage& shot, const QWidget* window, QWidget* widget) {
        const QPoint corner = widget->mapTo(window, QPoint(1, 1));
        return shot.pixelColor(corner * shot.devicePixelRatio());
    };
    for (QWidget* text : QList<QWidget*>{f.ui().Label1, f.ui().Label2, f.ui().lfile}) {
        const QColor background = backgroundBehind(mainShot, &f.window(), text);
        QVERIFY2(contrastRatio(Qt::white, background) >= 7,
                 qPrintable(text->objectName() + QStringLiteral(" on ") + background.name()));
    }
    for (const char* name : {"StaticText1", "Memo1"}) {
        auto* text = about.findChild<QWidget*>(QLatin1String(name));
        QVERIFY(text);
        const QColor background = backgroundBehind(aboutShot, &about, text);
        QVERIFY2(contrastRatio(Qt::white, background) >= 7,
                 qPrintable(QLatin1String(name) + QStringLiteral(" on ") + background.name()));
    }
}

void AccessibilityTest::errorBoxReadsUnderHighContrast() {
    // As the program starts under high contrast: the scheme's colours, and the look for them.
    const QPalette before = QApplication::palette();
    const QString styleBefore = QApplication::style()->name();
    QApplication::setPalette(highContrastPalette());
    useLightLook(true);
    QMessageBox box(QMessageBox::Critical, applicationTitle(), QStringLiteral("Cannot open file."),
                    QMessageBox::Ok);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage shot = box.grab().toImage();
    const QAbstractButton* ok = box.button(QMessageBox::Ok);
    QVERIFY(ok);
    const QRect button(ok->mapTo(&box, QPoint(0, 0)) * shot.devicePixelRatio(),
                       ok->size() * shot.devicePixelRatio());
    QApplication::setStyle(QStyleFactory::create(styleBefore));
    QApplication::setPalette(before);

    // The button's face is the scheme's black, with its white caption on it; the panel too.
    const QColor face = shot.pixelColor(button.center().x(), button.top() + 4);
    QVERIFY2(contrastRatio(Qt::white, face) >= 7, qPrintable(face.name()));
    int whitePixels = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x)
            whitePixels += contrastRatio(shot.pixelColor(x, y), face) >= 7;
    QVERIFY2(whitePixels > 10, "the button's caption does not stand out");
    const QColor panel = shot.pixelColor(2, 2);
    QVERIFY2(contrastRatio(Qt::white, panel) >= 7, qPrintable(panel.name()));
}

void AccessibilityTest::styleSheetsLoseTheirColoursOnly_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a widget's own") << QStringLiteral("color: navy; font-family: Arial; font-size: 16px;")
                                    << QStringLiteral("font-family: Arial; font-size: 16px;");
    QTest::newRow("a rule, both colours")
        << QStringLiteral("QPlainTextEdit { background-color: silver; color: maroon; font-size: 11px; }")
        << QStringLiteral("QPlainTextEdit { font-size: 11px; }");
    QTest::newRow("the last, without a semicolon")
        << QStringLiteral("font-weight: bold; COLOR: #000080") << QStringLiteral("font-weight: bold; ");
    QTest::newRow("other colours' names stay") << QStringLiteral("border-color: gray;")
                                               << QStringLiteral("border-color: gray;");
}

void AccessibilityTest::styleSheetsLoseTheirColoursOnly() {
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    QCOMPARE(withoutColours(sheet), expected);
}

void AccessibilityTest::maskedKeyStaysOffTheAccessibilityBus_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("masked") << false;
    QTest::newRow("shown") << true;
}

void AccessibilityTest::maskedKeyStaysOffTheAccessibilityBus() {
    // Qt hands accessibility events on only while a bridge to the desktop's accessibility is
    // active: on X11 with the accessibility bus (the AccessibilityTest.x11 run).
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("no accessibility bus on this platform");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    QFETCH(bool, shown);
    KeyEdit* box = f.ui().EChiave;
    box->setKeyShown(shown);
    TextChanges::box = box;
    TextChanges::inserted.clear();
    TextChanges::removed.clear();

    const QString key = QStringLiteral("Pw3$");
    const auto verifyKeyStaysIn = [&] {
        for (const QString& text : TextChanges::inserted + TextChanges::removed)
            for (const QChar character : key)
                QVERIFY2(shown || !text.contains(character), qPrintable(text));
    };
    for (const QChar character : key)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
    const QString displayed = box->displayText();
    QTest::keySequence(box, QKeySequence::SelectAll);
    QTest::keyClick(box, Qt::Key_Backspace);

    // A screen reader still hears each character typed and the whole key deleted, as the box
    // shows them: the key itself when it is shown, otherwise the mask.
    QCOMPARE(TextChanges::inserted, displayed.split(QString(), Qt::SkipEmptyParts));
    QCOMPARE(TextChanges::removed, QStringList{displayed});
    verifyKeyStaysIn();

    // A text set over the key goes out as one update of both.
    box->setText(key);
    TextChanges::inserted.clear();
    TextChanges::removed.clear();
    box->setText(QStringLiteral("3w"));
    QCOMPARE(TextChanges::removed, QStringList{displayed});
    QCOMPARE(TextChanges::inserted, QStringList{box->displayText()});
    verifyKeyStaysIn();
    TextChanges::box = nullptr;
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
