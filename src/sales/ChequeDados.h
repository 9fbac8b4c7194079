#pragma once

// The customers' cheques without widgets: the customer and the account of the newest cheque,
// the customer's list with its exact total, the bank, and the one cheque in hand found by its
// identity. The cheque window gathers its fields and calls these.

#include "platform/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace financeiro {

// The customer code that means "no customer".
inline const QString SemCliente = QStringLiteral("00");

// The customer's name; nothing for a code that names nobody (or that is no number).
std::optional<QString> NomeClienteCheque(const QString &codCli);

// Bank, agency and account of a cheque, as the next one of the customer proposes them.
struct ContaCheque {
    QString banco;
    QString agencia;
    QString conta;
};

struct ChequeDaLista {
    QString numero;
    QDate emissao;
    QDate vencimento;
    std::optional<platform::Currency> valor;
    QString banco, agencia, conta;
};
struct ChequesDoCliente {
    QList<ChequeDaLista> cheques; // by due date
    platform::Currency total;     // exact; NULL values count as nothing
    // The account of the newest cheque (highest id), trimmed; nothing without cheques.
    std::optional<ContaCheque> ultimaConta;
};
// The customer's cheques, read in one pass (the customer code has no index of its own); none
// for "00" or a code that is no number.
ChequesDoCliente ListaChequesDoCliente(const QString &codCli);
// The total as the window shows it: "$ 400,00".
QString TextoTotal(platform::Currency total);

struct Banco {
    QString codigo; // as stored, trimmed
    QString descricao;
};
// The bank whose code is the number typed ("033" finds 33); nothing otherwise.
std::optional<Banco> BancoPorCodigo(const QString &texto);

// Six characters, unless a translation language is set (any length then).
bool NumeroChequeAceito(const QString &numero, int lingua);
// A due date may equal the issue date, not come before it.
bool VencimentoAceito(const QDate &emissao, const QDate &vencimento);

struct Cheque {
    qint64 id = 0;                // 0: not yet written
    std::optional<qint64> codCli; // nobody's cheque when empty
    QString banco, agencia, conta, numero;
    std::optional<platform::Currency> valor;
    QString nome;
    QDate emissao;
    QDate vencimento; // null: none
};
// The cheque with this identity, whatever customer it belongs to: the bank compared as a number,
// agency, account and number as exact texts (all trimmed).
std::optional<Cheque> AcharCheque(const QString &banco, const QString &agencia, const QString &conta,
                                  const QString &numero);
// Writes the cheque in one transaction and returns its id. A new cheque takes its customer and
// identity; a found one keeps them and takes value, holder and dates.
qint64 SalvarCheque(const Cheque &c);
void ExcluirCheque(qint64 id);

} // namespace financeiro
