// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Modal dialogs run their own event loop, so a test answers them from a timer: the timer waits
// for the dialog to become the active modal widget and then hands it to the answer.

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

/// Whether the expected dialog came and was answered.
using Answered = std::shared_ptr<bool>;

/// The parent of the timers still waiting for a dialog.
inline QObject& pendingAnswers() {
    static QObject parent;
    return parent;
}

/// Stops waiting for the dialogs that did not come, so that no answer outlives its test.
inline void forgetPendingAnswers() {
    qDeleteAll(pendingAnswers().findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
}

/// The test function and data row that run now.
inline QByteArray currentTest() {
    return QByteArray(QTest::currentTestFunction()) + '/' + QByteArray(QTest::currentDataTag());
}

// The answer waits for its dialog as long as its test function runs, however slow the machine
// is to show it, and is forgotten when another function (or data row) begins. A check that fails
// inside the answer returns before the dialog is closed: the dialog is then closed for it, so
// that the failure is reported instead of the modal loop waiting for the watchdog.
template <class Dialog> Answered whenModal(std::function<void(Dialog*)> answer) {
    static_assert(std::is_base_of_v<QDialog, Dialog>);
    auto answered = std::make_shared<bool>(false);
    auto* timer = new QTimer(&pendingAnswers());
    QObject::connect(timer, &QTimer::timeout, [timer, test = currentTest(), answered, answer] {
        if (currentTest() != test) {
            timer->deleteLater();
            return;
        }
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *answered = true;
            const QPointer<QDialog> answering = dialog;
            answer(dialog);
            if (QTest::currentTestFailed() && answering && answering->isVisible())
                answering->done(QDialog::Rejected);
        }
    });
    timer->start(10);
    return answered;
}

/// What a message box showed.
struct MessageSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

/// Records the next message box and closes it with `key` (Enter by default).
inline std::shared_ptr<MessageSeen> closeNextMessageBox(Qt::Key key = Qt::Key_Return) {
    auto seen = std::make_shared<MessageSeen>();
    whenModal<QMessageBox>([seen, key](QMessageBox* box) {
        *seen = {box->windowTitle(), box->text(), box->icon(),
                 static_cast<int>(box->buttons().size())};
        QTest::keyClick(box, key);
    });
    return seen;
}

/// Types `path` into the file name box of an open file dialog, as a user would.
inline void typeFileName(QFileDialog* dialog, const QString& path) {
    // A file the dialog selected in its list once the folder had loaded (the one confirmed last
    // time) would be taken over the typed name, so the selection goes first.
    for (auto* view : dialog->findChildren<QAbstractItemView*>())
        view->clearSelection();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
}

/// Types `path` into the next file dialog and confirms it.
inline Answered chooseInNextFileDialog(const QString& path) {
    return whenModal<QFileDialog>([path](QFileDialog* dialog) {
        typeFileName(dialog, path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

/// Cancels the next file dialog.
inline Answered cancelNextFileDialog() {
    return whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
}
