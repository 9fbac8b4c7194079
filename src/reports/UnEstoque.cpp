/*
 * Offers two stock reports, one of quantities and one of value. Each click handler pairs a layout
 * with a function that reads its rows and leaves the running to ExecutarRelatorio.
 */
#include "reports/UnEstoque.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "reports/RelatorioComum.h"
#include "reports/RelatoriosVendas.h"
#include "sales/VendaDados.h"

#include <QPushButton>

TFrEstoque *FrEstoque = nullptr;

TFrEstoque::TFrEstoque(QWidget *parent) : GlobalWindow(parent)
{
    const QList<QPushButton *> b =
        MontarFormSelecao(this, QStringLiteral("FrEstoque"), QStringLiteral("Estoque"), {}, {},
                          {{QStringLiteral("BuGeral"), QStringLiteral("&Visualizar Quantidade")},
                           {QStringLiteral("BuValCompra"), QStringLiteral("&Valor do Estoque")}},
                          {});
    // The positions follow the list of buttons passed above, so a new button must not shift them.
    BuGeral = b.at(0);
    BuValCompra = b.at(1);
    connect(BuGeral, &QPushButton::clicked, this, &TFrEstoque::BuGeralClick);
    connect(BuValCompra, &QPushButton::clicked, this, &TFrEstoque::BuValCompraClick);
    TraduzirForm(this);
}

void TFrEstoque::BuGeralClick()
{
    // Copied, so the reader keeps the value from the moment of the click.
    const bool filtrar = FiltrarEstoque;
    ExecutarRelatorio(
        LayoutEstoque(), [filtrar] { return LerEstoque(filtrar); }, SeVazio::NaoEncontrou,
        platform::PreviewWindow::Normal);
}

void TFrEstoque::BuValCompraClick()
{
    // The cost column is settled before the report starts: an ErroVenda shows its message and no
    // report runs. The reader below refers to this local variable, so it must run before the
    // method returns.
    QString custo;
    try {
        custo = vendas::ColunaPreco(DMQ->QrConfig.desconto());
    } catch (const vendas::ErroVenda &e) {
        Mensagem(e.message());
        return;
    }
    ExecutarRelatorio(LayoutEstoqueValor(), [&custo] { return LerEstoqueValor(custo); });
}
