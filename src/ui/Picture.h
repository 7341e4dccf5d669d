// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QWidget>

/// Adds a PNG rendering from the resources to the icon for the mode, and on a high-density screen
/// its name@2x.png too. The file is read as PNG without a guess at its format, which would load
/// every image plug-in Qt has (and QtSvg with them).
void addPng(QIcon& icon, const QString& fileName, QIcon::Mode mode = QIcon::Normal);

/// A PNG rendering from the resources as an icon, with its own image for the disabled state when
/// one is given (read as addPng() reads them).
QIcon pngIcon(const QString& fileName, const QString& disabledFileName = QString());

/// A fixed picture from the resources, drawn at the widget's top left corner in its own size.
/// A name.png picture comes with name@2x.png, drawn on a high-density screen. The file is read
/// when the picture is first drawn or asked for.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent = nullptr);

    void load(const QString& fileName);
    const QIcon& picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_fileName;
    mutable QIcon m_picture;
};
