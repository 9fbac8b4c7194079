// The address lists on ten years of a busy distributor (20,000 customers, 200,000 sales, 600,000
// lines). Row reads: each list's rows read into report rows against the one statement the read
// ran (caught with SQLite's trace, values bound), prepared and stepped on the sqlite3 API; goal
// within 1.5 times. A list joins the table `leituras` with the reads it is measured on. And the
// e-mail list of every customer exported to a workbook through its form; goal under 1 s.

#include "BareSql.h"
#include "BusyBench.h"

#include "data/UnDMQ.h"
#include "platform/ListModel.h"
#include "platform/Report.h"
#include "platform/ScriptedDialogs.h"
#include "reports/ListasPessoas.h"
#include "reports/UnEmailExcel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using bareSql::median;
using bareSql::timeMs;

// A list measured on `casos` reads (days, windows, ...), each `rodadas` times.
struct Leitura {
    const char *nome;
    int casos;
    int rodadas;
    std::function<platform::ReportData(int caso)> ler;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TempProgramFolder folder;
    BusyDistributor::openCurrent(folder);
    platform::exec(QStringLiteral("ANALYZE"));
    platform::ScriptedDialogs dialogs;

    // Thirty days of the last year of sales, a week apart, as the reminders bench.
    std::vector<QDate> dias;
    for (int i = 0; i < 30; ++i)
        dias.push_back(QDate(2024, 6, 1).addDays(i * 7));

    const Leitura leituras[] = {
        {"postal list, one day", int(dias.size()), 3, [&](int i) { return LerPostais(dias[i]); }},
    };

    std::printf("row reads against their bare statement (medians):\n");
    for (const Leitura &l : leituras) {
        std::vector<std::string> sql;
        int linhas = 0;
        for (int c = 0; c < l.casos; ++c) {
            const std::vector<std::string> s = bareSql::statements([&] { linhas += l.ler(c).rowCount(); });
            if (s.size() != 1) {
                std::fprintf(stderr, "%s: %zu statements, not 1\n", l.nome, s.size());
                return 1;
            }
            sql.push_back(s.front());
        }
        std::vector<double> ler, bare;
        for (int r = 0; r < l.rodadas; ++r) {
            for (int c = 0; c < l.casos; ++c) {
                ler.push_back(timeMs([&] { l.ler(c); }));
                bare.push_back(timeMs([&] { bareSql::run(sql[c]); }));
            }
        }
        const double a = median(ler), b = median(bare);
        std::printf("  %-28s %6d rows in %d reads: read %.3f ms, bare %.3f ms, ratio %.2f (goal 1.5)\n", l.nome, linhas,
                    l.casos, a, b, a / b);
    }

    // "Excel" of the e-mail list of every customer: the list read into the grid, then the
    // workbook written and handed to the associated program (recorded by the dialogs).
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("Clientes.xlsx"));
    auto *form = new TFREmailExcel;
    form->CbSomenteComEmail->setChecked(false);
    std::vector<double> lista, excel, total;
    for (int r = 0; r < 5; ++r) {
        dialogs.clear();
        dialogs.answer(arquivo);
        const double l = timeMs([&] { form->BuClientes->click(); });
        const double e = timeMs([&] { form->BuExcel->click(); });
        if (form->QrListaEmail->rowCount() != 20000 || dialogs.calls().size() != 2
            || dialogs.calls().last().kind != QLatin1String("openWith")) {
            std::fprintf(stderr, "the e-mail export did not list 20,000 customers and open the workbook\n");
            return 1;
        }
        lista.push_back(l);
        excel.push_back(e);
        total.push_back(l + e);
    }
    std::printf("e-mail list to Excel, %d customers: list %.1f ms, workbook written %.1f ms (%lld bytes), "
                "total %.1f ms (goal 1000)\n",
                form->QrListaEmail->rowCount(), median(lista), median(excel), QFileInfo(arquivo).size(), median(total));
    delete form;

    delete DMQ;
    DMQ = nullptr;
    return 0;
}
