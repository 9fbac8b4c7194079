// Cost of the data module's start (open, settings, upgrade, configuration row) and of parsing the
// settings file. Prints the median of many runs.

#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/IniStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs setup before each timing but outside the timer, so work can start from the same state each
// time. runs must be at least 1, or there is no element to return.
double medianMs(int runs, const std::function<void()> &setup, const std::function<void()> &work)
{
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle values: for 60 runs index 30, the
    // 31st smallest; for 9 runs index 4, the exact middle.
    return ms[ms.size() / 2];
}

void report(const char *what, double ms) { std::printf("%-58s %9.3f ms\n", what, ms); }

// A settings file holding every key the program writes.
QByteArray fullSettings(const QString &folder)
{
    return ("[Arquivos]\r\nPrecoLocal=" + folder.toUtf8()
            + "Precos.qvd\r\nPrecoInternet=https://x/AtualizaPreco.mdb\r\n\r\n"
              "[Atualizacao]\r\nPreco=15/08/2012 10:35:12\r\n\r\n[Aparencia]\r\nCorMenu=Azul\r\nCodCorMenu=2\r\n\r\n"
              "[Config]\r\nOrdem=12\r\n\r\n[Figura]\r\nOpcao=1\r\nLocal=C:\\Fotos\\fundo.jpg\r\n\r\n[Traducao]"
              "\r\nLingua=0\r\n\r\n"
              "[backup]\r\ndestino=D:\\Backup\r\n\r\n[Etiquetas]\r\nMDireita=6\r\nMEsquerda=63\r\nMSuperior=14\r\n"
              "MInferior=7\r\nMColunas=3\r\nMAltColunas=25,4\r\nFAltura=279\r\nFLargura=216\r\n");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure too, and qFatal ends the program, so no figure comes from
    // a truncated file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt loads its SQL drivers as plugins, which need an application object.
    QCoreApplication app(argc, argv);
    constexpr int runs = 60;
    TempProgramFolder folder;
    const QString ini = folder.file(QStringLiteral("ArqIni.ini"));
    writeFile(ini, fullSettings(folder.path()));

    // Once, so that the figures below are for a database already at the current version.
    {
        // DMQ points at a local object, so it is set before DataModuleCreate and cleared before
        // the block ends and destroys it.
        TDMQ warm;
        DMQ = &warm;
        warm.DataModuleCreate();
        DMQ = nullptr;
    }
    platform::Database::open(folder.databasePath());
    ConfigRow row;
    row.open();
    const int version = row.atualizacao();
    row.close();
    // Closed again because each timed run below opens the file itself.
    platform::Database::close();
    std::printf("database at version %d, settings file of %lld bytes, median of %d runs\n", version,
                static_cast<long long>(QFile(ini).size()), runs);

    const double open = medianMs(
        runs, [] {},
        [&] {
            platform::Database::open(folder.databasePath());
            platform::Database::close();
        });
    report("Database::open + close", open);

    const double create = medianMs(
        runs, [] {},
        [&] {
            // The module lives inside the timed function, so its destruction is part of the
            // figure.
            TDMQ dmq;
            DMQ = &dmq;
            dmq.DataModuleCreate();
            DMQ = nullptr;
        });
    report("DataModuleCreate (settings, open, upgrade, CONFIG) + release", create);
    // A difference of two medians, not a timing of its own: 5.0 ms and 3.2 ms would print 1.8.
    report("  of which beyond opening the file", create - open);

    platform::IniStore store;
    // Naming the file again before each run is left out of the time; the read that follows is the
    // first one after it.
    const double parse = medianMs(
        runs, [&] { store.setFileName(ini); },
        [&] { store.readString(QStringLiteral("Etiquetas"), QStringLiteral("MAltColunas"), QString()); });
    report("settings: read and parse the file (first read)", parse);

    // Section and key are asked for in lower case, unlike in the file. The total in ms for 1000
    // reads is also the cost of one read in microseconds.
    const double cached = medianMs(
        runs, [] {},
        [&] {
            for (int i = 0; i < 1000; ++i)
                store.readFloat(QStringLiteral("etiquetas"), QStringLiteral("maltcolunas"), 0);
        });
    report("settings: 1000 reads from memory", cached);

    // The store still names the ordinary settings file here, so this must stay before the large
    // file is set.
    const double write = medianMs(
        runs, [] {}, [&] { store.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 13); });
    report("settings: one write (whole file, atomic replace)", write);

    const QString big = folder.file(QStringLiteral("grande.ini"));
    // The key read below stands after the long line, so the parser has to get past all 10,485,760
    // characters to reach it.
    writeFile(big, "[Arquivos]\r\nPrecoLocal=" + QByteArray(10 * 1024 * 1024, 'z') + "\r\n[Config]\r\nOrdem=3\r\n");
    const double bigParse = medianMs(
        9, [&] { store.setFileName(big); },
        [&] { store.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0); });
    report("settings: parse a file with a 10 MB line", bigParse);
    return 0;
}
