// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Picture.h"

#include <QPainter>

Picture::Picture(QWidget* parent)
    : QWidget(parent) {}

void Picture::load(const QString& fileName) {
    m_picture = QIcon(fileName);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture.pixmap(size(), devicePixelRatioF()));
}
