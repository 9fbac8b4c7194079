#pragma once

// The sales' database work without widgets, shared by the three sale forms: the price and cost
// columns, the customer's sale of a day (one header per customer and date), the line arithmetic,
// saving, changing and deleting lines with their stock move and credit in one transaction each,
// the sale's grid and totals, the history of sale dates and the purchase credit created when a
// sale form closes. The forms gather their widgets' values and call these.

#include "data/UnDMQ.h"
#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace vendas {

// A refused input or a state the action cannot work on; the message is for the user, in
// Portuguese. Database failures come as platform::DbError.
class ErroVenda : public std::runtime_error {
public:
    explicit ErroVenda(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The nine price columns of Produtos, spelt as the table declares them.
const QStringList &ColunasPreco();
// The price column that a stored name (TipoVenda.campo_tpv, CONFIG.desconto) means: trimmed and
// matched without regard to case. Anything else throws ErroVenda naming the stored text.
QString ColunaPreco(const QString &nomeGuardado);

// The sale date typed in the form (dd/mm/yyyy); an impossible date throws ErroVenda.
QDate DataDaVenda(const QString &texto);
// The quantity typed: a whole number above 0, else ErroVenda.
int QuantidadeDaLinha(const QString &texto);

// The customer as the sale entry shows it; nothing for a code that names no customer.
struct ClienteVenda {
    QString nome;        // trimmed
    QString indicadaPor; // trimmed
    QDate dataApresentacao;
};
std::optional<ClienteVenda> ClienteParaVenda(const QString &codCli);

struct TipoVenda {
    int codigo = 0;
    QString descricao;
};
// The sale types as the sale forms list them, by code; the first prices the lines until the
// user picks one.
QList<TipoVenda> TiposVenda();

struct Produto {
    int codigo = 0;
    QString descricao;
};
// Every product by description (then code), as the product list shows them.
QList<Produto> ListaProdutos();
// The first product in that order with exactly this description.
std::optional<Produto> ProdutoPorDescricao(const QString &descricao);

// A product's unit cost (column named by CONFIG.desconto) and unit price (column named by the
// sale type's campo_tpv). A column name that is not a price column, a sale type or product that
// does not exist, or a product with no price in that column throws ErroVenda; an empty cost
// counts as 0.
struct PrecoLinha {
    platform::Currency custo;                                           // C, as stored
    platform::Currency preco;                                           // P, as stored (four decimals)
    platform::Currency valor() const { return preco.roundedToCents(); } // "Valor"
    platform::Currency lucro() const { return preco - custo; }          // "Lucro"
};
PrecoLinha PrecoDoProduto(int codPro, int codTipoVenda);

// What a line charges for q units at the rounded unit price, less the credit the line already
// spent (a saved line keeps its credit spent when its quantity changes), never below 0.
platform::Currency CobradoDaLinha(int qtd, platform::Currency valor, platform::Currency creditoJaUsado = {});

// The credit offer accepted on a new line charged `cobrado` with the balance `saldo`: what is
// left to charge and the credit the line uses.
struct UsoCredito {
    platform::Currency cobrado;
    platform::Currency usado;
};
UsoCredito UsarCredito(platform::Currency saldo, platform::Currency cobrado);
// The balance the sale forms show and offer: 0 while the credit feature is off.
platform::Currency SaldoCredito(const QString &codCli);

// The customer's sale of the day, if there is one.
std::optional<int> VendaDoDia(int codCli, const QDate &data);
// The key a new sale would take now (highest + 1); the one it gets is computed again on saving.
int NovoCodigoVenda();
// Confirms a new sale of the customer and day in one transaction: when another sale form wrote
// the day's sale meanwhile, that one is used with its own type, unchanged; otherwise a header of
// type `tipo` (the ordinary sale passes 1) with the highest key + 1. `criada` tells which, `tipo`
// is the header's type as stored. A customer that no longer exists throws ErroVenda.
struct Cabecalho {
    int idVen = 0;
    bool criada = false;
    int tipo = 1;
};
Cabecalho ConfirmarVenda(int codCli, const QDate &data, int tipo);
// The stored type of a sale; nothing when the sale does not exist.
std::optional<int> TipoDaVenda(int idVen);
// Changes an existing header's type in one transaction; a sale or type that does not exist throws
// ErroVenda.
void AlterarTipoVenda(int idVen, int tipo);

// A line of the sale. The ordinary sale finds its line of a product by the planned date, which for
// it is the sale date, so it never picks a long-term or plan line of the same product. Lines are
// found by the day of the planned date (a stored time of day still falls on its day); where
// several stored lines of the product fall on that day, the first by stored text is found, changed
// and deleted, and `linhasNoDia` says how many there are.
struct Linha {
    int idVen = 0;
    int codPro = 0;
    int qtd = 0;
    platform::Currency custo;
    platform::Currency venda;
    QString dtPrevisao; // ISO
    bool entregue = false;
    QDate dtEntrega; // null when not delivered
    platform::Currency qcVen;
    int linhasNoDia = 1;
};
std::optional<Linha> LinhaDaVenda(int idVen, int codPro, const QDate &dtPrevisao);
// What the user is told when a product has several lines on the planned day (empty for one): the
// line shown, changed or deleted is the first; `excluida` after a deletion.
QString AvisoLinhasNoDia(int linhasNoDia, const QDate &dtPrevisao, bool excluida);

// Saves a new ordinary line in one transaction: the credit it uses is spent (noted with the date
// text), the line written with its three dates = the sale date and QC_VEN, and the quantity
// lowered from stock. Custo = qtd × unit cost; Venda = `cobrado` as given. A sale that no longer
// exists, a credit above the balance still valid, or a line of that product already saved
// throws ErroVenda; nothing is written then.
void SalvarLinhaNova(const QString &codCli, int idVen, const QDate &data, const QString &textoData, int codPro, int qtd,
                     platform::Currency custoUnitario, platform::Currency cobrado, platform::Currency creditoUsado);
// Saves a new line planned for `dtPrevisao` in one transaction, as SalvarLinhaNova does (credit,
// Custo, Venda, the same refusals), with DtVenda = the sale date and DtEntrega = `dtEntrega` (null:
// not delivered). The quantity leaves the stock only when the line is delivered.
void SalvarLinhaPrevista(const QString &codCli, int idVen, const QDate &data, const QString &textoData, int codPro,
                         const QDate &dtPrevisao, const QDate &dtEntrega, int qtd, platform::Currency custoUnitario,
                         platform::Currency cobrado, platform::Currency creditoUsado);
// Changes a saved line in one transaction: quantity, Custo and Venda, and the stock lowered by the
// difference from the quantity stored (raised when it is negative; a delivered line only). Its
// dates and QC_VEN stay.
void AlterarLinha(int idVen, int codPro, const QDate &dtPrevisao, int qtd, platform::Currency custoUnitario,
                  platform::Currency cobrado);
// Changes a saved line and its delivery date (null: not delivered) in one transaction. The stock
// follows the line as stored when the transaction reads it, against what it becomes:
//   delivered -> delivered: lowered by new − stored quantity; undelivered -> delivered: lowered by
//   the new quantity; delivered -> undelivered: the stored quantity back; otherwise none.
// So a line marked delivered meanwhile elsewhere is not lowered twice.
void AlterarLinhaPrevista(int idVen, int codPro, const QDate &dtPrevisao, int qtd, platform::Currency custoUnitario,
                          platform::Currency cobrado, const QDate &dtEntrega);
// Deletes one line (found as LinhaDaVenda finds it), giving its stored quantity back to stock when
// it was delivered. Gives the number of lines the product had on that day (0: none was there).
int ExcluirLinha(int idVen, int codPro, const QDate &dtPrevisao);
// Deletes every line of the sale with the product (the grid's row), giving back the delivered ones.
void ExcluirProdutoDaVenda(int idVen, int codPro);
// Deletes the sale: its lines (the delivered ones' quantities back to stock) and the header.
void ExcluirVenda(int idVen);
// No delete gives back the credit a line spent: nothing records which credit rows it used.

// The plan sale. The unit price of a plan of `meses` months: 13 and 15 months pay for 12
// (P × 12 / 13, P × 12 / 15, to the nearest ten-thousandth); any other count pays P.
platform::Currency PrecoDoPlano(platform::Currency preco, int meses);
// The planned dates of a plan: the first, then each one month after the previous (31 Jan, 28 Feb,
// 28 Mar); 0 or 1 month gives the first only.
QList<QDate> DatasDoPlano(const QDate &primeira, int meses);
// Writes a plan in one transaction: a line per month of DatasDoPlano, all with the same quantity,
// Custo = qtd × unit cost and Venda = `cobrado`, no credit. The first month is delivered on its
// planned date when `primeiroEntregue` (and its quantity lowered from stock); the others are not.
// Every month's key is checked first: a month that already has a line of the product throws
// ErroVenda naming its date, and no month is written. A sale that no longer exists throws too.
void SalvarPlano(int idVen, const QDate &data, int codPro, const QDate &primeira, int meses, bool primeiroEntregue,
                 int qtd, platform::Currency custoUnitario, platform::Currency cobrado);

// The sale's grid, one row per product, by description; and its totals.
struct ItemGrade {
    int codPro = 0;
    QString produto;
    qint64 qtd = 0;
    double pontos = 0; // qtd × the product's points
    platform::Currency custo;
    platform::Currency totVenda;
};
struct Totais {
    platform::Currency lucro; // Σ (Venda − Custo)
    platform::Currency valor; // Σ Venda
    double pontos = 0;        // Σ QTD × Pontos
};
QList<ItemGrade> ItensDaVenda(int idVen);
Totais TotaisDaVenda(const QList<ItemGrade> &itens);

// Every line of the sale for the long-term and plan grids: by planned date (newest first when
// `maisNovasPrimeiro`, else oldest first), then product description.
struct LinhaPrevista {
    int codPro = 0;
    QString produto;
    int qtd = 0;
    QDate dtPrevisao;
    QDate dtEntrega; // null: not delivered
};
QList<LinhaPrevista> LinhasPrevistas(int idVen, bool maisNovasPrimeiro);
// The plan's monthly totals, one row per planned date, oldest first.
struct TotalMes {
    QDate dtPrevisao;
    qint64 qtd = 0;
    platform::Currency custo;
    platform::Currency venda;
    platform::Currency lucro() const { return venda - custo; }
};
QList<TotalMes> TotaisPorMes(int idVen);

// Deliveries. A line is pending on day D when it has no delivery date (NULL or empty text) and is
// planned on or before D (overdue lines included). The condition on DVENDA aliased "d", with
// one parameter: LimiteEntregaPendente(D). The reminder's count, the deliveries list, the order
// planner's pending quantities and the products-to-deliver report all use it, so they agree on
// what is pending; it goes through IxDVendaEntrega.
QString EntregaPendenteSql();
QString LimiteEntregaPendente(const QDate &dia);
// One row per sale and planned date with a pending line on day D, by planned date, then customer
// name; its distinct customers are those the delivery reminder counts.
struct EntregaCliente {
    QDate dtPrevisao;
    QString nome; // trimmed
    int idVen = 0;
    QString cidade;
    int codCli = 0;
    QDate data; // the sale date
};
QList<EntregaCliente> ClientesParaEntrega(const QDate &dia);
// Every line of a sale and planned date, delivered ones too, by product description.
QList<LinhaPrevista> LinhasParaEntrega(int idVen, const QDate &dtPrevisao);
// Marks delivered on `dtEntrega`, in one transaction, the lines of the sale and planned date that
// are undelivered when the transaction reads them; each line's stock move and its date go
// together. Lines already delivered (a stale list) are left alone. Gives the number marked.
int MarcarEntregues(int idVen, const QDate &dtPrevisao, const QDate &dtEntrega);

// The customer's sale dates that have lines, with the summed quantity, newest first.
struct DiaVendido {
    QDate data;
    qint64 qtd = 0;
};
QList<DiaVendido> HistoricoVendas(int codCli);
// Whether the history button shows, given the history and the date field's date (null when blank);
// nullopt leaves it as it is.
std::optional<bool> MostrarHistorico(const QList<DiaVendido> &historico, const QDate &dataDoCampo);

// The purchase credit a sale form's closing gives: only for the sale confirmed as new since the
// form was shown, of sale type 1, with a total shown and a credit-earning total above 0; then
// the data module's rules (feature on, bands). The note is "Venda: " + the date text, translated.
std::optional<PropostaQuorvaCash> PropostaCreditoFechamento(int idVen, std::optional<int> novaVenda,
                                                            const QString &textoTotal, const QString &textoData);
// Asks the proposal's value (outside any transaction) and writes the credit in one of its own.
void CriarCreditoFechamento(std::optional<PropostaQuorvaCash> proposta);

} // namespace vendas
