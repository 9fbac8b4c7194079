// From the start of the program to the main window shown, on a database already at the current
// version that holds ten years of a busy distributor: the data module's start, the main window's
// creation and its first show (colour style, picture, start counter). The application object is
// made once, as the program makes it before anything else. Prints the median and the slowest of
// several starts.
#include "BusyBench.h"

#include "app/Startup.h"
#include "app/UnMenu2.h"
#include "data/UnDMQ.h"

#include "platform/QtTranslation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QElapsedTimer process;
    process.start();
    QApplication app(argc, argv);
    initApplication(app);
    const double appMs = process.nsecsElapsed() / 1e6;

    TempProgramFolder folder;
    BusyDistributor::fill(folder.databasePath());
    // Not the first start: the configuration does not open by itself.
    if (!BusyDistributor::markStarted(folder))
        return 1;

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
    // The first start upgrades the file to the current version; the measured starts find it done.
    start();
    stop();
    BusyDistributor::fillCurrent(folder.databasePath());

    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        start();
        ms.push_back(t.nsecsElapsed() / 1e6);
        stop();
    }
    std::sort(ms.begin(), ms.end());

    // The start step's share: reading Qt's Portuguese texts (about 200 KB).
    std::vector<double> load;
    const QString qtFolder = platform::qtTranslationFolders().first();
    for (int i = 0; i < 21; ++i) {
        QTranslator t;
        QElapsedTimer timer;
        timer.start();
        if (!t.load(QStringLiteral("qtbase_pt_BR"), qtFolder))
            break;
        load.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(load.begin(), load.end());
    std::printf("application object: %.1f ms\n", appMs);
    if (!load.empty())
        std::printf("Qt's Portuguese translation loaded: median %.2f ms (%zu loads)\n", load[load.size() / 2],
                    load.size());
    std::printf("data module to main window shown (ten years of data, current version): median %.1f ms, "
                "slowest %.1f ms (%zu starts)\n",
                ms[ms.size() / 2], ms.back(), ms.size());
    return 0;
}
