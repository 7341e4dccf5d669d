// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hints.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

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

void Hints::watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool Hints::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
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

void Hints::showHint() {
    if (!m_target || m_target->toolTip().isEmpty())
        return;
    QToolTip::showText(QCursor::pos(), m_target->toolTip(), m_target, m_target->rect(), HidePause);
}
