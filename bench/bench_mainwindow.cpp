// From the start of the program to the main window shown: the data module's start on a
// database that needs no upgrade, the main window's creation and its first show (colour style,
// picture, start counter). Prints the median and the slowest of several starts.
#include "TestSupport.h"

#include "app/Startup.h"
#include "app/UnMenu2.h"
#include "data/UnDMQ.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initApplication(app);
    TempProgramFolder folder;

    // The first start upgrades the database and writes the settings; the measured ones do not.
    auto start = [&app] {
        DMQ = new TDMQ;
        DMQ->DataModuleCreate();
        FrMenu2 = new TFrMenu2;
        FrMenu2->FormCreate();
        FrMenu2->showMaximized();
        app.processEvents();
    };
    auto stop = [] {
        delete FrMenu2;
        delete DMQ;
        DMQ = nullptr;
    };
    start();
    stop();

    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        start();
        ms.push_back(t.nsecsElapsed() / 1e6);
        stop();
    }
    std::sort(ms.begin(), ms.end());
    std::printf("start to main window shown: median %.1f ms, slowest %.1f ms (%zu starts)\n", ms[ms.size() / 2],
                ms.back(), ms.size());
    return 0;
}
