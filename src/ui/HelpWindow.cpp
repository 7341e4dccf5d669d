// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

// Shows a guide file, or a message in its place, in a text browser that fills a top-level window,
// and works out where that window goes. Loading and placing are independent steps, and neither one
// shows the window. Placing starts from the current size, at first 560 by 520, and shrinks it if
// needed.
HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_browser(new QTextBrowser(this)) {
    setWindowTitle(tr("Guida di Vestrano"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(560, 520);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
}

void HelpWindow::placeOver(const QWidget* owner) {
    const QWidget* ownerWindow = owner ? owner->window() : nullptr;
    const QRect screen =
        (ownerWindow ? ownerWindow->screen() : this->screen())->availableGeometry();
    // Until the window manager has framed this window, the owner's frame stands in for its own.
    QMargins frame;
    if (const QWindow* own = windowHandle(); own && !own->frameMargins().isNull())
        frame = own->frameMargins();
    else if (ownerWindow && ownerWindow->windowHandle())
        frame = ownerWindow->windowHandle()->frameMargins();

    // setGeometry leaves the frame out, so its margins come off the screen first to keep the title
    // bar visible.
    const QRect room = screen.marginsRemoved(frame);
    // Bounding the size also keeps the upper limits below from falling under the lower ones, which
    // std::clamp requires.
    QRect placed(QPoint(), size().boundedTo(room.size()));
    placed.moveCenter(ownerWindow ? ownerWindow->geometry().center() : room.center());
    // QRect::right() is left + width - 1, hence the + 1: in a room 1920 wide starting at 0, a
    // window 560 wide can start at 1360 at most.
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    setGeometry(placed);
}

void HelpWindow::showGuide(const QString& path) {
    const QFileInfo guide(path);
    if (guide.isFile() && guide.isReadable()) {
        m_browser->setSource(QUrl::fromLocalFile(guide.absoluteFilePath()));
    } else {
        m_browser->setSource(QUrl());
        // The path is escaped because it becomes part of the HTML: a "<" in a folder name must not
        // open a tag.
        m_browser->setHtml(tr("<h2>Guida non disponibile</h2>"
                              "<p>Il file della guida non è stato trovato:</p><p><tt>%1</tt></p>")
                               .arg(path.toHtmlEscaped()));
    }
}
