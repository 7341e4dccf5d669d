// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_browser(new QTextBrowser(this)) {
    setWindowTitle(tr("Guida di Vestrano"));
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(560, 520);
}

void HelpWindow::showGuide(const QString& path) {
    const QFileInfo guide(path);
    if (guide.isFile() && guide.isReadable()) {
        m_browser->setSource(QUrl::fromLocalFile(guide.absoluteFilePath()));
    } else {
        m_browser->setSource(QUrl());
        m_browser->setHtml(tr("<h2>Guida non disponibile</h2>"
                              "<p>Il file della guida non è stato trovato:</p><p><tt>%1</tt></p>")
                               .arg(path.toHtmlEscaped()));
    }
}
