// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Picture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

namespace {

QPixmap readPng(const QString& fileName) {
    QImageReader reader(fileName, "png");
    // Even told the format, a reader asks every image plug-in whether it reads PNG, loading them
    // all, unless it is also told not to guess.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

void addPng(QIcon& icon, const QString& fileName, QIcon::Mode mode) {
    icon.addPixmap(readPng(fileName), mode);
    // As QIcon::addFile does: the @2x rendering only where the screen has more than one device
    // pixel to a pixel, so that it is never shrunk for a screen with one.
    if (qGuiApp->devicePixelRatio() > 1) {
        QString highDensity = fileName;
        highDensity.insert(highDensity.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        if (QFile::exists(highDensity))
            icon.addPixmap(readPng(highDensity), mode);
    }
}

QIcon pngIcon(const QString& fileName, const QString& disabledFileName) {
    QIcon icon;
    addPng(icon, fileName, QIcon::Normal);
    if (!disabledFileName.isEmpty())
        addPng(icon, disabledFileName, QIcon::Disabled);
    return icon;
}

Picture::Picture(QWidget* parent)
    : QWidget(parent) {}

void Picture::load(const QString& fileName) {
    m_fileName = fileName;
    m_picture = QIcon();
    update();
}

const QIcon& Picture::picture() const {
    if (m_picture.isNull() && !m_fileName.isEmpty())
        m_picture = pngIcon(m_fileName);
    return m_picture;
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture().pixmap(size(), devicePixelRatioF()));
}
