// Program start: title, data module, main window, search dialog, generic register, event loop.

#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return runProgram(app);
}
