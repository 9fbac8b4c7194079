#pragma once

// The sales and revenue reports without widgets: the rows each one reads and its layouts.
// Months and date windows are half-open ranges on the stored ISO text (first day up to the day
// after the last), so whole days count even where a time is stored and the date indexes serve.

#include "platform/Report.h"

#include <QDate>
#include <QString>

// Every sale line of month `mes` of `ano`, dated by its delivery date when `somenteEntregue`
// (a line not delivered never counts then) and by its sale's date otherwise: Data, codquorv,
// nome, cod_cli, tipo, "Tipo da Venda", Produto, TotalPontos, Custo, Venda, QTD, Lucro; ordered
// by date, customer name, customer code, sale type and product.
platform::ReportData LerVendasMes(int mes, int ano, bool somenteEntregue);
// The month's lines summed per product: codquorv, desc_tpr, Produto, TotalPontos, Custo, Venda,
// Qtd, Lucro; ordered by product type and product.
platform::ReportData LerVendasMesProduto(int mes, int ano, bool somenteEntregue);
// Every sale line of the customer (code as typed; a text that is no code finds nothing), the
// month report's columns with the sale date as `data`; by sale date, sale type and product.
platform::ReportData LerVendasCliente(const QString &codCli);
// The lines not yet delivered planned from `ini` to `fim`, both whole: DtPrevisao, nome,
// cod_cli, data, id_ven, QTD, Pontos, TotPontos, DESC_PRO, DtEntrega; by planned date, customer
// name and code, sale date and sale.
platform::ReportData LerProdutosEntregar(const QDate &ini, const QDate &fim);

// Revenue rows: Ordem (1 direct sales, 2 wholesale, 3 income entries), Conta, Valor (profit or
// the entry's value, Currency) and Pontos (a number); the month report adds Mes. A kind of sale
// without lines gives no row; every income entry is a row of its own. Ordered by Ordem, Conta.
platform::ReportData LerReceitaMes(int mes, int ano, bool somenteEntregue);
// The same over the sales of the year by their sale date and the income entries of the year.
platform::ReportData LerReceitaAno(int ano);

// Names of the footer bands that the forms' check boxes show or hide.
inline const char *const kRodapeDia = "RodapeDia";
inline const char *const kRodapeCliente = "RodapeCliente";

// The run-time title goes in the label kLbTitulo (RelatorioComum.h).
platform::Report LayoutVendasMes();
platform::Report LayoutVendasMesProduto();
// With `lucro`: cost, points and profit; without: the value only.
platform::Report LayoutVendasCliente(bool lucro);
platform::Report LayoutProdutosEntregar();
platform::Report LayoutReceitaMes();
platform::Report LayoutReceitaAno();

// The stock of every product (with `filtrarEstoque`, of those at or below their minimum, a
// negative stock included): desc_tpr, codquorv, Cod_pro, DESC_PRO, estoque, estoqueMin; by type
// and product.
platform::ReportData LerEstoque(bool filtrarEstoque);
// The products with a stock above zero, each with Pontos, ValorVenda (Venda), ValorCompra (the
// cost column `colunaCusto`, a name ColunaPreco gave) and Lucro times its stock, a price not filled
// in counting as 0; by type and product.
platform::ReportData LerEstoqueValor(const QString &colunaCusto);
platform::Report LayoutEstoque();
platform::Report LayoutEstoqueValor();
