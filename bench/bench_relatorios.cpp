// The money reports on ten years of a busy distributor (20,000 customers, 200,000 sales, 600,000
// lines, cheques, income, expenses, slips, credits). The month sales report's rows in both
// "Somente Entrege" states against the bare statement they run (caught with SQLite's trace,
// values bound, prepared and stepped on the sqlite3 API): goal within 1.5 times; beside it the
// same selection written with MONTH()/YEAR() on every line. From "&Visualizar" to the first
// preview page: goal under 300 ms. And the rows of the other reports.

#include "BareSql.h"
#include "BusyBench.h"

#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/ReportDocument.h"
#include "platform/ScriptedDialogs.h"
#include "reports/RelatoriosFinanceiros.h"
#include "reports/RelatoriosVendas.h"
#include "reports/UnVendasMes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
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
    // Deliveries planned a week after the sale; one sale in a hundred still to deliver.
    platform::exec(QStringLiteral("UPDATE DVENDA SET DtPrevisao = (SELECT date(data, '+7 days') FROM Venda "
                                  "WHERE Venda.id_ven = DVENDA.ID_VEN)"));
    platform::exec(
        QStringLiteral("UPDATE DVENDA SET DtEntrega = CASE WHEN ID_VEN % 100 = 0 THEN NULL ELSE DtPrevisao END"));
    platform::exec(QStringLiteral("ANALYZE"));
    platform::ScriptedDialogs dialogs;

    std::printf("month sales report rows (June 2024):\n");
    for (const bool entregue : {false, true}) {
        const std::string sql = bareSql::single([&] { LerVendasMes(6, 2024, entregue); });
        const double ler = medianOf(15, [&] { LerVendasMes(6, 2024, entregue); });
        const double bare = medianOf(15, [&] { bareSql::run(sql); });
        // The same selection with the month and year computed on every line.
        const QString col = entregue ? QStringLiteral("DVENDA.DtEntrega") : QStringLiteral("Venda.data");
        std::string porFuncao = QString::fromStdString(sql)
                                    .replace(QRegularExpression(QStringLiteral("WHERE %1 >= '[^']*' AND %1 < '[^']*'")
                                                                    .arg(QRegularExpression::escape(col))),
                                             QStringLiteral("WHERE MONTH(%1) = 6 AND YEAR(%1) = 2024").arg(col))
                                    .toStdString();
        const int rows = bareSql::run(sql);
        if (bareSql::run(porFuncao) != rows) {
            std::fprintf(stderr, "the MONTH()/YEAR() form found other rows\n");
            return 1;
        }
        const double funcao = medianOf(5, [&] { bareSql::run(porFuncao); });
        std::printf("  %-22s %5d rows: LerVendasMes %.2f ms, bare statement %.2f ms, ratio %.2f (goal 1.5); "
                    "MONTH()/YEAR() form %.1f ms\n",
                    entregue ? "by delivery date" : "by sale date", rows, ler, bare, ler / bare, funcao);
    }

    // From the click to the first page of the preview, through the form.
    FrRelVendaMes = new TFrRelVendaMes;
    FrRelVendaMes->CbMes->setEditText(QStringLiteral("Junho"));
    FrRelVendaMes->EdAno->setText(QStringLiteral("2024"));
    for (const bool entregue : {false, true}) {
        FrRelVendaMes->CbEntrege->setChecked(entregue);
        const double primeira = medianOf(9, [&] {
            FrRelVendaMes->BuVisualizar->click();
            dialogs.previews.last().page(0);
        });
        std::printf("\"&Visualizar\" to the first preview page (%s, %d pages): %.1f ms (goal 300)\n",
                    entregue ? "by delivery date" : "by sale date", dialogs.previews.last().pageCount(), primeira);
    }
    delete FrRelVendaMes;

    const QVariant busiest = platform::scalar(
        QStringLiteral("SELECT cod_cli FROM Venda JOIN DVENDA ON DVENDA.ID_VEN = Venda.id_ven "
                       "GROUP BY cod_cli ORDER BY count(*) DESC LIMIT 1"));
    const QDate hoje = platform::Clock::today();
    const struct {
        const char *nome;
        std::function<platform::ReportData()> ler;
    } outros[] = {
        {"year revenue 2024", [] { return LerReceitaAno(2024); }},
        {"month revenue June 2024", [] { return LerReceitaMes(6, 2024, true); }},
        {"by product June 2024", [] { return LerVendasMesProduto(6, 2024, true); }},
        {"busiest customer's sales", [&] { return LerVendasCliente(busiest.toString()); }},
        {"default delivery window", [&] { return LerProdutosEntregar(hoje, hoje.addDays(30)); }},
        {"a month of cheques", [] { return LerCheques(QDate(2024, 6, 1), QDate(2024, 6, 30)); }},
        {"a month of slips", [] { return LerBoletos(QDate(2024, 6, 1), QDate(2024, 6, 30)); }},
        {"a month of expenses by day", [] { return LerDespesas(QDate(2024, 6, 1), QDate(2024, 6, 30), true); }},
        {"valid credits", [] { return LerQuorvaCashValidos(); }},
    };
    for (const auto &o : outros) {
        const int rows = o.ler().rowCount();
        std::printf("%-28s %6d rows: %.2f ms\n", o.nome, rows, medianOf(9, [&] { o.ler(); }));
    }

    delete DMQ;
    DMQ = nullptr;
    return 0;
}
