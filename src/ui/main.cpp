#include "Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    setUpApplication();
    Program program;
    program.mainWindow().show();
    return application.exec();
}
