#include "Program.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QFont>

QString defaultHelpFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vestrano/guida.html");
}

void setUpApplication() {
    // The title is the application's name rather than its display name: the platform would
    // append a display name to every window title.
    QCoreApplication::setApplicationName(applicationTitle());
    QCoreApplication::setApplicationVersion(QStringLiteral(VESTRANO_VERSION));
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
