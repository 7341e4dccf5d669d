// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Gauge.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace {

/// What a screen reader sees of the gauge: a progress bar with its range, its progress and the
/// percentage it shows.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit GaugeAccessible(Gauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    // The cast to the interface comes before the conversion to void*: with two base classes, that
    // part of the object may lie at another address than `this`.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text text) const override {
        return text == QAccessible::Value ? gauge()->text() : QAccessibleWidget::text(text);
    }

    QVariant currentValue() const override { return gauge()->progress(); }
    void setCurrentValue(const QVariant&) override {} // only a run moves it
    QVariant maximumValue() const override { return gauge()->maximum(); }
    QVariant minimumValue() const override { return gauge()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    // The cast holds because the constructor takes nothing but a Gauge.
    Gauge* gauge() const { return static_cast<Gauge*>(object()); }
};

// Qt offers a factory the object's class name; a null answer leaves other classes to the other
// factories.
QAccessibleInterface* accessibleGauge(const QString& className, QObject* object) {
    if (className == QLatin1String("Gauge") && object && object->isWidgetType())
        return new GaugeAccessible(static_cast<Gauge*>(object));
    return nullptr;
}

} // namespace

Gauge::Gauge(QWidget* parent)
    : QWidget(parent) {
    // A static local is initialised once, so the first gauge built installs the factory for all of
    // them.
    static const bool accessibleGaugeInstalled = [] {
        QAccessible::installFactory(accessibleGauge);
        return true;
    }();
    Q_UNUSED(accessibleGaugeInstalled);
}

// A maximum below the minimum is raised to it, because std::clamp needs ordered bounds:
// setRange(10, 5) gives the empty range 10 to 10.
void Gauge::setRange(int minimum, int maximum) {
    updateProgress(minimum, std::max(minimum, maximum), m_progress);
}

void Gauge::setProgress(int progress) {
    updateProgress(m_minimum, m_maximum, progress);
}

void Gauge::updateProgress(int minimum, int maximum, int progress) {
    // Both old values are read before the fields change. In a range of 0 to 1000, going from 400
    // to 405 stays at 40%, so nothing is repainted, yet assistive tools are told of the new value.
    const int shownBefore = percentDone();
    const int progressBefore = m_progress;
    m_minimum = minimum;
    m_maximum = maximum;
    m_progress = std::clamp(progress, minimum, maximum);
    if (percentDone() != shownBefore)
        repaint();
    if (m_progress != progressBefore) {
        QAccessibleValueChangeEvent changed(this, m_progress);
        QAccessible::updateAccessibility(&changed);
    }
}

int Gauge::percentDone() const {
    if (m_maximum == m_minimum)
        return 0;
    // The wider type keeps both the subtraction and the multiplication by 100 from overflowing an
    // int. Progress 2 in a range of 0 to 3 gives 200 / 3 = 66.
    const long long done = static_cast<long long>(m_progress) - m_minimum;
    return static_cast<int>(done * 100 / (static_cast<long long>(m_maximum) - m_minimum));
}

QString Gauge::text() const {
    return QString::number(percentDone()) + QLatin1Char('%');
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size, hence
    // the reduction by one.
    const QRect border = rect().adjusted(0, 0, -1, -1);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(border);

    // In a gauge 150 wide, the inside is 148, and 40% fills 148 * 40 / 100 = 59 pixels.
    const QRect filled(inside.topLeft(),
                       QSize(inside.width() * percentDone() / 100, inside.height()));
    painter.fillRect(filled, fillColor());

    // The text in black over the white part, and inverted (each channel 255 - c) over the fill.
    const QColor fill = fillColor();
    const QColor invertedFill(255 - fill.red(), 255 - fill.green(), 255 - fill.blue());
    // The same text is drawn twice in the same place under clips that don't overlap, so a digit
    // crossing the fill's edge changes colour exactly there.
    painter.setClipRegion(QRegion(inside).subtracted(filled));
    painter.setPen(Qt::black);
    painter.drawText(inside, Qt::AlignCenter, text());
    painter.setClipRect(filled);
    painter.setPen(invertedFill);
    painter.drawText(inside, Qt::AlignCenter, text());
}
