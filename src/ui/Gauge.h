// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

/// A horizontal progress bar that shows, centred, the percentage done; the text is drawn in
/// inverted colours where it lies over the filled part.
class Gauge : public QWidget {
    Q_OBJECT

public:
    explicit Gauge(QWidget* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int progress() const { return m_progress; }

    /// Sets the range; the progress is kept within it.
    void setRange(int minimum, int maximum);
    /// Sets the progress, kept within the range, and repaints at once when the percentage shown
    /// changes, so the bar moves even while the event loop is busy.
    void setProgress(int progress);

    /// (progress - minimum) x 100 / (maximum - minimum), rounded down; 0 for an empty range.
    int percentDone() const;
    /// The percentage as shown: "40%".
    QString text() const;

    static QColor fillColor() { return QColor(255, 128, 128); }

    QSize sizeHint() const override { return QSize(150, 26); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateProgress(int minimum, int maximum, int progress);

    int m_minimum = 0;
    int m_maximum = 100;
    int m_progress = 0;
};
