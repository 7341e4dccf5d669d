// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
// From a click on "Codifica" with the largest input a run reads (eleven lines of 4096
// characters) to the save dialog painted on the screen.
#include "FileDialog.h"
#include "HelpEngine.h"
#include "MainWindow.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

/// Notes when the dialog is first painted after being shown, then closes it.
class DialogWatch : public QObject {
public:
    Clock::time_point painted;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_waitingForPaint = true;
        if (event->type() == QEvent::Paint && m_waitingForPaint) {
            m_waitingForPaint = false;
            painted = Clock::now();
            QTimer::singleShot(0, static_cast<QDialog*>(watched), &QDialog::reject);
        }
        return false;
    }

private:
    bool m_waitingForPaint = false;
};

QString largestInput(const QTemporaryDir& dir) {
    const QString path = dir.filePath("largest.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int line = 0; line < 11; ++line)
        file.write(QByteArray(4096, char('a' + line)) + "\r\n");
    return path;
}

struct Session {
    HelpEngine help;
    MainWindow window{help};
    DialogWatch watch;

    Session() {
        window.saveDialog().dialog().installEventFilter(&watch);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The window was never shown");
        QTest::keyClicks(window.form().EChiave, "rosa");
    }

    /// One click, timed from the press to the dialog's first paint.
    double clickSeconds(const QString& input) {
        window.loadFile(input);
        const auto clicked = Clock::now();
        QTest::mouseClick(window.form().BtnCodifica, Qt::LeftButton);
        return std::chrono::duration<double>(watch.painted - clicked).count();
    }
};

// Each repetition is one click in a new window, so with --benchmark_repetitions the median is that
// of single clicks.
void clickToSaveDialog(benchmark::State& state, bool dialogShownBefore) {
    QTemporaryDir dir;
    const QString input = largestInput(dir);
    Session session;
    if (dialogShownBefore)
        session.clickSeconds(input);
    for (auto _ : state)
        state.SetIterationTime(session.clickSeconds(input));
}

} // namespace

BENCHMARK_CAPTURE(clickToSaveDialog, first_click, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(clickToSaveDialog, later_click, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
