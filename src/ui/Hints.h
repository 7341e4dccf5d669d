// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

/// Shows the hints (tool tips) of the widgets it watches with fixed timings: a hint shows up
/// half a second after the pointer comes to rest on a widget, or a twentieth of a second when
/// the pointer moves straight on from a widget whose hint was showing, and goes after two and a
/// half seconds. Disabled widgets show their hints too.
///
/// A window blocked by a modal dialog hears nothing of the pointer, so when the dialog closes a
/// watched widget may still believe the pointer is over it; the hover look and the hint then
/// follow where the pointer really is.
class Hints : public QObject {
    Q_OBJECT

public:
    static constexpr int InitialPause = 500;
    static constexpr int ShortPause = 50;
    static constexpr int HidePause = 2500;

    explicit Hints(QObject* parent = nullptr);

    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHint();
    void leave(QWidget* widget);
    void followPointer();

    QTimer m_pause;
    QList<QPointer<QWidget>> m_watched;
    QList<QPointer<QWidget>> m_windows;
    QPointer<QWidget> m_target;
    QElapsedTimer m_sinceHintLeft;
};
