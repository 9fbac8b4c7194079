// The reminder refresh on ten years of a busy distributor (20,000 customers, 200,000 sales,
// 600,000 lines): a change of the reminder date recounts the six items. The bare baseline runs
// the very statements the refresh ran (caught with SQLite's trace, values bound) straight on the
// sqlite3 API, prepared and stepped to the end, as the refresh prepares them each time. Goal:
// the refresh within 1.5 times the bare statements. Also each counter alone against its bare
// statement, the postcard count through its function, and the birthday count without the
// day-and-month indexes.

#include "BareSql.h"
#include "BusyBench.h"

#include "app/UnMenu2.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ListasPessoas.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QToolButton>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using bareSql::median;
using bareSql::timeMs;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TempProgramFolder folder;
    BusyDistributor::fill(folder.databasePath());
    if (!BusyDistributor::markStarted(folder))
        return 1;
    DMQ = new TDMQ;
    DMQ->DataModuleCreate();
    BusyDistributor::fillCurrent(folder.databasePath());
    // Deliveries planned a week after the sale; one sale in a hundred still to deliver.
    platform::exec(QStringLiteral("UPDATE DVENDA SET DtPrevisao = (SELECT date(data, '+7 days') FROM Venda "
                                  "WHERE Venda.id_ven = DVENDA.ID_VEN)"));
    platform::exec(QStringLiteral("UPDATE DVENDA SET DtEntrega = DtPrevisao WHERE ID_VEN % 100 <> 0"));
    platform::exec(QStringLiteral("ANALYZE"));

    platform::ScriptedDialogs dialogs;
    FrMenu2 = new TFrMenu2;
    FrMenu2->FormCreate();
    FrMenu2->show();
    app.processEvents();

    // Thirty days of the last year of sales, each a change of the reminder date.
    std::vector<QDate> days;
    for (int i = 0; i < 30; ++i)
        days.push_back(QDate(2024, 6, 1).addDays(i * 7));

    // The statements of each day's refresh.
    std::vector<std::vector<std::string>> statements;
    for (const QDate &d : days)
        statements.push_back(bareSql::statements([&] { FrMenu2->DtLembretes->setDate(d); }));
    const char *names[] = {"birthdays", "cheques", "calls", "deliveries", "contract anniversaries", "postcards"};
    constexpr size_t counts = std::size(names);
    for (const auto &s : statements) {
        if (s.size() != counts) {
            std::fprintf(stderr, "a refresh ran %zu statements, not %zu\n", s.size(), counts);
            return 1;
        }
    }

    std::vector<double> refresh, bare;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < days.size(); ++i) {
            // Away and back, so that every measured change is a change.
            FrMenu2->DtLembretes->setDate(days[i].addDays(-1));
            refresh.push_back(timeMs([&] { FrMenu2->DtLembretes->setDate(days[i]); }));
            bare.push_back(timeMs([&] {
                for (const std::string &sql : statements[i])
                    bareSql::run(sql);
            }));
        }
    }
    const double r = median(refresh), b = median(bare);
    std::printf("reminder refresh on a change of date: median %.2f ms; the %zu bare statements %.2f ms; "
                "ratio %.2f (goal 1.5)\n",
                r, counts, b, r / b);
    std::printf("  %s; %s\n", FrMenu2->itemLembrete(0)->text().toUtf8().constData(),
                FrMenu2->itemLembrete(8)->text().toUtf8().constData());

    for (size_t k = 0; k < counts; ++k) {
        std::vector<double> bareOne;
        for (size_t i = 0; i < days.size(); ++i)
            bareOne.push_back(timeMs([&] { bareSql::run(statements[i][k]); }));
        std::printf("  %-24s bare %.3f ms\n", names[k], median(bareOne));
    }

    // The postcard count alone, through its function, against its statement.
    std::vector<double> postais, barePostais;
    int cartoes = 0;
    for (size_t i = 0; i < days.size(); ++i) {
        postais.push_back(timeMs([&] { cartoes += ContarPostais(days[i]); }));
        barePostais.push_back(timeMs([&] { bareSql::run(statements[i][counts - 1]); }));
    }
    std::printf("postcard count (ContarPostais): median %.3f ms, bare %.3f ms; %d postcards over the %zu days\n",
                median(postais), median(barePostais), cartoes, days.size());

    // The anniversary list of one day and of the whole year, read into report rows.
    std::vector<double> listDay, listYear;
    for (const QDate &d : days) {
        listDay.push_back(timeMs([&] { LerAniversarios(d); }));
    }
    for (int i = 0; i < 5; ++i)
        listYear.push_back(timeMs([&] { LerAniversarios(std::nullopt); }));
    std::printf("anniversary rows of one day: median %.2f ms; of the whole year (%d rows): median %.1f ms\n",
                median(listDay), LerAniversarios(std::nullopt).rowCount(), median(listYear));

    // Without the day-and-month indexes the birthday count reads both tables whole.
    platform::exec(QStringLiteral("DROP INDEX IF EXISTS IxClienteAniver"));
    platform::exec(QStringLiteral("DROP INDEX IF EXISTS IxClienteAniverCasamento"));
    platform::exec(QStringLiteral("DROP INDEX IF EXISTS IxEquipeAniver"));
    std::vector<double> noIndex;
    for (size_t i = 0; i < days.size(); ++i)
        noIndex.push_back(timeMs([&] { bareSql::run(statements[i][0]); }));
    std::printf("  birthdays without the day-and-month indexes: bare %.3f ms\n", median(noIndex));

    delete FrMenu2;
    delete DMQ;
    DMQ = nullptr;
    return 0;
}
