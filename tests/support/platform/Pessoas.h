/*
 * Each function runs one INSERT with bound values on the current database. The caller ties rows
 * together by passing the same codes: codCli for sales and cheques, idVen and codPro for sale
 * lines. Columns without a parameter get fixed or derived values that a test can predict.
 */
#pragma once

// Rows of people, sales and cheques for tests that count and list them, written straight into
// the tables (dates as ISO text, an empty text stored as NULL).

#include "platform/Database.h"

#include <QString>
#include <QVariant>

namespace pessoas {

// A null QVariant binds as SQL NULL, so a missing date is not stored as an empty string.
inline QVariant dataOuNulo(const QString &iso) { return iso.isEmpty() ? QVariant() : QVariant(iso); }

// fonepro and celular derive from the code: cod 7 gives "F7" and "C7", which tells the phone
// columns apart in a listing.
inline void cliente(int cod, const QString &nome, const QString &aniver = {}, const QString &casamento = {},
                    const QString &telefone = {}, const QString &email = {})
{
    platform::exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome, aniver, anivercasamento, telefone, fonepro, "
                                  "celular, email) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {cod, nome, dataOuNulo(aniver), dataOuNulo(casamento), telefone, QStringLiteral("F%1").arg(cod),
                    QStringLiteral("C%1").arg(cod), email});
}

inline void membro(const QString &id, const QString &nome, const QString &aniver = {}, const QString &contrato = {},
                   const QString &cidade = {})
{
    // The column names that begin with a digit must stay in double quotes, or SQL cannot parse
    // them.
    platform::exec(QStringLiteral("INSERT INTO Equipe (id, nome, aniver, dataapre, cidade, telefone, email, "
                                  "\"1PatrocinadorID\", \"1PatrocinadorNome\", supervisorID, supervisorNome) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {id, nome, dataOuNulo(aniver), dataOuNulo(contrato), cidade, QStringLiteral("T-") + id,
                    nome.section(QLatin1Char(' '), 0, 0).toLower() + QStringLiteral("@equipe.br"),
                    QStringLiteral("11-0000001"), QStringLiteral("Patrocinadora Um"), QStringLiteral("11-0000009"),
                    QStringLiteral("Supervisor Nove")});
}

// A product of the given type (1 internal, 2 external).
inline void produto(int cod, const QString &descricao, int tipo)
{
    platform::exec(QStringLiteral("INSERT INTO Produtos (Cod_pro, DESC_PRO, cod_tpr, estoque) VALUES (?, ?, ?, 0)"),
                   {cod, descricao, tipo});
}

inline void venda(int id, int codCli, const QString &data, int tipo = 1)
{
    platform::exec(QStringLiteral("INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (?, ?, ?, ?)"),
                   {id, codCli, tipo, data});
}

// Cost and price are zero, so these lines suit tests of quantities and dates rather than of
// amounts.
inline void linha(int idVen, int codPro, int qtd, const QString &previsao = {}, const QString &entrega = {})
{
    platform::exec(QStringLiteral("INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda, DtPrevisao, DtEntrega) "
                                  "VALUES (?, ?, ?, 0, 0, ?, ?)"),
                   {idVen, codPro, qtd, dataOuNulo(previsao), dataOuNulo(entrega)});
}

// The issue date repeats the due date, and bank, number and issuer are constant, so rows differ by
// customer, due date and value.
inline void cheque(int codCli, const QString &vencimento, qint64 valor = 1000000)
{
    platform::exec(QStringLiteral("INSERT INTO Cheque (cod_cli, Banco, Cheque, Emissao, Vencimento, Valor, Nome) "
                                  "VALUES (?, '001', '000123', ?, ?, ?, 'Emitente')"),
                   {codCli, vencimento, vencimento, valor});
}

} // namespace pessoas
