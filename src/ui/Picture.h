// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QWidget>

/// A fixed picture from the resources, drawn at the widget's top left corner in its own size.
/// A name.png picture comes with name@2x.png, drawn on a high-density screen.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget* parent = nullptr);

    void load(const QString& fileName);
    const QIcon& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_picture;
};
