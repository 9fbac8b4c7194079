#pragma once

// The order planner's work without widgets: the order table (an in-memory table of every
// product with its stock and what customers wait for), and its order file.

#include <QDate>
#include <QString>

namespace platform {
class MemTable;
}

namespace pedidos {

// Declares the order table's fields and totals: cod_qvd, desc_pro, Estoque, Pedidos, Pedindo
// (the only editable one), cod_pro, cod_tip, PV, Custo; TotalPV and TotalCusto computed per row;
// TotalProdutos, TotalGeralPV and TotalGeralCusto over the rows.
void PrepararTabela(platform::MemTable &t);

// The period typed: a whole number of days, 30 when empty or not one.
int DiasDoPeriodo(const QString &texto);

// Fills the table anew with every product that has a product type, by type description then
// product description: stock (0 when at or below 0), the undelivered quantities planned from
// `hoje` to `hoje` + `dias` (both included), the cost from the column CONFIG.desconto names
// (an empty price counts as 0). A name that is no price column throws vendas::ErroVenda.
void NovoPedido(platform::MemTable &t, int dias, const QDate &hoje);

// The folder of order files, "Pedidos" in the program's folder, created when missing; the
// proposed name of today's order ("Pedido_05_03_2012.xml").
QString PastaPedidos();
QString NomePedidoPadrao(const QDate &hoje);
// The chosen name with ".xml" when it has no extension.
QString ComExtensao(const QString &arquivo);

// Writes the table's data fields and rows as an XML data packet (UTF-8), replacing the file
// only when complete. False with the reason on failure.
bool SalvarArquivoPedido(const platform::MemTable &t, const QString &arquivo, QString *motivo);
// Reads an order file into the table, replacing its rows only when the whole file was read and
// checked. False with the reason on failure; the table is then unchanged.
bool AbrirArquivoPedido(platform::MemTable &t, const QString &arquivo, QString *motivo);

} // namespace pedidos

namespace platform {
class Report;
class ReportData;
} // namespace platform

namespace pedidos {

// The rows the order prints: those with Pedindo above 0, in the table's order.
platform::ReportData DadosImpressao(const platform::MemTable &t);
// The printed order: a group per product type, its totals, and "Total Geral" only when more
// than one type is ordered.
platform::Report LayoutPedido(const platform::ReportData &dados);

} // namespace pedidos
