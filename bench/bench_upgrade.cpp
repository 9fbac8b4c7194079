// The schema upgrade on ten years of a busy distributor (20,000 customers, 200,000 sales,
// 600,000 sale lines): a base-form file to the current version through the data module's start,
// then the starts of a file already at the current version. Prints the times of each.
#include "BusyDistributor.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString busy = scratch.filePath(QStringLiteral("busy.qvd"));
    QFile::copy(baseDatabasePath(), busy);
    // A copy takes the permissions of its source, so write access is granted before fill opens the
    // file for writing.
    QFile::setPermissions(busy, QFile::ReadOwner | QFile::WriteOwner);
    QElapsedTimer t;
    t.start();
    BusyDistributor::fill(busy);
    std::printf("generating the base-form file: %.2f s\n", t.elapsed() / 1000.0);

    // Each of the three runs starts from a new folder and a new copy of the busy file, because an
    // upgrade changes the file for good and can be timed only once on it.
    std::vector<double> upgrades;
    for (int run = 0; run < 3; ++run) {
        TempProgramFolder folder;
        // QFile::copy does not overwrite an existing file, so the folder's own database has to go
        // first.
        QFile::remove(folder.databasePath());
        QFile::copy(busy, folder.databasePath());
        QFile::setPermissions(folder.databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        DMQ = new TDMQ;
        // The timer restarts after the module is constructed, so the figure covers
        // DataModuleCreate alone.
        t.restart();
        DMQ->DataModuleCreate();
        upgrades.push_back(t.nsecsElapsed() / 1e9);
        // A start that stopped short of the current version would give a meaninglessly short time,
        // so the bench ends with an error.
        if (DMQ->QrConfig.atualizacao() != VersaoAtualBanco) {
            std::fprintf(stderr, "the upgrade did not reach version %d\n", VersaoAtualBanco);
            return 1;
        }
        delete DMQ;
        DMQ = nullptr;

        // The first run's file is now upgraded, so starting on it again measures a start with no
        // upgrade to do. The median of the 15 sorted starts is index 7.
        if (run == 0) {
            std::vector<double> starts;
            for (int i = 0; i < 15; ++i) {
                DMQ = new TDMQ;
                t.restart();
                DMQ->DataModuleCreate();
                starts.push_back(t.nsecsElapsed() / 1e6);
                delete DMQ;
                DMQ = nullptr;
            }
            std::sort(starts.begin(), starts.end());
            std::printf("data module start at version %d (busy file): median %.1f ms, slowest %.1f ms\n",
                        VersaoAtualBanco, starts[starts.size() / 2], starts.back());
        }
    }
    // Sorting puts the median of three at index 1 and the slowest last.
    std::sort(upgrades.begin(), upgrades.end());
    std::printf("upgrade of the busy base-form file to version %d: median %.2f s, slowest %.2f s (%zu runs)\n",
                VersaoAtualBanco, upgrades[upgrades.size() / 2], upgrades.back(), upgrades.size());
    return 0;
}
