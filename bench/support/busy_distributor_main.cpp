// busy-distributor FILE [--current] [--scale N]: fills FILE (a copy of the base-form database)
// with ten years of a busy distributor; with --current it is upgraded and the step tables are
// filled too; --scale N: N times the customers, sales and team over the same years.
#include "BusyDistributor.h"

#include "data/UnDMQ.h"
#include "data/UnDmWeb.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: busy-distributor FILE [--current] [--scale N]\n");
        return 2;
    }
    BusyDistributor::Scale scale;
    if (const qsizetype i = args.indexOf(QStringLiteral("--scale")); i >= 0) {
        const int n = args.value(i + 1).toInt();
        if (n < 1) {
            std::fprintf(stderr, "busy-distributor: --scale takes a whole number from 1\n");
            return 2;
        }
        scale.customers *= n;
        scale.sales *= n;
        scale.team *= n;
    }
    try {
        QElapsedTimer t;
        t.start();
        BusyDistributor::fill(args.first(), scale);
        if (args.contains(QStringLiteral("--current"))) {
            DMQ = new TDMQ;
            platform::Database::open(args.first());
            AtualizarBanco();
            platform::Database::close();
            delete DMQ;
            BusyDistributor::fillCurrent(args.first(), scale);
        }
        std::printf("%s filled in %.1f s\n", qPrintable(args.first()), t.elapsed() / 1000.0);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "busy-distributor: %s\n", e.what());
        return 1;
    }
    return 0;
}
