/*
 * Keeps purchases, their lines and the product stock in step: saving or deleting a line moves the
 * stock through DMQ inside the same transaction that changes the row. The checks throw ErroVenda
 * before the commit is reached, so a refused action does not commit half its work. Costs come from
 * the price column named in the configuration. A line stores its cost as of the moment it was
 * saved, whereas the totals are worked out again from the products' current prices.
 */
#include "sales/CompraDados.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "sales/VendaDados.h"

#include <cmath>

using platform::Currency;
using vendas::ErroVenda;

namespace compras {

namespace {

// Selecting the constant 1 makes an invalid result mean "no row", with no NULL column to confuse
// it. Callers run this inside their transaction, ahead of their writes.
void exigeCompra(int idCom)
{
    if (!platform::scalar(QStringLiteral("SELECT 1 FROM Compra WHERE id_com = ?"), {idCom}).isValid())
        throw ErroVenda(QStringLiteral("Esta compra não existe mais."));
}

QString produto(int codPro) { return QString::number(codPro); }

} // namespace

// With 41 as the highest key this gives 42. Nothing is reserved by the call, so the number can be
// used up by another insert; deleting the purchase with the highest key makes that key available
// again.
int NovoCodigoCompra()
{
    return platform::scalar(QStringLiteral("SELECT COALESCE(MAX(id_com), 0) + 1 FROM Compra")).toInt();
}

qint64 NumeroDoPedido(const QString &texto)
{
    const QString t = texto.trimmed();
    // Nine digits at most keep the conversion below from overflowing. QChar::isDigit also accepts
    // digits of other scripts, hence the limit to codes under 128. " 0042 " gives 42; "-5" and "1
    // 234" are refused.
    bool ok = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        ok = ok && c.isDigit() && c.unicode() < 128;
    if (!ok)
        throw ErroVenda(QStringLiteral("O número do pedido deve ter de 1 a 9 dígitos."));
    return t.toLongLong();
}

std::optional<Compra> CompraDoPedido(qint64 npedido)
{
    // When several purchases carry the number, the one with the lowest key is taken.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT id_com, npedido, data, Obs FROM Compra WHERE npedido = ? "
                                                "ORDER BY id_com LIMIT 1"),
                                 {npedido});
    if (!q.next())
        return std::nullopt;
    return Compra{q.value(0).toInt(), q.value(1).toLongLong(), platform::dateFromIso(q.value(2).toString()),
                  q.value(3).toString()};
}

int ConfirmarCompraNova(qint64 npedido, const QDate &data, const QString &obs)
{
    platform::Transaction t;
    int id = 0;
    if (const std::optional<Compra> existente = CompraDoPedido(npedido)) {
        id = existente->idCom;
        // The row keeps its key, so lines already saved under it stay attached; date and notes are
        // overwritten.
        platform::exec(QStringLiteral("UPDATE Compra SET data = ?, Obs = ? WHERE id_com = ?"),
                       {platform::isoDateOrNull(data), obs, id});
    } else {
        id = NovoCodigoCompra();
        platform::exec(QStringLiteral("INSERT INTO Compra (id_com, npedido, data, Obs) VALUES (?, ?, ?, ?)"),
                       {id, npedido, platform::isoDateOrNull(data), obs});
    }
    t.commit();
    return id;
}

void AlterarCompra(int idCom, const QDate &data, const QString &obs)
{
    platform::Transaction t;
    // An UPDATE that matches no row ends without an error, so a purchase already deleted has to be
    // detected first.
    exigeCompra(idCom);
    platform::exec(QStringLiteral("UPDATE Compra SET data = ?, Obs = ? WHERE id_com = ?"),
                   {platform::isoDateOrNull(data), obs, idCom});
    t.commit();
}

Currency CustoUnitario(int codPro)
{
    // A column name cannot be bound as a parameter and is inserted into the SQL text, so it has to
    // come through ColunaPreco, which refuses names that are no price column.
    const QString coluna = vendas::ColunaPreco(DMQ->QrConfig.desconto());
    QSqlQuery q = platform::exec(QStringLiteral("SELECT %1 FROM Produtos WHERE Cod_pro = ?").arg(coluna), {codPro});
    if (!q.next())
        throw ErroVenda(QStringLiteral("Este produto não existe mais."));
    return Currency::fromVariantOrZero(q.value(0));
}

std::optional<int> QuantidadeDaLinha(int idCom, int codPro)
{
    // COALESCE separates two cases: a line with a NULL quantity gives 0, while an invalid result
    // means there is no such line.
    const QVariant v =
        platform::scalar(QStringLiteral("SELECT COALESCE(QTD, 0) FROM DCOMPRA WHERE ID_COM = ? AND COD_PRO = ?"),
                         {idCom, codPro});
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

void GravarLinhaCompra(int idCom, int codPro, int qtd)
{
    if (qtd <= 0)
        throw ErroVenda(QStringLiteral("Informe uma quantidade maior que zero."));
    platform::Transaction t;
    exigeCompra(idCom);
    // Computed before anything is written, so a missing product throws with row and stock
    // untouched. A unit cost of 12.50 and a quantity of 4 store 50.00.
    const Currency custo = CustoUnitario(codPro) * qtd;
    // Has to be read before the UPDATE; afterwards the stored quantity would equal the new one and
    // the stock difference would be zero.
    const std::optional<int> guardada = QuantidadeDaLinha(idCom, codPro);
    if (guardada) {
        platform::exec(QStringLiteral("UPDATE DCOMPRA SET QTD = ?, Custo = ? WHERE ID_COM = ? AND COD_PRO = ?"),
                       {qtd, custo.toVariant(), idCom, codPro});
        // The difference may be negative: going from 10 to 7 passes -3, from 4 to 10 passes 6, and
        // saving an unchanged quantity passes 0.
        DMQ->SomaEstoque(produto(codPro), QString::number(qtd - *guardada));
    } else {
        platform::exec(QStringLiteral("INSERT INTO DCOMPRA (ID_COM, COD_PRO, QTD, Custo) VALUES (?, ?, ?, ?)"),
                       {idCom, codPro, qtd, custo.toVariant()});
        DMQ->SomaEstoque(produto(codPro), QString::number(qtd));
    }
    t.commit();
}

void ExcluirLinhaCompra(int idCom, int codPro)
{
    platform::Transaction t;
    // The stock is lowered by what the table holds, so the quantity must be read before the row
    // goes. A missing line throws, which keeps a second delete from lowering the stock again.
    const std::optional<int> guardada = QuantidadeDaLinha(idCom, codPro);
    if (!guardada)
        throw ErroVenda(QStringLiteral("Esta linha da compra não existe mais."));
    DMQ->BaixaEstoque(produto(codPro), QString::number(*guardada));
    platform::exec(QStringLiteral("DELETE FROM DCOMPRA WHERE ID_COM = ? AND COD_PRO = ?"), {idCom, codPro});
    t.commit();
}

void ExcluirCompra(int idCom)
{
    platform::Transaction t;
    exigeCompra(idCom);
    QSqlQuery q = platform::exec(QStringLiteral("SELECT COD_PRO, COALESCE(QTD, 0) FROM DCOMPRA WHERE ID_COM = ?"),
                                 {idCom});
    // The lines are copied out first, so the stock updates do not run while the query is still
    // being stepped through.
    QList<QPair<int, int>> linhas;
    while (q.next())
        linhas << qMakePair(q.value(0).toInt(), q.value(1).toInt());
    for (const auto &[codPro, qtd] : std::as_const(linhas))
        DMQ->BaixaEstoque(produto(codPro), QString::number(qtd));
    // Lines go before the header, so at no step does a line refer to a purchase that is gone.
    platform::exec(QStringLiteral("DELETE FROM DCOMPRA WHERE ID_COM = ?"), {idCom});
    platform::exec(QStringLiteral("DELETE FROM Compra WHERE id_com = ?"), {idCom});
    t.commit();
}

QList<ItemCompra> LinhasDaCompra(int idCom)
{
    QList<ItemCompra> out;
    // The inner join leaves out lines whose product is no longer in Produtos. PTBR is not one of
    // SQLite's built-in collations, so the connection must have it registered or the query fails;
    // the product code settles equal descriptions.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT DCOMPRA.QTD, Produtos.DESC_PRO, Produtos.Pontos, Produtos.v50 "
                                                "FROM DCOMPRA JOIN Produtos ON Produtos.Cod_pro = DCOMPRA.COD_PRO "
                                                "WHERE DCOMPRA.ID_COM = ? ORDER BY Produtos.DESC_PRO COLLATE PTBR, "
                                                "Produtos.Cod_pro"),
                                 {idCom});
    while (q.next())
        out << ItemCompra{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(),
                          Currency::fromVariant(q.value(3))};
    return out;
}

TotaisCompra TotaisDaCompra(int idCom)
{
    const QString coluna = vendas::ColunaPreco(DMQ->QrConfig.desconto());
    TotaisCompra t;
    QSqlQuery q = platform::exec(QStringLiteral("SELECT COALESCE(DCOMPRA.QTD, 0), Produtos.%1, Produtos.Pontos "
                                                "FROM DCOMPRA JOIN Produtos ON Produtos.Cod_pro = DCOMPRA.COD_PRO "
                                                "WHERE DCOMPRA.ID_COM = ?")
                                     .arg(coluna),
                                 {idCom});
    while (q.next()) {
        const qint64 qtd = q.value(0).toLongLong();
        // Uses the product's price now, not the line's saved Custo, so the total can differ from
        // the sum of the saved costs after a price change. Three units at 10.50 add 31.50.
        t.custo += Currency::fromVariantOrZero(q.value(1)) * qtd;
        // Points are a Double in the table: kept to four decimals before they are summed.
        const Currency pontos = Currency::fromDouble(q.value(2).toDouble());
        t.pontos += pontos * qtd;
    }
    return t;
}

QList<CompraHistorico> HistoricoCompras()
{
    QList<CompraHistorico> out;
    // Purchases sharing both date and order number merge into one entry: lines of 3 and 5 show as
    // 8. SQLite ranks NULL lowest, so in descending order purchases without a date come last.
    QSqlQuery q = platform::exec(QStringLiteral("SELECT Compra.data, Compra.npedido, SUM(DCOMPRA.QTD) "
                                                "FROM Compra JOIN DCOMPRA ON DCOMPRA.ID_COM = Compra.id_com "
                                                "GROUP BY Compra.data, Compra.npedido ORDER BY Compra.data DESC, "
                                                "Compra.npedido"));
    while (q.next())
        out << CompraHistorico{platform::dateFromIso(q.value(0).toString()), q.value(1).toLongLong(),
                               q.value(2).toLongLong()};
    return out;
}

} // namespace compras
