#pragma once

// The collection slips' database work without widgets: the payee's account as the slip window
// shows it, the nosso-número numbering, the generation of monthly instalments in one
// transaction, the customer's list, the details dialog's row and its save, the delete, and the
// print's rows with their bar code and typeable line. The slip windows gather their widgets'
// values and call these.

#include "platform/Currency.h"
#include "platform/Report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace doc {

// A refused input; the message is for the user, in Portuguese. Database failures come as
// platform::DbError.
class ErroDOC : public std::runtime_error {
public:
    explicit ErroDOC(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Slips are generated on account 1 only.
inline constexpr int ContaDOC = 1;
inline constexpr int BancoBrasil = 1;
inline constexpr int BancoSicredi = 748;

// Bank, agency, account and default addition of account 1 as the generation fields show them.
// With no row: agency and account 0, their check digits "0", `existe` false (the caller keeps
// its bank and addition). An empty agency or account shows 0.
struct ContaCorrente {
    bool existe = false;
    int banco = BancoBrasil;
    qint64 agencia = 0;
    QString agenciaDV = QStringLiteral("0");
    qint64 conta = 0;
    QString contaDV = QStringLiteral("0");
    platform::Currency acrescimo;
};
ContaCorrente LerContaCorrente();

// The prefix of bank 748's nosso número: the two-digit year followed by "2" (2026: 262).
int PrefixoSicredi(const QDate &hoje);
// Highest ID_DOC, 0 with none.
qint64 MaxIdDOC();
// Highest nosso número; for bank 748 only under this year's prefix. 0 with none.
qint64 MaxNN(int banco);
// The first nosso número from `inicio` up that no slip uses, under any prefix.
qint64 ProximoDOC(qint64 inicio);

// What "Gerar DOCs" takes from the form.
struct PedidoGeracao {
    QString codCli;
    QDate primeiroVencimento;
    platform::Currency total; // "Valor Total DOC": monthly amount + addition
    platform::Currency acrescimo;
    int parcelas = 1;
    qint64 nossoNumeroInicial = 1; // "Nº do DOC a Partir"
    int banco = BancoBrasil;
};
// The checks before the question, in the form's order: the amount, the first due date, the
// customer. An empty text means the request may go on.
QString ProblemaGeracao(const PedidoGeracao &pedido);

struct ResultadoGeracao {
    QList<qint64> ids;
    qint64 proximoNossoNumero = 1; // one above the last number used (the start with none)
};
// Appends the instalments in one transaction: all of them or none. Fewer than one instalment
// writes nothing. A request that ProblemaGeracao refuses throws ErroDOC.
ResultadoGeracao GerarDOC(const PedidoGeracao &pedido);

// One slip as the list and the details dialog show it. Amounts as stored; NULL numbers are
// empty optionals and NULL dates null dates.
struct LinhaDOC {
    qint64 id = 0;
    QString situacao;
    QDate emissao;
    QDate vencimento;
    QDate pagamento;
    platform::Currency valorCobrado; // including the addition
    platform::Currency acrescimo;    // NULL reads as 0
    platform::Currency valorPago;
    std::optional<qint64> nossoNumero;
    std::optional<qint64> parcela;
    std::optional<qint64> parcelas;
    QString observacao;
};
// A column's number as the database takes it: NULL for none.
QVariant NumeroOuNulo(const std::optional<qint64> &n);
// The warning box of the slip windows (OK, untranslated).
void Aviso(const QString &texto);

// A customer's slips by due date, then id.
QList<LinhaDOC> ListaDOC(const QString &codCli);
std::optional<LinhaDOC> LerDOC(qint64 id);

// The ids of the slips "Visualizar Todos A Vencer" takes: from `inicio` on, open and due today
// or later, in list order.
QList<qint64> IdsAVencer(const QList<LinhaDOC> &lista, int inicio, const QDate &hoje);
QString JuntarIds(const QList<qint64> &ids); // "1, 2, 3"

// The details dialog's save. `detalhe.valorCobrado` is the amount WITHOUT the addition, as the
// dialog shows it; the addition as it now stands is added back. A paid amount above 0 turns "A"
// into "P" (AplicarPagamento, which the dialog runs first and shows) and then needs the payment
// date. A nosso número changed to one another slip has is refused; an unchanged one never is.
// Throws ErroDOC with the message to show; nothing is written then.
void AplicarPagamento(LinhaDOC &detalhe);
void SalvarDetalhe(const LinhaDOC &detalhe, const std::optional<qint64> &nossoNumeroAnterior);

void ExcluirDOC(qint64 id);

// The ids of "1, 2, 3" as integers; anything that is not a whole number is skipped.
QList<qint64> IdsDoTexto(const QString &ids);

// The print's rows: open slips of those ids on accounts of bank 1, by customer name and due
// date, with the computed columns the layout reads (address and city cut at their trailing
// blanks, the bar code, the typeable line and the printed nosso número). The bar-code and line
// checks' messages go to `avisos`, each once; a code that fails them is left empty, with its
// line, so the slip prints no code that no bank reads.
platform::ReportData DadosImpressao(const QList<qint64> &ids, QStringList *avisos);

// The slip's page layout; `textoDOC` is the receipt's text (HTML or plain), `distribuidor` and
// `idDistribuidor` the configuration row's name and id.
platform::Report LayoutDOC(const QString &textoDOC, const QString &distribuidor, const QString &idDistribuidor);
// The receipt's text, OBSDOC kind 1; empty when the row does not exist.
QString TextoDOC();
// The text of a kind as stored (nothing when its row does not exist), and its save: the row is
// written, or created when it is missing, in one transaction.
inline constexpr int TipoTextoDOC = 1;
std::optional<QString> LerObsDOC(int tipo);
void SalvarObsDOC(int tipo, const QString &texto);

} // namespace doc
