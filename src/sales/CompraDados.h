#pragma once

// The purchases' database work without widgets: a purchase found by the supplier's order number,
// its header confirmed, lines saved, changed and deleted with their stock move, a whole purchase
// deleted, the lines with their totals and the history. Each action is one transaction.
// Refused input or a purchase or product gone meanwhile throws vendas::ErroVenda; database
// failures come as platform::DbError.

#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace compras {

struct Compra {
    int idCom = 0;
    qint64 npedido = 0;
    QDate data; // null: none
    QString obs;
};

// The key a new purchase would take now (highest + 1, 1 for an empty table).
int NovoCodigoCompra();
// The purchase with that order number.
std::optional<Compra> CompraDoPedido(qint64 npedido);
// The order number typed: digits only, at most nine; else ErroVenda.
qint64 NumeroDoPedido(const QString &texto);

// Writes a new purchase with the highest key + 1 taken inside the transaction and gives its
// key; when a purchase of that order number was written meanwhile, that one is updated instead.
int ConfirmarCompraNova(qint64 npedido, const QDate &data, const QString &obs);
// Writes the notes and the date (null: none) of a loaded purchase.
void AlterarCompra(int idCom, const QDate &data, const QString &obs);

// The unit cost of a product: its price in the column CONFIG.desconto names (empty counts as 0).
// A name that is no price column throws ErroVenda.
platform::Currency CustoUnitario(int codPro);
// The quantity of the purchase's line of that product, as stored.
std::optional<int> QuantidadeDaLinha(int idCom, int codPro);
// Saves the line: a new one raises the stock by its quantity, a changed one by the new quantity
// less the stored one (read inside the transaction); Custo = qtd × the unit cost now.
void GravarLinhaCompra(int idCom, int codPro, int qtd);
// Deletes the line and lowers the stock by its stored quantity.
void ExcluirLinhaCompra(int idCom, int codPro);
// Deletes the purchase with its lines, lowering the stock by each line's stored quantity.
void ExcluirCompra(int idCom);

struct ItemCompra {
    int qtd = 0;
    QString descricao;
    double pontos = 0;
    std::optional<platform::Currency> valor; // the product's v50
};
// The purchase's lines in description order.
QList<ItemCompra> LinhasDaCompra(int idCom);
struct TotaisCompra {
    platform::Currency custo;  // Σ qtd × the product's price in the configured cost column
    platform::Currency pontos; // Σ qtd × Pontos
};
TotaisCompra TotaisDaCompra(int idCom);

struct CompraHistorico {
    QDate data;
    qint64 npedido = 0;
    qint64 somaQtd = 0;
};
// Purchases with lines, newest date first.
QList<CompraHistorico> HistoricoCompras();

} // namespace compras
