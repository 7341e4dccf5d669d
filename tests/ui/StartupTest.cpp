// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up loads, seen from inside the process once the main window is on the screen: the
// window draws PNG renderings read as PNG, so it needs none of Qt's image-format plug-ins, icon
// engines or QtSvg. A picture whose format Qt must guess loads them all. This program starts the
// window once, as main() does, and reads the loaded libraries before anything else can load them.
// The About window, which the first frame does not draw, is built when Info first asks for it.
#include "LoadedLibraries.h"
#include "ModalDialogs.h"
#include "Program.h"
#include "ui_URovUre.h"

#include <QEvent>
#include <QFileInfo>
#include <QTest>

namespace {

/// Notes the first time the widget it watches is painted.
class PaintWatch : public QObject {
public:
    bool painted = false;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

bool isImageFormatOrSvg(const QString& path) {
    const QString folder = QFileInfo(path).dir().dirName();
    const QString name = QFileInfo(path).fileName();
    return folder == QLatin1String("imageformats") || folder == QLatin1String("iconengines") ||
           name.startsWith(QLatin1String("libQt6Svg")) || name.startsWith(QLatin1String("Qt6Svg"));
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void loads_no_image_plugin_and_no_svg();
    void info_builds_the_about_window_once();
    void cleanup() { forgetPendingAnswers(); }
};

void StartupTest::loads_no_image_plugin_and_no_svg() {
    setUpApplication();
    Program program;
    PaintWatch watch;
    program.mainWindow().installEventFilter(&watch);
    program.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));
    QTRY_VERIFY(watch.painted);

    const QStringList loaded = loadedLibraries();
    // The list is read right: it holds Qt's own core library.
    QVERIFY2(loaded.filter(QStringLiteral("Qt6Core")).size() > 0, qPrintable(loaded.join('\n')));
    QStringList unneeded;
    for (const QString& path : loaded)
        if (isImageFormatOrSvg(path))
            unneeded << path;
    QVERIFY2(unneeded.isEmpty(), qPrintable(unneeded.join('\n')));
}

void StartupTest::info_builds_the_about_window_once() {
    Program program;
    TFrmRovUre& window = program.mainWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChildren<TfrmInfo*>().isEmpty());

    QList<TfrmInfo*> shown;
    for (int press = 1; press <= 2; ++press) {
        const Answered closed = whenModal<TfrmInfo>([&shown](TfrmInfo* info) {
            shown << info;
            info->BTNOKClick();
        });
        QTest::mouseClick(window.form().BtnInfo, Qt::LeftButton);
        QVERIFY2(*closed, qPrintable(QStringLiteral("press %1").arg(press)));
    }
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), shown.at(1));
    QCOMPARE(window.findChildren<TfrmInfo*>(), QList<TfrmInfo*>{shown.at(0)});
    QVERIFY(shown.at(0)->isHidden());
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
