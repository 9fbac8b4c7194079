// The address labels on ten years of a busy distributor (20,000 customers, 200,000 sales, 600,000
// lines). The rows of the "Vendas" page over 30 days and of "Todos Cadastrados" over every
// customer against the bare statements they run (caught with SQLite's trace, values bound,
// prepared and stepped on the sqlite3 API), A B A B: goal within 1.3 times. From "Visualizar" to the first
// page of every customer's labels: goal under 300 ms.

#include "BareSql.h"
#include "BusyBench.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/Etiquetas.h"
#include "reports/UnEtiquetas.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using bareSql::medianOf;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::Clock::setFixed(QDateTime(QDate(2024, 12, 15), QTime(10, 0)));
    TempProgramFolder folder;
    BusyDistributor::openCurrent(folder);
    // Every line delivered a week after its sale.
    platform::exec(QStringLiteral("UPDATE DVENDA SET DtEntrega = (SELECT date(data, '+7 days') FROM Venda "
                                  "WHERE Venda.id_ven = DVENDA.ID_VEN)"));
    platform::exec(QStringLiteral("ANALYZE"));
    platform::ScriptedDialogs dialogs;

    const QDate hoje = platform::Clock::today();
    const QDate primeiro = platform::dateFromIso(
        platform::scalar(QStringLiteral("SELECT MIN(substr(dataapre, 1, 10)) FROM Cliente")).toString());
    const struct {
        const char *nome;
        std::function<platform::ReportData()> ler;
    } selecoes[] = {
        {"Vendas, 30 days, all", [&] { return LerEtiquetasVendas(hoje.addDays(-30), hoje, 0, platform::Currency()); }},
        {"Vendas, 30 days, N. Externa > 100",
         [&] { return LerEtiquetasVendas(hoje.addDays(-30), hoje, 2, platform::Currency::fromUnits(100)); }},
        {"Todos Cadastrados, every customer", [&] { return LerEtiquetasTodos(primeiro, hoje); }},
    };
    for (const auto &s : selecoes) {
        const std::string sql = bareSql::single([&] { s.ler(); });
        const int rows = s.ler().rowCount();
        const bareSql::Pair p = bareSql::alternating(
            9, [&] { s.ler(); }, [&] { bareSql::run(sql); });
        std::printf("labels %-36s %6d rows: read %.2f ms, bare statement %.2f ms, ratio %.2f (goal 1.3)\n", s.nome,
                    rows, p.a, p.b, p.ratio());
        if (&s == &selecoes[2])
            bareSql::ratio("labels_all_vs_bare", p, "labels \"Todos Cadastrados\" read", "bare statement");
    }

    FrEtiquetas = new TFrEtiquetas(hoje);
    FrEtiquetas->PageControl1->setCurrentWidget(FrEtiquetas->TsTodos);
    FrEtiquetas->DtIniTodos->setDate(primeiro);
    const double primeira = medianOf(9, [&] {
        FrEtiquetas->BuVisualizar->click();
        dialogs.previews.last().page(0);
    });
    std::printf("labels \"Visualizar\" to the first page (every customer, %d pages): %.1f ms (goal 300)\n",
                dialogs.previews.last().pageCount(), primeira);
    delete FrEtiquetas;

    delete DMQ;
    DMQ = nullptr;
    return 0;
}
