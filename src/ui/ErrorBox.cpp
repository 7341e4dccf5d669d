// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include "Error.h"

#include <QMessageBox>

#include <new>

QString applicationTitle() {
    return QStringLiteral("VESTRANO 1.0");
}

QString errorBoxText(const QString& message) {
    return QString::fromStdString(vestrano::withFullStop(message.toStdString()));
}

void showErrorBox(const QString& message) {
    // Owned by the application rather than by a window: it is centred on the screen and keeps
    // every window of the program from reacting until it is closed.
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        showErrorBox(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}
