// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hints.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

#include <utility>

namespace {
// How long after leaving a widget whose hint was showing the pointer still counts as moving
// straight on to the next one.
constexpr int MovingOnWindow = 250;
} // namespace

Hints::Hints(QObject* parent)
    : QObject(parent) {
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &Hints::showHint);
}

namespace {

bool pointerIsOver(const QWidget* widget) {
    return widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
}

} // namespace

void Hints::watch(QWidget* widget) {
    widget->installEventFilter(this);
    m_watched.append(widget);
    QWidget* window = widget->window();
    if (window != widget && !m_windows.contains(window)) {
        window->installEventFilter(this);
        m_windows.append(window);
    }
}

bool Hints::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    if (m_windows.contains(widget)) {
        // Once the dialog is gone, so that the pointer position is the one over this window.
        if (event->type() == QEvent::WindowUnblocked)
            QTimer::singleShot(0, this, &Hints::followPointer);
        return false;
    }
    switch (event->type()) {
    case QEvent::Enter: {
        const bool movingOn =
            m_sinceHintLeft.isValid() && m_sinceHintLeft.elapsed() < MovingOnWindow;
        m_target = widget;
        m_pause.start(movingOn ? ShortPause : InitialPause);
        break;
    }
    case QEvent::Leave:
        leave(widget);
        break;
    case QEvent::MouseButtonPress:
        m_pause.stop();
        QToolTip::hideText();
        break;
    case QEvent::ToolTip:
        return true; // shown here, with the timings above
    default:
        break;
    }
    return false;
}

void Hints::leave(QWidget* widget) {
    if (widget != m_target)
        return;
    m_pause.stop();
    if (QToolTip::isVisible()) {
        m_sinceHintLeft.start();
        QToolTip::hideText();
    }
    m_target = nullptr;
}

void Hints::followPointer() {
    for (const QPointer<QWidget>& widget : std::as_const(m_watched)) {
        if (!widget || !widget->underMouse() || pointerIsOver(widget))
            continue;
        // The leave that the blocked window never heard of.
        widget->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leaveEvent(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leaveEvent);
        widget->update();
    }
}

void Hints::showHint() {
    if (!m_target || m_target->toolTip().isEmpty() || !pointerIsOver(m_target))
        return;
    QToolTip::showText(QCursor::pos(), m_target->toolTip(), m_target, m_target->rect(), HidePause);
}
