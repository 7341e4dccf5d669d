// Stand-in start-up that shows the About window alone; the real start-up creates the main window
// first and then this window, hidden.
#include "UAbout.h"
#include "VestranoVersion.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vestrano"));
    QApplication::setApplicationVersion(QStringLiteral(VESTRANO_VERSION_STRING));
    QGuiApplication::setDesktopFileName(QStringLiteral("it.vestrano.Vestrano"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vestrano.svg")));
    TfrmInfo frmInfo;
    frmInfo.exec();
    return 0;
}
