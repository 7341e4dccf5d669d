// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Modal dialogs run their own event loop, so a test answers them from a timer: the timer waits
// for the dialog to become the active modal widget and then hands it to the answer.

#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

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

template <class Dialog>
Answered whenModal(std::function<void(Dialog*)> answer, int timeoutMs = 10000) {
    auto answered = std::make_shared<bool>(false);
    auto* timer = new QTimer(&pendingAnswers());
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, answered, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            *answered = true;
            answer(dialog);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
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
inline Answered cancelNextFileDialog(int timeoutMs = 10000) {
    return whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, timeoutMs);
}
