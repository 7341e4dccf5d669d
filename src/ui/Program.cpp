// SPDX-FileCopyrightText: 2026 The Vestrano developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Program.h"

#include "ErrorBox.h"
#include "VestranoVersion.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>

QString defaultHelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vestrano/guida.html");
}

void setUpApplication() {
    // The title is the application's name rather than its display name: the platform would
    // append a display name to every window title.
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(VESTRANO_VERSION_STRING));
    // The desktop finds the icon and the name through the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.vestrano.Vestrano"));
    QIcon icon;
    for (const char* size : {"16", "32"})
        icon.addFile(QStringLiteral(":/icons/vestrano-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
}

Program::Program()
    : m_help(defaultHelpFile())
    , FrmRovUre(m_help)
    , frmInfo(&FrmRovUre) {
    FrmRovUre.setInfoWindow(&frmInfo);
}

Program::~Program() {
    m_help.command(HelpEngine::Command::Quit);
}
